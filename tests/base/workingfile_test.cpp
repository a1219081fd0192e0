// The working file: appending, reading, replaying, truncating, and a torn tail.
#include <gtest/gtest.h>

#include "base/workingfile.h"
#include "core/error.h"
#include "core/safefile.h"
#include "test_support.h"

namespace zunda {
namespace {

// Builds a call to a fixed number. The duration tags each record so that reads and replays can
// tell records apart, and status defaults to 0 so that a written-back reclassify mark stands out.
TPhoneX call(const char* ext, int duration, std::uint8_t status = 0) {
  TPhoneX r;
  r.setExtension(ext);
  r.setNumber("602123456");
  r.setDuration(duration);
  r.setStatus(status);
  return r;
}

class WorkingFileTest : public test::TempFolderTest {
 protected:
  // The working file sits in the fixture's fresh temporary folder, so each test starts without
  // one.
  fs::path tf() const { return folder() / "Zunda.tf"; }
};

TEST_F(WorkingFileTest, AppendReadReplayAndTruncate) {
  {
    WorkingFile f(tf());
    EXPECT_EQ(f.recordCount(), 0);
    for (int i = 0; i < 5; ++i) f.append(call("21", i));
    EXPECT_EQ(f.recordCount(), 5);
    EXPECT_EQ(f.read(3).duration(), 3);
    // Index 5 is one past the last of five records, and reading it throws FileError.
    EXPECT_THROW(f.read(5), FileError);
    f.flush();
  }
  // After flush and close, the file holds exactly five records of 250 bytes each, with nothing
  // before or between them.
  EXPECT_EQ(fs::file_size(tf()), 5u * 250);
  {
    WorkingFile f(tf());
    std::vector<int> seen;
    // The visitor's changes are written back in place when it says so.
    f.replay([&](std::int64_t i, TPhoneX& r) {
      seen.push_back(r.duration());
      r.setStatus(TPhoneX::kStatusReclassify);
      // Only the even indexes 0, 2 and 4 are written back. Record 1 keeps status 0 on disk,
      // although the visitor changed it in its copy.
      return i % 2 == 0;
    });
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(f.read(2).status(), TPhoneX::kStatusReclassify);
    EXPECT_EQ(f.read(1).status(), 0);
    f.truncate(2);  // the rollback of an aborted load
    EXPECT_EQ(f.recordCount(), 2);
  }
  // Truncation also shortens the file on disk, to 2 × 250 = 500 bytes.
  EXPECT_EQ(fs::file_size(tf()), 2u * 250);
  auto records = readWorkingFile(tf());
  ASSERT_EQ(records.size(), 2u);
  // Record 0 had an even index, so its reclassify status was written back and survives the
  // truncation.
  EXPECT_EQ(records[0], call("21", 0, TPhoneX::kStatusReclassify));
}

TEST_F(WorkingFileTest, TornTailIsReportedAndCutBeforeTheNextRecord) {
  std::string bytes(call("21", 1).bytes());
  bytes += call("22", 2).bytes();
  // 100 bytes are fewer than one 250-byte record, so they cannot be read as one.
  bytes += std::string(100, '\x7f');  // an append cut short
  writeFileAtomic(tf(), bytes);

  std::uint64_t torn = 0;
  auto records = readWorkingFile(tf(), &torn);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(torn, 100u);
  {
    WorkingFile f(tf());
    EXPECT_EQ(f.recordCount(), 2);
    EXPECT_EQ(f.tornBytes(), 100u);
    f.append(call("23", 3));
    // The append first cuts the 100 torn bytes, so the new record starts at byte 500 and not at
    // 600.
    EXPECT_EQ(f.tornBytes(), 0u);
  }
  records = readWorkingFile(tf(), &torn);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(torn, 0u);
  EXPECT_EQ(records[2].extension(), "23");  // not shifted by the torn bytes
  EXPECT_EQ(records[2].duration(), 3);
}

TEST_F(WorkingFileTest, EmptyFilesGoAwayAndMissingOnesReadAsNothing) {
  // A working file that does not exist reads as an empty list, not as an error.
  EXPECT_TRUE(readWorkingFile(tf()).empty());
  {
    WorkingFile f(tf());
    // Closing an empty working file with true removes it, as the next check shows.
    f.close(true);
  }
  EXPECT_FALSE(fs::exists(tf()));
  writeWorkingFile(tf(), {call("21", 1)});
  EXPECT_EQ(fs::file_size(tf()), 250u);
  // Writing an empty list removes the file instead of leaving one of zero bytes.
  writeWorkingFile(tf(), {});
  EXPECT_FALSE(fs::exists(tf()));
  // appendRecords adds to the file that is already there: two calls leave three records.
  appendRecords(folder() / "Zunda.del", {call("21", 1), call("22", 2)});
  appendRecords(folder() / "Zunda.del", {call("23", 3)});
  EXPECT_EQ(readWorkingFile(folder() / "Zunda.del").size(), 3u);
}

}  // namespace
}  // namespace zunda
