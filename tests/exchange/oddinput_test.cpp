// Input that is not an exchange's output: blank, NUL-only and control-character lines, UTF-16 and
// binary files, endless lines, FIFOs and devices. None of it may become a call, and what is refused
// is named.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <random>

#include "exchange/inputkind.h"
#include "test_support.h"

namespace zunda {
namespace {

// Fixture files of the exchange types, read by the tests below.
const fs::path kFixtures = fs::path(ZUNDA_TEST_DATA) / "exchanges";

// Encodes ASCII text as UTF-16 little-endian by following each byte with a zero byte, so "AB"
// becomes 'A' 0 'B' 0; with bom the FF FE mark goes in front.
std::string utf16le(std::string_view ascii, bool bom) {
  std::string out = bom ? "\xFF\xFE" : "";
  for (char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

// A seeded mt19937 gives the same bytes for a seed on every run; each byte is the low eight bits
// of one 32-bit draw.
std::string randomBytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string out(n, '\0');
  for (char& c : out) c = static_cast<char>(rng());
  return out;
}

TEST(InputKind, TellsUtf16AndBinaryFromText) {
  const std::string pexa = test::slurp(kFixtures / "PEXA.zu");
  // The FE FF mark is put before 200 bytes of unmarked little-endian text, and the case still
  // expects Utf16.
  std::string bigEndian = "\xFE\xFF" + utf16le(pexa, false).substr(0, 200);
  struct Case {
    std::string head;
    InputKind kind;
  } cases[] = {
      {pexa, InputKind::Text},
      {"24-91-\xe8\xed\x73lo \x1b"
       "E\f\x1a\r\n",
       InputKind::Text},  // Czech letters, printer escapes
      {utf16le(pexa, true), InputKind::Utf16},
      {utf16le(pexa, false), InputKind::Utf16},
      {bigEndian, InputKind::Utf16},
      {randomBytes(4096, 1), InputKind::Binary},
      {std::string(4096, '\0'), InputKind::Binary},
      {std::string("\0\0\0", 3), InputKind::Text},  // too little to tell
  };
  // On failure only the first 40 bytes are printed, escaped by PrintToString so NULs and control
  // bytes stay visible.
  for (const auto& c : cases)
    EXPECT_EQ(sniffInputKind(c.head), c.kind) << ::testing::PrintToString(c.head.substr(0, 40));
  // Text has an empty description, which matches the empty 'named' of the blank-lines case in the
  // command-line test.
  EXPECT_EQ(describeInputKind(InputKind::Text), "");
}

class OddInputCli : public test::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    work = folder() / "work";
    // Every test runs in a work folder with PEXA installed as kind P; if the install fails, the
    // ASSERT stops the test before its body.
    ASSERT_EQ(z({"install", "PEXA", "--kind", "P"}).exitCode, 0);
  }
  test::RunResult z(std::vector<std::string> args) {
    return test::runCliIn(work, std::move(args));
  }
  fs::path input(const std::string& name, const std::string& bytes) {
    fs::path p = work / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  // Counts stored calls from the size of Zunda.tf at 250 bytes a call, so 3000 bytes give 12; a
  // missing file counts as 0.
  std::uintmax_t storedCalls() const {
    std::error_code ec;
    auto size = fs::file_size(work / "Zunda.tf", ec);
    return ec ? 0 : size / 250;
  }
  fs::path work;
};

TEST_F(OddInputCli, FilesWithoutACallAreRefusedWholeAndNamed) {
  const std::string pexa = test::slurp(kFixtures / "PEXA.zu");
  struct Case {
    const char* name;
    std::string bytes;
    const char* named;  // what the message says the file is; empty: nothing particular
  } cases[] = {
      {"utf16.zu", utf16le(pexa, true), "UTF-16 text"},
      {"binary.zu", randomBytes(100000, 2), "binary data"},
      {"nul.zu", std::string(5000, '\0'), "binary data"},
      {"blank.zu", "\r\n   \r\n\t\r\n\x01\x02\x1b\r\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path in = input(c.name, c.bytes);
    auto r = z({"load", in.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("nothing was stored"), std::string::npos) << r.err;
    // An empty 'named' starts with NUL, so only the general message is checked.
    if (*c.named) {
      EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    }
    EXPECT_EQ(storedCalls(), 0u);
    EXPECT_EQ(test::slurp(in), c.bytes);  // left where it was, as it was
    r = z({"decode", in.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(" 0 calls"), std::string::npos) << r.err;
    if (*c.named) {
      EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    }
  }
}

TEST_F(OddInputCli, JunkLinesAmongCallsAreBadLines) {
  // The fixture's 12 calls with blank, NUL-only, control-character and endless lines between them.
  std::string pexa = test::slurp(kFixtures / "PEXA.zu");
  // There are four junk lines: the leading empty line, 40 NULs, two BELs and a 3 MiB (3 << 20)
  // line of '9's, set between the fixture's first line and the rest; each must count as a bad line
  // while all 12 calls are kept.
  std::string mixed = "\r\n" + std::string(40, '\0') + "\r\n" + pexa.substr(0, pexa.find('\n') + 1) + "\x07\x07\r\n" +
                      std::string(3 << 20, '9') + "\r\n" + pexa.substr(pexa.find('\n') + 1);
  auto r = z({"load", input("mixed.zu", mixed).string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("calls stored:    12"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("bad lines:       4"), std::string::npos) << r.out;
  EXPECT_EQ(storedCalls(), 12u);
}

TEST_F(OddInputCli, DecodeReadsOnlyRegularFiles) {
  fs::path fifo = folder() / "fifo";
  // Opening a FIFO that has no writer for reading would wait, so decode has to refuse it by its
  // type for this test to end.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A FIFO, a character device giving endless zero bytes, and a directory: none of them is a
  // regular file.
  for (const std::string& path : {fifo.string(), std::string("/dev/zero"), folder().string()}) {
    auto r = z({"decode", path});
    EXPECT_EQ(r.exitCode, 1) << path;
    EXPECT_NE(r.err.find("is not a file"), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace zunda
