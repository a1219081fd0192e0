// Dates and times of every shape a field can hold decode as the picture parser reads them: the
// decoder reads the usual digit shapes directly and must agree with the picture on all of them.
#include <gtest/gtest.h>

#include "core/picture.h"
#include "core/strutil.h"
#include "exchange/linedecoder.h"
#include "test_support.h"

namespace zunda {
namespace {

// The text the decoder builds for the picture: a field shorter than two characters right-aligned.
std::string padded2(const std::string& s) { return s.size() < 2 ? std::string(2 - s.size(), ' ') + s : s; }

TEST(DecodeShapes, DatesAndTimesAgreeWithThePictureParser) {
  test::PinnedClock clock(dayNumber(2026, 12, 13), 3600);
  LineDecoder decoder("dd/jj/rrrr hh:mm:ssbbb", DecoderSettings{});
  const std::vector<std::string> texts = {"", "5", "05", "0", "00", "12", "29", "31", "32", "x", "1x", "+1", "24", "60", "61", "99"};
  const std::vector<std::string> years = {"", "7", "24", "99", "00", "0024", "2024", "1600", "4000", "x4", "P3", "202"};
  int compared = 0;
  for (const auto& d : texts)
    for (const auto& m : {std::string("2"), std::string("02"), std::string("13"), std::string("x")})
      for (const auto& y : years) {
        std::string line = padLeft(d, 2) + "/" + padLeft(m, 2) + "/" + padLeft(y, 4) + " 10:20:30";
        TPhoneX rec;
        bool ok = decoder.DecodeLine(line, rec);
        std::string year = y.empty() ? "2026" : y.size() >= 3 ? y : toInt(y) ? "20" + y : "2026";
        auto expected = parseDatePicture(padded2(d) + "/" + padded2(m) + "/" + year, "dd/mm/yyyy");
        ASSERT_EQ(ok, expected.has_value()) << line;
        if (ok) {
          EXPECT_EQ(rec.date(), *expected) << line;
        }
        ++compared;
      }
  const std::vector<std::string> designators = {"", "A", "P", "AM", "pm", "P.", "X", "AMX", "A M", "M"};
  for (const auto& h : texts)
    for (const auto& m : texts)
      for (const auto& s : {std::string(""), std::string("7"), std::string("59"), std::string("61")})
        for (const auto& b : designators) {
          if (m.empty()) continue;  // no minutes: no time is read at all
          std::string line = "05/03/2024 " + padLeft(h, 2) + ":" + padLeft(m, 2) + ":" + padLeft(s, 2) + padRight(b, 3);
          TPhoneX rec;
          bool ok = decoder.DecodeLine(line, rec);
          std::string text = padded2(h) + ":" + padded2(m), picture = "hh:mm";
          if (!s.empty()) {
            text += ":" + padded2(s);
            picture += ":ss";
          }
          std::string des = upperAscii(trim(b));
          if (!des.empty()) {
            text += des;
            picture += des == "A" || des == "P" ? "t" : "te";
          }
          auto expected = parseTimePicture(text, picture);
          ASSERT_EQ(ok, expected.has_value()) << line;
          if (ok) {
            EXPECT_EQ(rec.time(), expected->seconds()) << line;
          }
          ++compared;
        }
  EXPECT_GT(compared, 1000);
}

}  // namespace
}  // namespace zunda
