/*
 * Runs the zunda-cli zip command in a temporary folder. It covers adding a folder and a file,
 * listing, removing and extracting, and the exit codes 1 for failures and 2 for an unknown verb.
 * Hand-written archives check two refusals. A member whose name climbs out of the target folder is
 * refused while the other member is still extracted. A member that unpacks to 64 MiB is refused as
 * a zip bomb, though listing that archive still succeeds. An empty file is reported as not a zip
 * archive for both listing and extracting.
 */
#include <gtest/gtest.h>

#include "archive/zipcodec.h"
#include "archive/zipformat.h"
#include "archive_support.h"
#include "test_support.h"

namespace zunda {
namespace {

class ZipCliTest : public test::TempFolderTest {
 protected:
  // zunda-cli zip in the test's folder, so that the names given are relative to it.
  test::RunResult cli(std::vector<std::string> args) {
    // The verb comes first, so every call is "zip <action> ...". The run's work folder is the test
    // folder, which makes archive and file names relative to it.
    args.insert(args.begin(), "zip");
    return test::runCli(args, {.workdir = folder()});
  }
};

TEST_F(ZipCliTest, AddsListsExtractsAndRemoves) {
  fs::create_directories(folder() / "data" / "sub");
  writeFileAtomic(folder() / "data" / "a.tf", test::sampleText(5000));
  writeFileAtomic(folder() / "data" / "sub" / "b.tf", "b");
  writeFileAtomic(folder() / "c.txt", "c");

  auto add = cli({"add", "a.zip", "data", "c.txt", "--shrink"});
  ASSERT_EQ(add.exitCode, 0) << add;
  auto list = cli({"list", "a.zip"});
  ASSERT_EQ(list.exitCode, 0);
  auto lines = splitLines(list.out);
  // The listing of data/a.tf, data/sub/b.tf and c.txt has five lines. The member lines start with
  // the name and a tab; data/a.tf is on the second line and c.txt on the last.
  ASSERT_EQ(lines.size(), 5u) << list;
  EXPECT_EQ(lines[1].substr(0, 10), "data/a.tf\t");
  EXPECT_EQ(lines[4].substr(0, 6), "c.txt\t");

  EXPECT_EQ(cli({"remove", "a.zip", "c.txt"}).exitCode, 0);
  EXPECT_EQ(cli({"remove", "a.zip", "c.txt"}).exitCode, 1);  // no longer there
  auto extract = cli({"extract", "a.zip", "--to", "out"});
  ASSERT_EQ(extract.exitCode, 0) << extract;
  // The extracted a.tf must match its source byte for byte. At 5000 bytes it went through the
  // --shrink packing.
  EXPECT_EQ(readFileBytes(folder() / "out" / "data" / "a.tf"), readFileBytes(folder() / "data" / "a.tf"));
  EXPECT_FALSE(fs::exists(folder() / "out" / "c.txt"));
  // The removal left the archive's earlier content beside it as a.zip.bak.
  EXPECT_TRUE(fs::exists(folder() / "a.zip.bak"));

  EXPECT_EQ(cli({"add", "a.zip", "missing.txt"}).exitCode, 1);
  EXPECT_EQ(cli({"list", "none.zip"}).exitCode, 1);
  EXPECT_EQ(cli({"frobnicate", "a.zip"}).exitCode, 2);
}

TEST_F(ZipCliTest, ARefusedMemberFailsTheRunButNotTheOthers) {
  std::vector<zip::ZipEntry> entries;
  // Both members are stored with matching size, compressed size and CRC for "data", so the only
  // difference between them is the name.
  for (const char* name : {"../escape.txt", "fine.txt"}) {
    zip::ZipEntry e;
    e.rawName = e.name = name;
    e.data = "data";
    e.header.size = e.header.compressedSize = 4;
    e.header.crc = zip::crc32("data");
    entries.push_back(e);
  }
  std::string bytes;
  zip::writeArchive(entries, "", [&](std::string_view p) { bytes.append(p); });
  writeFileAtomic(folder() / "evil.zip", bytes);
  fs::create_directories(folder() / "t");

  auto r = cli({"extract", "evil.zip", "--to", "t"});
  // One refused member makes the whole run exit 1, and the refused name is reported on stderr.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("../escape.txt"), std::string::npos) << r;
  EXPECT_TRUE(fs::exists(folder() / "t" / "fine.txt"));
  // Nothing was written into the parent of the target folder "t".
  EXPECT_FALSE(fs::exists(folder() / "escape.txt"));
}

TEST_F(ZipCliTest, ABombAndAnEmptyFileAreRefused) {
  // 64 MiB of zeros in about 64 kB: any zip reader accepts it, this one does not unpack it.
  zip::ZipEntry bomb;
  bomb.rawName = bomb.name = "zeros.bin";
  std::string zeros(64u << 20, '\0');
  bomb.data = zip::pack(zip::kDeflated, zeros);
  bomb.header.method = zip::kDeflated;
  bomb.header.size = static_cast<std::uint32_t>(zeros.size());
  bomb.header.compressedSize = static_cast<std::uint32_t>(bomb.data.size());
  bomb.header.crc = zip::crc32(zeros);
  std::string bytes;
  zip::writeArchive({bomb}, "", [&](std::string_view p) { bytes.append(p); });
  writeFileAtomic(folder() / "bomb.zip", bytes);
  // The archive is checked with the system unzip only where that program is installed, to show
  // that it is well formed.
  if (test::haveProgram("unzip")) {
    auto t = test::runProgram({"unzip", "-tq", (folder() / "bomb.zip").string()});
    EXPECT_EQ(t.exitCode, 0) << "a valid archive: " << t;
  }
  auto r = cli({"extract", "bomb.zip", "--to", "t"});
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_NE(r.err.find("zip bomb"), std::string::npos) << r;
  EXPECT_FALSE(fs::exists(folder() / "t" / "zeros.bin"));
  // Listing the same archive is not refused; only extraction is.
  EXPECT_EQ(cli({"list", "bomb.zip"}).exitCode, 0);

  writeFileAtomic(folder() / "empty.zip", "");
  for (const char* verb : {"list", "extract"}) {
    r = cli({verb, "empty.zip"});
    EXPECT_EQ(r.exitCode, 1) << r;
    EXPECT_NE(r.err.find("není archiv zip"), std::string::npos) << r;
  }
}

}  // namespace
}  // namespace zunda
