/*
 * Tests the packing and unpacking of tariff update files. A file is three little-endian 32-bit
 * words followed by shrink-packed Windows-1250 text made of bracketed sections. The words are the
 * CRC of the unpacked text, the packed length and the unpacked length. Round trips check section
 * order and content, hand-built files check which sections the reader keeps, and patched or cut
 * files check that damage gives no result but a problem text. The file tests go through
 * `readTariffUpdate` on disk, apply an update to the built-in tables and check that the
 * command-line tool reads the update from its work folder.
 */
#include "archive/tariffupdate.h"

#include <gtest/gtest.h>

#include "archive/shrink.h"
#include "archive/zipcodec.h"
#include "core/binary.h"
#include "core/cp1250.h"
#include "core/error.h"
#include "tariffs/tzudm2002.h"
#include "test_support.h"

namespace zunda {
namespace {

// An update file built by hand from its text, as the publisher's tool may have written it.
std::string fileOf(const std::string& utf8Text) {
  // The CRC is taken over the Windows-1250 text, not the packed bytes. The header is written in
  // the order that `DamagedFilesAreIgnored` patches: CRC at byte 0, packed length at 4, unpacked
  // length at 8. The packed data therefore starts at byte 12.
  std::string text = toCp1250(utf8Text);
  std::string packed = zip::shrink(text);
  le::Writer w;
  w.put<std::uint32_t>(zip::crc32(text));
  w.put<std::uint32_t>(static_cast<std::uint32_t>(packed.size()));
  w.put<std::uint32_t>(static_cast<std::uint32_t>(text.size()));
  w.bytes(packed);
  return w.take();
}

TEST(TariffUpdateTest, WritesAndReadsSections) {
  std::vector<TextSection> sections = {
      {"", "NSC2002", {"972,\"České dráhy (hlas.s.)\"", "2,\"Pražský\""}},
      {"", "WORLD", {"4915,\"Německo[Mobil]\",0,11.9,11.9,11.9,11.9", "49,\"Německo\",0,8,6.9,7,6.9"}},
      {"", "LOCAL", {}},
  };
  std::string bytes = packTariffUpdate(sections, {"Tarify 2003"});
  // The sections were given as NSC2002, WORLD, LOCAL and come back as WORLD, LOCAL, NSC2002. The
  // empty LOCAL section is still written and read back with no lines.
  auto read = unpackTariffUpdate(bytes);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 3u);
  EXPECT_EQ((*read)[0].name, "WORLD");  // written in the table order
  // The reader fills `header` with the bracketed name as it stood in the text.
  EXPECT_EQ((*read)[0].header, "[WORLD]");
  EXPECT_EQ((*read)[0].lines, sections[1].lines);
  EXPECT_EQ((*read)[1].name, "LOCAL");
  EXPECT_TRUE((*read)[1].lines.empty());
  EXPECT_EQ((*read)[2].lines, sections[0].lines);

  // The packer refuses an unknown section name.
  EXPECT_THROW(packTariffUpdate({{"", "WOM", {"x"}}}), Error);
  // It also refuses a CUTO line that begins with '['.
  EXPECT_THROW(packTariffUpdate({{"", "CUTO", {"[2;Praha;"}}}), Error);
  // It also refuses the same section given twice.
  EXPECT_THROW(packTariffUpdate({{"", "CUTO", {}}, {"", "CUTO", {}}}), Error);
}

TEST(TariffUpdateTest, KeepsOnlyKnownSectionsBeforeTheEnd) {
  // HEAD and USA are not kept and XCALL appears twice. WORLD comes after [END], so only XCALL and
  // CUTO survive.
  auto read = unpackTariffUpdate(fileOf(
      "[HEAD]\r\nverze 2\r\n[XCALL]\r\n358,Finsko,5.0,60,1,0\r\n[USA]\r\n1201;USA.New Jersey.Newark\r\n"
      "[CUTO]\r\n2;Praha;\r\n[XCALL]\r\n421,Slovensko,5.0,60,1,0\r\n[END]\r\n[WORLD]\r\n1,\"Kanada\",2,9.1,8,8.1,8\r\n"));
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 2u);
  EXPECT_EQ((*read)[0].name, "XCALL");
  EXPECT_EQ((*read)[0].lines, std::vector<std::string>{"421,Slovensko,5.0,60,1,0"});  // the later one
  EXPECT_EQ((*read)[1].name, "CUTO");
}

TEST(TariffUpdateTest, DamagedFilesAreIgnored) {
  std::string good = packTariffUpdate({{"", "CUTO", {"2;Praha;", "5;Brno;"}}});
  // Returns a copy of the good file with a little-endian 32-bit value stored at the given offset,
  // so each case damages exactly one header word.
  auto patched = [&](std::size_t at, std::uint32_t value) {
    std::string b = good;
    le::store(reinterpret_cast<unsigned char*>(b.data() + at), value);
    return b;
  };
  std::string flipped = good;
  // Byte 14 is two bytes into the packed data, so the header stays consistent and only the packed
  // stream is wrong.
  flipped[14] = static_cast<char>(flipped[14] ^ 0x10);
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty", ""},
      {"header only", good.substr(0, 12)},
      {"packed bytes incomplete", good.substr(0, good.size() - 1)},
      {"wrong CRC", patched(0, 12345)},
      {"unpacked length too small", patched(8, 5)},
      {"unpacked length too large", patched(8, 100000)},
      {"impossible unpacked length", patched(8, 0xFFFFFFF0)},
      {"packed length beyond the file", patched(4, 0x7FFFFFFF)},
      {"damaged packed bytes", flipped},
  };
  for (const auto& c : cases) {
    std::string problem;
    // Every damaged case must give no result and a non-empty problem text.
    EXPECT_FALSE(unpackTariffUpdate(c.bytes, &problem)) << c.what;
    EXPECT_FALSE(problem.empty()) << c.what;
  }
}

class TariffUpdateFileTest : public test::TempFolderTest {};

TEST_F(TariffUpdateFileTest, AMissingFileIsNoProblem) {
  std::string problem;
  EXPECT_FALSE(readTariffUpdate(folder() / "Zunda.tar.zuq", &problem));
  // A missing file gives no result, like a damaged one, but leaves the problem text empty.
  EXPECT_TRUE(problem.empty());
  writeFileAtomic(folder() / "Zunda.tar.zuq", packTariffUpdate({{"", "LOCAL", {"x"}}}));
  auto read = readTariffUpdate(folder() / "Zunda.tar.zuq");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->at(0).lines, std::vector<std::string>{"x"});
}

TEST_F(TariffUpdateFileTest, TheUpdateReplacesWholeTables) {
  TzuDM2002 tables = TzuDM2002::fromBuiltinData();
  const auto before = tables.PriceXCall("358401234567", 60, nullptr);
  ASSERT_TRUE(before.found);
  writeFileAtomic(folder() / "Zunda.tar.zuq",
                  packTariffUpdate({{"", "XCALL", {"358,Finsko,7.5,60,1,0"}}, {"", "NSC2002", {"2,\"Praha (nová)\""}}}));
  auto update = readTariffUpdate(folder() / "Zunda.tar.zuq");
  ASSERT_TRUE(update);
  // `applyUpdate` returns the names of the tables it replaced, in the order given. XCALL is
  // reported as XCall2002.
  EXPECT_EQ(tables.applyUpdate(*update), (std::vector<std::string>{"XCall2002", "NSC2002"}));
  EXPECT_DOUBLE_EQ(tables.PriceXCall("358401234567", 60, nullptr).price, 7.5);
  // The update held only the Finnish line, so the Slovak prefix that the built-in table priced is
  // gone.
  EXPECT_FALSE(tables.PriceXCall("421901234567", 60, nullptr).found);  // the whole table was replaced
  EXPECT_EQ(tables.text("NSC2002"), std::vector<std::string>{"2,\"Praha (nová)\""});
}

// The command-line tool's tables take the update from the work folder it starts in.
TEST_F(TariffUpdateFileTest, TheProgramReadsItsUpdateAtStart) {
  writeFileAtomic(folder() / "Zunda.tar.zuq", packTariffUpdate({{"", "XCALL", {"358,\"Finsko aktualizované\",7.5,60,1,0"}}}));
  const std::vector<std::string> lookup = {"--workdir", folder().string(), "lookup", "00358401234567", "--table", "xcall"};
  auto r = test::runCli(lookup);
  EXPECT_NE(r.out.find("Finsko aktualizované"), std::string::npos) << r;
  // A damaged update file is passed over at start: the built-in "Finsko" entry is shown without
  // the updated name.
  writeFileAtomic(folder() / "Zunda.tar.zuq", "damaged");
  r = test::runCli(lookup);
  EXPECT_EQ(r.out.find("aktualizované"), std::string::npos) << r;
  EXPECT_NE(r.out.find("Finsko"), std::string::npos) << r;
}

}  // namespace
}  // namespace zunda
