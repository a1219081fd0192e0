// Checks the built-in tariff tables under data/tariffs/ as data: every line splits into the fields
// its table prescribes, numbers and times convert, the row counts hold, and the order of each table
// leaves every entry reachable under "the first matching entry wins". Only the core text helpers are
// used, so a fault here is a fault of the data, not of the tariff parser.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/commatext.h"
#include "core/embedded.h"
#include "core/strutil.h"

namespace zunda {
namespace {

// Reads the embedded text of one table and splits it into lines. A table that is not embedded
// records a non-fatal failure and yields no lines, so the loops over it check nothing and the
// count checks fail.
std::vector<std::string> tableLines(const std::string& name) {
  auto bytes = data::find("tariffs/" + name + ".txt");
  if (!bytes) {
    ADD_FAILURE() << name << " is not embedded";
    return {};
  }
  std::vector<std::string> lines = split(*bytes, '\n');
  // Drops the empty piece that a final newline leaves after splitting, so "a\nb\n" counts as two
  // lines and not three.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::vector<std::string> semicolonFields(const std::string& line) { return split(line, ';'); }

// Accepts exactly six digits read as hours, minutes and seconds, with hours below 24 and the other
// two below 60. For example "235959" passes and "240000" fails.
bool isTime(const std::string& s) {
  if (s.size() != 6 || !isDigits(s)) return false;
  return toInt(s.substr(0, 2)) < 24 && toInt(s.substr(2, 2)) < 60 && toInt(s.substr(4, 2)) < 60;
}

// True when every field at the given positions converts as a number.
void expectNumbers(const std::string& table, std::size_t row, const std::vector<std::string>& f,
                   std::size_t from, std::size_t to) {
  // The loop is bounded by both the range end and the field count, so a row shorter than the range
  // is checked only on the fields it has.
  for (std::size_t k = from; k < to && k < f.size(); ++k)
    EXPECT_TRUE(toDouble(f[k]).has_value()) << table << " line " << row + 1 << " field " << k + 1 << ": " << f[k];
}

// Removes a leading "0" as the service lookup does under the closed numbering.
std::string closedForm(const std::string& pattern) {
  // For example "0800" becomes "800", and a pattern without the leading zero is returned
  // unchanged.
  return startsWith(pattern, "0") ? pattern.substr(1) : pattern;
}

// Whether service pattern a (earlier) matches every number that pattern b matches.
bool patternCovers(const std::string& a, const std::string& b) {
  // A pattern without X matches by prefix, so it covers b when b's fixed digits start with it:
  // "128" covers "128XX". A pattern with X matches only numbers of its own length, so it covers b
  // only when b is an X pattern of the same length whose fixed digits extend a's: "12XXX" covers
  // "128XX".
  auto digits = [](const std::string& p) { return replaceAll(p, "X", ""); };
  bool ax = a.find('X') != std::string::npos, bx = b.find('X') != std::string::npos;
  if (!ax) return startsWith(digits(b), a);
  return bx && a.size() == b.size() && startsWith(digits(b), digits(a));
}

// Exact counts pin every table whose size is fixed, so a lost or duplicated line shows up at once.
TEST(BuiltinTablesData, RowCounts) {
  const std::map<std::string, std::size_t> counts = {
      {"W2002", 363},        {"XCall2002", 30}, {"Sluzby2002_1", 164}, {"Internet2002", 2},
      {"Mistni2002", 3},     {"Mezimestske2002", 3}, {"WOM", 1679},  {"Kanada", 24},
      {"Rusko", 28},         {"Kazachstan", 5}, {"C_UTO", 159},       {"NSC2002", 28},
      {"PRG", 50},           {"Precislovani2002", 1288}};
  for (const auto& [name, count] : counts) EXPECT_EQ(tableLines(name).size(), count) << name;
  // Tables whose size is the available public data (see data/README.md).
  EXPECT_GE(tableLines("USA").size(), 300u);
  EXPECT_GE(tableLines("Sluzby2002_2").size(), 20u);
}

// Each rule gives the field count of a comma table and the half-open range of field indices that
// must parse as numbers.
TEST(BuiltinTablesData, CommaTablesHaveTheirFieldsAndNumbers) {
  struct Rule {
    std::string table;
    std::size_t fields;
    std::size_t numbersFrom, numbersTo;  // fields that must convert as numbers
  };
  const std::vector<Rule> rules = {
      {"W2002", 7, 2, 7},           {"XCall2002", 6, 2, 6},        {"Sluzby2002_1", 8, 2, 8},
      {"Sluzby2002_2", 24, 2, 24},  {"Internet2002", 26, 4, 26},   {"Mistni2002", 63, 0, 60},
      {"Mezimestske2002", 55, 0, 50}, {"NSC2002", 2, 0, 1},        {"Precislovani2002", 4, 0, 1}};
  for (const Rule& r : rules) {
    auto lines = tableLines(r.table);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      auto f = parseCommaText(lines[i]);
      ASSERT_EQ(f.size(), r.fields) << r.table << " line " << i + 1 << ": " << lines[i];
      expectNumbers(r.table, i, f, r.numbersFrom, r.numbersTo);
      // In the other tables the first field is a number pattern whose X placeholders are removed
      // before the digit check. These two tables are skipped because their field 0 falls inside
      // the numeric range.
      if (r.table != "Mistni2002" && r.table != "Mezimestske2002") {
        EXPECT_TRUE(isDigits(replaceAll(f[0], "X", ""))) << r.table << " line " << i + 1;
      }
    }
  }
  // The two fields before Internet2002's numeric range hold times, and the fields just after the
  // price ranges of Mistni2002 and Mezimestske2002 hold times too.
  for (const auto& line : tableLines("Internet2002")) {
    auto f = parseCommaText(line);
    EXPECT_TRUE(isTime(f[2]) && isTime(f[3])) << line;
  }
  for (const auto& line : tableLines("Mistni2002")) {
    auto f = parseCommaText(line);
    EXPECT_TRUE(isTime(f[60]) && isTime(f[61])) << line;
  }
  for (const auto& line : tableLines("Mezimestske2002")) {
    auto f = parseCommaText(line);
    for (int k = 50; k < 54; ++k) EXPECT_TRUE(isTime(f[k])) << line;
  }
}

TEST(BuiltinTablesData, SemicolonTablesHaveNumberAndName) {
  for (const char* table : {"USA", "Kanada", "Rusko", "Kazachstan", "PRG", "C_UTO"}) {
    auto lines = tableLines(table);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      auto f = semicolonFields(lines[i]);
      ASSERT_GE(f.size(), 2u) << table << " line " << i + 1;
      EXPECT_TRUE(isDigits(f[0])) << table << " line " << i + 1;
      EXPECT_FALSE(trim(f[1]).empty()) << table << " line " << i + 1;
      // C_UTO lines end with ";", the others have exactly two fields.
      EXPECT_EQ(f.size(), std::string(table) == "C_UTO" ? 3u : 2u) << table << " line " << i + 1;
    }
  }
  // The USA sub-table never holds the area codes that the world lookup sends elsewhere.
  const std::set<std::string> excluded = {"242", "246", "264", "268", "284", "340", "345", "441", "473",
                                          "649", "664", "670", "671", "758", "767", "784", "787", "800",
                                          "809", "868", "869", "876", "877", "888", "939"};
  for (const auto& line : tableLines("USA")) {
    auto f = semicolonFields(line);
    // The key must be four characters: a leading 1 followed by an area code of at least 200. For
    // example "1201" passes.
    EXPECT_TRUE(f[0].size() == 4 && f[0][0] == '1' && toInt(f[0].substr(1)) >= 200) << line;
    // The three digits after the leading 1 are compared with the excluded set.
    EXPECT_FALSE(excluded.count(f[0].substr(1))) << line;
    // Each name must have the form "USA.<state>.<town>", that is, three dot-separated parts.
    EXPECT_TRUE(startsWith(f[1], "USA.") && split(f[1], '.').size() == 3) << line;
  }
}

TEST(BuiltinTablesData, RowsGivenByTheTariffAreThereAndInPlace) {
  auto w = tableLines("W2002");
  ASSERT_GE(w.size(), 4u);
  // Each of these four rows has a non-zero third field, which marks an entry handed to a
  // sub-table. The shadowing test below requires such entries to close the table, so their place
  // at the end is checked in order.
  const std::vector<std::string> lastFour = {
      R"(1,"Kanada",2,9.1,8,8.1,8)", R"(1,"Spojené státy americké",1,9.1,8,8.1,8)",
      R"(7,"Kazachstán",4,19,16,18.5,16)", R"(7,"Rusko",3,19,16,18.5,16)"};
  EXPECT_EQ(std::vector<std::string>(w.end() - 4, w.end()), lastFour);
  struct Given {
    std::string table, line;
  };
  const std::vector<Given> given = {
      {"W2002", R"(357992,"Kypr[Mobil]",0,11.9,11.9,11.9,11.9)"},
      {"W2002", R"(4915,"Německo[Mobil]",0,11.9,11.9,11.9,11.9)"},
      {"W2002", R"(49,"Německo",0,8,6.9,7,6.9)"},
      {"W2002", R"(90,"Turecko",0,19,16,18.5,16)"},
      {"WOM", "201=0,New Jersey.Newark"},
      {"WOM", "3681=0,Suhl"},
      {"USA", "1201;USA.New Jersey.Newark"},
      {"Sluzby2002_1", "090016,PRM,16.00,10,5,16.00,10,5"},
      {"Sluzby2002_1", R"(1241X,"Komerční služby",1.45,120,60,0.80,120,60)"},
      {"Sluzby2002_1", R"(0800,"Free Phone",0,0,0,0,0,0)"},
      {"Sluzby2002_1", R"(844,"Modrá linka",1.7,60,1,1,60,1)"},
      {"Sluzby2002_2", "070300,GTS,0,30,9.4,9.4,6.8,6.8,6.3,6.3,5.8,5.8,6.8,6.8,6.5,6.5,6,6,5.75,5.75,5.5,5.5,4.29,4.29"},
      {"C_UTO", "17;Karlovy Vary;"},
      {"C_UTO", "19;Plzeň;"},
      {"C_UTO", "5;Brno;"},
      {"C_UTO", "69;Ostrava;"},
      {"PRG", "26282;Žižkov"},
      {"PRG", "22425;Nové Město/Vinohrady"},
      {"PRG", "2231;Nové Město"},
      {"Precislovani2002", "183,649xxx,374629xxx,Stříbro"},
      {"Precislovani2002", R"(203,657xxx,321672xxx,"Český Brod")"},
      {"Precislovani2002", "312,220xxx,312820xxx,Kladno"},
      {"Precislovani2002", "2,8xxxxxxx,28xxxxxxx,Praha"},
      {"Precislovani2002", "5,3xxxxxxx,53xxxxxxx,Brno"}};
  for (const Given& g : given) {
    auto lines = tableLines(g.table);
    EXPECT_NE(std::find(lines.begin(), lines.end(), g.line), lines.end()) << g.table << ": " << g.line;
  }
  auto sv2 = tableLines("Sluzby2002_2");
  // Only the start of this row is compared, so its later price fields may change without failing
  // the test.
  EXPECT_TRUE(std::any_of(sv2.begin(), sv2.end(), [](const std::string& l) {
    return startsWith(l, R"x(972,"České dráhy (hlas.s.)",120,60,2.8,1.4,1.4,0.7,)x");
  }));
  EXPECT_EQ(tableLines("C_UTO").front(), "2;Praha;");
  auto ren = tableLines("Precislovani2002");
  EXPECT_EQ(ren.front(), "183,645xxx,374625xxx,Stříbro");
  const std::vector<std::string> townless = {R"(60,xxxxxxx,60xxxxxxx,"")", R"(7,xxxxxxxx,7xxxxxxxx,"")",
                                             R"(8,xxxxxxxx,8xxxxxxxx,"")", R"(9,xxxxxxxx,9xxxxxxxx,"")"};
  // The table must end with these four rows, which have an empty town. townOf therefore answers ""
  // for numbers that reach them.
  EXPECT_EQ(std::vector<std::string>(ren.end() - 4, ren.end()), townless);
}

// An entry that an earlier entry always wins over can never be found.
TEST(BuiltinTablesData, NoWorldOrXCallEntryIsShadowed) {
  for (const char* table : {"W2002", "XCall2002"}) {
    std::vector<std::string> prefixes;
    bool specialSeen = false;
    for (const auto& line : tableLines(table)) {
      auto f = parseCommaText(line);
      // The kind field is the third field in W2002 and the sixth in XCall2002. A non-numeric kind
      // becomes -1 and fails the range check.
      int kind = toIntDef(f[std::string(table) == "W2002" ? 2 : 5], -1);
      ASSERT_TRUE(kind >= 0 && kind <= 4) << line;
      if (kind != 0) {
        specialSeen = true;  // the sub-table entries close the table
        continue;
      }
      EXPECT_FALSE(specialSeen) << table << ": ordinary entry after the sub-table entries: " << line;
      // Under first-match an ordinary prefix that begins with an earlier prefix can never be
      // reached. For example, "4915" must come before "49".
      for (const auto& p : prefixes) EXPECT_FALSE(startsWith(f[0], p)) << table << ": " << line << " behind " << p;
      prefixes.push_back(f[0]);
    }
  }
}

// An entry counts as shadowed only when an earlier pattern covers it both as written and with
// leading zeros stripped, because it stays reachable if either numbering can reach it.
TEST(BuiltinTablesData, NoServiceEntryIsShadowedInEitherNumbering) {
  for (const char* table : {"Sluzby2002_1", "Sluzby2002_2"}) {
    std::vector<std::string> patterns;
    for (const auto& line : tableLines(table)) {
      std::string p = parseCommaText(line)[0];
      bool oldHidden = false, closedHidden = false;
      for (const auto& e : patterns) {
        oldHidden |= patternCovers(e, p);
        closedHidden |= patternCovers(closedForm(e), closedForm(p));
      }
      EXPECT_FALSE(oldHidden && closedHidden) << table << ": " << line;
      patterns.push_back(p);
    }
  }
  // The telling example of the pattern rule: 128XX takes 12845, not 128456 nor 1284.
  auto s1 = tableLines("Sluzby2002_1");
  // Mirrors the lookup rule: a pattern without X matches any number starting with its digits, and
  // an X pattern matches only numbers of its exact length. The first row that matches wins.
  auto takes = [&](const std::string& number) {
    for (const auto& line : s1) {
      std::string p = parseCommaText(line)[0];
      std::string digits = replaceAll(p, "X", "");
      if (startsWith(number, digits) && (digits.size() == p.size() || number.size() == p.size())) return p;
    }
    return std::string();
  };
  // Trace: "128XX" has the digits "128". "12845" starts with them and has five digits like the
  // pattern, so it matches, while "128456" and "1284" have the wrong length.
  EXPECT_EQ(takes("12845"), "128XX");
  EXPECT_EQ(takes("128456"), "");
  EXPECT_EQ(takes("1284"), "");
  // "090016" has no X, so it matches by prefix regardless of the number's length.
  EXPECT_EQ(takes("09001612345"), "090016");
}

TEST(BuiltinTablesData, WomSectionsAreWellFormedAndReachable) {
  std::set<std::string> sections;
  std::vector<std::string> codes;
  std::string section;
  for (const auto& line : tableLines("WOM")) {
    if (startsWith(line, "[")) {
      ASSERT_TRUE(endsWith(line, "]")) << line;
      // Strips the brackets, so "[49]" becomes section "49".
      section = line.substr(1, line.size() - 2);
      EXPECT_TRUE(isDigits(section)) << line;
      EXPECT_TRUE(sections.insert(section).second) << "section twice: " << line;
      // The prefix list is reset in each section, so shadowing is checked only among codes of the
      // same section.
      codes.clear();
      continue;
    }
    ASSERT_FALSE(section.empty()) << "line before the first section: " << line;
    auto eq = line.find("=0,");
    ASSERT_NE(eq, std::string::npos) << line;
    std::string code = line.substr(0, eq);
    EXPECT_TRUE(isDigits(code)) << line;
    // Skips the three characters of "=0," and requires a non-blank name after them.
    EXPECT_FALSE(trim(line.substr(eq + 3)).empty()) << line;
    // Within a section, a code starting with an earlier code would never be reached.
    for (const auto& c : codes) EXPECT_FALSE(startsWith(code, c)) << "[" << section << "] " << line << " behind " << c;
    codes.push_back(code);
  }
  // Sections the world lookup relies on.
  for (const char* s : {"1", "7", "49", "43", "421", "48", "44"}) EXPECT_TRUE(sections.count(s)) << s;
}

TEST(BuiltinTablesData, SubTablesSplitRussiaAndKazakhstan) {
  // The data module searches Rusko longest prefix first; Kazachstan has no two nested prefixes.
  auto firstMatch = [](const char* table, const std::string& number) {
    auto lines = tableLines(table);
    // Sorts by prefix length, longest first. The stable sort keeps prefixes of equal length in
    // file order, so the first prefix that matches is the longest one.
    std::stable_sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
      return semicolonFields(a)[0].size() > semicolonFields(b)[0].size();
    });
    for (const auto& l : lines)
      if (startsWith(number, semicolonFields(l)[0])) return semicolonFields(l)[1];
    return std::string();
  };
  EXPECT_EQ(firstMatch("Kazachstan", "7327123456"), "Kazachstán");
  EXPECT_EQ(firstMatch("Rusko", "7495123456"), "Rusko");
  // "7100" starts no prefix in either sub-table, so the same number is also reported as not found
  // by the lookup test.
  EXPECT_EQ(firstMatch("Rusko", "7100123456"), "");
  EXPECT_EQ(firstMatch("Kazachstan", "7100123456"), "");
}

TEST(BuiltinTablesData, PragueAndRegionTablesAreReachable) {
  for (const char* table : {"PRG", "NSC2002"}) {
    std::vector<std::string> prefixes;
    for (const auto& line : tableLines(table)) {
      std::string p = std::string(table) == "PRG" ? semicolonFields(line)[0] : parseCommaText(line)[0];
      // A later prefix that begins with an earlier one is unreachable under first-match.
      for (const auto& e : prefixes) EXPECT_FALSE(startsWith(p, e)) << table << ": " << line << " behind " << e;
      prefixes.push_back(p);
    }
  }
  std::set<std::string> areas;
  for (const auto& line : tableLines("C_UTO"))
    EXPECT_TRUE(areas.insert(semicolonFields(line)[0]).second) << "area twice: " << line;
}

struct Renumbering {
  std::string area, oldPattern, newPattern, town;
  // The old-number prefix is built as "0", the area and the fixed digits of the old pattern.
  // Trace: area "183" and "645xxx" give "0183645".
  std::string key() const { return "0" + area + digitsOnly(oldPattern); }
};

std::vector<Renumbering> renumberingRows() {
  std::vector<Renumbering> rows;
  for (const auto& line : tableLines("Precislovani2002")) {
    auto f = parseCommaText(line);
    // Lines with any other field count are skipped rather than failing here.
    if (f.size() == 4) rows.push_back({f[0], f[1], f[2], f[3]});
  }
  return rows;
}

// The first row whose key starts the number wins. Its new fixed digits replace the key and the
// rest of the number is kept. Trace: "0183645123" matches key "0183645", giving "374625" plus
// "123". With no match the result is empty.
std::string oldToNew(const std::vector<Renumbering>& rows, const std::string& number) {
  for (const auto& r : rows)
    if (startsWith(number, r.key())) return digitsOnly(r.newPattern) + number.substr(r.key().size());
  return {};
}

// The first row whose new fixed digits start the number gives the town. A townless closing row
// such as "60xxxxxxx" answers "" for "601234567".
std::string townOf(const std::vector<Renumbering>& rows, const std::string& number) {
  for (const auto& r : rows)
    if (startsWith(number, digitsOnly(r.newPattern))) return r.town;
  return {};
}

TEST(BuiltinTablesData, RenumberingRowsAreWholeAndReachable) {
  auto rows = renumberingRows();
  std::vector<std::string> keys;
  std::set<std::string> cuto;
  for (const auto& line : tableLines("C_UTO")) cuto.insert(semicolonFields(line)[0]);
  std::set<std::string> renumbered;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.area + "," + r.oldPattern + "," + r.newPattern);
    auto xs = [](const std::string& s) { return std::count(s.begin(), s.end(), 'x'); };
    // An old number has ten digits, made of the zero, the area and the pattern. For example, 1 + 3
    // ("183") + 6 ("645xxx") = 10.
    EXPECT_EQ(1 + r.area.size() + r.oldPattern.size(), 10u);  // an old number has ten digits
    EXPECT_EQ(r.newPattern.size(), 9u);                         // a new one nine
    // Both patterns need the same count of x placeholders, so the tail copied by oldToNew has the
    // right length.
    EXPECT_EQ(xs(r.oldPattern), xs(r.newPattern));
    for (const auto& k : keys) EXPECT_FALSE(startsWith(r.key(), k)) << "behind key " << k;
    keys.push_back(r.key());
    // The town lookup by the new number reaches this row's town.
    renumbered.insert(r.area);
    if (!r.town.empty()) {
      // A number built from this row's new prefix must reach this row's town. An earlier row with
      // a shorter matching new prefix and another town would make this fail.
      EXPECT_EQ(townOf(rows, digitsOnly(r.newPattern) + "000000000"), r.town);
      EXPECT_TRUE(cuto.count(r.area)) << "area missing from C_UTO";
    }
  }
  // Every C_UTO area must have at least one renumbering row.
  for (const auto& a : cuto) EXPECT_TRUE(renumbered.count(a)) << "C_UTO area without renumbering: " << a;
}

TEST(BuiltinTablesData, RenumberingExamples) {
  auto rows = renumberingRows();
  const std::vector<std::pair<std::string, std::string>> conversions = {
      {"0183645123", "374625123"}, {"0601234567", "601234567"}, {"0531234567", "531234567"},
      {"0312220123", "312820123"}, {"0203657123", "321672123"}, {"0000000000", ""}};
  for (const auto& [oldNumber, newNumber] : conversions) EXPECT_EQ(oldToNew(rows, oldNumber), newNumber) << oldNumber;
  EXPECT_EQ(townOf(rows, "374625123"), "Stříbro");
  EXPECT_EQ(townOf(rows, "601234567"), "");
  EXPECT_EQ(townOf(rows, "224211234"), "Praha");
}

// Prices that are far out of line with their kind are slips of the data: free numbers cost
// nothing, no strong price is below its weak one, no entry of a world zone is priced far from the
// zone's middle, and a premium-rate number costs what its number says.
TEST(BuiltinTablesData, PricesStayInLineWithTheirKind) {
  // Reads the fields in the half-open index range as prices. A field that does not convert becomes
  // -1, so it fails the comparisons instead of stopping the test.
  auto prices = [](const std::vector<std::string>& f, std::size_t from, std::size_t to) {
    std::vector<double> p;
    for (std::size_t k = from; k < to; ++k) p.push_back(toDouble(f[k]).value_or(-1));
    return p;
  };
  // Free numbers are recognised by name only: a name containing "bezplatn", or exactly "Free
  // Phone".
  auto isFree = [](const std::string& name) {
    return name.find("bezplatn") != std::string::npos || name == "Free Phone";
  };
  auto allZero = [](const std::vector<double>& p) { return std::all_of(p.begin(), p.end(), [](double v) { return v == 0; }); };

  // W2002: HOME strong, HOME weak, BUSINESS strong, BUSINESS weak; zones: mobile ranges,
  // non-geographic codes (satellite, international services), countries.
  std::map<std::string, std::vector<double>> zone;
  auto zoneOf = [](const std::vector<std::string>& f) -> std::string {
    if (f[1].find("[Mobil]") != std::string::npos) return "mobile";
    // Three-digit codes starting with 8, and the code 979, form the non-geographic zone.
    if (f[0].size() == 3 && (f[0][0] == '8' || f[0] == "979")) return "non-geographic";
    return "country";
  };
  for (const auto& line : tableLines("W2002")) {
    auto f = parseCommaText(line);
    auto p = prices(f, 3, 7);
    EXPECT_GE(p[0], p[1]) << line;
    EXPECT_GE(p[2], p[3]) << line;
    // A row must have all four prices zero exactly when isFree holds, in both directions.
    EXPECT_EQ(allZero(p), isFree(f[1])) << "free exactly when the number is free to the caller: " << line;
    if (!isFree(f[1])) zone[zoneOf(f)].push_back(p[0]);
  }
  std::map<std::string, double> middle;
  for (auto& [name, p] : zone) {
    std::sort(p.begin(), p.end());
    // Takes the upper middle of the sorted prices. For four values it picks index 2.
    middle[name] = p[p.size() / 2];
  }
  for (const auto& line : tableLines("W2002")) {
    auto f = parseCommaText(line);
    const double strong = toDouble(f[3]).value_or(-1);
    if (isFree(f[1])) continue;
    const double m = middle[zoneOf(f)];
    // A price must lie within a factor of 8 of its zone's middle. For example, with a middle of 8,
    // prices from 1 to 64 pass.
    EXPECT_TRUE(strong <= 8 * m && strong >= m / 8) << zoneOf(f) << " around " << m << ": " << line;
  }

  for (const auto& line : tableLines("Sluzby2002_1")) {
    auto f = parseCommaText(line);
    // The strong price in field 3 must not be below the weak price in field 6, as in the "Modrá
    // linka" row with 1.7 and 1.
    EXPECT_GE(toDouble(f[2]).value_or(-1), toDouble(f[5]).value_or(-1)) << line;
    // Three-digit entries that start with 1 and whose second digit is not 4 are treated as
    // emergency numbers and must be free.
    const bool emergency = f[0].size() == 3 && f[0][0] == '1' && f[0][1] != '4';
    if (isFree(f[1]) || emergency) {
      EXPECT_TRUE(allZero(prices(f, 2, 8))) << line;
    }
    // Premium rate: 0900NN, 0906NN and 0909NN cost NN Kč a minute.
    if (f[0].size() == 6 && startsWith(f[0], "090")) {
      // The premium rate is read from the two digits after "0900", "0906" or "0909". Trace:
      // "090016" gives 16, which equals its 16.00.
      EXPECT_EQ(toDouble(f[2]), toDouble(f[0].substr(4))) << line;
    }
  }
  for (const auto& line : tableLines("Sluzby2002_2")) {
    auto p = prices(parseCommaText(line), 4, 24);
    // Fields 5 to 24 form ten pairs, and the first price of each pair must not be below the
    // second.
    for (std::size_t k = 0; k < 10; ++k) EXPECT_GE(p[2 * k], p[2 * k + 1]) << line << " program " << k;
  }
  for (const auto& line : tableLines("Mistni2002")) {
    auto p = prices(parseCommaText(line), 0, 60);
    // The sixty fields form ten blocks of six, and in each block the first price must not be below
    // the fourth.
    for (std::size_t k = 0; k < 10; ++k) EXPECT_GE(p[6 * k], p[6 * k + 3]) << line << " program " << k;
  }
  for (const auto& line : tableLines("Mezimestske2002")) {
    auto p = prices(parseCommaText(line), 0, 50);
    for (std::size_t k = 0; k < 10; ++k) {
      // The fifty fields form ten blocks of five, and the third, fourth and fifth prices of each
      // block must not increase.
      EXPECT_GE(p[5 * k + 2], p[5 * k + 3]) << line << " program " << k;
      EXPECT_GE(p[5 * k + 3], p[5 * k + 4]) << line << " program " << k;
    }
  }
}

}  // namespace
}  // namespace zunda
