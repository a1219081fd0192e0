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

// Blocks appended to an open file land after what the file held; a full disk and a failing flush
// are errors naming the file; nothing appended creates nothing.
TEST_F(SafeFileTest, AppendingFileWritesEveryBlockAndReportsFailures) {
  auto f = folder() / "z.bad";
  writeFileAtomic(f, "old\r\n");
  {
    AppendingFile a(f);
    a.append("one\r\n");
    a.append("two\r\n");
    EXPECT_EQ(readFileBytes(f), "old\r\none\r\ntwo\r\n");  // written before the flush
    a.sync();
  }
  EXPECT_EQ(readFileBytes(f), "old\r\none\r\ntwo\r\n");
  {
    AppendingFile none(folder() / "never");
    none.sync();
  }
  EXPECT_FALSE(fs::exists(folder() / "never"));
  {
    AppendingFile a(f);
    test::FailingWrites fullDisk(2);
    EXPECT_THROW(a.append("three"), FileError);
  }
  {
    test::FaultyFileEnv env;
    env.failAll(test::FileOp::Sync);
    ScopedFileEnv scope(env);
    AppendingFile a(f);
    a.append("x");
    EXPECT_THROW(a.sync(), FileError);
  }
  EXPECT_THROW(AppendingFile(folder() / "no" / "x").append("a"), FileError);
}

}  // namespace
}  // namespace zunda
