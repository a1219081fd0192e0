// Reading the stored calls: the record-by-record visitor and the reader that collects them
// must hand the same records, across the reader's block boundaries, without deleted or archived
// records, without those of a load still running, and with a cut-short tail reported.
#include "engine/storedcalls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/workingfile.h"
#include "core/safefile.h"
#include "engine/loadjournal.h"
#include "test_support.h"

namespace zunda {
namespace {

class StoredCalls : public test::TempFolderTest {
 protected:
  fs::path tf() const { return folder() / "Zunda.tf"; }

  // Records numbered by their duration; status by position: deleted and archived ones around the
  // reader's block boundary (4096 records) and at both ends.
  void writeRecords(int count) {
    std::vector<TPhoneX> records;
    for (int i = 0; i < count; ++i) {
      TPhoneX r;
      r.setDuration(i);
      r.setNumber("224" + std::to_string(i));
      if (i == 0 || i == 4095 || i == 4097 || i == count - 1) r.setStatus(TPhoneX::kStatusDeleted);
      if (i == 4096 || i == 100) r.setStatus(TPhoneX::kStatusArchived);
      if (i == 7) r.setStatus(TPhoneX::kStatusReclassify);  // live
      records.push_back(r);
    }
    WorkingFile wf(tf());
    wf.append(records.data(), records.size());
    wf.flush();
  }

  static std::vector<int> durations(const std::vector<TPhoneX>& records) {
    std::vector<int> d;
    for (const auto& r : records) d.push_back(r.duration());
    return d;
  }

  std::vector<TPhoneX> visited(std::uint64_t* torn) const {
    std::vector<TPhoneX> out;
    readStoredCalls(tf(), [&out](const TPhoneX& r) { out.push_back(r); }, torn);
    return out;
  }

  static std::vector<int> expected(int count, int limit) {
    std::vector<int> d;
    for (int i = 0; i < std::min(count, limit); ++i)
      if (i != 0 && i != 4095 && i != 4097 && i != count - 1 && i != 4096 && i != 100) d.push_back(i);
    return d;
  }
};

TEST_F(StoredCalls, BothReadersHandTheLiveRecordsInFileOrder) {
  const int count = 9000;
  writeRecords(count);
  std::uint64_t tornA = 1, tornB = 1;
  const std::vector<TPhoneX> collected = readStoredCalls(tf(), &tornA);
  EXPECT_EQ(durations(collected), expected(count, count));
  EXPECT_EQ(durations(visited(&tornB)), expected(count, count));
  EXPECT_EQ(tornA, 0u);
  EXPECT_EQ(tornB, 0u);
  EXPECT_EQ(collected[0].numberView(), "2241");
}

TEST_F(StoredCalls, RecordsOfALoadStillRunningAndACutShortTailAreLeftOut) {
  const int count = 9000;
  writeRecords(count);
  appendToFile(tf(), std::string(100, 'x'));  // a record cut short by a killed write
  LoadJournal j;
  j.state = LoadJournal::State::Loading;
  j.workingFile = tf();
  j.input = folder() / "calls.zu";
  j.taken = folder() / "calls~loading.zu";
  j.stamp = {1, 1};
  j.records = 4200;  // the load began after record 4199
  j.save(LoadJournal::pathFor(tf()));

  std::uint64_t tornA = 0, tornB = 0;
  EXPECT_EQ(durations(readStoredCalls(tf(), &tornA)), expected(count, 4200));
  EXPECT_EQ(durations(visited(&tornB)), expected(count, 4200));
  EXPECT_EQ(tornA, 100u);
  EXPECT_EQ(tornB, 100u);
}

TEST_F(StoredCalls, NoWorkingFileIsNoCallAndCreatesNothing) {
  EXPECT_TRUE(readStoredCalls(tf()).empty());
  EXPECT_TRUE(visited(nullptr).empty());
  EXPECT_FALSE(fs::exists(tf()));
}

}  // namespace
}  // namespace zunda
