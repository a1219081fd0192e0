/*
 * Checks the data-file operations on real files in a temporary folder: importing the overflow
 * buffer into the raw data file, dropping duplicate lines while keeping backups of what they
 * replace, and marking working-file records deleted either by their position in a view's record
 * store or by their load stamp. Each test compares whole file contents or record statuses after
 * the call.
 */
#include "views/datafileops.h"

#include <gtest/gtest.h>

#include "base/workingfile.h"
#include "core/safefile.h"
#include "test_support.h"
#include "views/recorddeletion.h"

namespace zunda {
namespace {

using test::TempFolderTest;

// An absent file reads as "<missing>", which no expected content equals, so a missing file fails a
// content check.
std::string content(const fs::path& p) { return readFileBytes(p).value_or("<missing>"); }

class DataFileOps : public TempFolderTest {};

TEST_F(DataFileOps, OverflowImportAppendsLeftoverThenBuffer) {
  const fs::path buffer = folder() / "Zunda.Rs";
  const fs::path save = folder() / "Zunda.sav";
  const fs::path data = folder() / "Zunda.zu";
  EXPECT_EQ(importOverflowBuffer(buffer, save, data), 0u);  // nothing to do
  EXPECT_FALSE(fs::exists(data));

  writeFileAtomic(data, "old\r\n");
  writeFileAtomic(pendingOverflowName(buffer), "left\r\n");  // an earlier attempt stopped here
  writeFileAtomic(buffer, "new\r\n");
  // The pending file left by an earlier attempt is appended before the buffer; 11 is 6 bytes of
  // "left\r\n" plus 5 of "new\r\n", the same text the save file then holds, and both sources are
  // deleted.
  EXPECT_EQ(importOverflowBuffer(buffer, save, data), 11u);
  EXPECT_EQ(content(data), "old\r\nleft\r\nnew\r\n");
  EXPECT_EQ(content(save), "left\r\nnew\r\n");
  EXPECT_FALSE(fs::exists(buffer));
  EXPECT_FALSE(fs::exists(pendingOverflowName(buffer)));
}

TEST_F(DataFileOps, DuplicateLinesOfTheRawDataFileKeepItAsZl) {
  const fs::path zu = folder() / "Zunda.zu";
  const fs::path zl = folder() / "Zunda.zl";
  writeFileAtomic(zl, "older kept file\r\n");
  writeFileAtomic(zu, "b\r\na\r\nb\r\nc\nb\r\n");
  // Five lines, b a b c b, two of them repeated b's; the LF-only "c\n" still counts as a line. The
  // kept lines come out sorted with CRLF endings, the untouched original becomes the .zl file, and
  // the previous .zl moves to Zunda.~zl.
  const DuplicateLines r = removeDuplicateLines(zu, zu, zl);
  EXPECT_EQ(r.lines, 5u);
  EXPECT_EQ(r.refused, 2u);
  EXPECT_TRUE(r.rewritten);
  EXPECT_EQ(content(zu), "a\r\nb\r\nc\r\n");
  EXPECT_EQ(content(zl), "b\r\na\r\nb\r\nc\nb\r\n");
  EXPECT_EQ(content(folder() / "Zunda.~zl"), "older kept file\r\n");

  // Without duplicates nothing changes.
  const DuplicateLines clean = removeDuplicateLines(zu, zu, zl);
  EXPECT_FALSE(clean.rewritten);
  EXPECT_EQ(content(zl), "b\r\na\r\nb\r\nc\nb\r\n");
}

TEST_F(DataFileOps, DuplicateLinesOfAnotherFileRewriteThatFile) {
  const fs::path zu = folder() / "Zunda.zu";
  const fs::path other = folder() / "old.sav";
  writeFileAtomic(zu, "raw\r\n");
  writeFileAtomic(other, "x\r\nx\r\n");
  // For a file other than the raw data file, the backup takes a tilde before its extension and no
  // .zl file is made.
  const DuplicateLines r = removeDuplicateLines(other, zu, folder() / "Zunda.zl");
  EXPECT_TRUE(r.rewritten);
  EXPECT_EQ(content(other), "x\r\n");
  EXPECT_EQ(content(folder() / "old.~sav"), "x\r\nx\r\n");
  EXPECT_EQ(content(zu), "raw\r\n");  // the raw data file is not touched
  EXPECT_FALSE(fs::exists(folder() / "Zunda.zl"));
}

// Every call field except the extension is fixed, so records differ only by extension, load stamp
// and status.
TPhoneX stamped(const char* ext, DayNumber loadDay, DaySeconds loadTime, std::uint8_t status = 0) {
  TPhoneX r;
  r.setExtension(ext);
  r.setNumber("602123456");
  r.setDate(dayNumber(2024, 3, 1));
  r.setTime(3600);
  r.setLoadDate(loadDay);
  r.setLoadTime(loadTime);
  r.setStatus(status);
  return r;
}

TEST_F(DataFileOps, DeletionMarksTheRecordsOfTheViewInTheWorkingFile) {
  const fs::path tf = folder() / "Zunda.tf";
  const DayNumber d = dayNumber(2024, 4, 1);
  // The file holds a deleted and an archived record that the view never saw.
  std::vector<TPhoneX> file = {stamped("21", d, 10), stamped("22", d, 10, TPhoneX::kStatusDeleted),
                               stamped("23", d, 20), stamped("24", d, 20, TPhoneX::kStatusArchived),
                               stamped("25", d, 30)};
  writeWorkingFile(tf, file);
  // The view's positions 1, 2 and 3 are "23", "25" and "26"; "26" matches no file record, so only
  // 1 and 2 are reported done, and they mark file records 2 and 4, leaving the deleted and
  // archived ones untouched.
  RecordStore store = {stamped("21", d, 10), stamped("23", d, 20), stamped("25", d, 30),
                       stamped("26", d, 40)};  // the last one a failed load pushed but did not keep
  store[1].setPrice(9.99);                      // repricing changes no call field
  const auto done = markStoreRecordsDeleted(tf, store, {1, 2, 3});
  EXPECT_EQ(done, (std::vector<std::size_t>{1, 2}));
  const auto after = readWorkingFile(tf);
  ASSERT_EQ(after.size(), 5u);
  EXPECT_EQ(after[0].status(), 0);
  EXPECT_EQ(after[2].status(), TPhoneX::kStatusDeleted);
  EXPECT_EQ(after[3].status(), TPhoneX::kStatusArchived);
  EXPECT_EQ(after[4].status(), TPhoneX::kStatusDeleted);

  // By load stamp: every live record of the load.
  writeWorkingFile(tf, file);
  // Stamps 20 and 30 match "23", the archived "24" and "25"; only the two live records are marked,
  // so the count is 2.
  EXPECT_EQ(markStampsDeleted(tf, {{d, 20}, {d, 30}}), 2);
  const auto byStamp = readWorkingFile(tf);
  EXPECT_EQ(byStamp[2].status(), TPhoneX::kStatusDeleted);
  EXPECT_EQ(byStamp[3].status(), TPhoneX::kStatusArchived);  // an archived record stays archived
  EXPECT_EQ(byStamp[4].status(), TPhoneX::kStatusDeleted);
  EXPECT_EQ(byStamp[0].status(), 0);

  // A stamp text is 14 digits, the date as yyyymmdd and then the seconds in six digits, so 000020
  // is 20; month 13 or a 13-digit text gives nothing.
  EXPECT_EQ(parseStampText("20240401000020"), std::make_optional(std::make_pair(d, 20)));
  EXPECT_FALSE(parseStampText("20241301000020"));
  EXPECT_FALSE(parseStampText("2024040100002"));
}

}  // namespace
}  // namespace zunda
