// Raw-byte framing of input records, text-line reading and the four converters.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "core/error.h"
#include "core/safefile.h"
#include "core/textfile.h"
#include "exchange/converters.h"
#include "exchange/inputlines.h"
#include "exchange/lineshape.h"
#include "exchange/rawframing.h"
#include "test_support.h"

namespace zunda {
namespace {

using test::readCp1250;

// Runs a RawRecordReader over the bytes held in memory and collects each record until
// ReadRawRecord returns false.
std::vector<std::string> frame(std::string bytes, RawFraming f) {
  std::istringstream in(std::move(bytes));
  RawRecordReader r(in, std::move(f));
  std::vector<std::string> out;
  std::string rec;
  while (r.ReadRawRecord(rec)) out.push_back(rec);
  return out;
}

RawFraming fixed(std::size_t n) {
  RawFraming f;
  f.mode = RawFraming::Mode::FixedSize;
  f.fixedSize = n;
  return f;
}

RawFraming separated(std::string sep, std::string ignore = {}, std::string began = {}) {
  RawFraming f;
  f.mode = RawFraming::Mode::Separator;
  f.separator = std::move(sep);
  f.ignore = std::move(ignore);
  f.began = std::move(began);
  return f;
}

using Records = std::vector<std::string>;

TEST(RawFraming, FixedSizePadsTheLastRecord) {
  // Seven bytes in records of three give 'abc', 'def', then 'g' padded with two spaces; empty
  // input gives no record, and NUL bytes stay inside a record.
  EXPECT_EQ(frame("abcdefg", fixed(3)), (Records{"abc", "def", "g  "}));
  EXPECT_EQ(frame("", fixed(3)), Records{});
  EXPECT_EQ(frame(std::string("a\0c", 3), fixed(3)), (Records{std::string("a\0c", 3)}));
}

TEST(RawFraming, SeparatorKeepsItAndDropsIgnoredAndLeadingBytes) {
  // The Bosch layout: STX ... ETX records with CR LF between them.
  std::string bytes = "\x02one\x03\r\n\x02two\x03\r\nnoise\x02three\x03\r\n";
  // 'noise' lies between an ignored CR LF and the next STX, so it is dropped; each record keeps
  // its STX and its ETX.
  EXPECT_EQ(frame(bytes, separated("\x03", "\r\n", "\x02")),
            (Records{"\x02one\x03", "\x02two\x03", "\x02three\x03"}));
  // A lone CR is data; only the whole ignore sequence goes.
  EXPECT_EQ(frame("a\rb\x03", separated("\x03", "\r\n")), (Records{"a\rb\x03"}));
  // Text after the last separator is a record; an ignored tail is not.
  EXPECT_EQ(frame("a;b", separated(";")), (Records{"a;", "b"}));
  EXPECT_EQ(frame("a;\r\n", separated(";", "\r\n")), (Records{"a;"}));
  // A separator of several bytes is found as a whole.
  EXPECT_EQ(frame("ab<>cd<>", separated("<>")), (Records{"ab<>", "cd<>"}));
}

TEST(RawFraming, RecordsLongerThanAnyExchangeLineAreKeptInPart) {
  // A missing separator: the kept part is too long for the decoder, the rest up to the next
  // separator is skipped, and the next record is whole.
  auto big = frame(std::string(3 * kMaxLineLength, 'x') + "<>a<>", separated("<>"));
  ASSERT_EQ(big.size(), 2u);
  EXPECT_EQ(big[0], std::string(kKeptOfLongLine, 'x'));
  EXPECT_EQ(big[1], "a<>");
  // A separator split across the cut is still found.
  std::string cut(kKeptOfLongLine - 1, 'y');
  // kKeptOfLongLine - 1 y's plus '<' fill the kept part, and the '>' past the cut still closes the
  // separator, so the next record is 'b<>' and not '>b<>'.
  EXPECT_EQ(frame(cut + "<>b<>", separated("<>")), (Records{cut + "<", "b<>"}));
  // A fixed size beyond any exchange line reads the whole record but keeps only a part of it.
  auto fixedBig = frame(std::string(100000, 'f') + std::string(100000, 'g'), fixed(100000));
  // All 100000 bytes of each record are consumed, so the second record starts on the 'g's, yet
  // each record keeps only kKeptOfLongLine bytes.
  EXPECT_EQ(fixedBig, (Records{std::string(kKeptOfLongLine, 'f'), std::string(kKeptOfLongLine, 'g')}));
}

TEST(RawFraming, BlocksEndAtCrLfWithinFiveHundredTwelveBytes) {
  // Default framing is block mode: a CR LF ends a record and is dropped, while a lone LF is data,
  // so 'a', LF, 'b' stays one record.
  EXPECT_EQ(frame("one\r\ntwo\r\nthree", RawFraming{}), (Records{"one", "two", "three"}));
  EXPECT_EQ(frame("a\nb\r\n", RawFraming{}), (Records{"a\nb"}));
  // 600 x's overflow a 512-byte block, so 512 come first; the remaining 88 (600 - 512) form the
  // second record before the CR LF, and then 'z' follows.
  auto longLine = frame(std::string(600, 'x') + "\r\nz", RawFraming{});
  ASSERT_EQ(longLine.size(), 3u);
  EXPECT_EQ(longLine[0].size(), 512u);
  EXPECT_EQ(longLine[1], std::string(88, 'x'));
  EXPECT_EQ(longLine[2], "z");
}

TEST(RawFraming, SettingsChooseTheModeAndNeverStall) {
  TConfig c;
  ReadConfig(c, {});
  // The defaults from ReadConfig frame by fixed size; a count of 0, or separator mode with an
  // empty separator, falls back to block mode.
  EXPECT_EQ(RawFraming::fromConfig(c).mode, RawFraming::Mode::FixedSize);
  c.tlFixSizeCount = 0;  // a size of nothing frames nothing: the reader moves on by blocks
  EXPECT_EQ(RawFraming::fromConfig(c).mode, RawFraming::Mode::Block);
  c.tlFixSize = false;
  c.tlSeparator = true;
  c.tlSeparatorStr = "\x03";
  EXPECT_EQ(RawFraming::fromConfig(c).mode, RawFraming::Mode::Separator);
  c.tlSeparatorStr = "";
  EXPECT_EQ(RawFraming::fromConfig(c).mode, RawFraming::Mode::Block);
  EXPECT_EQ(frame("ab", fixed(0)), (Records{"ab"}));
}

TEST(RawFraming, ArbitraryInputAlwaysEnds) {
  std::mt19937 rng(7);
  for (int i = 0; i < 300; ++i) {
    std::string bytes(rng() % 3000, '\0');
    // 300 inputs of under 3000 bytes, drawn from STX, ETX, CR, LF, 'a' and 'b', are framed in turn
    // by a fixed size of 1 to 90, the STX/ETX separator layout and block mode; the test must
    // finish for every one of them.
    for (char& c : bytes) c = static_cast<char>("\x02\x03\r\nab"[rng() % 6]);
    RawFraming f = i % 3 == 0 ? fixed(1 + rng() % 90) : i % 3 == 1 ? separated("\x03", "\r\n", "\x02") : RawFraming{};
    std::size_t total = 0;
    for (const auto& r : frame(bytes, f)) total += r.size();
    // Output can outgrow input only by the padding of the last fixed record, which is under 90
    // bytes; for example, 100 bytes in records of 90 give 90 + 90 = 180.
    EXPECT_LE(total, bytes.size() + 90);
  }
}

class InputFiles : public test::TempFolderTest {
 protected:
  fs::path write(const char* name, std::string_view bytes) {
    fs::path p = folder() / name;
    writeFileAtomic(p, bytes);
    return p;
  }
  // Reads every line, optionally through a raw framing, then checks that bytesRead equals
  // fileSize, so each case also proves the whole file was consumed.
  Records lines(const fs::path& p, std::optional<RawFraming> raw = std::nullopt) {
    InputLineReader r(p, std::move(raw));
    Records out;
    std::string l;
    while (r.next(l)) out.push_back(l);
    EXPECT_EQ(r.bytesRead(), r.fileSize());
    return out;
  }
};

TEST_F(InputFiles, TextLinesEndAtAnyLineEnd) {
  // CR LF, LF and a lone CR each end a line, and text after the last line end is a line too.
  EXPECT_EQ(lines(write("a.zu", "one\r\ntwo\nthree\rfour")), (Records{"one", "two", "three", "four"}));
  // Empty lines count, but a final line end does not start another line, so this gives three lines
  // and not four.
  EXPECT_EQ(lines(write("b.zu", "\r\n\r\nx\r\n")), (Records{"", "", "x"}));
  EXPECT_EQ(lines(write("c.zu", "")), Records{});
  EXPECT_EQ(lines(write("d.zu", std::string("a\0b\tc", 5))), (Records{std::string("a\0b\tc", 5)}));
  // A CR LF split across the reader's blocks is still one line end.
  std::string big(64 * 1024 - 1, 'x');
  auto split = lines(write("e.zu", big + "\r\nz"));
  ASSERT_EQ(split.size(), 2u);
  EXPECT_EQ(split[1], "z");
  EXPECT_EQ(lines(write("f.zu", "ab"), fixed(1)), (Records{"a", "b"}));
  EXPECT_THROW(InputLineReader(folder() / "missing.zu"), FileError);
  // Lines of every length around the reader's sixteen-byte steps, each with every line end.
  std::string text;
  Records expected;
  const char* ends[] = {"\r\n", "\n", "\r"};
  // Each length from 0 to 49 gets all three line ends, giving 150 lines; every lone CR is followed
  // by a letter and never by an LF, so it cannot merge with the next end.
  for (int length = 0; length < 50; ++length) {
    for (const char* end : ends) {
      std::string line;
      for (int i = 0; i < length; ++i) line += static_cast<char>('a' + (length + i) % 26);
      text += line + end;
      expected.push_back(line);
    }
  }
  EXPECT_EQ(lines(write("g.zu", text)), expected);
}

TEST_F(InputFiles, AnEndlessLineCostsBoundedMemory) {
  // Several reader blocks without a line end: one line, cut to what shows that it is too long.
  std::string endless(300 * 1024, 'x');
  // 300 KiB of x's with no line end give one line cut to kKeptOfLongLine, and 'next' is still read
  // after it.
  EXPECT_EQ(lines(write("a.zu", endless + "\r\nnext\n")), (Records{std::string(kKeptOfLongLine, 'x'), "next"}));
  // A line of exactly kMaxLineLength is kept whole, so that length itself is still allowed.
  EXPECT_EQ(lines(write("b.zu", std::string(kMaxLineLength, 'y') + "\n")), Records{std::string(kMaxLineLength, 'y')});
  EXPECT_EQ(lines(write("c.zu", endless)), Records{std::string(kKeptOfLongLine, 'x')});
}

class Converters : public InputFiles {
 protected:
  // 'Today' is pinned to 20 March 2024 at second 0; this is the date the Telcom25 converter falls
  // back to.
  test::PinnedClock clock{dayNumber(2024, 3, 20), 0};
  Records output(const fs::path& input) { return readCp1250(convertedFileName(input)); }
};

TEST_F(Converters, Telcom25AppendsTheReportDate) {
  fs::path in = write("t.txt",
                      "   RELEVE DE COMMUNICATIONS    15-03-24 page 1\r\n"
                      "----------------------------------------\r\n"
                      "  30:10:15:224123456      :00 02:00012 \r\n"
                      " ---\r\n"
                      "                                        \r\n");
  std::vector<std::string> captions;
  ProgressEvents ev;
  // Records each progress event as its caption, then '+' or '-' for visibility, then its colour.
  ev.progressSet = [&](std::int64_t, std::int64_t, bool visible, std::uint32_t color, const std::string& caption,
                       std::int64_t) { captions.push_back(caption + (visible ? "+" : "-") + std::to_string(color)); };
  ASSERT_TRUE(ConvertTelcom25(in, ev));
  Records out = output(in);
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[0], "   RELEVE DE COMMUNICATIONS    15-03-24 page 1");
  // The heading's date 15-03-24 is appended after the data line's trailing space, and the heading
  // and separator lines pass through unchanged.
  EXPECT_EQ(out[2], "  30:10:15:224123456      :00 02:00012 15-03-24");
  EXPECT_EQ(out[3], " ---");
  EXPECT_EQ(captions, (Records{"SAT France+65280", "-16711680"}));
  // Without a heading today's date is used.
  fs::path plain = write("p.txt", "  31:10:15:224123456      :00 02:00012 \r\n");
  ASSERT_TRUE(ConvertTelcom25(plain, {}));
  EXPECT_EQ(output(plain)[0], "  31:10:15:224123456      :00 02:00012 20-03-24");
}

TEST_F(Converters, AtlantisD8RebuildsTabSeparatedLines) {
  fs::path in = write("a.txt",
                      "1\tx\t41/2\t15/03/24 10:23:05\t0224123456\t0:02:05\t3,50\r\n"
                      "short\tline\r\n"
                      "1\tx\t491/1\t15/03/24 11:00:00\t602123456\t1:00:00\t12\r\n");
  ASSERT_TRUE(ConvertAtlantisD8(in, {}));
  // The two-field line is dropped; '41/2' becomes '41 -2-', 0:02:05 becomes 125 seconds and
  // 1:00:00 becomes 3600, '3,50' is written as 3, and the time and date move to the end.
  EXPECT_EQ(output(in), (Records{"41 -2-0224123456......=125   3     10:23:05 15/03/24",
                                 "491-1-602123456.......=3600  12    11:00:00 15/03/24"}));
}

TEST_F(Converters, Well5TakesAnsweredOutboundRows) {
  fs::path in = write("w.csv",
                      "\"Time\",\"Caller\",\"Callee\",\"Source Trunk\",\"Destination Trunk\",\"Duration\","
                      "\"Billing Duration\",\"Disposition\",\"Communication Type\"\r\n"
                      "\"2024-03-15 10:23:05\",\"201\",\"0224123456\",\"\",\"T1\",\"130\",\"125\",\"ANSWERED\","
                      "\"Outbound\"\r\n"
                      "\"2024-03-15 11:00:00\",\"202\",\"0224123456\",\"\",\"T1\",\"10\",\"0\",\"NO ANSWER\","
                      "\"Outbound\"\r\n"
                      "\"2024-03-15 12:00:00\",\"0602123456\",\"201\",\"T1\",\"\",\"50\",\"45\",\"ANSWERED\","
                      "\"Inbound\"\r\n"
                      "2024-03-15 13:00:00,203,\"+420 602 123 456\",,T2,70,x,answered,outbound\r\n");
  ASSERT_TRUE(ConvertWell5(in, {}));
  // The NO ANSWER and Inbound rows are dropped; the unquoted lowercase row is taken too, its
  // billing 'x' giving 000000, and 2024-03-15 becomes 15/03/2024.
  EXPECT_EQ(output(in), (Records{"201  -T1   -0224123456      =000000 000125 10:23:05 15/03/2024",
                                 "203  -T2   -+420 602 123 456=000000 000000 13:00:00 15/03/2024"}));
}

TEST_F(Converters, BoschI3EMakesFixedLinesAndAnIndex) {
  std::string rec1 = std::string("\x02") + std::string(57, 'a');
  std::string rec2 = std::string("\x02") + "short";
  fs::path in = write("b.bin", rec1 + "\x03\r\n" + rec2 + "\x03\r\n" + std::string(70, 'z'));
  fs::path idx = folder() / "Zunda.idx";
  writeFileAtomic(idx, "old");
  TConfig cfg;
  cfg.syTypeLoading = true;
  // Every line comes out 58 bytes wide: the records are zero-filled on the left (57 a's get one
  // '0', 'short' gets 53), and the 70-byte tail with no separator is cut to 58.
  ASSERT_TRUE(ConvertBoschI3E(in, idx, cfg, {}));
  // The converter clears syTypeLoading in the config it is handed.
  EXPECT_FALSE(cfg.syTypeLoading);
  Records out = output(in);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0], "0" + std::string(57, 'a'));
  EXPECT_EQ(out[1], std::string(53, '0') + "short");
  EXPECT_EQ(out[2], std::string(58, 'z'));
  // The old index content is replaced with one entry for each output line.
  EXPECT_EQ(readCp1250(idx), (Records{"0;58", "59;8", "68;72"}));

  std::string error;
  EXPECT_FALSE(ConvertBoschI3E(folder() / "none.bin", idx, cfg, {}, &error));
  // A missing input returns false and fills error with text that starts with the open-failure
  // message for that path.
  EXPECT_EQ(error.rfind("Chyba při otevření souboru " + (folder() / "none.bin").string() + "\r\r{", 0), 0u);
  EXPECT_EQ(converterFor("boschi3e"), ConverterKind::BoschI3E);
  // Matching ignores case ('boschi3e'), and 'WELL5X' still maps to Well5; a type with no converter
  // gives None.
  EXPECT_EQ(converterFor("WELL5X"), ConverterKind::Well5);
  EXPECT_EQ(converterFor("PEXA"), ConverterKind::None);
  EXPECT_EQ(convertedFileName("/d/data.ZU").string(), "/d/data.ZU$");
}

}  // namespace
}  // namespace zunda
