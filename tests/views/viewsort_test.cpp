#include "views/viewsort.h"

#include <gtest/gtest.h>

#include "core/daynumber.h"
#include "views/collation.h"

namespace zunda {
namespace {

TPhoneX rec(DayNumber date, DaySeconds time, int duration, std::string place = {}) {
  TPhoneX r;
  r.setDate(date);
  r.setTime(time);
  r.setDuration(duration);
  r.setDescription(place);
  return r;
}

std::vector<std::size_t> order(const CheckList& l) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < l.size(); ++i) out.push_back(l.recordIndex(i));
  return out;
}

CheckList all(const RecordStore& s) { return checkListOf(s); }

TEST(ViewSort, KeyKindByCaption) {
  EXPECT_EQ(sortKeyKindOf("Datum"), SortKeyKind::DateTime);
  EXPECT_EQ(sortKeyKindOf("Datum+"), SortKeyKind::DateTime);
  EXPECT_EQ(sortKeyKindOf("Čas+"), SortKeyKind::TimeDate);
  EXPECT_EQ(sortKeyKindOf("DélkaR"), SortKeyKind::Duration);
  EXPECT_EQ(sortKeyKindOf("Cena"), SortKeyKind::Cell);
}

TEST(ViewSort, DateTimeDurationAndTimeKeys) {
  const DayNumber d = dayNumber(2024, 3, 1);
  RecordStore s = {rec(d + 1, 100, 10), rec(d, 500, 9), rec(d, 200, 100), rec(kNoDate, kNoTime, 0)};
  CheckList l = all(s);
  sortView(l, s, SortKeyKind::DateTime);
  EXPECT_EQ(order(l), (std::vector<std::size_t>{3, 2, 1, 0}));  // an unset date first

  l = all(s);
  sortView(l, s, SortKeyKind::TimeDate);
  EXPECT_EQ(order(l), (std::vector<std::size_t>{3, 0, 2, 1}));

  // 9 before 10 before 100: durations compare by value, not as text.
  l = all(s);
  sortView(l, s, SortKeyKind::Duration);
  EXPECT_EQ(order(l), (std::vector<std::size_t>{3, 1, 0, 2}));
}

TEST(ViewSort, EqualKeysComeOutInReverseOrderAndChecksStayOnRows) {
  RecordStore s = {rec(0, 0, 5), rec(0, 0, 7), rec(0, 0, 5), rec(0, 0, 5)};
  CheckList l = all(s);
  l.setChecked(0, true);
  l.setChecked(3, true);
  sortView(l, s, SortKeyKind::Duration);
  EXPECT_EQ(order(l), (std::vector<std::size_t>{3, 2, 0, 1}));
  EXPECT_TRUE(l.checked(0));
  EXPECT_FALSE(l.checked(1));
  EXPECT_TRUE(l.checked(3));
}

TEST(ViewSort, CellKeys) {
  RecordStore s = {rec(0, 0, 0, "Ústí"), rec(0, 0, 0, "12"), rec(0, 0, 0, "9 Kč"), rec(0, 0, 0, ""),
                   rec(0, 0, 0, "Chomutov"), rec(0, 0, 0, "Cheb"), rec(0, 0, 0, "Hradec"), rec(0, 0, 0, "čakovice")};
  CheckList l = all(s);
  bool ok = sortView(l, s, SortKeyKind::Cell, [](std::size_t, const TPhoneX& r) { return r.description(); });
  EXPECT_TRUE(ok);
  // Empty first, numbers by value, then texts: "ch" after "h", "č" after "c", "Ú" with "U".
  std::vector<std::string> sorted;
  for (std::size_t i = 0; i < l.size(); ++i) sorted.push_back(s[l.recordIndex(i)].description());
  EXPECT_EQ(sorted, (std::vector<std::string>{"", "9 Kč", "12", "čakovice", "Hradec", "Cheb", "Chomutov", "Ústí"}));
}

// Repeated texts, and texts that differ in letter case only, have equal keys: the later row first,
// as with every other key.
TEST(ViewSort, EqualCellTextsComeOutInReverseOrder) {
  RecordStore s = {rec(0, 0, 0, "Praha"), rec(0, 0, 0, "Brno"), rec(0, 0, 0, "PRAHA"),
                   rec(0, 0, 0, "Brno"),  rec(0, 0, 0, "praha"), rec(0, 0, 0, "Aš")};
  CheckList l = all(s);
  EXPECT_TRUE(sortView(l, s, SortKeyKind::Cell, [](std::size_t, const TPhoneX& r) { return r.description(); }));
  EXPECT_EQ(order(l), (std::vector<std::size_t>{5, 3, 1, 4, 2, 0}));
}

TEST(ViewSort, AFailingCellKeepsAnEmptyKey) {
  RecordStore s = {rec(0, 0, 1, "b"), rec(0, 0, 2, "a")};
  CheckList l = all(s);
  const bool ok = sortView(l, s, SortKeyKind::Cell, [](std::size_t, const TPhoneX& r) -> std::string {
    if (r.duration() == 1) throw std::runtime_error("bad");
    return r.description();
  });
  EXPECT_FALSE(ok);
  EXPECT_EQ(order(l), (std::vector<std::size_t>{0, 1}));
}

TEST(Collation, CzechOrder) {
  const char* ordered[] = {"", " x", "1", "9", "a", "Á", "b", "c", "č", "d", "ď", "e", "é", "ě", "h",
                           "ch", "i", "r", "ř", "s", "š", "z", "ž"};
  for (std::size_t i = 0; i + 1 < std::size(ordered); ++i)
    EXPECT_LT(collate(ordered[i], ordered[i + 1]), 0) << ordered[i] << " < " << ordered[i + 1];
  EXPECT_EQ(collate("Žluťoučký", "žLUŤOUČKÝ"), 0);
  EXPECT_LT(collate("Cena", "Čas"), 0);
  EXPECT_LT(collate("Hradec", "Chrudim"), 0);
  EXPECT_LT(collate("Chrudim", "Ivančice"), 0);
  EXPECT_LT(collate("Ďáblice", "Dana"), 0);  // ď sorts with d: the letters after it decide
  EXPECT_LT(collate("Abc", "Abcd"), 0);
}

}  // namespace
}  // namespace zunda
