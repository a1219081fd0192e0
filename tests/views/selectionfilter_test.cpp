#include "views/selectionfilter.h"

#include <gtest/gtest.h>

#include "base/config.h"
#include "base/configdata.h"
#include "base/phonex.h"
#include "core/daynumber.h"
#include "tariffs/userlists.h"

namespace zunda {
namespace {

TPhoneX call(std::string_view number, std::uint8_t kind = 2, DayNumber date = dayNumber(2024, 3, 5),
             DaySeconds time = 12 * 3600) {
  TPhoneX r;
  r.setKind(kind);
  r.setNumber(number);
  r.setExtension("21");
  r.setLine("91");
  r.setDate(date);
  r.setTime(time);
  r.setDuration(60);
  r.setPrice(10);
  return r;
}

FilterSettings datedSettings() {
  FilterSettings s;
  s.recordsHaveDate = s.recordsHaveTime = true;
  s.dateFrom = dayNumber(2024, 3, 1);
  s.dateTo = dayNumber(2024, 3, 31);
  s.timeFrom = 0;
  s.timeTo = 86399;
  s.kinds = 0xFFFFFFFF;
  return s;
}

struct Fixture {
  ConfigData data;
  UserLists lists;
  Fixture() { lists.rebuild(data); }
  void rebuild() { lists.rebuild(data); }
  bool pass(const FilterSettings& s, TPhoneX r) {
    SelectionFilter f(s, data, lists);
    return f.test(r);
  }
};

TEST(SelectionFilter, TimeWindowOnEqualAndDifferentDates) {
  Fixture fx;
  FilterSettings s = datedSettings();
  const DayNumber d5 = dayNumber(2024, 3, 5);
  s.dateFrom = s.dateTo = d5;
  s.timeFrom = 8 * 3600;
  s.timeTo = 17 * 3600;
  EXPECT_TRUE(fx.pass(s, call("1", 2, d5, 17 * 3600)));
  EXPECT_FALSE(fx.pass(s, call("1", 2, d5, 17 * 3600 + 1)));
  EXPECT_FALSE(fx.pass(s, call("1", 2, d5, 8 * 3600 - 1)));

  s.dateFrom = dayNumber(2024, 3, 1);
  s.dateTo = dayNumber(2024, 3, 3);
  EXPECT_TRUE(fx.pass(s, call("1", 2, dayNumber(2024, 3, 2), 23 * 3600)));   // a day in between passes whole
  EXPECT_FALSE(fx.pass(s, call("1", 2, dayNumber(2024, 3, 1), 7 * 3600)));   // first day: from 08:00
  EXPECT_TRUE(fx.pass(s, call("1", 2, dayNumber(2024, 3, 1), 23 * 3600)));
  EXPECT_FALSE(fx.pass(s, call("1", 2, dayNumber(2024, 3, 3), 18 * 3600)));  // last day: up to 17:00
  EXPECT_FALSE(fx.pass(s, call("1", 2, dayNumber(2024, 3, 4), 9 * 3600)));

  // Records without a date are never rejected by the date range; without date and time nothing is tested.
  s.recordsHaveDate = false;
  EXPECT_TRUE(fx.pass(s, call("1", 2, kNoDate, 9 * 3600)));
  EXPECT_FALSE(fx.pass(s, call("1", 2, kNoDate, 18 * 3600)));
  s.recordsHaveTime = false;
  EXPECT_TRUE(fx.pass(s, call("1", 2, kNoDate, 18 * 3600)));
}

// A stored end time applies only when it was chosen: the time of the installation, which older
// configurations hold, must not cut the last day short.
TEST(SelectionFilter, TheLastDayIsWholeUnlessAnEndTimeWasChosen) {
  Fixture fx;
  const DayNumber first = dayNumber(2025, 11, 10), last = dayNumber(2025, 11, 20);
  struct {
    const char* what;
    std::vector<std::string> stored;  // [CFG] lines besides the dates
    DayNumber day;
    DaySeconds time;
    bool passes;
  } cases[] = {
      {"stale installation time, late call", {"fiTimeTo=07:02:16"}, last, 23 * 3600, true},
      {"stale installation time, last second", {"fiTimeTo=07:02:16"}, last, 86399, true},
      {"chosen end time", {"fiTimeTo=07:02:16", "fiTimeToSet=1"}, last, 7 * 3600 + 137, false},
      {"chosen end time, at it", {"fiTimeTo=07:02:16", "fiTimeToSet=1"}, last, 7 * 3600 + 136, true},
      {"chosen but unreadable end time", {"fiTimeTo=xx", "fiTimeToSet=1"}, last, 23 * 3600, true},
      {"a day after the range", {}, last + 1, 0, false},
      {"chosen start time on the first day", {"fiTimeFrom=08:00:00"}, first, 8 * 3600 - 1, false},
      {"days between pass whole", {"fiTimeTo=07:00:00", "fiTimeToSet=1"}, first + 1, 23 * 3600, true},
  };
  for (const auto& k : cases) {
    TConfig c;
    std::vector<std::string> lines = k.stored;
    lines.push_back("fiDateFrom=10.11.2025");
    lines.push_back("fiDateTo=20.11.2025");
    lines.push_back("optFiltr=4");
    lines.push_back("optMask=" + std::to_string(maskbit::HasDate | maskbit::HasTime));
    ReadConfig(c, lines);
    EXPECT_EQ(fx.pass(FilterSettings::fromConfig(c), call("1", 2, k.day, k.time)), k.passes) << k.what;
  }
}

TEST(SelectionFilter, ConditionsAreStrictAndTheSearchTextsAreSubstrings) {
  Fixture fx;
  FilterSettings s = datedSettings();
  TPhoneX r = call("224000000");

  s.conditions = filterbit::Price;
  s.minPrice = 10;
  EXPECT_FALSE(fx.pass(s, r));  // equal to the limit fails
  s.minPrice = 9.99;
  EXPECT_TRUE(fx.pass(s, r));

  s.conditions = filterbit::Length;
  s.minLength = 60;
  EXPECT_FALSE(fx.pass(s, r));  // exactly as long as the limit fails
  s.minLength = 59;
  EXPECT_TRUE(fx.pass(s, r));

  s.conditions = filterbit::Extensions;
  struct {
    const char* search;
    const char* extension;
    bool passes;
  } cases[] = {
      {"21..27", "21", true}, {"21..27", "27", true}, {"21..27", "1", true}, {"21..27", "7", true},
      {"21..27", "22", false}, {"21,22", "1", true}, {"21,22", "12", false},
      {"21,22", "", false},  // a faulty line's record has no extension and belongs to none
  };
  for (const auto& c : cases) {
    s.extensions = c.search;
    TPhoneX x = r;
    x.setExtension(c.extension);
    EXPECT_EQ(fx.pass(s, x), c.passes) << c.search << " / " << c.extension;
  }

  s.conditions = filterbit::Lines;
  s.lines = "90,92";
  EXPECT_FALSE(fx.pass(s, r));
  s.lines = "91";
  EXPECT_TRUE(fx.pass(s, r));
  TPhoneX noLine = r;
  noLine.setLine("");
  EXPECT_FALSE(fx.pass(s, noLine));

  s.conditions = filterbit::ClientIndex;
  s.clientIndex = 3;
  EXPECT_FALSE(fx.pass(s, r));
  r.setClient(3);
  EXPECT_TRUE(fx.pass(s, r));
}

TEST(SelectionFilter, NumberListRule) {
  struct {
    const char* list;
    const char* number;
    bool matches;
  } cases[] = {
      {"2,-23,-24", "2212345", true}, {"2,-23,-24", "2312345", false}, {"2,-24", " 2412345 ", false},
      {"2,-23,-24", "3123", false},   {"-23;-24", "3123", true},       {"-23;-24", "2345", false},
      {",,;", "123", true},           {"", "123", true},               {"60,77", "776000000", true},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberListRule(c.list).matches(c.number), c.matches) << c.list << " / " << c.number;
}

TEST(SelectionFilter, KindsMarkAndTheEverythingValue) {
  Fixture fx;
  FilterSettings s = datedSettings();
  s.kinds = 1u << 2;
  EXPECT_TRUE(fx.pass(s, call("1", 2)));
  EXPECT_FALSE(fx.pass(s, call("1", 4)));
  s.kinds = 0xFFFFFFFF;
  EXPECT_FALSE(fx.pass(s, call("1", 40)));  // kinds above 31 never pass ...
  s.conditions = filterbit::Everything;
  EXPECT_TRUE(fx.pass(s, call("1", 40)));   // ... except with the value 128
  EXPECT_TRUE(fx.pass(s, call("1", 2, dayNumber(1999, 1, 1))));  // 128 skips the date range too

  s = datedSettings();
  s.mark = "#";
  TPhoneX r = call("1");
  EXPECT_FALSE(fx.pass(s, r));
  r.setMark("#");
  EXPECT_TRUE(fx.pass(s, r));
  s.mark = "a";
  r.setMark("A");
  EXPECT_FALSE(fx.pass(s, r));  // case-sensitive
}

TEST(SelectionFilter, NotesNameIgnoreAndReduceTheWorkingCopy) {
  Fixture fx;
  fx.data.SC = {"224000000=S50C20,Úřad", "603123456=I,Soukromé", "800=1,Linka", "22=S30,Praha"};
  fx.rebuild();
  FilterSettings s = datedSettings();
  SelectionFilter f(s, fx.data, fx.lists);
  int ignored = 0;
  f.events.OnIgnore = [&](const TPhoneX&) { ++ignored; };

  TPhoneX local = call("224000000", 2);
  local.setBand(0);
  EXPECT_TRUE(f.test(local));
  EXPECT_EQ(local.secondText(), "Úřad");
  EXPECT_DOUBLE_EQ(local.price(), 5.0);  // strong band: S50

  TPhoneX weak = call("224000000", 4);
  weak.setBand(1);
  EXPECT_TRUE(f.test(weak));
  EXPECT_DOUBLE_EQ(weak.price(), 2.0);   // other bands: C20

  TPhoneX service = call("224000000", 3);
  EXPECT_TRUE(f.test(service));
  EXPECT_DOUBLE_EQ(service.price(), 10.0);  // only local and long-distance calls are reduced

  TPhoneX incoming = call("224000000", 7);
  EXPECT_TRUE(f.test(incoming));
  EXPECT_EQ(incoming.secondText(), "== PŘÍCHOZÍ z Úřad");
  TPhoneX unknownIncoming = call("111", 7);
  unknownIncoming.setSecondText("old");
  EXPECT_TRUE(f.test(unknownIncoming));
  EXPECT_EQ(unknownIncoming.secondText(), "");

  TPhoneX ignoredCall = call("603123456", 2);
  EXPECT_FALSE(f.test(ignoredCall));
  EXPECT_EQ(ignored, 1);

  // Only with the prefix option does "22" name every number beginning with it; a letter missing
  // from the code leaves that band's price as it is.
  TPhoneX prefixed = call("2212", 2);
  prefixed.setBand(1);
  EXPECT_TRUE(f.test(prefixed));
  EXPECT_EQ(prefixed.secondText(), "");
  s.numberPrefixes = true;
  SelectionFilter p(s, fx.data, fx.lists);
  EXPECT_TRUE(p.test(prefixed));
  EXPECT_EQ(prefixed.secondText(), "Praha");
  EXPECT_DOUBLE_EQ(prefixed.price(), 10.0);
  prefixed.setBand(0);
  EXPECT_TRUE(p.test(prefixed));
  EXPECT_DOUBLE_EQ(prefixed.price(), 3.0);
}

TEST(SelectionFilter, UncountedLinesAndGroupsComeFromTheLists) {
  Fixture fx;
  fx.data.EXT = {"91=0,TU\"\"..", "92=1,T\"U\"..", "92=2,U\"\".."};
  fx.data.INT = {"21=Obchod,Novák", "22=Sklad,Dvořák"};
  fx.rebuild();
  FilterSettings s = datedSettings();
  SelectionFilter f(s, fx.data, fx.lists);
  int uncounted = 0;
  f.events.OnUnCount = [&](const TPhoneX&) { ++uncounted; };
  TPhoneX r = call("1");
  EXPECT_TRUE(f.test(r));
  r.setLine("92");  // the first entry of 92 has the U only inside the quotes
  EXPECT_FALSE(f.test(r));
  EXPECT_EQ(uncounted, 1);
  r.setLine("93");  // a line absent from the list counts
  EXPECT_TRUE(f.test(r));

  s.conditions = filterbit::Group;
  s.group = "Obchod";
  SelectionFilter g(s, fx.data, fx.lists);
  TPhoneX a = call("1");
  EXPECT_TRUE(g.test(a));
  a.setExtension("22");
  EXPECT_FALSE(g.test(a));
  s.group = "obchod";  // case-sensitive
  SelectionFilter h(s, fx.data, fx.lists);
  TPhoneX b = call("1");
  EXPECT_FALSE(h.test(b));
}

TEST(SelectionFilter, EventsFollowInOrderAndValidateDecides) {
  Fixture fx;
  FilterSettings s = datedSettings();
  SelectionFilter f(s, fx.data, fx.lists);
  std::string trace;
  f.events.OnEvaluate = [&](const TPhoneX&) { trace += "E"; };
  f.events.OnValidate = [&](const TPhoneX& r, bool& valid) {
    trace += "V";
    if (r.numberView() == "999") valid = true;
  };
  f.events.OnAccept = [&](const TPhoneX&) { trace += "A"; };
  f.events.OnRefuse = [&](const TPhoneX&) { trace += "R"; };
  TPhoneX ok = call("1");
  EXPECT_TRUE(f.test(ok));
  EXPECT_EQ(trace, "EVA");
  trace.clear();
  TPhoneX outside = call("1", 2, dayNumber(2020, 1, 1));
  EXPECT_FALSE(f.test(outside));
  EXPECT_EQ(trace, "VR");
  trace.clear();
  TPhoneX rescued = call("999", 2, dayNumber(2020, 1, 1));
  EXPECT_TRUE(f.test(rescued));
  EXPECT_EQ(trace, "VA");
}

}  // namespace
}  // namespace zunda
