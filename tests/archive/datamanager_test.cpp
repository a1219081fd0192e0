// The data manager: listing raw data files, analysing them, appending them to the capture file.
#include "archive/datamanager.h"

#include <gtest/gtest.h>

#include "base/moneytext.h"
#include "exchange/linedecoder.h"
#include "records_fixture.h"

namespace zunda {
namespace {

// The line layout the decoder reads; the sample lines in the analysis test follow it.
const char* const kMask = "ii-ee-nnnnnnnnnn=tttt zzzz hh:mm dd/jj/rr";

class DataManagerTest : public test::TempFolderTest {
 protected:
  // The capture file in the temp folder; the lister is given it so it can leave it out.
  fs::path capture() const { return folder() / "Zunda.zu"; }
  test::Recorder rec_;
};

TEST_F(DataManagerTest, ListsTheCheckedTypesButNeverTheCaptureFile) {
  // Names differ in case and in extension, and `dir.zu` is a directory that must not be listed.
  for (const char* name : {"a.zu", "B.ZU", "c.sav", "d.txt", "e.tel", "Zunda.zu"}) writeFileAtomic(folder() / name, "x");
  fs::create_directories(folder() / "dir.zu");

  auto names = [&](const std::vector<RawFileType>& types) {
    std::vector<std::string> out;
    for (const auto& row : ListRawFiles(folder(), types, capture())) out.push_back(row.path.filename().string());
    return out;
  };
  // The default types match ".zu" in any case but leave out the capture file; "B.ZU" sorts before
  // "a.zu" because uppercase bytes come first.
  EXPECT_EQ(names(defaultRawFileTypes()), (std::vector<std::string>{"B.ZU", "a.zu"}));
  // Each type is a checked flag and an extension: only checked ones count, and a leading dot or a
  // different case still matches.
  EXPECT_EQ(names({{true, "sav"}, {false, "ZU"}, {true, ".TEL"}}), (std::vector<std::string>{"c.sav", "e.tel"}));
  EXPECT_TRUE(names({{false, "ZU"}}).empty());

  auto rows = ListRawFiles(folder(), defaultRawFileTypes(), capture());
  ASSERT_FALSE(rows.empty());
  // 1 because every file holds the single byte "x".
  EXPECT_EQ(rows[0].size, 1u);
  EXPECT_NE(rows[0].date, kNoDate);
}

TEST_F(DataManagerTest, AnalysisCountsRecordsDaysAndTimeWithoutTouchingProgramFiles) {
  test::writeCp1250(folder() / "old.zu", {"24-91-0224123456=0003 0125 10:23 15/03/24",
                                          "garbage",
                                          "25-91-0224123457=0001 0035 11:00 15/03/24",
                                          "25-92-0603123456=0002 3600 09:00 02/03/24"});
  writeFileAtomic(folder() / "Zunda.bad", "earlier bad line\r\n");
  TConfig config;
  config.exCurrentType = "PEXA";
  // Without this the short "garbage" line might decode; with it, that line is counted as bad.
  config.optParameters |= opt::ExactLineLength;  // a line shorter than the mask is bad
  LineDecoder decoder(kMask, DecoderSettings::fromConfig(config));
  RawFileAnalysis a = AnalyseRawFile(folder() / "old.zu", config, decoder);
  ASSERT_TRUE(a.done) << a.error;
  EXPECT_EQ(a.records, 3);
  EXPECT_EQ(a.badLines, 1);
  // The earliest date is on the fourth line although it comes last in the file, so the dates are
  // compared, not taken in file order.
  EXPECT_EQ(a.firstDate, dayNumber(2024, 3, 2));
  EXPECT_EQ(a.lastDate, dayNumber(2024, 3, 15));
  // Two distinct days: two calls on 15/03 and one on 02/03.
  EXPECT_EQ(a.days, 2);
  // The second number of each line, added up: 125 + 35 + 3600 = 3760.
  EXPECT_EQ(a.totalSeconds, 125 + 35 + 3600);
  EXPECT_EQ(analysisTexts(a), (std::vector<std::string>{"3", "02.03.2024", "15.03.2024", "2", FormatDuration(true, 3760)}));
  // The bad-lines file is read back unchanged, so analysis writes no bad lines of its own.
  EXPECT_EQ(readFileBytes(folder() / "Zunda.bad"), "earlier bad line\r\n");

  RawFileAnalysis missing = AnalyseRawFile(folder() / "none.zu", config, decoder);
  EXPECT_FALSE(missing.done);
  EXPECT_FALSE(missing.error.empty());
}

TEST_F(DataManagerTest, AttachingAppendsWholeLinesAndAsksFirst) {
  // The capture file lacks a final line end; the expected result shows CRLF is added before "a1"
  // so lines are not joined.
  writeFileAtomic(capture(), "line one without end");
  writeFileAtomic(folder() / "a.zu", "a1\r\na2\r\n");
  writeFileAtomic(folder() / "b.zu", "b1\r\n");
  writeFileAtomic(folder() / "c.zu", "c1\r\n");

  int asked = 0;
  MaintenanceEvents events = rec_.events();
  events.ask = [&](const std::string& question) {
    ++asked;
    EXPECT_EQ(question.rfind("Připojit soubor ", 0), 0u) << question;
    // Returns false only for the question naming b.zu, which makes it declined rather than failed.
    return question.find("b.zu") == std::string::npos;  // No for b.zu
  };
  auto r = AttachRawFiles({folder() / "a.zu", folder() / "b.zu", folder() / "c.zu"}, capture(), false, events);
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(r.attached, (std::vector<fs::path>{folder() / "a.zu", folder() / "c.zu"}));
  EXPECT_EQ(r.declined, std::vector<fs::path>{folder() / "b.zu"});
  EXPECT_EQ(readFileBytes(capture()), "line one without end\r\na1\r\na2\r\nc1\r\n");
  EXPECT_TRUE(rec_.told("Připojování souborů bylo úspěšně dokončeno."));
  EXPECT_TRUE(fs::exists(folder() / "a.zu"));  // the source stays where it was

  // Without confirmation, to a capture file not there yet; the capture file never onto itself.
  fs::remove(capture());
  // The comma expression counts the call and returns false; `asked` stays 3 below because
  // confirmation is turned off.
  events.ask = [&](const std::string&) { return ++asked, false; };
  // The capture file as its own source and a missing file both fail; b.zu creates the removed
  // capture file.
  r = AttachRawFiles({folder() / "b.zu", capture(), folder() / "missing.zu"}, capture(), true, events);
  EXPECT_EQ(r.attached, std::vector<fs::path>{folder() / "b.zu"});
  EXPECT_EQ(r.failed.size(), 2u);
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(readFileBytes(capture()), "b1\r\n");
}

}  // namespace
}  // namespace zunda
