// Archives written here against the real Info-ZIP programs, and archives of those programs read,
// changed and written back here.
#include <gtest/gtest.h>

#include "archive/pubzips.h"
#include "archive/zipformat.h"
#include "archive_support.h"
#include "test_support.h"

namespace zunda {
namespace {

using test::runProgram;

class InteropTest : public test::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // Skips rather than fails on machines without Info-ZIP.
    if (!test::haveProgram("zip") || !test::haveProgram("unzip")) GTEST_SKIP() << "zip/unzip not installed";
  }
  // Creates parent folders and takes a path relative to the temp folder.
  fs::path file(const std::string& relative, std::string_view bytes) {
    fs::path p = folder() / relative;
    fs::create_directories(p.parent_path());
    writeFileAtomic(p, bytes);
    return p;
  }
  // A missing file compares unequal to any expected bytes instead of making the test stop.
  std::string bytesOf(const fs::path& p) { return readFileBytes(p).value_or("<missing>"); }
  // The bytes of each member's local part (header, name, extra, data) by name.
  std::map<std::string, std::string> localParts(const std::string& archiveBytes) {
    std::map<std::string, std::string> out;
    auto image = zip::parseArchive(archiveBytes);
    for (const auto& e : image.entries) {
      // The search starts at the first local signature and moves one byte past each rejected hit.
      auto at = archiveBytes.find("PK\x03\x04" + std::string(), 0);
      // Find the member's own local header: signature followed at offset 30 by its name.
      for (; at != std::string::npos; at = archiveBytes.find("PK\x03\x04", at + 1))
        if (archiveBytes.compare(at + 30, e.rawName.size(), e.rawName) == 0) break;
      if (at == std::string::npos) continue;
      // The slice ends with the data, so a data descriptor written after the data is not part of
      // it.
      out[e.name] = archiveBytes.substr(at, 30 + e.rawName.size() + e.extra.size() + e.data.size());
    }
    return out;
  }
};

TEST_F(InteropTest, UnzipReadsWhatIsWrittenHere) {
  struct Source {
    std::string name;
    std::string bytes;
  };
  const std::vector<Source> sources = {
      {"text.txt", test::sampleText(2000000)},    // many partial clearings when shrunk
      {"noise.bin", test::randomBytes(200000)},   // stored when deflated
      {"empty.txt", ""},
      {"účty/leden.txt", test::sampleText(5000, 3)},  // a name beyond ASCII
      {"run.bin", std::string(300000, 'z')},
  };
  for (bool shrinkThem : {false, true}) {
    SCOPED_TRACE(shrinkThem ? "shrunk" : "deflated");
    fs::path src = folder() / (shrinkThem ? "s" : "d");
    // `file` wants a path relative to the temp folder, so the source path is made relative again.
    for (const auto& s : sources) file((src / s.name).lexically_relative(folder()).string(), s.bytes);
    std::string arc = (folder() / (shrinkThem ? "s.zip" : "d.zip")).string();
    TPubZips zips;
    zips.ForceDeflate = !shrinkThem;
    zips.Open(arc, true);
    // Member names are taken relative to `src`, which is why each source is expected at `out /
    // s.name`, including the one in a subfolder.
    zips.BasePath = src.string();
    zips.Comment = "Archiv hovorů";
    ASSERT_TRUE(zips.Add((src / "*").string(), "", true));
    ASSERT_TRUE(zips.Save());

    auto t = runProgram({"unzip", "-t", arc});
    EXPECT_EQ(t.exitCode, 0) << t;
    fs::path out = folder() / (shrinkThem ? "s-out" : "d-out");
    auto x = runProgram({"unzip", "-q", "-o", arc, "-d", out.string()});
    EXPECT_EQ(x.exitCode, 0) << x;
    // `EXPECT_TRUE` on `==` keeps a failure from printing megabytes of data.
    for (const auto& s : sources) EXPECT_TRUE(bytesOf(out / s.name) == s.bytes) << s.name;
    auto z = runProgram({"unzip", "-z", arc});
    EXPECT_NE(z.out.find("Archiv hovorů"), std::string::npos) << z;
    if (shrinkThem) {
      auto v = runProgram({"unzip", "-v", arc});
      // Only the shrunk pass checks that unzip reports the method itself.
      EXPECT_NE(v.out.find("Shrunk"), std::string::npos) << v;
    }
  }
}

TEST_F(InteropTest, ArchivesOfZipSurviveChangesHere) {
  file("in/a.txt", test::sampleText(30000, 4));
  file("in/b.txt", test::sampleText(30000, 5));
  file("in/dir/c.txt", "see");
  ::chmod((folder() / "in" / "b.txt").c_str(), 0640);
  std::string arc = (folder() / "z.zip").string();
  const fs::path in = folder() / "in";
  ASSERT_EQ(runProgram({"zip", "-q", "-r", arc, "."}, {.workdir = in}).exitCode, 0);
  // The comment for b.txt and, on the next line, the archive's comment are read by zip from
  // standard input; the member "-" is also made from standard input.
  ASSERT_EQ(runProgram({"zip", "-q", "-c", arc, "b.txt"}, {.workdir = in, .input = "comment of b\n"}).exitCode, 0);
  ASSERT_EQ(runProgram({"zip", "-q", "-z", arc}, {.workdir = in, .input = "comment of the archive\n"}).exitCode, 0);
  ASSERT_EQ(runProgram({"zip", "-q", arc, "-"}, {.workdir = in, .input = "streamed"}).exitCode, 0);
  std::string before = bytesOf(arc);
  auto original = zip::parseArchive(before);
  auto partsBefore = localParts(before);

  file("new.txt", "added here");
  TPubZips zips;
  ASSERT_TRUE(zips.Open(arc, true));
  EXPECT_EQ(zips.Comment, "comment of the archive");
  EXPECT_TRUE(zips.Remove("a.txt"));
  EXPECT_TRUE(zips.Add((folder() / "new.txt").string()));
  ASSERT_TRUE(zips.Save());
  // The previous archive is kept as ".bak" byte for byte.
  EXPECT_EQ(bytesOf(arc + ".bak"), before);

  std::string after = bytesOf(arc);
  auto changed = zip::parseArchive(after);
  auto partsAfter = localParts(after);
  for (const auto& e : original.entries) {
    if (e.name == "a.txt") continue;
    SCOPED_TRACE(e.name);
    // Byte-equal local parts show kept members are copied unchanged, not packed again.
    EXPECT_EQ(partsAfter[e.name], partsBefore[e.name]);
    auto it = std::find_if(changed.entries.begin(), changed.entries.end(), [&](const auto& c) { return c.name == e.name; });
    ASSERT_NE(it, changed.entries.end());
    EXPECT_EQ(it->rawComment, e.rawComment);
    ASSERT_TRUE(it->central && e.central);
    EXPECT_EQ(it->central->externalAttributes, e.central->externalAttributes);
    EXPECT_EQ(it->central->extra, e.central->extra);
    EXPECT_EQ(it->central->versionMadeBy, e.central->versionMadeBy);
  }
  EXPECT_EQ(changed.rawComment, "comment of the archive");

  auto t = runProgram({"unzip", "-t", arc});
  EXPECT_EQ(t.exitCode, 0) << t;
  fs::path out = folder() / "out";
  ASSERT_EQ(runProgram({"unzip", "-q", arc, "-d", out.string()}).exitCode, 0);
  EXPECT_EQ(bytesOf(out / "b.txt"), bytesOf(folder() / "in" / "b.txt"));
  EXPECT_EQ(bytesOf(out / "new.txt"), "added here");
  EXPECT_EQ(bytesOf(out / "-"), "streamed");  // a member with ZIP64 sizes in its local header
  EXPECT_FALSE(fs::exists(out / "a.txt"));
  // 0640 read back as owner read and write plus group read.
  EXPECT_EQ(fs::status(out / "b.txt").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  auto listing = runProgram({"unzip", "-l", "-v", arc, "b.txt"});
  auto notes = runProgram({"zipnote", arc});
  // The member comment may show in either tool's output, so both are searched.
  EXPECT_NE((listing.out + notes.out).find("comment of b"), std::string::npos) << listing << notes;
}

TEST_F(InteropTest, StreamedArchivesAreReadAndWrittenBack) {
  // zip writing to a pipe puts sizes and CRC after the data (a data descriptor).
  std::string arc = (folder() / "stream.zip").string();
  // Writing the archive to a pipe makes zip put sizes and CRC after the data.
  auto streamed = runProgram({"zip", "-q", "-", "-"}, {.input = "streamed data", .outputThroughPipe = true});
  ASSERT_EQ(streamed.exitCode, 0) << streamed;
  writeFileAtomic(arc, streamed.out);
  TPubZips zips;
  ASSERT_TRUE(zips.Open(arc, true));
  ASSERT_EQ(zips.Entries().size(), 1u);
  // 13 is the length of "streamed data", so the size is taken from after the data rather than from
  // the local header.
  EXPECT_EQ(zips.Entries()[0].header.size, 13u);
  EXPECT_TRUE(zips.AddData("more.txt", "more", 1100000000));
  ASSERT_TRUE(zips.Save());
  auto t = runProgram({"unzip", "-t", arc});
  EXPECT_EQ(t.exitCode, 0) << t;
  // `-p` prints the member named "-" to standard output, showing the rewritten archive still holds
  // it intact.
  EXPECT_EQ(runProgram({"unzip", "-p", arc, "-"}).out, "streamed data");
}

}  // namespace
}  // namespace zunda
