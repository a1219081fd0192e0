#include "core/picture.h"

#include <gtest/gtest.h>

namespace zunda {
namespace {

TEST(Picture, Times) {
  struct Case {
    const char* text;
    const char* picture;
    DaySeconds expected;  // -1: rejected
  } cases[] = {
      {"10:20", "hh:mm", 37200},
      {"10:20:30", "hh:mm:ss", 37230},
      {" 9:05:07", "hh:mm:ss", 32707},    // blanks are skipped
      {"23:59:60", "hh:mm:ss", 0},        // second 60 is valid and wraps
      {"24:00:00", "hh:mm:ss", -1},
      {"10:61:00", "hh:mm:ss", -1},
      {"1a:00", "hh:mm", -1},
      {"  :00", "hh:mm", -1},             // an hour of blanks only is no number
      {"10:20P", "hh:mmt", 80400},        // 22:20
      {"12:05A", "hh:mmt", 300},          // 12 AM is 00
      {"12:05P", "hh:mmt", 43500},        // 12 PM stays 12
      {"13:05P", "hh:mmt", -1},           // hours outside 1..12 with a designator
      {"10:20X", "hh:mmt", -1},
      {"10:20PM", "hh:mmte", 80400},
      {"10:20PX", "hh:mmte", -1},
      {"102030", "hhmmss", 37230},
      {"10:20", "hh:mm:ss", -1},          // missing seconds read as blanks
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.picture);
    auto t = parseTimePicture(c.text, c.picture);
    if (c.expected < 0) {
      EXPECT_FALSE(t.has_value());
    } else {
      ASSERT_TRUE(t.has_value());
      EXPECT_EQ(t->seconds(), c.expected);
    }
  }
}

TEST(Picture, Dates) {
  struct Case {
    const char* text;
    const char* picture;
    DayNumber expected;
  } cases[] = {
      {"23/04/2002", "dd/mm/yyyy", dayNumber(2002, 4, 23)},
      {"2002-04-23", "yyyy-mm-dd", dayNumber(2002, 4, 23)},
      {"23042002", "ddmmyyyy", dayNumber(2002, 4, 23)},
      {"29.02.2004", "dd.mm.yyyy", dayNumber(2004, 2, 29)},
      {"29.02.2003", "dd.mm.yyyy", -1},
      {"01.13.2003", "dd.mm.yyyy", -1},
      {"01.01.1599", "dd.mm.yyyy", -1},
      {"01.01.0002", "dd.mm.yyyy", dayNumber(1902, 1, 1)},  // a year below 100 is 1900 + year
      {"01.01.02", "dd.mm.yy", dayNumber(1902, 1, 1)},
      {" 1. 2.2002", "dd.mm.yyyy", dayNumber(2002, 2, 1)},
      {"xx.01.2002", "dd.mm.yyyy", -1},
      {"0104", "ddmm", dayNumber(2000, 4, 1)},            // year from the default
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.picture);
    auto d = parseDatePicture(c.text, c.picture);
    EXPECT_EQ(d ? *d : -1, c.expected);
  }
}

TEST(Picture, Formatting) {
  DayNumber d = dayNumber(2002, 4, 3);
  EXPECT_EQ(formatDate(d), "03.04.2002");
  EXPECT_EQ(formatDate(d, "d.m.yy"), "3.4.02");
  EXPECT_EQ(formatDate(d, "yyyy-mm-dd"), "2002-04-03");
  EXPECT_EQ(formatDate(kNoDate), "");
  EXPECT_EQ(formatTime(3723), "01:02:03");
  EXPECT_EQ(formatTime(3723, "hh:nn:ss.zzz", 45), "01:02:03.045");
  EXPECT_EQ(formatTime(kNoTime), "");
  EXPECT_EQ(isoDate(d), "2002-04-03");
  // The texts of recent days are kept: days in turn, and one out of the four-digit years, still
  // come out as the picture writes them.
  for (DayNumber day : {d, d + 1, d, d + 400, d + 1, d, dayNumber(999, 1, 2), d, kNoDate, d + 1})
    EXPECT_EQ(isoDate(day), formatDate(day, "yyyy-mm-dd")) << day;
  EXPECT_EQ(parseStoredDate(formatDate(d)), d);
  EXPECT_EQ(parseStoredTime("25:00:00"), -1);
}

}  // namespace
}  // namespace zunda
