// Windows-1250 codec, comma text, sections, hexadecimal form and the small text helpers.
#include <gtest/gtest.h>

#include "core/binary.h"
#include "core/commatext.h"
#include "core/cp1250.h"
#include "core/hexform.h"
#include "core/sections.h"
#include "core/strutil.h"
#include "core/textfile.h"

namespace zunda {
namespace {

TEST(Cp1250, CzechLettersBothWays) {
  const std::string utf8 = "Příliš žluťoučký kůň úpěl ďábelské ódy Kč";
  std::string bytes = toCp1250(utf8);
  // The encoded length equals the number of UTF-8 characters only if every character of the
  // sentence became exactly one byte, with none dropped and none split.
  EXPECT_EQ(bytes.size(), utf8Length(utf8));
  EXPECT_EQ(static_cast<unsigned char>(toCp1250("č")[0]), 0xE8);
  EXPECT_EQ(static_cast<unsigned char>(toCp1250("€")[0]), 0x80);
  EXPECT_EQ(static_cast<unsigned char>(toCp1250("ˇ")[0]), 0xA1);
  // Decoding the encoded bytes must give back the UTF-8 text exactly, so the mapping is reversible
  // for every letter of the sentence.
  EXPECT_EQ(fromCp1250(bytes), utf8);
}

TEST(Cp1250, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  // All 256 byte values, the zero byte included, go through decode and then encode, so any byte
  // that decodes to a character the encoder maps to a different byte breaks the equality.
  EXPECT_EQ(toCp1250(fromCp1250(all)), all);
}

TEST(Cp1250, UnrepresentableAndInvalidInput) {
  // Each character outside the code page becomes one "?", counted by character and not by byte:
  // "日本" is six UTF-8 bytes yet gives two question marks.
  EXPECT_EQ(toCp1250("a→b"), "a?b");
  EXPECT_EQ(toCp1250("日本"), "??");
  // A lead byte with no continuation, and bytes that can never begin UTF-8, also turn into "?",
  // one for each bad byte in these cases.
  EXPECT_EQ(toCp1250(std::string("x\xC3")), "x?");      // truncated sequence
  EXPECT_EQ(toCp1250(std::string("\xFF\xFE")), "??");   // not UTF-8 at all
  EXPECT_FALSE(isCp1250Representable("→"));
  EXPECT_TRUE(isCp1250Representable("Žluťoučký"));
  // The count is in characters, not bytes: the two Czech letters kept here take four bytes.
  EXPECT_EQ(utf8Left("čšř", 2), "čš");
}

TEST(Cp1250, RecordTextFieldsConvertAsTheCodecDoes) {
  // A record's text field holds what the codec makes of the text, cut to the field, whatever the
  // text: Czech letters, signs beyond Windows-1250, and broken or cut-off UTF-8.
  const std::string texts[] = {"místní <Pražský.Žižkov>",
                               "== PŘÍCHOZÍ z Dodavatel ==",
                               "€ ™ „x“ – …",
                               "日本 😀 ok",
                               "a\xC3",
                               "\xC3\x28"
                               "b",
                               "\xE2\x82",
                               "\xC0\x80\xC1\xBF",
                               "\x80\xBF",
                               "x\xF0\x9F\x98",
                               std::string(100, 'A') + "č",
                               ""};
  for (const std::string& text : texts) {
    for (std::size_t size : {2u, 5u, 25u, 81u}) {
      // One byte past the field is filled with 0xEE as a guard, so any write beyond `size` bytes
      // shows up in the last check.
      std::vector<unsigned char> field(size + 1, 0xEE);
      le::putString(field.data(), size, text);
      // The first byte holds the length, so at most size - 1 encoded bytes fit; with size 2,
      // "a\xC3" encodes to "a?" and is cut to "a", and with size 81 the 100 letters A are cut to
      // 80.
      std::string expected = toCp1250(text).substr(0, size - 1);
      EXPECT_EQ(field[0], expected.size()) << text << " in " << size;
      EXPECT_EQ(std::string(field.begin() + 1, field.begin() + 1 + static_cast<long>(expected.size())), expected)
          << text << " in " << size;
      // Every byte after the text up to the end of the field must be zero, so a short text leaves
      // nothing of earlier content behind.
      for (std::size_t i = 1 + expected.size(); i < size; ++i) EXPECT_EQ(field[i], 0) << text << " in " << size;
      EXPECT_EQ(field[size], 0xEE) << "nothing written past the field";
    }
  }
}

TEST(Strings, CzechCase) {
  EXPECT_EQ(upperCz("žluťoučký kůň"), "ŽLUŤOUČKÝ KŮŇ");
  EXPECT_EQ(lowerCz("ĎÁBELSKÉ ÓDY"), "ďábelské ódy");
}

// Leading blanks and a "$" hexadecimal prefix are accepted ($1F is 31); trailing blanks, empty
// text, fractions and an eleven-digit value are all refused.
TEST(Strings, IntegerConversion) {
  EXPECT_EQ(toInt("42"), 42);
  EXPECT_EQ(toInt("  -7"), -7);
  EXPECT_EQ(toInt("$1F"), 31);
  EXPECT_FALSE(toInt("12 "));
  EXPECT_FALSE(toInt(""));
  EXPECT_FALSE(toInt("1.5"));
  EXPECT_FALSE(toInt("99999999999"));
  EXPECT_EQ(toDouble("2.9"), 2.9);
  // Only a decimal point is read; formatDouble gives the shortest text that reads back, and
  // formatFixed never prints a minus sign on a value that rounds to zero.
  EXPECT_FALSE(toDouble("2,9"));
  EXPECT_EQ(formatDouble(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(formatDouble(2.9), "2.9");
  EXPECT_EQ(formatFixed(0.1 + 0.2, 2), "0.30");
  EXPECT_EQ(formatFixed(-0.001, 2), "0.00");
}

TEST(CommaText, Reading) {
  struct Case {
    const char* text;
    std::vector<std::string> items;
  } cases[] = {
      {"a,b,c", {"a", "b", "c"}},
      {"a b", {"a", "b"}},  // blanks separate outside quotes
      {"\"New York\",1", {"New York", "1"}},
      {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
      {"a,,b", {"a", "", "b"}},
      {"a,", {"a", ""}},
      {"  a , b  ", {"a", "b"}},
      {"", {}},
      {"\"unterminated", {"unterminated"}},
  };
  // SCOPED_TRACE puts the input text on any failure, since the case table has no names. An
  // unterminated quote keeps the rest of the text as one item, a trailing comma adds an empty
  // item, and empty text gives no items.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseCommaText(c.text), c.items);
  }
}

TEST(CommaText, WritingRoundTrips) {
  std::vector<std::vector<std::string>> lists = {
      {"a", "b"}, {"New York", "x,y", "q\"q"}, {""}, {"", "x"}, {"Hotel Praha", "Na Příkopě 12"}};
  // Items holding blanks, commas, quotes or nothing at all must read back exactly as they were
  // written.
  for (const auto& l : lists) EXPECT_EQ(parseCommaText(toCommaText(l)), l);
  EXPECT_EQ(toCommaText({"New York", "1"}), "\"New York\",1");
  // A lone empty item is written as a pair of quotes; written as nothing, it would read back as an
  // empty list.
  EXPECT_EQ(toCommaText({""}), "\"\"");
  EXPECT_EQ(parseDelimitedText("1;2.80;x", ';'), (std::vector<std::string>{"1", "2.80", "x"}));
}

TEST(Sections, HeadersAndEnd) {
  std::vector<std::string> lines = {"[DEF]", "mask", "[[INT]]", "1=0,a", "[ SV ]", "x", "[END]", "[CFG]", "y"};
  auto s = splitSections(lines);
  // "[[INT]]" loses both pairs of brackets while "[ SV ]" keeps its blanks, and "[END]" is the
  // last section: the "[CFG]" after it is not counted.
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0].name, "DEF");
  EXPECT_EQ(s[1].name, "INT");
  EXPECT_EQ(s[2].name, " SV ");
  EXPECT_EQ(s[3].header, "[END]");
}

TEST(Hex, BothWays) {
  // Output is upper case while input may be of either case; an odd number of digits or a
  // non-hexadecimal digit fails.
  EXPECT_EQ(toHex(std::string("\x00\x0f\xab", 3)), "000FAB");
  EXPECT_EQ(fromHex("000fAB"), std::string("\x00\x0f\xab", 3));
  EXPECT_FALSE(fromHex("0"));
  EXPECT_FALSE(fromHex("0G"));
}

TEST(TextFile, LineEnds) {
  // CR LF, a lone LF and a lone CR each end a line; a final line end adds no empty line, but an
  // empty line between two others is kept.
  EXPECT_EQ(splitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(splitLines("a\r\n"), (std::vector<std::string>{"a"}));
  EXPECT_EQ(splitLines("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(splitLines("").empty());
  // Only multibyte UTF-8 counts: plain ASCII is not taken for UTF-8, and neither are the
  // Windows-1250 bytes of the same text.
  EXPECT_TRUE(looksLikeUtf8("Kč"));
  EXPECT_FALSE(looksLikeUtf8(toCp1250("Kč")));
  EXPECT_FALSE(looksLikeUtf8("plain"));
}

}  // namespace
}  // namespace zunda
