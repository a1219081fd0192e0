#include "views/recordmark.h"

#include <gtest/gtest.h>

#include "base/workingfile.h"
#include "test_support.h"

namespace zunda {
namespace {

using test::TempFolderTest;

class RecordMark : public TempFolderTest {};

TPhoneX call(const char* ext, std::uint8_t status = 0) {
  TPhoneX r;
  r.setExtension(ext);
  r.setNumber("602123456");
  r.setDate(dayNumber(2024, 3, 1));
  r.setTime(3600);
  r.setStatus(status);
  return r;
}

TEST_F(RecordMark, WritesTheMarkIntoTheSlotOfTheStoreRecordOnly) {
  const fs::path tf = folder() / "Zunda.tf";
  // A deleted record the view never saw sits before the edited one.
  writeWorkingFile(tf, {call("21"), call("22", TPhoneX::kStatusDeleted), call("23"), call("24")});
  const RecordStore store = {call("21"), call("23"), call("24")};
  EXPECT_TRUE(writeStoreRecordMark(tf, store, 1, "AB"));
  auto after = readWorkingFile(tf);
  EXPECT_EQ(after[2].mark(), "AB");
  EXPECT_EQ(after[0].mark(), "");
  EXPECT_EQ(after[1].mark(), "");
  EXPECT_EQ(after[3].mark(), "");

  // A store that no longer matches the file writes nothing; a missing file or position neither.
  const RecordStore other = {call("21"), call("99")};
  EXPECT_FALSE(writeStoreRecordMark(tf, other, 1, "X"));
  EXPECT_EQ(readWorkingFile(tf)[2].mark(), "AB");
  EXPECT_FALSE(writeStoreRecordMark(tf, store, 7, "X"));
  EXPECT_FALSE(writeStoreRecordMark(folder() / "none.tf", store, 0, "X"));
}

}  // namespace
}  // namespace zunda
