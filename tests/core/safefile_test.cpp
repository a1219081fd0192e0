#include "core/safefile.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "test_support.h"
#include "file_faults.h"

namespace zunda {
namespace {

class SafeFileTest : public test::TempFolderTest {};

TEST_F(SafeFileTest, ReplacesAndKeepsBackup) {
  auto f = folder() / "a.txt";
  writeFileAtomic(f, "one");
  writeFileAtomic(f, "two", {folder() / "a.bak"});
  EXPECT_EQ(readFileBytes(f), "two");
  EXPECT_EQ(readFileBytes(folder() / "a.bak"), "one");
}

TEST_F(SafeFileTest, FailedWriteLeavesTargetAndNoTemporary) {
  auto f = folder() / "a.txt";
  writeFileAtomic(f, "original");
  test::FailingWrites fullDisk(3);
  EXPECT_THROW(writeFileAtomic(f, "replacement"), FileError);
  fullDisk.end();
  EXPECT_EQ(readFileBytes(f), "original");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 1);
}

TEST_F(SafeFileTest, UncommittedWriterLeavesNothing) {
  auto f = folder() / "b.txt";
  {
    AtomicFileWriter w(f);
    w.write("partial");
  }
  EXPECT_FALSE(fs::exists(f));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 0);
}

TEST_F(SafeFileTest, MissingFolderIsAFileError) {
  EXPECT_THROW(writeFileAtomic(folder() / "no" / "x", "a"), FileError);
  EXPECT_FALSE(readFileBytes(folder() / "none"));
  appendToFile(folder() / "log", "a");
  appendToFile(folder() / "log", "b");
  EXPECT_EQ(readFileBytes(folder() / "log"), "ab");
}

}  // namespace
}  // namespace zunda
