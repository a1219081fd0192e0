// Archiving and deleting records of the working file.
#include "archive/recordarchive.h"

#include <gtest/gtest.h>

#include "archive/pubzips.h"
#include "archive/zipcodec.h"
#include "archive/zipformat.h"
#include "core/safefile.h"
#include "records_fixture.h"
#include "file_faults.h"

namespace zunda {
namespace {

using test::call;
using test::extensionsOf;
using test::recordsOf;

const DayNumber kMarch15 = dayNumber(2003, 3, 15), kMarch20 = dayNumber(2003, 3, 20), kApril2 = dayNumber(2003, 4, 2);
const DayNumber kLoadA = dayNumber(2003, 4, 5), kLoadB = dayNumber(2003, 5, 1);
const DaySeconds kTimeA = 8 * 3600 + 30, kTimeB = 9 * 3600;
const char* const kStampA = "20030405080030";
const char* const kStampB = "20030501090000";

class RecordArchiveTest : public test::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    files_.workingFile = folder() / "Zunda.tf";
    files_.archive = folder() / "Zunda.zip";
    files_.maintenance = {folder() / "Zunda.$$$", folder() / "Zunda.bad", folder() / "Zunda.del"};
    TPhoneX deleted = call("23", kMarch15, kLoadB, kTimeB);
    deleted.setStatus(TPhoneX::kStatusDeleted);
    stored_ = {call("21", kMarch15, kLoadA, kTimeA), call("22", kApril2, kLoadA, kTimeA),
               call("21", kMarch20, kLoadB, kTimeB), call("21", kNoDate, kLoadA, kTimeA), deleted};
    writeWorkingFile(files_.workingFile, stored_);
  }

  // The records of a member, or none when it is missing or damaged.
  std::vector<TPhoneX> member(const std::string& name) {
    TPubZips zips;
    zips.Open(files_.archive.string(), false);
    const zip::ZipEntry* e = zips.Find(name);
    if (!e) return {};
    auto data = TPubZips::UnpackString(e->data, e->header.method, e->header.size);
    return data ? recordsOf(*data) : std::vector<TPhoneX>{};
  }
  std::vector<std::string> memberNames() {
    std::vector<std::string> names;
    TPubZips zips;
    zips.Open(files_.archive.string(), false);
    for (const auto& e : zips.Entries()) names.push_back(e.name);
    return names;
  }
  RecordOperationResult archive(RecordChoice::By by, std::vector<std::string> stamps, bool split) {
    RecordChoice choice;
    choice.by = by;
    choice.stamps = std::move(stamps);
    return ArchiveRecords(files_, choice, split, rec_.events());
  }

  RecordArchiveFiles files_;
  std::vector<TPhoneX> stored_;
  test::Recorder rec_;
};

TEST(RecordArchiveNames, MembersAndStamps) {
  struct Case {
    const char* extension;
    DayNumber date;
    const char* member;
  } cases[] = {
      {"21", dayNumber(2003, 3, 31), "pob-21-dat-3m2003y.tf"},
      {"105", dayNumber(2024, 12, 1), "pob-105-dat-12m2024y.tf"},
      {"21", kNoDate, "pob-21-dat-0m0y.tf"},
      {"../x", dayNumber(2003, 3, 1), "pob-.._x-dat-3m2003y.tf"},  // an extension never makes a folder
      {"a\\b", dayNumber(2003, 3, 1), "pob-a_b-dat-3m2003y.tf"},
  };
  for (const auto& c : cases) EXPECT_EQ(splitMemberName(c.extension, c.date), c.member) << c.extension;

  EXPECT_EQ(runMemberName(dayNumber(2003, 3, 21), 10 * 3600 + 15 * 60 + 7), "Arc-20030321-101507.tf");
  EXPECT_EQ(loadStampText(kLoadA, kTimeA), kStampA);
  auto back = parseLoadStamp(kStampA);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->first, kLoadA);
  EXPECT_EQ(back->second, kTimeA);
  for (const char* bad : {"", "2003040508003", "20030231080030", "20030405250000", "2003040508003x"})
    EXPECT_FALSE(parseLoadStamp(bad)) << bad;

  std::vector<TPhoneX> records = {call("1", 1, kLoadB, kTimeB), call("2", 1, kLoadA, kTimeA), call("3", 1, kLoadB, kTimeB)};
  EXPECT_EQ(LoadStamps(records), (std::vector<std::string>{kStampA, kStampB}));
}

TEST_F(RecordArchiveTest, SplitByLoadStampMakesOneMemberPerExtensionAndMonth) {
  auto r = archive(RecordChoice::By::LoadStamps, {kStampA}, true);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.records, 3);
  EXPECT_EQ(r.recordSlots, (std::vector<std::int64_t>{0, 1, 3}));
  EXPECT_EQ(memberNames(), (std::vector<std::string>{"pob-21-dat-0m0y.tf", "pob-21-dat-3m2003y.tf", "pob-22-dat-4m2003y.tf"}));
  EXPECT_EQ(test::unzipVerdict(files_.archive), "ok");

  auto march = member("pob-21-dat-3m2003y.tf");
  ASSERT_EQ(march.size(), 1u);
  EXPECT_EQ(march[0].date(), kMarch15);
  EXPECT_EQ(march[0].status(), TPhoneX::kStatusArchived);  // archived records carry their status

  // The working file is packed: the archived and the formerly deleted records went to "del".
  auto left = readWorkingFile(files_.workingFile);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0], stored_[2]);
  EXPECT_EQ(extensionsOf(readWorkingFile(files_.maintenance.del)), (std::vector<std::string>{"21", "22", "21", "23"}));
  EXPECT_TRUE(rec_.told("Archivace byla úspěšně ukončena."));
  EXPECT_EQ(rec_.logs.back(), "Archivace záznamů");

  // Archiving the same extension and month again adds to the member instead of replacing it.
  ASSERT_TRUE(archive(RecordChoice::By::LoadStamps, {kStampB}, true).ok);
  auto both = member("pob-21-dat-3m2003y.tf");
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0].date(), kMarch15);
  EXPECT_EQ(both[1].date(), kMarch20);
  EXPECT_FALSE(fs::exists(files_.workingFile));  // packed empty
  EXPECT_EQ(test::unzipVerdict(files_.archive), "ok");
}

TEST_F(RecordArchiveTest, AllDataWithoutSplittingStoresTheWorkingFileAsOneMember) {
  std::string before = *readFileBytes(files_.workingFile);
  ASSERT_TRUE(archive(RecordChoice::By::AllData, {}, false).ok);
  EXPECT_FALSE(fs::exists(files_.workingFile));
  EXPECT_EQ(memberNames(), std::vector<std::string>{"Zunda.tf"});
  auto stored = member("Zunda.tf");
  ASSERT_EQ(stored.size(), stored_.size());
  EXPECT_EQ(stored, stored_);  // byte for byte, statuses as they were

  // A later run keeps what the member holds.
  writeWorkingFile(files_.workingFile, {call("30", kApril2, kLoadB, kTimeB)});
  ASSERT_TRUE(archive(RecordChoice::By::AllData, {}, false).ok);
  auto grown = member("Zunda.tf");
  ASSERT_EQ(grown.size(), stored_.size() + 1);
  EXPECT_EQ(grown.back().extension(), "30");
  EXPECT_EQ(test::unzipVerdict(files_.archive), "ok");
}

TEST_F(RecordArchiveTest, AllDataWithSplittingLeavesDeletedRecordsOut) {
  ASSERT_TRUE(archive(RecordChoice::By::AllData, {}, true).ok);
  EXPECT_EQ(memberNames(), (std::vector<std::string>{"pob-21-dat-0m0y.tf", "pob-21-dat-3m2003y.tf", "pob-22-dat-4m2003y.tf"}));
  EXPECT_EQ(member("pob-21-dat-3m2003y.tf").size(), 2u);
  EXPECT_FALSE(fs::exists(files_.workingFile));
  EXPECT_EQ(readWorkingFile(files_.maintenance.del).size(), stored_.size());
}

TEST_F(RecordArchiveTest, SelectionFindsTheHostsRecordsInTheFile) {
  // Two equal calls: selecting one takes one record, selecting both takes both.
  stored_.push_back(stored_[2]);
  writeWorkingFile(files_.workingFile, stored_);
  EXPECT_EQ(slotsOfRecords(files_.workingFile, {stored_[2]}), (std::vector<std::int64_t>{2}));
  EXPECT_EQ(slotsOfRecords(files_.workingFile, {stored_[2], stored_[1], stored_[2]}), (std::vector<std::int64_t>{1, 2, 5}));
  EXPECT_TRUE(slotsOfRecords(files_.workingFile, {stored_[4]}).empty());  // deleted: not live

  test::PinnedClock clock(dayNumber(2024, 1, 2), 3 * 3600 + 4 * 60 + 5);
  RecordChoice choice;
  choice.by = RecordChoice::By::Selection;
  choice.recordSlots = slotsOfRecords(files_.workingFile, {stored_[1]});
  auto r = ArchiveRecords(files_, choice, false, rec_.events());
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(memberNames(), std::vector<std::string>{"Arc-20240102-030405.tf"});
  EXPECT_EQ(extensionsOf(member("Arc-20240102-030405.tf")), std::vector<std::string>{"22"});
  EXPECT_EQ(extensionsOf(readWorkingFile(files_.workingFile)), (std::vector<std::string>{"21", "21", "21", "21"}));

  choice.recordSlots.clear();
  rec_.messages.clear();
  EXPECT_FALSE(ArchiveRecords(files_, choice, false, rec_.events()).ok);
  EXPECT_TRUE(rec_.told("Soubor neobsahuje žádné označené záznamy."));
}

TEST_F(RecordArchiveTest, AFailedArchiveLeavesTheWorkingFileAsItWas) {
  const std::string before = *readFileBytes(files_.workingFile);
  const std::string failure = "Archivace skončila s chybou (-55854).\r\nData se nepodařilo uložit do " + files_.archive.string();

  // The archive cannot be written.
  test::FailingWrites fullDisk(100);
  auto r = archive(RecordChoice::By::LoadStamps, {kStampA}, true);
  fullDisk.end();
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(rec_.told(failure));
  EXPECT_EQ(readFileBytes(files_.workingFile), before);
  EXPECT_FALSE(fs::exists(files_.maintenance.del));

  // The same without splitting all data: the working file must stay.
  fullDisk.again(100);
  r = archive(RecordChoice::By::AllData, {}, false);
  fullDisk.end();
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(readFileBytes(files_.workingFile), before);

  // A member that cannot be read is not replaced: its calls would be lost.
  zip::ZipEntry e;
  e.rawName = e.name = "pob-21-dat-3m2003y.tf";
  e.data = std::string(stored_[0].bytes());
  e.header.size = e.header.compressedSize = TPhoneX::kSize;
  e.header.crc = zip::crc32(e.data) ^ 1;
  std::string bytes;
  zip::writeArchive({e}, "", [&](std::string_view p) { bytes.append(p); });
  writeFileAtomic(files_.archive, bytes);
  rec_.messages.clear();
  EXPECT_FALSE(archive(RecordChoice::By::LoadStamps, {kStampA}, true).ok);
  EXPECT_TRUE(rec_.told(failure));
  EXPECT_EQ(readFileBytes(files_.workingFile), before);
  EXPECT_EQ(readFileBytes(files_.archive), bytes);
}

TEST_F(RecordArchiveTest, DeletingByStampOrSelection) {
  RecordChoice choice;
  choice.by = RecordChoice::By::LoadStamps;
  choice.stamps = {kStampB};
  auto r = DeleteRecords(files_, choice, rec_.events());
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.records, 1);  // the record deleted before is not counted again
  EXPECT_EQ(extensionsOf(readWorkingFile(files_.workingFile)), (std::vector<std::string>{"21", "22", "21"}));
  EXPECT_EQ(extensionsOf(readWorkingFile(files_.maintenance.del)), (std::vector<std::string>{"21", "23"}));
  EXPECT_TRUE(rec_.told("Vymazávání bylo úspěšně ukončeno."));
  EXPECT_EQ(rec_.logs.back(), "Vymazávání záznamů");
  EXPECT_FALSE(fs::exists(files_.archive));

  choice.by = RecordChoice::By::Selection;
  choice.recordSlots = {1};
  ASSERT_TRUE(DeleteRecords(files_, choice, rec_.events()).ok);
  EXPECT_EQ(extensionsOf(readWorkingFile(files_.workingFile)), (std::vector<std::string>{"21", "21"}));

  choice.recordSlots = {};
  rec_.messages.clear();
  EXPECT_FALSE(DeleteRecords(files_, choice, rec_.events()).ok);
  EXPECT_TRUE(rec_.told("Soubor neobsahuje žádné označené záznamy."));
}

}  // namespace
}  // namespace zunda
