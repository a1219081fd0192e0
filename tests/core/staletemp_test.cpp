// Temporary files of saves that were killed are removed by the next save of the same file; nothing
// else ever is.
#include "core/staletemp.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/safefile.h"
#include "test_support.h"

namespace zunda {
namespace {

class StaleTemporaries : public test::TempFolderTest {
 protected:
  // A file last written long before this process started.
  fs::path old(const std::string& name) {
    fs::path p = folder() / name;
    writeFileAtomic(p, "left by a killed save");
    timespec times[2] = {{946684800, 0}, {946684800, 0}};  // 1 January 2000
    ::utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW);
    return p;
  }
};

TEST_F(StaleTemporaries, TheNextSaveRemovesOnlyItsOwnKilledOnes) {
  const fs::path target = folder() / "Zunda.dt";
  struct Case {
    std::string name;
    bool removed;
  };
  std::vector<Case> cases = {
      {".Zunda.dt.a1B2c3", true},                                 // a save killed before its rename
      {".Zunda.dt.ZZZZZZ", true},      {".Zunda.dt.bak", false},  // the user's, or another pattern
      {".Zunda.dt.12345", false},      {".Zunda.dt.1234567", false}, {".Zunda.dt.12-456", false},
      {"Zunda.dt.a1B2c3", false},      {".Zunda.tf.a1B2c3", false},  // another file's
      {".Zunda.dt.bak.a1B2c3", false},
  };
  for (const auto& c : cases) old(c.name);
  // Written after this process started: a save of this process may still be at it.
  writeFileAtomic(folder() / ".Zunda.dt.NEW123", "fresh");
  // Held by a save that is running.
  fs::path held = old(".Zunda.dt.HELD12");
  int fd = ::open(held.c_str(), O_RDONLY);
  holdTemporary(fd);
  // Not a regular file: a link (to a file that must stay) and a folder.
  fs::path kept = old("keep.txt");
  fs::create_symlink(kept, folder() / ".Zunda.dt.LINK12");
  fs::create_directory(folder() / ".Zunda.dt.DIR123");

  writeFileAtomic(target, "the configuration");
  for (const auto& c : cases) EXPECT_EQ(fs::exists(folder() / c.name), !c.removed) << c.name;
  EXPECT_TRUE(fs::exists(folder() / ".Zunda.dt.NEW123"));
  EXPECT_TRUE(fs::exists(held));
  EXPECT_TRUE(fs::is_symlink(folder() / ".Zunda.dt.LINK12"));
  EXPECT_TRUE(fs::exists(kept));
  EXPECT_TRUE(fs::is_directory(folder() / ".Zunda.dt.DIR123"));
  EXPECT_EQ(readFileBytes(target), "the configuration");
  ::close(fd);
  // Once its save is gone, the held one goes with the next save.
  EXPECT_EQ(removeStaleTemporaries(target), 1);
  EXPECT_FALSE(fs::exists(held));
}

TEST_F(StaleTemporaries, ASaveInProgressIsNotTakenForStale) {
  const fs::path target = folder() / "a.zip";
  AtomicFileWriter writer(target);
  writer.write("half");
  // Its file dates from before a process started later would look at it: only its lock keeps it.
  timespec times[2] = {{946684800, 0}, {946684800, 0}};
  ::utimensat(AT_FDCWD, writer.temporaryPath().c_str(), times, 0);
  EXPECT_EQ(removeStaleTemporaries(target), 0);
  writer.write(" and done");
  writer.commit();
  EXPECT_EQ(readFileBytes(target), "half and done");
}

TEST_F(StaleTemporaries, FoldersOfKilledBackupsGoWithTheirFiles) {
  auto oldFolder = [&](const std::string& name, bool withSubfolder = false) {
    const fs::path dir = folder() / name;
    fs::create_directory(dir);
    writeFileAtomic(dir / "ZU-backup.zip", "half a zip");
    if (withSubfolder) fs::create_directory(dir / "inner");
    timespec times[2] = {{946684800, 0}, {946684800, 0}};
    ::utimensat(AT_FDCWD, dir.c_str(), times, AT_SYMLINK_NOFOLLOW);
    return dir;
  };
  const fs::path killed = oldFolder("zunda-backup-a1B2c3");
  const fs::path other = oldFolder("zunda-backupX-a1B2c3");   // not the pattern
  const fs::path mixed = oldFolder("zunda-backup-SUB123", true);  // holds more than files
  const fs::path held = oldFolder("zunda-backup-HELD12");
  const fs::path fresh = folder() / "zunda-backup-NEW123";
  fs::create_directory(fresh);
  fs::create_directory_symlink(other, folder() / "zunda-backup-LINK12");
  {
    TemporaryFolderHold running(held);
    EXPECT_EQ(removeStaleTemporaryFolders(folder(), "zunda-backup-"), 1);
    EXPECT_FALSE(fs::exists(killed));
    for (const fs::path& kept : {other, mixed, held, fresh}) EXPECT_TRUE(fs::exists(kept)) << kept;
    EXPECT_TRUE(fs::exists(other / "ZU-backup.zip"));
    EXPECT_TRUE(fs::exists(mixed / "ZU-backup.zip"));
    EXPECT_TRUE(fs::is_symlink(folder() / "zunda-backup-LINK12"));
  }
  // The hold ended with its backup: the folder is stale now.
  EXPECT_EQ(removeStaleTemporaryFolders(folder(), "zunda-backup-"), 1);
  EXPECT_FALSE(fs::exists(held));
}

}  // namespace
}  // namespace zunda
