#include "core/daynumber.h"

#include <gtest/gtest.h>

namespace zunda {
namespace {

TEST(DayNumber, KnownDays) {
  struct Case {
    int y, m, d;
    DayNumber day;
    int weekday;
  } cases[] = {
      {1600, 1, 1, 0, 6},         // day 0 is a Saturday
      {1600, 1, 2, 1, 0},         // Sunday
      {1600, 3, 1, 60, 3},        // 1600 is a leap year
      {2002, 9, 22, 147092, 0},   // the 2002 renumbering day
      {2011, 1, 1, 150115, 6},
      {2000, 2, 29, 146156, 2},
      {3999, 12, 31, 876581, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
    EXPECT_EQ(dayNumber(c.y, c.m, c.d), c.day);
    EXPECT_EQ(weekday(c.day), c.weekday);
    EXPECT_EQ(civilDate(c.day), (CivilDate{c.y, c.m, c.d}));
  }
}

TEST(DayNumber, RoundTripsEveryDayOfFourCenturies) {
  for (DayNumber d = 0; d < 146097; ++d) {
    CivilDate c = civilDate(d);
    ASSERT_EQ(dayNumber(c.year, c.month, c.day), d);
  }
}

TEST(DayNumber, ValidatesDates) {
  EXPECT_TRUE(tryDayNumber(2004, 2, 29));
  EXPECT_FALSE(tryDayNumber(1900, 2, 29));
  EXPECT_FALSE(tryDayNumber(2001, 13, 1));
  EXPECT_FALSE(tryDayNumber(1599, 12, 31));
  EXPECT_FALSE(tryDayNumber(4000, 1, 1));
  EXPECT_FALSE(tryDayNumber(2001, 4, 31));
}

TEST(DayNumber, SecondsOfDayWrap) {
  EXPECT_EQ(secondsOfDay(0, 0, 0), 0);
  EXPECT_EQ(secondsOfDay(23, 59, 59), 86399);
  EXPECT_EQ(secondsOfDay(24, 0, 5), 5);     // hours mod 24
  EXPECT_EQ(secondsOfDay(23, 59, 60), 0);   // a leap second wraps to midnight
}

TEST(DayNumber, PinnedClock) {
  setClockForTesting(dayNumber(2026, 12, 13), 3600);
  EXPECT_EQ(today(), dayNumber(2026, 12, 13));
  EXPECT_EQ(timeOfDayNow(), 3600);
  setClockForTesting(-1, 0);
  EXPECT_GT(today(), dayNumber(2020, 1, 1));
}

}  // namespace
}  // namespace zunda
