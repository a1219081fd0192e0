// The lookups of the tariff tables: precedence of user lists, the world kinds and sub-tables, the
// service patterns in both numbering eras, internet, areas, Prague districts.
#include <gtest/gtest.h>

#include "tariffs/tariff_fixture.h"
#include "tariffs/tzudm2002.h"

namespace zunda {
namespace {

using test::fixtureTables;

WorldList userWorld(const std::vector<std::string>& lines) {
  WorldList l;
  std::vector<TableProblem> problems;
  l.assign(lines, "MSC", &problems);
  EXPECT_TRUE(problems.empty());
  return l;
}

TEST(TariffTables, FixtureTablesParseWithoutProblems) {
  for (const auto& p : fixtureTables().problems()) ADD_FAILURE() << describeProblem(p);
  EXPECT_EQ(fixtureTables().xcall().entries().size(), 30u);
  EXPECT_EQ(fixtureTables().internet().pairs().size(), 1u);
}

TEST(TariffTables, BuiltinDataParsesWithoutProblems) {
  // The tables compiled into the program must agree with the parser line for line.
  for (const auto& p : TzuDM2002::shared().problems()) ADD_FAILURE() << describeProblem(p);
}

TEST(TariffTables, WorldLookupFollowsKindsSubTablesAndCities) {
  struct Case {
    const char* number;
    bool found;
    const char* description;
    std::size_t length;
  } cases[] = {
      {"4930123456", true, "Německo.Berlin", 2},
      {"4936812345", true, "Německo.Suhl", 2},
      {"4915123456", true, "Německo[Mobil]", 4},       // the mobile range listed before the country
      {"3579921234", true, "Kypr[Mobil]", 6},
      {"2421234567", false, "--neznámé--", 0},           // no entry for 242
      {"12425551234", true, "Bahamy", 4},                // its own line, not the USA prices
      {"12015551234", true, "USA.New Jersey.Newark", 4},  // USA sub-table line
      {"13125551234", true, "Spojené státy americké", 1},  // USA entry without a sub-table line
      {"12645551234", false, "--neznámé--", 0},          // 264: not priced as the USA
      {"11995551234", false, "--neznámé--", 0},          // below 200
      {"14165551234", true, "Kanada.Ontario.Toronto", 4},
      {"73271234567", true, "Kazachstán", 3},
      {"74951234567", true, "Rusko.Moskva", 1},
      {"71001234567", false, "--neznámé--", 0},          // neither sub-table
      {"", false, "--neznámé--", 0},
  };
  for (const auto& c : cases) {
    auto r = fixtureTables().PriceWorld(c.number, 60, nullptr, true, 2, 0);
    EXPECT_EQ(r.found, c.found) << c.number;
    EXPECT_EQ(r.description, c.description) << c.number;
    EXPECT_EQ(r.matchedLength, c.length) << c.number;
  }
}

TEST(TariffTables, UserWorldListComesFirstButLongerBuiltInPrefixesStillWin) {
  WorldList user = userWorld({"49,\"Německo (vlastní)\",0,3,2,3,2"});
  auto germany = fixtureTables().PriceWorld("4930123456", 60, &user, true, 2, 0);
  EXPECT_EQ(germany.description, "Německo (vlastní).Berlin");
  EXPECT_DOUBLE_EQ(germany.price, 3.0);
  // The built-in mobile range is longer than the user's country prefix: it keeps its own price.
  auto mobile = fixtureTables().PriceWorld("4915123456", 60, &user, true, 2, 0);
  EXPECT_EQ(mobile.description, "Německo[Mobil]");
  EXPECT_DOUBLE_EQ(mobile.price, 11.9);
  // ... unless the user list has a matching prefix at least as long.
  WorldList longer = userWorld({"4915,\"Mobil D\",0,20,20,20,20", "49,\"Německo (vlastní)\",0,3,2,3,2"});
  EXPECT_EQ(fixtureTables().PriceWorld("4915123456", 60, &longer, true, 2, 0).description, "Mobil D");
}

TEST(TariffTables, XCallLookupUsesTheSameRules) {
  auto r = fixtureTables().PriceXCall("4930123456", 60, nullptr);
  EXPECT_TRUE(r.found);
  EXPECT_EQ(r.description, "Německo.Berlin");
  auto ru = fixtureTables().PriceXCall("74951234567", 60, nullptr);
  EXPECT_EQ(ru.description, "Rusko.Moskva");
  // The X-Call Kanada entry has the USA kind: a USA number takes its sub-table name.
  EXPECT_EQ(fixtureTables().PriceXCall("12015551234", 60, nullptr).description, "USA.New Jersey.Newark");
  EXPECT_FALSE(fixtureTables().PriceXCall("3531234567", 60, nullptr).found);  // Ireland: no X-Call
}

TEST(TariffTables, ServicePatternsInBothNumberingEras) {
  struct Case {
    const char* number;
    const char* nationalPrefix;
    const char* description;  // empty: not found
    std::size_t length;
  } cases[] = {
      {"12845", "", "Komerční služby", 5},
      {"128456", "", "", 0},  // longer than the pattern
      {"1284", "", "", 0},    // shorter
      {"12410", "0", "Komerční služby", 5},
      {"800123456", "", "Free Phone", 0},    // 0800 without its leading 0 under the closed numbering
      {"800123456", "0", "", 0},             // ... but not under the old numbering
      {"0800123456", "0", "Free Phone", 0},
      {"844111222", "", "Modrá linka", 0},
      {"972123456", "", "České dráhy (hlas.s.)", 0},  // form 2
      {"70300123", "", "GTS", 0},
  };
  for (const auto& c : cases) {
    auto r = fixtureTables().PriceService(c.number, c.nationalPrefix, 60, nullptr, true, 2, 0);
    EXPECT_EQ(r.found, *c.description != '\0') << c.number << " / " << c.nationalPrefix;
    EXPECT_EQ(r.description, c.description) << c.number;
    EXPECT_EQ(r.matchedLength, c.length) << c.number;
  }
  EXPECT_FALSE(fixtureTables().PriceService("12845", "", 0, nullptr, true, 2, 0).found);  // no billed time
}

TEST(TariffTables, ServiceFormOneEntriesPrecedeFormTwoOfTheUserList) {
  ServiceList user;
  user.assign({"972,\"Vlastní 972\",120,60,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1",
               "8441,\"Vlastní linka\",9,60,1,9,60,1"},
              "SPC");
  // Form 1 of the user list, then of the built-in table, before form 2 of either.
  EXPECT_EQ(fixtureTables().PriceService("844123456", "", 60, &user, true, 2, 0).description, "Vlastní linka");
  EXPECT_EQ(fixtureTables().PriceService("844999999", "", 60, &user, true, 2, 0).description, "Modrá linka");
  EXPECT_EQ(fixtureTables().PriceService("972123456", "", 60, &user, true, 2, 0).description, "Vlastní 972");
}

TEST(TariffTables, InternetPrefixFollowsTheNationalPrefixAndUserListReplacesBuiltIn) {
  std::array<std::int32_t, 12> minimums{};
  auto closed = fixtureTables().PriceInternet("971123", "", 60, nullptr, 2, 0, 36000, false, minimums);
  EXPECT_TRUE(closed.found);
  EXPECT_EQ(closed.matchedLength, 3u);
  auto old = fixtureTables().PriceInternet("0971123", "0", 60, nullptr, 2, 0, 36000, false, minimums);
  EXPECT_EQ(old.matchedLength, 4u);
  EXPECT_FALSE(fixtureTables().PriceInternet("971123", "0", 60, nullptr, 2, 0, 36000, false, minimums).found);

  InternetList user;
  const auto& builtin = fixtureTables().text("Internet2002");
  std::vector<std::string> lines = builtin;
  for (auto& l : lines) l.replace(0, 3, "976");
  user.assign(lines, "ICL");
  EXPECT_TRUE(fixtureTables().PriceInternet("976123", "", 60, &user, 2, 0, 36000, false, minimums).found);
  EXPECT_FALSE(fixtureTables().PriceInternet("971123", "", 60, &user, 2, 0, 36000, false, minimums).found);
}

TEST(TariffTables, AreaLookupInBothEras) {
  struct Case {
    const char* number;
    const char* nationalPrefix;
    const char* text;
    std::size_t length;
  } cases[] = {
      {"0224230030", "0", "Praha", 1},
      {"0183645123", "0", "Stříbro", 3},  // C_UTO is ordered longest first: 183 before 18
      {"0181234567", "0", "Tachov", 2},
      {"183645123", "0", "Stříbro", 3},   // a number without the national prefix
      {"374625123", "", "Plzeňský TO:Stříbro", 2},
      {"224230030", "", "Pražský TO:Praha", 1},
      {"601234567", "", "", 0},            // no region, and the catch-all entry 60 has no town
      {"950123456", "", "ČSSZ (neveřejné)", 3},
  };
  for (const auto& c : cases) {
    auto r = fixtureTables().LookupArea(c.number, c.nationalPrefix);
    EXPECT_EQ(r.found, *c.text != '\0') << c.number;
    EXPECT_EQ(r.text, c.text) << c.number;
    EXPECT_EQ(r.matchedLength, c.length) << c.number;
  }
}

TEST(TariffTables, FixedLineLookupTellsLocalFromLongDistance) {
  // Old numbering, own area 2: a number without the trunk prefix is local.
  auto local = fixtureTables().PriceFixedLine("24230030", "0", "2", 60, false, dayNumber(2002, 5, 6), 36000, 2, 0);
  EXPECT_TRUE(local.found && local.local);
  EXPECT_EQ(local.description, "místní <UTO:Praha>");
  auto far = fixtureTables().PriceFixedLine("0183645123", "0", "2", 60, false, dayNumber(2002, 5, 6), 36000, 2, 0);
  EXPECT_TRUE(far.found);
  EXPECT_FALSE(far.local);
  EXPECT_EQ(far.description, "Stříbro");
  // Closed numbering: local when the number begins with the own area code.
  auto closedLocal = fixtureTables().PriceFixedLine("224230030", "", "2", 60, false, dayNumber(2003, 5, 5), 36000, 2, 0);
  EXPECT_TRUE(closedLocal.local);
  EXPECT_EQ(closedLocal.description, "místní <Pražský>");
  // A national number of no known area is not priced.
  EXPECT_FALSE(fixtureTables().PriceFixedLine("0991234567", "0", "2", 60, false, dayNumber(2002, 5, 6), 36000, 2, 0).found);
}

TEST(TariffTables, DescribeNumberRoughKinds) {
  struct Case {
    const char* number;
    const char* nationalPrefix;
    const char* text;
    int kind;
  } cases[] = {
      {"", "", "== BEZ ČÍSLA ==", 0},
      {"004930123456", "", "Německo.Berlin", 5},
      {"00999", "", "--neznámé--", 5},
      {"844123456", "", "Modrá linka", 2},
      {"971222333", "", "Internet2002", 7},
      {"224230030", "", "== místní ==", 1},
      {"374625123", "", "Plzeňský TO:Stříbro", 4},
      {"24230030", "0", "== místní ==", 1},
      {"0183645123", "0", "Stříbro", 4},
  };
  for (const auto& c : cases) {
    auto d = fixtureTables().DescribeNumber(c.number, c.nationalPrefix, "2", "00");
    EXPECT_EQ(d.text, c.text) << c.number;
    EXPECT_EQ(d.roughKind, c.kind) << c.number;
  }
}

TEST(TariffTables, PragueDistrictsSubTablesAndMobileDialogList) {
  EXPECT_EQ(fixtureTables().PragueDistrict("262821234"), "Žižkov");
  EXPECT_EQ(fixtureTables().PragueDistrict("223112345"), "Nové Město");
  EXPECT_EQ(fixtureTables().PragueDistrict("212345678"), "");
  EXPECT_TRUE(fixtureTables().inSubTable("USA", "12015551234"));
  EXPECT_TRUE(fixtureTables().inSubTable("kaz", "7327123"));
  EXPECT_FALSE(fixtureTables().inSubTable("RUS", "7327123"));  // Rusko has no 73 line shorter than 73x
  EXPECT_TRUE(fixtureTables().inSubTable("RUS", "7495123"));
  EXPECT_FALSE(fixtureTables().inSubTable("XYZ", "7495123"));
  auto list = fixtureTables().worldListForMobileDialog();
  ASSERT_EQ(list.size(), fixtureTables().world().entries().size());
  EXPECT_EQ(list.front().prefix, "1");  // sorted by line text
}

TEST(TariffTables, ProgramIndexRule) {
  struct Case {
    int group, number, index;
  } cases[] = {{0, 1, 0}, {0, 5, 4}, {0, 0, 1}, {0, 6, 1}, {1, 1, 5}, {1, 5, 9}, {1, 0, 5}, {2, 3, 7}, {2, 9, 5}};
  for (const auto& c : cases) EXPECT_EQ(programIndex(c.group, c.number), c.index) << c.group << "/" << c.number;
}

TEST(TariffTables, UpdateReplacesWholeTablesAndKeepsItsOrder) {
  TzuDM2002 tables(test::fixtureTableTexts());
  std::vector<TextSection> update = {
      {"[HEAD]", "HEAD", {"x"}},
      {"[CUTO]", "CUTO", {"18;Tachov;", "183;Stříbro;"}},
      {"[WORLD]", "WORLD", {"49,\"Spolková republika\",0,1,1,1,1"}},
  };
  auto replaced = tables.applyUpdate(update);
  EXPECT_EQ(replaced, (std::vector<std::string>{"C_UTO", "W2002"}));
  EXPECT_EQ(tables.PriceWorld("4930123456", 60, nullptr, true, 2, 0).description, "Spolková republika.Berlin");
  EXPECT_FALSE(tables.PriceWorld("4915", 60, nullptr, true, 2, 0).description == "Německo[Mobil]");
  // An update is taken in its own order: 18 now shadows 183.
  EXPECT_EQ(tables.LookupArea("0183645123", "0").text, "Tachov");
}

}  // namespace
}  // namespace zunda
