// Rebuilding the working file from the loaded files of the backup folder (zunda-cli rebuild over
// the core's RebuildWorkingFile): the same calls as the loads gave, the old file kept until the new
// one is complete, nothing replaced when there is nothing to rebuild from.
#include "engine/workingfilerebuild.h"

#include <gtest/gtest.h>

#include "core/strutil.h"
#include "core/textfile.h"
#include "hotel_sample.h"
#include "test_support.h"

namespace zunda {
namespace {
using namespace test;

class RebuildTest : public test::TempFolderTest {
 protected:
  fs::path work() const { return folder() / "work"; }
  RunResult z(std::vector<std::string> args) {
    return runCliIn(work(), std::move(args));
  }
  // The stored calls without the load stamp (the last column), which a rebuild sets anew.
  std::vector<std::string> calls() {
    RunResult r = z({"list", "--format", "tsv"});
    EXPECT_EQ(r.exitCode, 0) << r;
    std::vector<std::string> out;
    for (auto& line : splitLines(r.out)) {
      if (line.empty()) continue;
      out.push_back(line.substr(0, line.rfind('\t')));
    }
    return out;
  }
};

TEST_F(RebuildTest, GivesTheCallsOfTheOriginalLoadsAndKeepsTheOldFile) {
  HotelSample::copyTo(work());
  // A second load, so that the order of the backup files matters.
  writeTextLines(work() / "Zunda.zu", {"11/30/25 11:59PM   21 01 224240111            00:01'00\""});
  ASSERT_EQ(z({"load", (work() / "Zunda.zu").string()}).exitCode, 0);
  const auto before = calls();
  ASSERT_EQ(before.size(), 744u);
  const auto oldBytes = slurp(work() / "Zunda.tf");
  // What an interrupted rebuild left is started afresh.
  fs::create_directories(work() / "REBUILD");
  fs::copy_file(work() / "Zunda.tf", work() / "REBUILD" / "Zunda.tf");

  RunResult r = z({"rebuild"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_NE(r.out.find("744 calls (before: 744)"), std::string::npos) << r;
  EXPECT_EQ(calls(), before);
  EXPECT_EQ(slurp(work() / "Zunda.tf.bak"), oldBytes);
  EXPECT_FALSE(fs::exists(work() / "REBUILD"));
}

TEST_F(RebuildTest, BackupFilesAreLoadedInTheOrderOfTheirLoads) {
  fs::create_directories(folder() / "BCKP");
  for (const char* name : {"Zunda[02012025080000].zu", "Zunda[01012025235959].zu", "x[01012025235959]-2.zu",
                           "zal-20250101-000000.zip", "notes.txt", "Zunda[31122024120000].zu"})
    writeTextLines(folder() / "BCKP" / name, {"x"});
  std::vector<std::string> names;
  for (const auto& f : backupInputFiles(folder() / "BCKP")) names.push_back(f.filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{"Zunda[31122024120000].zu", "Zunda[01012025235959].zu",
                                             "x[01012025235959]-2.zu", "Zunda[02012025080000].zu"}));
}

TEST_F(RebuildTest, WithoutBackupFilesTheWorkingFileStaysAsItWas) {
  HotelSample::copyTo(work());
  fs::remove_all(work() / "BCKP");
  fs::create_directories(work() / "BCKP");
  const auto oldBytes = slurp(work() / "Zunda.tf");
  RunResult r = z({"rebuild"});
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_EQ(slurp(work() / "Zunda.tf"), oldBytes);
  EXPECT_FALSE(fs::exists(work() / "Zunda.tf.bak"));
}

}  // namespace
}  // namespace zunda
