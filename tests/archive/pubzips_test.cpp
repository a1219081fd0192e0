#include "archive/pubzips.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "archive/zipformat.h"
#include "archive_support.h"
#include "core/error.h"
#include "test_support.h"
#include "file_faults.h"

namespace zunda {
namespace {

class PubZipsTest : public test::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    zips.OnError = [this](TPubZips&, const std::string& text) { errors.push_back(text); };
    zips.OnLog = [this](TPubZips&, const std::string& text) { logs.push_back(text); };
  }
  fs::path file(const std::string& relative, std::string_view bytes) {
    fs::path p = folder() / relative;
    fs::create_directories(p.parent_path());
    writeFileAtomic(p, bytes);
    return p;
  }
  std::string bytesOf(const fs::path& p) { return readFileBytes(p).value_or("<missing>"); }
  std::string archive() const { return (folder() / "a.zip").string(); }
  // Files below a folder, as sorted relative paths.
  std::vector<std::string> tree(const fs::path& root) {
    std::vector<std::string> out;
    if (!fs::exists(root)) return out;
    for (const auto& e : fs::recursive_directory_iterator(root)) out.push_back(e.path().lexically_relative(root).generic_string());
    std::sort(out.begin(), out.end());
    return out;
  }

  TPubZips zips;
  std::vector<std::string> errors, logs;
};

TEST_F(PubZipsTest, AddsSavesReadsAndExtracts) {
  std::string text = test::sampleText(50000);
  std::string noise = test::randomBytes(10000);
  file("src/text.txt", text);
  file("src/noise.bin", noise);
  file("src/empty.txt", "");
  file("src/sub/deep.txt", "deep");
  EXPECT_FALSE(zips.Open(archive(), true));  // a new archive
  ASSERT_TRUE(zips.Add((folder() / "src" / "*").string(), "", true));
  ASSERT_TRUE(zips.Save());
  EXPECT_FALSE(zips.IsOpen());  // saving closes

  ASSERT_TRUE(zips.Open(archive(), false));
  std::vector<std::string> names;
  for (const auto& e : zips.Entries()) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"empty.txt", "noise.bin", "sub/", "sub/deep.txt", "text.txt"}));
  const auto* t = zips.Find("text.txt");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->header.method, zip::kDeflated);
  EXPECT_LT(t->header.compressedSize, text.size() / 2);
  // Deflate cannot make random bytes smaller: they are stored as they are.
  const auto* n = zips.Find("noise.bin");
  EXPECT_EQ(n->header.method, zip::kStored);
  EXPECT_EQ(n->header.compressedSize, noise.size());
  EXPECT_EQ(zips.Find("empty.txt")->header.method, zip::kStored);

  fs::path out = folder() / "out";
  std::vector<std::string> all;
  for (const auto& e : zips.Entries()) all.push_back(e.name);
  EXPECT_TRUE(zips.ExtractList(all, out.string()));
  EXPECT_EQ(bytesOf(out / "text.txt"), text);
  EXPECT_EQ(bytesOf(out / "noise.bin"), noise);
  EXPECT_EQ(bytesOf(out / "empty.txt"), "");
  EXPECT_EQ(bytesOf(out / "sub" / "deep.txt"), "deep");
  // The member's date comes back to two seconds (DOS time).
  auto diff = fs::last_write_time(out / "text.txt") - fs::last_write_time(folder() / "src" / "text.txt");
  EXPECT_LE(std::chrono::abs(std::chrono::duration_cast<std::chrono::seconds>(diff)).count(), 2);
  EXPECT_TRUE(errors.empty());
}

TEST_F(PubZipsTest, NamesFollowPatternsAndBasePath) {
  file("w/a.tf", "a");
  file("w/b.tf", "b");
  file("w/c.dt", "c");
  file("w/x/d.tf", "d");
  zips.Open(archive(), true);
  zips.BasePath = folder().string() + "/";
  EXPECT_TRUE(zips.Add((folder() / "w" / "*.tf").string()));
  EXPECT_TRUE(zips.Add((folder() / "w" / "x" / "d.tf").string()));
  zips.BasePath.clear();
  EXPECT_TRUE(zips.Add((folder() / "w" / "c.dt").string()));  // outside any base: its own name
  EXPECT_FALSE(zips.Add((folder() / "w" / "*.none").string()));
  EXPECT_FALSE(zips.Add((folder() / "w" / "missing.tf").string()));
  std::vector<std::string> names;
  for (const auto& e : zips.Entries()) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"w/a.tf", "w/b.tf", "w/x/d.tf", "c.dt"}));
  EXPECT_EQ(errors.size(), 2u);

  // A member of the same name is replaced in its place.
  file("w/a.tf", "new a");
  zips.BasePath = folder().string();
  EXPECT_TRUE(zips.Add((folder() / "w" / "a.tf").string()));
  ASSERT_EQ(zips.Entries().size(), 4u);
  EXPECT_EQ(zips.Entries()[0].name, "w/a.tf");
  EXPECT_EQ(zips.Entries()[0].header.size, 5u);
}

TEST_F(PubZipsTest, ListingLines) {
  zip::ZipEntry e;
  e.name = "pob-21-dat-3m2003y.tf";
  e.header.date = static_cast<std::uint16_t>(((2003 - 1980) << 9) | (3 << 5) | 5);
  e.header.time = static_cast<std::uint16_t>((9 << 11) | (5 << 5) | 4);
  struct Case {
    std::uint32_t size, packed;
    const char* ratio;
  };
  for (const Case& c : {Case{1000, 400, "-60%"}, Case{0, 0, "0%"}, Case{1000, 1000, "0%"}, Case{3, 4, "33%"}}) {
    e.header.size = c.size;
    e.header.compressedSize = c.packed;
    EXPECT_EQ(TPubZips::ListingLine(e), "pob-21-dat-3m2003y.tf\t" + std::to_string(c.size) + "\t" +
                                            std::to_string(c.packed) + "\t" + c.ratio + "\t05.03.2003 09:05:08");
  }
}

TEST_F(PubZipsTest, RemovingEveryMemberDeletesTheArchiveKeepingTheBackup) {
  zips.Open(archive(), true);
  zips.AddData("one.txt", "1", 1000000000);
  ASSERT_TRUE(zips.Save());
  std::string saved = bytesOf(archive());
  zips.Open(archive(), true);
  EXPECT_TRUE(zips.Remove("one.txt"));
  EXPECT_FALSE(zips.Remove("one.txt"));
  EXPECT_TRUE(zips.Save());
  EXPECT_FALSE(fs::exists(archive()));
  EXPECT_EQ(bytesOf(archive() + ".bak"), saved);
}

TEST_F(PubZipsTest, SavingWithoutChangesWritesNothing) {
  zips.Open(archive(), true);
  zips.AddData("one.txt", "1", 1000000000);
  ASSERT_TRUE(zips.Save());
  auto stamp = fs::last_write_time(archive());
  fs::last_write_time(archive(), stamp - std::chrono::hours(1));
  EXPECT_TRUE(zips.Save());  // closed after the first save: nothing to do
  zips.Open(archive(), true);
  EXPECT_TRUE(zips.Save());  // opened, nothing changed
  EXPECT_EQ(fs::last_write_time(archive()), stamp - std::chrono::hours(1));
  EXPECT_FALSE(fs::exists(archive() + ".bak"));
  // Changes need an archive opened for writing.
  zips.Open(archive(), false);
  EXPECT_FALSE(zips.AddData("two.txt", "2", 1000000000));
  EXPECT_FALSE(zips.Remove("one.txt"));
  EXPECT_EQ(errors.size(), 2u);
}

TEST_F(PubZipsTest, FailedSaveLeavesTheOldArchiveAndNoBackup) {
  zips.Open(archive(), true);
  zips.AddData("one.txt", "first", 1000000000);
  ASSERT_TRUE(zips.Save());
  std::string first = bytesOf(archive());
  zips.Open(archive(), true);
  zips.AddData("two.txt", test::sampleText(20000), 1000000000);
  test::FailingWrites fullDisk(100);
  EXPECT_THROW(zips.Save(), FileError);
  fullDisk.end();
  EXPECT_EQ(bytesOf(archive()), first);
  EXPECT_EQ(tree(folder()), (std::vector<std::string>{"a.zip"}));
  // The members are still there: the save can be repeated.
  ASSERT_TRUE(zips.Save());
  EXPECT_EQ(bytesOf(archive() + ".bak"), first);
  zips.Open(archive(), false);
  EXPECT_EQ(zips.Entries().size(), 2u);
}

TEST_F(PubZipsTest, DamagedCrcLeavesNoFile) {
  zips.Open(archive(), true);
  zips.AddData("data.tf", "0123456789abcdef-stored", 1000000000);
  zips.AddData("ok.tf", "fine", 1000000000);
  ASSERT_TRUE(zips.Save());
  std::string bytes = bytesOf(archive());
  auto at = bytes.find("0123456789");
  ASSERT_NE(at, std::string::npos);
  bytes[at] = 'X';
  writeFileAtomic(archive(), bytes);

  ASSERT_TRUE(zips.Open(archive(), false));
  fs::path out = folder() / "out";
  EXPECT_FALSE(zips.Extract("data.tf", out.string()));
  EXPECT_EQ(errors, std::vector<std::string>{"Soubor data.tf má chybné CRC !"});
  EXPECT_EQ(logs, std::vector<std::string>{"Soubor data.tf má chybné CRC !"});
  EXPECT_TRUE(zips.Extract("ok.tf", out.string()));
  EXPECT_EQ(tree(out), std::vector<std::string>{"ok.tf"});
}

TEST_F(PubZipsTest, UnsupportedMethodIsListedButNotExtracted) {
  zip::ZipEntry imploded;
  imploded.rawName = imploded.name = "old.txt";
  imploded.header.method = zip::kImploded;
  imploded.header.size = 100;
  imploded.data = "not really imploded";
  imploded.header.compressedSize = static_cast<std::uint32_t>(imploded.data.size());
  zip::ZipEntry stored;
  stored.rawName = stored.name = "new.txt";
  stored.data = "new";
  stored.header.size = stored.header.compressedSize = 3;
  stored.header.crc = zip::crc32("new");
  std::string bytes;
  zip::writeArchive({imploded, stored}, "", [&](std::string_view p) { bytes.append(p); });
  writeFileAtomic(archive(), bytes);

  ASSERT_TRUE(zips.Open(archive(), false));
  ASSERT_EQ(zips.Listing().size(), 2u);
  EXPECT_EQ(zips.Listing()[0].substr(0, 12), "old.txt\t100\t");
  EXPECT_FALSE(zips.Extract("old.txt", (folder() / "out").string()));
  EXPECT_EQ(errors, std::vector<std::string>{"Kompresní metoda [6] je nezajištěna. Překračuji..."});
  EXPECT_TRUE(zips.Extract("new.txt", (folder() / "out").string()));
}

// Archives from outside may carry names that climb out of the target folder.
TEST_F(PubZipsTest, NeverWritesOutsideTheTarget) {
  const char* evil[] = {"../evil1.txt",      "a/../../evil2.txt", "/tmp/zunda-evil3.txt", "C:\\evil4.txt",
                        "C:evil5.txt",       "..\\evil6.txt",     "sub\\..\\..\\evil7.txt", "link/evil8.txt"};
  std::vector<zip::ZipEntry> entries;
  for (const char* name : evil) {
    zip::ZipEntry e;
    e.rawName = e.name = name;
    e.data = "evil";
    e.header.size = e.header.compressedSize = 4;
    e.header.crc = zip::crc32("evil");
    entries.push_back(e);
  }
  zip::ZipEntry fine = entries[0];
  fine.rawName = fine.name = "./a/./fine.txt";
  entries.push_back(fine);
  std::string bytes;
  zip::writeArchive(entries, "", [&](std::string_view p) { bytes.append(p); });
  writeFileAtomic(archive(), bytes);
  fs::path target = folder() / "t" / "target";
  fs::create_directories(target);
  fs::create_directories(folder() / "elsewhere");
  fs::create_directory_symlink(folder() / "elsewhere", target / "link");

  ASSERT_TRUE(zips.Open(archive(), false));
  for (const char* name : evil) {
    errors.clear();
    EXPECT_FALSE(zips.Extract(name, target.string())) << name;
    EXPECT_EQ(errors.size(), 1u) << name;
  }
  EXPECT_TRUE(zips.Extract("./a/./fine.txt", target.string()));
  EXPECT_EQ(tree(folder() / "t"), (std::vector<std::string>{"target", "target/a", "target/a/fine.txt", "target/link"}));
  EXPECT_TRUE(fs::is_empty(folder() / "elsewhere"));
  EXPECT_FALSE(fs::exists("/tmp/zunda-evil3.txt"));
}

TEST_F(PubZipsTest, PacksAndUnpacksStrings) {
  std::string text = test::sampleText(100000);
  for (std::uint16_t method : {zip::kStored, zip::kShrunk, zip::kDeflated}) {
    auto packed = TPubZips::PackString(text, method);
    ASSERT_TRUE(packed) << method;
    EXPECT_EQ(TPubZips::UnpackString(*packed, method, text.size()), text) << method;
    EXPECT_FALSE(TPubZips::UnpackString(*packed, method, text.size() + 1)) << method;
  }
  EXPECT_FALSE(TPubZips::PackString(text, zip::kImploded));
}

}  // namespace
}  // namespace zunda
