#include <gtest/gtest.h>

#include "core/daynumber.h"
#include "views/checklist.h"
#include "views/checksubset.h"
#include "views/identlist.h"

namespace zunda {
namespace {

TEST(IdentList, ExpandsRangesAndMatchesWholeItems) {
  struct {
    const char* list;
    const char* expanded;
  } cases[] = {
      {"031..033", "031,032,033"},
      {"27..21", "21,22,23,24,25,26,27"},
      {"21,22,31..34", "21,22,31,32,33,34"},
      {"9..12", "9,10,11,12"},  // integer ends are ordered by value
      {"b..a", "b..a"},         // not integers: kept as written
      {"21", "21"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpandIdentList(c.list), c.expanded) << c.list;

  IdentList one("21");
  EXPECT_TRUE(one.matches("21"));
  EXPECT_FALSE(one.matches("2"));
  EXPECT_FALSE(one.matches("210"));
  IdentList padded("031..033,40");
  EXPECT_TRUE(padded.matches("032"));
  EXPECT_FALSE(padded.matches("32"));
  EXPECT_TRUE(padded.matches("40"));
  EXPECT_FALSE(IdentList("").matches(""));
}

TEST(IdentList, AHugeRangeIsMatchedWithoutBeingExpanded) {
  EXPECT_EQ(ExpandIdentList("0..999999999999"), "0..999999999999");
  IdentList huge("0..999999999999");
  EXPECT_TRUE(huge.matches("123456789"));
  EXPECT_FALSE(huge.matches("0123"));
}

TEST(CheckList, CheckClearInvertAndTake) {
  CheckList list;
  EXPECT_FALSE(list.CheckAll());  // empty: the host shows the message
  for (std::size_t i = 0; i < 4; ++i) list.add(i * 10);
  list.setChecked(1, true);
  EXPECT_TRUE(list.InvertChecks());
  EXPECT_EQ(list.checkedCount(), 3u);
  EXPECT_EQ(list.checkedRecords(), (std::vector<std::size_t>{0, 20, 30}));
  EXPECT_EQ(list.checkedCount(), 3u);
  list.CheckAll();
  EXPECT_EQ(list.checkedCount(), 4u);
  list.ClearChecks();
  EXPECT_EQ(list.checkedCount(), 0u);
}

TEST(CheckSubset, DateTimeWindowAndIdentifierLists) {
  RecordStore store;
  auto add = [&](const char* ext, const char* line, DayNumber d, DaySeconds t) {
    TPhoneX r;
    r.setExtension(ext);
    r.setLine(line);
    r.setDate(d);
    r.setTime(t);
    store.push_back(r);
  };
  const DayNumber d1 = dayNumber(2024, 3, 1), d2 = dayNumber(2024, 3, 2), d3 = dayNumber(2024, 3, 3);
  add("21", "91", d1, 9 * 3600);   // 0
  add("22", "92", d2, 20 * 3600);  // 1: outside the time window on a middle day
  add("35", "91", d2, 10 * 3600);  // 2: only the line matches
  add("23", "93", d3, 10 * 3600);  // 3: outside the date range
  add("24", "94", d2, 10 * 3600);  // 4: neither list matches
  CheckList list = checkListOf(store);
  list.setChecked(4, true);

  SubsetChoice c;
  c.dateFrom = d1;
  c.dateTo = d2;
  c.timeFrom = 8 * 3600;
  c.timeTo = 17 * 3600;
  c.extensions = "21..23";
  c.lines = "91";
  EXPECT_EQ(CheckSubset(list, store, c), 2u);
  std::vector<bool> marks;
  for (std::size_t i = 0; i < list.size(); ++i) marks.push_back(list.checked(i));
  EXPECT_EQ(marks, (std::vector<bool>{true, false, true, false, false}));

  // With an empty extension field only the line list decides, with the window.
  c.extensions = "";
  EXPECT_EQ(CheckSubset(list, store, c), 2u);
  EXPECT_TRUE(list.checked(0));
  EXPECT_TRUE(list.checked(2));

  // LinesOnly: regardless of date and time.
  c.extensions = "21..23";
  c.linesOnly = true;
  EXPECT_EQ(CheckSubset(list, store, c), 4u);
  EXPECT_FALSE(list.checked(4));

  // An empty date field ("none") leaves that side of the range open.
  c.linesOnly = false;
  c.dateTo = subsetDate("", "dd.mm.yyyy");
  c.timeTo = subsetTime("xx", "hh:mm:ss");
  EXPECT_EQ(c.dateTo, kNoDate);
  EXPECT_EQ(c.timeTo, kNoTime);
  EXPECT_EQ(CheckSubset(list, store, c), 4u);
  EXPECT_EQ(subsetDate("05.03.2024", "dd.mm.yyyy"), dayNumber(2024, 3, 5));
}

}  // namespace
}  // namespace zunda
