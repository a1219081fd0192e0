// The user lists of the configuration data file: validation on load, the number list, nodes,
// outside-line parameters and holidays.
#include <gtest/gtest.h>

#include "base/configdata.h"
#include "tariffs/userlists.h"

namespace zunda {
namespace {

// rebuild parses every table and records each refused line as a (table, 1-based line) pair, in
// table order. The empty third MSC line is not reported.
TEST(UserLists, BadLinesAreReportedAndLeftOutOfLookups) {
  ConfigData data;
  data.MSC = {"49,Německo,0,3,2,3,2", "43,Rakousko,0,3;5,2,3,2", ""};
  data.SPC = {"844,\"Modrá\",1.7,60,1,1,60,1", "845,Bad,1.7,60,1"};
  data.XCL = {"49,Německo,5,60,1,0", "48,Polsko,5,sixty,1,0"};
  data.SV = {"01/01/2030=,Nový rok", "1/1/2030=,Nový rok", "31/02/2030=,Nikdy"};
  data.SC = {"604123456=S80X,Jan", "=0,Nikdo"};
  UserLists lists;
  lists.rebuild(data);

  // The expected problems are: MSC 2 ("3;5"), SPC 2 (five fields), XCL 2 ("sixty"), SV 2
  // (one-digit day and month), SV 3 (31 February), SC 1 (letter X in the code) and SC 2 (empty
  // number).
  std::vector<std::pair<std::string, int>> where;
  for (const auto& p : lists.problems()) where.emplace_back(p.table, p.line);
  EXPECT_EQ(where, (std::vector<std::pair<std::string, int>>{
                       {"MSC", 2}, {"SPC", 2}, {"XCL", 2}, {"SV", 2}, {"SV", 3}, {"SC", 1}, {"SC", 2}}));
  // Only lines that parsed reach the lookups: one world entry, because the refused line and the
  // empty line are left out.
  EXPECT_EQ(lists.world().entries().size(), 1u);
  EXPECT_EQ(lists.services().form1().size(), 1u);
  EXPECT_EQ(lists.xcall().entries().size(), 1u);
  // The holiday comes from the valid first SV line.
  EXPECT_TRUE(lists.holidays().IsHoliday(dayNumber(2030, 1, 1)));
  // The section text itself is left as the user wrote it.
  EXPECT_EQ(data.MSC.size(), 3u);

  // An edit of one list re-parses only that list.
  data.MSC[1] = "43,Rakousko,0,3.5,2,3,2";
  // After re-parsing the corrected MSC line, the world list holds two entries. Of the seven
  // problems only the MSC one is gone; the other tables' problems are kept.
  lists.rebuildSection("MSC", data.MSC);
  EXPECT_EQ(lists.world().entries().size(), 2u);
  EXPECT_EQ(lists.problems().size(), 6u);
}

// checkListLine gives nothing for a line that converts and the error text otherwise. SV dates must
// be dd/mm/yyyy, so the ISO form is refused, and SC codes must be made of known letters and
// numbers.
TEST(UserLists, CheckListLineRefusesWhatWouldNotConvert) {
  EXPECT_FALSE(checkListLine("MSC", "49,Německo,0,3,2,3,2"));
  EXPECT_EQ(checkListLine("MSC", "49,Německo,0,3,2"), "5 fields where 7 to 9 are expected");
  EXPECT_EQ(checkListLine("SPC", "844,a,b"), "3 fields where 8 (form 1) or 24 (form 2) are expected");
  EXPECT_FALSE(checkListLine("SV", "24/12/2030=,Štědrý den"));
  EXPECT_TRUE(checkListLine("SV", "2030-12-24=,Štědrý den"));
  EXPECT_FALSE(checkListLine("SC", "604123456=S80C50;603,Jan"));
  EXPECT_TRUE(checkListLine("SC", "604123456=Sxx,Jan"));
  EXPECT_FALSE(checkListLine("UZL", "anything"));  // nodes have no converted field
}

// Each entry is "number=code,name". With the second argument false the number must match exactly;
// with it true, an entry matches when its number is a prefix of the queried number.
TEST(NumberList, MatchingNamesCodesAndOperators) {
  NumberList l;
  l.assign({"604123456=0,Jan Novák", "6041=I,Celá ústředna", "604123456=1,Druhý záznam", "777000111=S80C50;603,Eva",
            "777=C50S80,Vodafone", "601000000= ;72,Bez kódu", "602000000=S70,Jen silný"});
  EXPECT_EQ(l.name("604123456", false), "Jan Novák");
  // "6041234" equals no entry's number, so there is no match without prefix mode.
  EXPECT_FALSE(l.name("6041234", false));
  EXPECT_EQ(l.name("6041234", true), "Celá ústředna");  // prefix matching: the first in list order
  // In prefix mode, both "604123456" and "6041" match; Jan Novák wins because it comes first in
  // the list.
  EXPECT_EQ(l.name("604123456", true), "Jan Novák");
  EXPECT_FALSE(l.ignored("604123456", false));
  // The code "I" marks an entry as ignored, and "6041=I" is a prefix of "6041999".
  EXPECT_TRUE(l.ignored("6041999", true));

  // In "S80C50;603", S gives the strong percent, C gives the weak percent and the text after ";"
  // is the operator prefix.
  const NumberEntry* eva = l.match("777000111", false);
  ASSERT_TRUE(eva);
  EXPECT_EQ(eva->operatorPrefix, "603");
  EXPECT_EQ(eva->strongPercent, 80);
  EXPECT_EQ(eva->weakPercent, 50);
  // "C50S80" gives the same percents, so the order of the letters does not matter.
  const NumberEntry* voda = l.match("777", false);
  EXPECT_EQ(voda->strongPercent, 80);
  EXPECT_EQ(voda->weakPercent, 50);
  const NumberEntry* strongOnly = l.match("602000000", false);
  EXPECT_EQ(strongOnly->strongPercent, 70);
  EXPECT_FALSE(strongOnly->weakPercent);  // no "C": weak traffic keeps its price

  // The ported-operator lookup skips matching entries that name no operator.
  EXPECT_EQ(l.portedMatch("601000000", false)->operatorPrefix, "72");
  // Both "777000111" and "777" match in prefix mode; only Eva's entry names an operator (603).
  EXPECT_EQ(l.portedMatch("777000111", true)->operatorPrefix, "603");
  // All three matching entries (the two "604123456" lines and "6041") name no operator, so there
  // is no result.
  EXPECT_FALSE(l.portedMatch("604123456", true));
  // The code is written back in the order S, C, then ";" and the operator.
  EXPECT_EQ(formatNumberLine(*eva), "777000111=S80C50;603,Eva");
}

// Among the nodes whose number is a prefix of the query, the last one in list order wins, not the
// longest. For "0207123" all three nodes match, and "020" wins over the longer "0207".
TEST(NodeList, LastMatchingNodeWins) {
  NodeList n;
  n.assign({"02=0,Praha", "0207=1,Malenovice", "020=0,Praha západ"});
  EXPECT_EQ(n.lastMatch("0207123")->name, "Praha západ");
  EXPECT_EQ(n.lastMatch("0201")->name, "Praha západ");
  EXPECT_EQ(n.lastMatch("0221")->name, "Praha");
  // "05" has no node as its prefix.
  EXPECT_FALSE(n.lastMatch("05"));
}

// After "id=n," come the letters, then the parent exchange in quotes, then the phone number
// between dots. With no letters (case 05) the line gets traffic 5, group 1 and program 1.
TEST(OutsideLines, ParametersFromTheLetters) {
  struct Case {
    const char* line;
    int traffic, account, digital, mobile, group, program;
    const char* phone;
    const char* parent;
  } cases[] = {
      {"01=0,PU\"\"..", 1, 1, 0, 0, 1, 1, "", ""},
      {"02=1,DTPU\"Ústředna\".224230030.", 0, 1, 1, 0, 1, 1, "224230030", "Ústředna"},  // T before P
      {"03=2,scb3\"\"..", 3, 0, 0, 0, 0, 3, "", ""},  // upper-cased: C before S; B = HOME
      {"04=3,MI4\"\".O2 GSM.", 5, 0, 0, 1, 2, 4, "O2 GSM", ""},
      {"05=4,", 5, 0, 0, 0, 1, 1, "", ""},
  };
  for (const auto& c : cases) {
    TStLinTmpPrm p = parseOutsideLineParams(c.line);
    EXPECT_EQ(p.trafficType, c.traffic) << c.line;
    EXPECT_EQ(p.account, c.account) << c.line;
    EXPECT_EQ(p.digital, c.digital) << c.line;
    EXPECT_EQ(p.mobile, c.mobile) << c.line;
    EXPECT_EQ(p.tariffGroup, c.group) << c.line;
    EXPECT_EQ(p.programNumber, c.program) << c.line;
    EXPECT_EQ(p.phoneNumber, c.phone) << c.line;
    EXPECT_EQ(p.parentExchange, c.parent) << c.line;
  }

  // An identifier that is not listed gets defaults from the configuration: traffic 3 from
  // fiPreferencesTariff, digital from syDigitalStL, account 1, group 0 and program 0.
  TConfig config;
  config.fiPreferencesTariff = 3;
  config.syDigitalStL = true;
  OutsideLines lines;
  lines.assign({"01=0,PU\"\"..", "01=9,T\"\"..", "02=1,B2\"\".."});
  EXPECT_EQ(lines.paramsOf("01", config).trafficType, 1);  // the first entry of an identifier
  // Blanks around the identifier are trimmed before the lookup.
  EXPECT_EQ(lines.paramsOf(" 02 ", config).tariffGroup, 0);
  TStLinTmpPrm none = lines.paramsOf("77", config);
  EXPECT_EQ(none.trafficType, 3);
  EXPECT_EQ(none.account, 1);
  EXPECT_EQ(none.digital, 1);
  EXPECT_EQ(none.tariffGroup, 0);  // the defaults start at HOME, program 0
  EXPECT_EQ(none.programNumber, 0);

  // Identifiers of every length find their own entry only: "1" is not "10" nor "01", and an
  // identifier longer than a record's line field is found as well.
  lines.assign({"1=0,T\"\"..", "10=1,P\"\"..", "1234567=2,C\"\"..", "12345678=3,S\"\"..", "Ü1=4,PU\"\".."});
  // find matches whole identifiers only, so "01" and "100" find nothing and "123456" is not
  // matched as a prefix of "1234567".
  EXPECT_EQ(lines.find("1")->trafficType, 0);
  EXPECT_EQ(lines.find("10")->trafficType, 1);
  EXPECT_EQ(lines.find("1234567")->trafficType, 3);
  EXPECT_EQ(lines.find("12345678")->trafficType, 4);
  EXPECT_EQ(lines.find("Ü1")->account, 1);
  EXPECT_EQ(lines.find("01"), nullptr);
  // The leading blank and the trailing NUL byte are trimmed, so this view still finds "10".
  EXPECT_EQ(lines.find(std::string_view(" 10\0", 4))->trafficType, 1);
  EXPECT_EQ(lines.find("100"), nullptr);
  EXPECT_EQ(lines.find("123456"), nullptr);
  EXPECT_EQ(lines.find(""), nullptr);
  // The copy keeps its own entries after the original is emptied.
  OutsideLines copy = lines;
  lines.assign({});
  EXPECT_EQ(copy.find("10")->trafficType, 1);
}

// applyToAllLines rewrites only the letters of each line; the parent exchange and the phone number
// are kept. StartImpulse puts S in place of the T or P traffic letter, and an empty parameter list
// becomes just "S".
TEST(OutsideLines, AllLinesCommandsKeepTheOtherParameters) {
  std::vector<std::string> ext = {"01=0,DTU\"Ústředna\".224230030.", "02=1,PB3\"\"..", "03=2,"};
  applyToAllLines(ext, AllLinesCommand::StartImpulse);
  EXPECT_EQ(ext, (std::vector<std::string>{"01=0,SDU\"Ústředna\".224230030.", "02=1,SB3\"\"..", "03=2,S"}));
  applyToAllLines(ext, AllLinesCommand::Digital);
  // BusinessProgram swaps "B3" for program "1", and Digital adds D wherever it is missing.
  applyToAllLines(ext, AllLinesCommand::BusinessProgram);
  EXPECT_EQ(ext, (std::vector<std::string>{"01=0,SDU1\"Ústředna\".224230030.", "02=1,SD1\"\"..", "03=2,SD1"}));
  // HomeProgram then gives group 0 and program 2, while S (traffic 4) and the phone number remain.
  applyToAllLines(ext, AllLinesCommand::HomeProgram);
  TStLinTmpPrm p = parseOutsideLineParams(ext[0]);
  EXPECT_EQ(p.tariffGroup, 0);
  EXPECT_EQ(p.programNumber, 2);
  EXPECT_EQ(p.trafficType, 4);
  EXPECT_EQ(p.phoneNumber, "224230030");
}

TEST(Holidays, EasterAndTheYearlyRebuild) {
  EXPECT_EQ(easterSunday(2008), (CivilDate{2008, 3, 23}));
  EXPECT_EQ(easterSunday(2049), (CivilDate{2049, 4, 18}));  // 25 April with d = 28, e = 6, a > 10
  EXPECT_EQ(easterSunday(1981), (CivilDate{1981, 4, 19}));  // 26 April becomes 19 April
  EXPECT_EQ(easterSunday(2024), (CivilDate{2024, 3, 31}));

  // RebuildHolidays keeps lines that are not of the rebuilt year (2007 and the unreadable one) at
  // the front. It drops both 2008 lines, including the loosely written "1/5/2008", and appends
  // twelve generated days: 2 + 12 = 14.
  std::vector<std::string> sv = {"24/12/2008=,Starý", "1/5/2008=,Volně psaný", "01/01/2007=,Loni", "špatně=,x"};
  RebuildHolidays(sv, 2008);
  ASSERT_EQ(sv.size(), 14u);
  EXPECT_EQ(sv[0], "01/01/2007=,Loni");
  EXPECT_EQ(sv[1], "špatně=,x");
  EXPECT_EQ(sv[2], "01/01/2008=,Nový Rok / Den obnovy samostatného českého státu");
  // Easter Sunday 2008 is 23 March, so Easter Monday is 24 March.
  EXPECT_EQ(sv[3], "24/03/2008=,Pondělí Velikonoční");
  EXPECT_EQ(sv.back(), "26/12/2008=,2. svátek vánoční");

  std::vector<std::string> y2049;
  RebuildHolidays(y2049, 2049);
  // Easter Sunday 18 April 2049 gives Easter Monday 19 April.
  EXPECT_EQ(y2049[1], "19/04/2049=,Pondělí Velikonoční");

  HolidayList h;
  h.assign(sv);
  EXPECT_TRUE(h.IsHoliday(dayNumber(2008, 3, 24)));
  EXPECT_TRUE(h.IsHoliday(dayNumber(2007, 1, 1)));
  EXPECT_FALSE(h.IsHoliday(dayNumber(2008, 3, 25)));

  // The first and the last day of the list and the days just outside it; a list far apart in time.
  h.assign({"31/12/1999=,a", "01/01/2000=,b", "02/03/3999=,c", "15/06/1600=,d"});
  // The entries are given out of date order and centuries apart. Each listed day is found, and the
  // days next to it are not.
  EXPECT_TRUE(h.IsHoliday(dayNumber(1600, 6, 15)));
  EXPECT_FALSE(h.IsHoliday(dayNumber(1600, 6, 14)));
  EXPECT_TRUE(h.IsHoliday(dayNumber(1999, 12, 31)));
  EXPECT_TRUE(h.IsHoliday(dayNumber(2000, 1, 1)));
  EXPECT_FALSE(h.IsHoliday(dayNumber(2000, 1, 2)));
  EXPECT_TRUE(h.IsHoliday(dayNumber(3999, 3, 2)));
  EXPECT_FALSE(h.IsHoliday(dayNumber(3999, 3, 3)));
  // An invalid day number such as -1 is never a holiday.
  EXPECT_FALSE(h.IsHoliday(-1));
  h.assign({});
  EXPECT_FALSE(h.IsHoliday(dayNumber(2000, 1, 1)));
}

}  // namespace
}  // namespace zunda
