// Decoding exchange lines by the definition mask, and the incoming test.
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "exchange/exchangetable.h"
#include "exchange/linedecoder.h"
#include "exchange/lineshape.h"
#include "test_support.h"

namespace zunda {
namespace {

struct Decoded {
  bool ok;
  TPhoneX rec;
  std::string raw;
};

Decoded decode(std::string_view mask, std::string_view line, DecoderSettings s = {}) {
  LineDecoder d(mask, std::move(s));
  Decoded out;
  out.ok = d.DecodeLine(line, out.rec, out.raw);
  return out;
}

DecoderSettings typed(const char* type) {
  DecoderSettings s;
  s.exchangeType = type;
  return s;
}

class LineDecoderTest : public ::testing::Test {
 protected:
  test::PinnedClock clock{dayNumber(2024, 12, 31), 12 * 3600};
};

TEST_F(LineDecoderTest, DecodesAPexaLineFieldByField) {
  const char* mask = "ii-ee-nnnnnnnnnn=tttt zzzz hh:mm dd/jj/rr";
  auto d = decode(mask, "24-91-0224123456=0003 0125 10:23 15/03/24", typed("PEXA"));
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.rec.extension(), "24");
  EXPECT_EQ(d.rec.line(), "91");
  EXPECT_EQ(d.rec.number(), "0224123456");
  EXPECT_EQ(d.raw, "0224123456");
  EXPECT_EQ(d.rec.impulses(), 3);
  EXPECT_EQ(d.rec.duration(), 125);
  EXPECT_EQ(d.rec.time(), 10 * 3600 + 23 * 60);
  EXPECT_EQ(d.rec.date(), dayNumber(2024, 3, 15));
  EXPECT_EQ(d.rec.kind(), 0);
  EXPECT_EQ(d.rec.client(), 0);
  EXPECT_EQ(d.rec.mark(), "");
}

TEST_F(LineDecoderTest, DurationForms) {
  struct Case {
    const char* mask;
    const char* line;
    int duration;
  } cases[] = {
      {"ff:gg:kk", "01:00:00", 3600},
      {"ff:gg:kk", "  :02:05", 125},   // an empty part counts 0
      {"ff:gg:kk", "xx:02:05", 125},   // so does one that is not a number
      {"ggg:kk", "123:04", 7384},
      {"ff:gg.u", "00:02.5", 150},     // tenths of a minute
      {"ff:gg.u kk", "00:02.x 09", 120},  // a "u" that is not a number counts 0 and hides "k"
      {"zzzz kk", "  17 09", 17},      // "z" wins over the parts
      {"hh:mm oo:pp", "10:00 10:30", 1800},
      {"hh:mm:ss", "10:00:00", 0},     // no duration field: 0
  };
  for (const auto& c : cases) {
    auto d = decode(c.mask, c.line);
    ASSERT_TRUE(d.ok) << c.mask << " / " << c.line;
    EXPECT_EQ(d.rec.duration(), c.duration) << c.mask << " / " << c.line;
  }
  EXPECT_FALSE(decode("zzzz", "12a ").ok);
}

TEST_F(LineDecoderTest, CallOverMidnightLastsWholeSeconds) {
  // 23:59:50 to 00:00:10 is 20 seconds: a day has 86 400 of them.
  auto d = decode("hh:mm:ss oo:pp:qq", "23:59:50 00:00:10");
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.rec.duration(), 20);
  EXPECT_EQ(d.rec.time(), 86390);
  // Without a start time the end and the duration give it, over midnight too.
  auto e = decode("zzz oo:pp:qq", " 30 00:00:10");
  ASSERT_TRUE(e.ok);
  EXPECT_EQ(e.rec.time(), 86400 - 20);
  EXPECT_EQ(e.rec.duration(), 30);
  auto f = decode("oo:pp:qq", "08:00:10");
  ASSERT_TRUE(f.ok);
  EXPECT_EQ(f.rec.time(), 8 * 3600 + 10);  // no duration: the start is the end
  EXPECT_EQ(f.rec.duration(), 0);
}

TEST_F(LineDecoderTest, DesignatorsAndTimes) {
  constexpr int kRejected = -2;
  struct Case {
    const char* line;
    int seconds;  // -1: accepted without a time
  } cases[] = {
      {"10:23P ", 22 * 3600 + 23 * 60},
      {"12:05A ", 5 * 60},
      {"12:05P ", 12 * 3600 + 5 * 60},
      {"13:05P ", kRejected},
      {"10:23PM", 22 * 3600 + 23 * 60},
      {"10:23AM", 10 * 3600 + 23 * 60},
      {"10:23XM", kRejected},
      {"10:23PX", kRejected},
      {" 9:05  ", 9 * 3600 + 5 * 60},  // a blank-led hour is the exchange's " 9"
      {"24:00  ", kRejected},
      {"  :05  ", kRejected},  // minutes without an hour
      {"10:    ", -1},         // no minutes: no start time
  };
  for (const auto& c : cases) {
    // An extension beside the time, so that a line without a time still holds a call.
    auto d = decode("hh:mmbb iii", std::string(c.line) + " 201");
    if (c.seconds == kRejected) {
      EXPECT_FALSE(d.ok) << c.line;
    } else {
      ASSERT_TRUE(d.ok) << c.line;
      EXPECT_EQ(d.rec.time(), c.seconds) << c.line;
    }
  }
}

TEST_F(LineDecoderTest, NumbersAndNationalPrefix) {
  const char* mask = "nnnnnnnnnnnnnnnnnnnn dd/jj/rrrr";
  auto line = [](std::string number, const char* date) { return padRight(number, 21) + date; };
  // "+420" becomes "00420", which the national prefixes remove; before the renumbering a "0" is
  // put in front.
  auto after = decode(mask, line("+420 123 456 789", "22/09/2002"));
  ASSERT_TRUE(after.ok);
  EXPECT_EQ(after.rec.number(), "123456789");
  EXPECT_EQ(after.raw, "+420 123 456 789");
  auto before = decode(mask, line("+420 123 456 789", "21/09/2002"));
  EXPECT_EQ(before.rec.number(), "0123456789");
  auto undated = decode("nnnnnnnnnnnnnnnnnnnn", "00420123456789");
  EXPECT_EQ(undated.rec.number(), "0123456789");  // an unset date counts as before
  auto hash = decode(mask, line("602 123 456#", "01/01/2024"));
  EXPECT_EQ(hash.rec.number(), "602123456");
  EXPECT_EQ(hash.rec.mark(), "#");
  auto world = decode(mask, line("+49 30 1234567", "01/01/2024"));
  EXPECT_EQ(world.rec.number(), "0049301234567");
  DecoderSettings none;
  none.nationalPrefixes = ";";
  EXPECT_EQ(decode(mask, line("00420123456789", "01/01/2024"), none).rec.number(), "00420123456789");
  // At most 24 digits are kept.
  auto longOne = decode("nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn", "12345678901234567890123456789012");
  EXPECT_EQ(longOne.rec.number(), "123456789012345678901234");
  // Of the first 24 characters that are "+" or digits only a leading "+" becomes "00"; the number
  // is cut to 24 after that.
  DecoderSettings plain;
  plain.nationalPrefixes = "";
  const char* wide = "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn";
  struct Case {
    const char* field;
    const char* number;
  } cases[] = {
      {"12+34", "12+34"},
      {"++1", "00+1"},
      {"+", "00"},
      {"a+1-2", "0012"},
      {"+123456789012345678901234", "001234567890123456789012"},
      {"1+23456789012345678901234567", "1+2345678901234567890123"},
  };
  for (const auto& c : cases) EXPECT_EQ(decode(wide, c.field, plain).rec.number(), c.number) << c.field;
}

TEST_F(LineDecoderTest, OverflowAndYearsOfThePexaFamily) {
  const char* mask = "tttt zzzz dd/jj/rr";
  auto pexa = decode(mask, "**** **** 01/02/P3", typed("PEXA2"));
  ASSERT_TRUE(pexa.ok);
  EXPECT_EQ(pexa.rec.impulses(), 10000);
  EXPECT_EQ(pexa.rec.duration(), 10000);
  EXPECT_EQ(pexa.rec.date(), dayNumber(2003, 2, 1));
  EXPECT_EQ(decode(mask, "0001 0002 01/02/PP", typed("tlinec")).rec.date(), dayNumber(2000, 2, 1));
  EXPECT_FALSE(decode(mask, "**** 0002 01/02/24", typed("HICOM120")).ok);
  EXPECT_FALSE(decode(mask, "0001 **** 01/02/24", typed("HICOM120")).ok);
  EXPECT_FALSE(decode(mask, "***  0002 01/02/24", typed("PEXA")).ok);
  EXPECT_EQ(decode(mask, "0001 0002 01/02/24").rec.date(), dayNumber(2024, 2, 1));
  // "P3" elsewhere is no year: the current one is taken.
  EXPECT_EQ(decode(mask, "0001 0002 01/02/P3").rec.date(), dayNumber(2024, 2, 1));
  EXPECT_EQ(decode("dd/jj", "05/06").rec.date(), dayNumber(2024, 6, 5));
  EXPECT_EQ(decode("dd.jj.rrrr", "05.06.2023").rec.date(), dayNumber(2023, 6, 5));
  EXPECT_EQ(decode("dd.jj.rrrr", "05.06.ABCD", typed("ALPH60")).rec.date(), dayNumber(2024, 6, 5));
  EXPECT_FALSE(decode("dd.jj.rrrr", "05.06.ABCD").ok);
  EXPECT_FALSE(decode("dd/jj/rr", "31/02/24").ok);
  auto undated = decode("dd/xx/rr tt", "15/03/24 05");
  ASSERT_TRUE(undated.ok);  // no month field: no date, still a call
  EXPECT_EQ(undated.rec.date(), -1);
}

TEST_F(LineDecoderTest, FutureDatesMoveBackAYearWhenAsked) {
  DecoderSettings s;
  s.correctBadComputerDate = true;
  test::PinnedClock march(dayNumber(2024, 3, 1), 0);
  EXPECT_EQ(decode("dd/jj/rrrr", "15/06/2024", s).rec.date(), dayNumber(2023, 6, 15));
  EXPECT_EQ(decode("dd/jj/rrrr", "15/02/2024", s).rec.date(), dayNumber(2024, 2, 15));
  EXPECT_EQ(decode("dd/jj/rrrr", "15/06/2024").rec.date(), dayNumber(2024, 6, 15));
  test::PinnedClock earlyLeapYear(dayNumber(2024, 1, 10), 0);
  EXPECT_FALSE(decode("dd/jj/rrrr", "29/02/2024", s).ok);  // 29 February 2023 does not exist
}

TEST_F(LineDecoderTest, LinePositions) {
  // A TAB is eight blanks, so every later field moves seven positions right.
  auto tab = decode("iixxxxxxxxee", "24\t91");
  ASSERT_TRUE(tab.ok);
  EXPECT_EQ(tab.rec.extension(), "24");
  EXPECT_EQ(tab.rec.line(), "91");
  EXPECT_EQ(decode("iixxxxxxxxee", "24 91").rec.line(), "");
  // Only the first run of a letter is read.
  auto twice = decode("ii xx ii", "24 xx 99");
  EXPECT_EQ(twice.rec.extension(), "24");
  // A short line is padded; a long one is cut; fields are trimmed of control characters.
  EXPECT_EQ(decode("iiii eeee", "\x01" "24").rec.extension(), "24");
  EXPECT_EQ(decode("ii", "2499999").rec.extension(), "24");
  EXPECT_EQ(decode("iiiiiiii", "12345678").rec.extension(), "12345");
  // Client index.
  EXPECT_EQ(decode("vvvv", "  42").rec.client(), 42);
  EXPECT_EQ(decode("vvvv", "  4x").rec.client(), 0);
}

TEST_F(LineDecoderTest, LinesThatShowNoCallAreRefused) {
  // Every field of this mask may be empty: without the rule these lines would be empty calls.
  const char* mask = "iii eee nnnnnnnnnn";
  const std::string junk[] = {
      "",
      "      ",
      std::string("\0", 1),                          // what a UTF-16 file gives between its line ends
      std::string("\0\0\0\0\0\0", 6),
      "\t\x1b\x7f \x01\x02",                       // control characters only
      "201" + std::string(kMaxLineLength - 2, ' '),  // longer than any exchange line
  };
  for (const auto& line : junk) EXPECT_FALSE(decode(mask, line).ok) << ::testing::PrintToString(line);
  EXPECT_TRUE(decode(mask, "201").ok);
  EXPECT_TRUE(decode(mask, "201" + std::string(kMaxLineLength - 3, ' ')).ok);
  // Visible bytes from which the mask reads nothing of a call (a line of random bytes).
  EXPECT_FALSE(decode("jj/dd/rr hh:mm iii nnnn", "\x1c\x02\xe2\x04\xeeQ\x14n\xa4").ok);
  EXPECT_FALSE(decode("iii eee nnnnnnnnnn", "        x--").ok);  // no digit in the number
}

TEST_F(LineDecoderTest, OmegaTakesOnlyCallLines) {
  const std::string mask = findBuiltinExchange("OMEGA")->mask;
  std::string line = "$150324-102305-PUBL-I1-0024-xxxx-00125-00003-602123456";
  auto d = decode(mask, line, typed("OMEGA"));
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.rec.line(), "I1");
  EXPECT_EQ(d.rec.extension(), "0024");
  EXPECT_EQ(d.rec.date(), dayNumber(2024, 3, 15));
  EXPECT_EQ(d.rec.duration(), 125);
  std::string other = line;
  other[15] = 'O';
  EXPECT_FALSE(decode(mask, other, typed("OMEGA")).ok);
  other = line;
  other[0] = '#';
  EXPECT_FALSE(decode(mask, other, typed("OMEGA")).ok);
  EXPECT_FALSE(decode(mask, "$1234", typed("OMEGA")).ok);
  EXPECT_TRUE(decode(mask, "#" + line.substr(1)).ok);  // the gate is OMEGA's only
}

TEST_F(LineDecoderTest, CallerNameGoesToTheSink) {
  LineDecoder d("iii cccccccc", {});
  std::vector<std::pair<std::string, std::string>> names;
  d.setCallerNameSink([&](const std::string& ext, const std::string& name) { names.emplace_back(ext, name); });
  TPhoneX rec;
  ASSERT_TRUE(d.DecodeLine("201 Nov\xe1k  ", rec));
  ASSERT_TRUE(d.DecodeLine("202         ", rec));
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].first, "201");
  EXPECT_EQ(names[0].second, "Novák");
}

TEST(IsIncoming, MarkerAtPositionOrAnywhere) {
  DecoderSettings s;
  s.incomingSwitch = true;
  s.incomingMarker = "0;2;7";
  s.incomingPosition = 5;
  LineDecoder d("xxxxxnnnnnnnnn", s);
  d.setNumberNameLookup([](std::string_view n) { return n == "602123456" ? std::string("Novák") : std::string(); });
  TPhoneX rec;
  ASSERT_TRUE(d.DecodeLine("xxxx2602123456", rec));
  EXPECT_TRUE(d.IsIncoming("xxxx2602123456", rec));
  EXPECT_EQ(rec.kind(), 7);
  EXPECT_EQ(rec.description(), "== PŘÍCHOZÍ ==");
  EXPECT_EQ(rec.secondText(), "== PŘÍCHOZÍ z Novák");
  ASSERT_TRUE(d.DecodeLine("xxxx7111", rec));
  EXPECT_TRUE(d.IsIncoming("xxxx7111", rec));
  EXPECT_EQ(rec.secondText(), "");  // no name: the second text stays empty
  ASSERT_TRUE(d.DecodeLine("xxxx1602123456", rec));
  EXPECT_FALSE(d.IsIncoming("xxxx1602123456", rec));
  EXPECT_EQ(rec.kind(), 0);
  EXPECT_FALSE(d.IsIncoming("xxx", rec));  // a line too short for the position

  // A stray ";" adds no empty marker that would match every line.
  s.incomingMarker = "IN;";
  s.incomingPosition = 1;
  EXPECT_FALSE(LineDecoder("nnn", s).IsIncoming("OUT", rec));
  s.incomingMarker = "<I>";
  s.incomingPosition = 0;
  EXPECT_TRUE(LineDecoder("nnn", s).IsIncoming("12 <I> 3", rec));
  s.incomingSwitch = false;
  EXPECT_FALSE(LineDecoder("nnn", s).IsIncoming("12 <I> 3", rec));
}

TEST(LineDecoderRobustness, ArbitraryBytesNeverBreakIt) {
  std::mt19937 rng(20240315);
  std::vector<std::string> masks;
  for (const auto& b : builtinExchanges()) masks.push_back(b.mask);
  masks.push_back("");
  masks.push_back("bbbbbbbbbbbbhhhhhhhhhhhhhhmmmmmmmmmmmmmmmmmmmmm");
  masks.push_back("qpoqpoqpozzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzfffffffffffffffffffffff");
  const char* types[] = {"", "PEXA", "OMEGA", "ALPH60"};
  std::string line, raw;
  TPhoneX rec;
  for (int i = 0; i < 3000; ++i) {
    DecoderSettings s;
    s.exchangeType = types[i % 4];
    s.correctBadComputerDate = i % 3 == 0;
    LineDecoder d(masks[static_cast<std::size_t>(i) % masks.size()], s);
    line.resize(rng() % 200);
    for (char& c : line) c = static_cast<char>(i % 2 ? rng() % 256 : "0123456789 :/-*P#+\tAM"[rng() % 21]);
    if (d.DecodeLine(line, rec, raw)) {
      EXPECT_LE(rec.number().size(), 24u);
      EXPECT_GE(rec.duration(), std::numeric_limits<std::int32_t>::min());
    }
    d.IsIncoming(line, rec);
  }
}

}  // namespace
}  // namespace zunda
