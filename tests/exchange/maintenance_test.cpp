// Maintenance of input files and the working file: input test, duplicates, packing, archiving up
// to a date, Pexa date repair and merging, and the bad-records list.
#include <gtest/gtest.h>

#include "base/badrecords.h"
#include "base/workingfile.h"
#include "core/error.h"
#include "core/safefile.h"
#include "exchange/archiveupto.h"
#include "exchange/maintenance.h"
#include "exchange/pexatools.h"
#include "test_support.h"
#include "file_faults.h"

namespace zunda {
namespace {

using test::readCp1250;
using test::writeCp1250;
using Lines = std::vector<std::string>;

// This is the PEXA definition mask: each letter marks the columns of one field, and the other
// characters are separators the mask passes over.
constexpr const char* kPexaMask = "ii-ee-nnnnnnnnnn=tttt zzzz hh:mm dd/jj/rr";

// Records what the operation tells the user and answers its questions from a script.
struct Recorder {
  Lines said, asked, logged;
  std::vector<TSoundType> sounds;
  // Answers are taken front first. Once the list is empty, every further question is answered
  // false.
  std::vector<bool> answers;
  int processed = 0;
  // Each callback captures this, so the Recorder must outlive the events it returns.
  MaintenanceEvents events() {
    MaintenanceEvents e;
    e.message = [this](const std::string& text, MessageKind) { said.push_back(text); };
    e.ask = [this](const std::string& q) {
      asked.push_back(q);
      bool a = !answers.empty() && answers.front();
      if (!answers.empty()) answers.erase(answers.begin());
      return a;
    };
    // Log entries are stored as "operation: text", for example "Prune: ...".
    e.log = [this](const std::string& text, const std::string& op) { logged.push_back(op + ": " + text); };
    e.sound = [this](TSoundType s) { sounds.push_back(s); };
    e.processed = [this] { ++processed; };
    return e;
  }
};

// The status argument drives Pack: in the tests below, records with status 3 or 5 are removed,
// while 0 and 4 are kept.
TPhoneX call(const char* ext, int duration, std::uint8_t status = 0, DayNumber date = 150000) {
  TPhoneX r;
  r.setExtension(ext);
  r.setLine("91");
  r.setNumber("602123456");
  r.setDuration(duration);
  r.setDate(date);
  r.setTime(3600);
  r.setStatus(status);
  return r;
}

class Maintenance : public test::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    files.temp = folder() / "Zunda.$$$";
    files.bad = folder() / "Zunda.bad";
    files.del = folder() / "Zunda.del";
  }
  fs::path tf() const { return folder() / "Zunda.tf"; }
  MaintenanceFiles files;
  Recorder rec;
  // The clock is pinned to 31 December 2024 so that decoding does not depend on the real date.
  test::PinnedClock clock{dayNumber(2024, 12, 31), 0};
  LineDecoder pexa{kPexaMask, [] {
                     DecoderSettings s;
                     s.exchangeType = "PEXA";
                     return s;
                   }()};
};

// The second line has "00x3" in the impulse field, which the PEXA decoder rejects, so it is the
// one bad line of the three.
const Lines kInput = {"24-91-0224123456=0003 0125 10:23 15/03/24", "24-91-0224123456=00x3 0125 10:23 15/03/24",
                      "25-92-0602123456=0001 0010 09:00 14/03/24"};

TEST_F(Maintenance, TestFileOfGoodLinesSaysSo) {
  fs::path in = folder() / "data.zu";
  writeCp1250(in, {kInput[0], kInput[2]});
  BadRecords bad;
  EXPECT_TRUE(TestFile(in, pexa, opt::KeepBadRecords, bad, files, rec.events()));
  EXPECT_EQ(rec.said, Lines{"Testovací soubor je v pořádku."});
  EXPECT_EQ(rec.logged, Lines{"TestZuFile: Test vstupního souboru"});
  EXPECT_FALSE(fs::exists(files.temp));
  // A missing or empty file is fine without a word.
  Recorder quiet;
  // A missing file and an empty file both return true and produce no message at all.
  EXPECT_TRUE(TestFile(folder() / "none.zu", pexa, 0, bad, files, quiet.events()));
  writeCp1250(in, {});
  EXPECT_TRUE(TestFile(in, pexa, 0, bad, files, quiet.events()));
  EXPECT_TRUE(quiet.said.empty());
}

TEST_F(Maintenance, TestFileKeepsBadLinesWhereTheSettingsSay) {
  fs::path in = folder() / "data.zu";
  writeCp1250(in, kInput);
  BadRecords bad;
  EXPECT_FALSE(TestFile(in, pexa, opt::KeepBadRecords | opt::AppendBadFile, bad, files, rec.events()));
  EXPECT_EQ(bad.entries(), Lines{"2\t" + kInput[1]});
  EXPECT_EQ(readCp1250(files.bad), Lines{kInput[1]});
  EXPECT_EQ(rec.said, Lines{"V souboru byly nalezeny chyby."});
  EXPECT_EQ(rec.sounds, std::vector<TSoundType>{TSoundType::sndWarn});
  EXPECT_TRUE(rec.asked.empty());  // the bad lines are safe in the "bad" file
  EXPECT_EQ(readCp1250(in), kInput);
  EXPECT_FALSE(fs::exists(files.temp));
}

TEST_F(Maintenance, TestFileOffersToSaveTheGoodLines) {
  fs::path in = folder() / "data.zu";
  // With the exact-length rule a line padded with a blank is bad too.
  writeCp1250(in, {kInput[0], kInput[1], kInput[2] + " "});
  BadRecords bad;
  rec.answers = {true};
  // With neither KeepBadRecords nor AppendBadFile set, nothing keeps the bad lines, so the user is
  // asked. Answering yes rewrites the input with only the first line; the bad list stays empty and
  // no bad file is written.
  EXPECT_FALSE(TestFile(in, pexa, opt::ExactLineLength, bad, files, rec.events()));
  EXPECT_EQ(rec.asked, Lines{"Chyby, které byly nalezeny v souboru, nejsou bezpečně uloženy. Přejete si uložit "
                             "opravený soubor ?"});
  EXPECT_EQ(rec.said, (Lines{"V souboru byly nalezeny chyby.", "Upravený soubor byl uložen."}));
  EXPECT_EQ(readCp1250(in), Lines{kInput[0]});
  EXPECT_TRUE(bad.empty());
  EXPECT_FALSE(fs::exists(files.bad));
  EXPECT_FALSE(fs::exists(files.temp));
}

TEST_F(Maintenance, RemoveDuplicatesKeepsOneOfEachInTimeOrder) {
  fs::path in = folder() / "data.zu";
  // kInput[0] and kInput[2] each appear twice, giving two duplicates; "garbage" cannot be decoded.
  Lines lines = {kInput[0], kInput[2], kInput[0], "garbage", kInput[2]};
  writeCp1250(in, lines);
  Recorder no;
  EXPECT_FALSE(RemoveDuplicates(in, pexa, no.events()));  // unattached answers count as no
  EXPECT_EQ(no.asked, Lines{"Soubor obsahuje 2 duplicitních záznamů.\rPřejete si je odstranit?"});
  EXPECT_EQ(readCp1250(in), lines);

  rec.answers = {true};
  std::vector<int> cursors;
  MaintenanceEvents ev = rec.events();
  ev.cursor = [&](int c) { cursors.push_back(c); };
  // On a yes the file is rewritten with undecodable lines first, then in date order (14/03 before
  // 15/03). "data.~zu" keeps the original lines, and the cursor is set busy and then back to
  // normal.
  EXPECT_TRUE(RemoveDuplicates(in, pexa, ev));
  EXPECT_EQ(readCp1250(in), (Lines{"garbage", kInput[2], kInput[0]}));  // undecodable first, then by date
  EXPECT_EQ(readCp1250(folder() / "data.~zu"), lines);
  EXPECT_EQ(cursors, (std::vector<int>{kBusyCursor, kNormalCursor}));
  Recorder again;
  // A second run finds no duplicates, asks nothing and returns false.
  EXPECT_FALSE(RemoveDuplicates(in, pexa, again.events()));
  EXPECT_TRUE(again.asked.empty());
  // The "~" goes right after the final dot, as "data.zu" became "data.~zu" above.
  EXPECT_EQ(duplicatesBackupName("/d/Zunda").string(), "/d/Zunda.~");
}

TEST_F(Maintenance, PackMovesRemovedRecordsToTheDelFile) {
  // The del file already holds one record; Pack appends to it rather than replacing it.
  appendRecords(files.del, {call("20", 0)});
  // The statuses are 0, 3, 0, 5 and 4, so "22" and "24" leave the file and the status-4 record
  // stays.
  writeWorkingFile(tf(), {call("21", 1), call("22", 2, 3), call("23", 3), call("24", 4, 5), call("25", 5, 4)});
  EXPECT_TRUE(Pack(tf(), files, rec.events()));
  auto kept = readWorkingFile(tf());
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0].extension(), "21");
  EXPECT_EQ(kept[1].extension(), "23");
  EXPECT_EQ(kept[2].status(), 4);
  auto del = readWorkingFile(files.del);
  ASSERT_EQ(del.size(), 3u);
  // Removed records follow the one already in the del file, with their status reset to 0.
  EXPECT_EQ(del[1], call("22", 2, 0));  // status back to 0
  EXPECT_EQ(del[2], call("24", 4, 0));
  EXPECT_EQ(rec.logged, Lines{"Prune: Pakování báze dat " + tf().string()});
  // processed fires once for each record read, which is five here.
  EXPECT_EQ(rec.processed, 5);

  // Nothing to remove: the file stays as it is.
  std::string before = readFileOrThrow(tf());
  // When nothing is removed, Pack returns false and the file's bytes stay identical.
  EXPECT_FALSE(Pack(tf(), files, rec.events()));
  EXPECT_EQ(readFileOrThrow(tf()), before);
  // Everything removed: the working file goes.
  writeWorkingFile(tf(), {call("21", 1, 3)});
  // Once every record is removed, the working file itself is deleted and the del file grows to
  // four records.
  EXPECT_TRUE(Pack(tf(), files, rec.events()));
  EXPECT_FALSE(fs::exists(tf()));
  EXPECT_EQ(readWorkingFile(files.del).size(), 4u);
  EXPECT_FALSE(Pack(tf(), files, rec.events()));  // no working file
}

TEST_F(Maintenance, InterruptedPackLosesNothing) {
  writeWorkingFile(tf(), {call("21", 1), call("22", 2, 3), call("23", 3)});
  std::string before = readFileOrThrow(tf());
  test::FailingWrites fullDisk(300);  // the packed copy breaks off after one record
  bool packed = Pack(tf(), files, rec.events());
  // The injected write failures are ended before the checks read the files back.
  fullDisk.end();
  EXPECT_FALSE(packed);
  EXPECT_EQ(readFileOrThrow(tf()), before);
  ASSERT_EQ(rec.said.size(), 1u);
  EXPECT_EQ(rec.said[0].rfind("Opearace PRUNE skončila s chybou\r\n", 0), 0u);
  EXPECT_EQ(rec.logged.back(), "Prune: Pakování báze dat, výjimka");
  // Only the untouched working file remains: no temp copy or del file is left behind.
  for (const auto& e : fs::directory_iterator(folder())) EXPECT_EQ(e.path().filename(), "Zunda.tf");
}

TEST_F(Maintenance, DuplicateRecordsAreMarkedAndPacked) {
  TPhoneX pricier = call("21", 60);
  pricier.setPrice(12.5);  // the price is not part of the key
  // The third record differs from the first only in price, so it is the single duplicate counted.
  // The last record already has status 3, so it leaves in the packing without being counted: the
  // del file gets two records and three stay.
  writeWorkingFile(tf(), {call("21", 60), call("22", 60), pricier, call("21", 61), call("21", 60, 3)});
  EXPECT_EQ(markWorkingFileDuplicates(tf(), files, rec.events()), 1);
  EXPECT_EQ(rec.said, Lines{"Z pracovního souboru bylo odstraněno 1 zdvojených záznamů."});
  EXPECT_EQ(readWorkingFile(tf()).size(), 3u);
  auto del = readWorkingFile(files.del);
  ASSERT_EQ(del.size(), 2u);
  EXPECT_EQ(del[0].price(), 12.5);
  // Fields are compared apart: extension "2" with line "191" is not extension "21" with line "91".
  TPhoneX a = call("2", 1), b = call("21", 1);
  a.setLine("191");
  writeWorkingFile(tf(), {a, b});
  EXPECT_EQ(markWorkingFileDuplicates(tf(), files, rec.events()), 0);
}

TEST_F(Maintenance, ArchiveUpToADateBacksUpFirst) {
  DayNumber d1 = dayNumber(2024, 3, 1), d2 = dayNumber(2024, 3, 2), d3 = dayNumber(2024, 3, 3);
  writeWorkingFile(tf(), {call("21", 1, 0, d2), call("22", 2, 0, d1), call("23", 3, 0, d3)});
  // The dates come back in ascending order, whatever order the records are stored in.
  EXPECT_EQ(datesOfRecords(readWorkingFile(tf())), (std::vector<DayNumber>{d1, d2, d3}));

  Recorder no;
  // With no answers the first question is declined, so nothing is archived and all three records
  // stay.
  EXPECT_FALSE(archiveUpToDate(tf(), d2, no.events()).done);
  EXPECT_EQ(readWorkingFile(tf()).size(), 3u);

  // The first yes confirms the date and the second the count: 2 of the 3 records fall on or before
  // d2.
  rec.answers = {true, true};
  ArchiveResult r = archiveUpToDate(tf(), d2, rec.events());
  ASSERT_TRUE(r.done);
  EXPECT_EQ(rec.asked, (Lines{"Opravdu si přejete archivovat záznamy do uvedeného datumu?",
                              "Opravdu si přejete archivovat 2 záznamů z 3?"}));
  EXPECT_EQ(r.backup, folder() / "Zunda.tf.zaloha_1.tfz");
  EXPECT_EQ(rec.said, (Lines{"Původní soubor byl zálohován do " + r.backup.string() +
                                 ".\r\nNyní dojde k vlastnímu zápisu.",
                             "Požadované záznamy byly úspěšně archivovány!"}));
  EXPECT_EQ(readWorkingFile(r.backup).size(), 3u);
  auto left = readWorkingFile(tf());
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].extension(), "23");
  // A date before every record rewrites the file unchanged, under the next backup name.
  rec.answers = {true, true};
  ArchiveResult again = archiveUpToDate(tf(), d1, rec.events());
  EXPECT_EQ(again.archived, 0);
  // Because "zaloha_1" already exists, the next free number, 2, is used.
  EXPECT_EQ(again.backup, folder() / "Zunda.tf.zaloha_2.tfz");
  EXPECT_EQ(readWorkingFile(tf()).size(), 1u);
}

TEST(PexaTools, DateRepairShiftsAcrossMidnightAndYears) {
  // The stamp is the "hh:mm dd/jj/rr" at the end of the line. A two-digit year of 99 gives 1999
  // and 05 gives 2005; an impossible date or a short line gives none.
  auto stamp = pexaLineStamp("24-91-0224123456=0003 0125 23:30 31/12/99");
  ASSERT_TRUE(stamp);
  EXPECT_EQ(stamp->date, dayNumber(1999, 12, 31));
  EXPECT_EQ(stamp->time, 23 * 3600 + 30 * 60);
  EXPECT_EQ(pexaLineStamp("xx 10:00 01/02/05")->date, dayNumber(2005, 2, 1));
  EXPECT_FALSE(pexaLineStamp("xx 10:00 31/02/05"));
  EXPECT_FALSE(pexaLineStamp("short"));
  // 23:30 one hour on is 00:30 of the next day (a day has 86 400 seconds).
  EXPECT_EQ(*shiftPexaLine("24-91-0224123456=0003 0125 23:30 31/12/99", 0, 3600),
            "24-91-0224123456=0003 0125 00:30 01/01/00");
  // Taking 1200 seconds from 00:10 crosses back into the previous day, which in 2024 is 29
  // February.
  EXPECT_EQ(*shiftPexaLine("ab 00:10 01/03/24", 0, -1200), "ab 23:50 29/02/24");
  // 1 March 2024 plus 365 days is 1 March 2025, so 366 days gives 2 March.
  EXPECT_EQ(*shiftPexaLine("ab 10:00 01/03/24", 366, 0), "ab 10:00 02/03/25");
  EXPECT_FALSE(shiftPexaLine("no date here at all", 1, 0));
}

TEST(PexaTools, MergeRenumbersBySecondOrThirdExchange) {
  struct Case {
    const char* line;
    PexaRole role;
    bool evenly;
    const char* out;
  } cases[] = {
      {"21-91-x", PexaRole::Second, false, "41-95-x"},
      {"38-94-x", PexaRole::Second, false, "58-98-x"},
      {"21-91-x", PexaRole::Second, true, "41-81-x"},
      {"31-93-x", PexaRole::Third, true, "71-86-x"},
      {"28-94-x", PexaRole::Third, true, "68-87-x"},
      {"21-92-x", PexaRole::Third, false, "61-82-x"},
      {"11-95-x", PexaRole::Second, false, "11-95-x"},
      {"RELEVE", PexaRole::Second, false, "RELEVE"},  // not a call line
  };
  for (const auto& c : cases) EXPECT_EQ(mergePexaLine(c.line, c.role, c.evenly), c.out) << c.line;
}

TEST_F(Maintenance, PexaFileOperations) {
  fs::path in = folder() / "data.ZU";
  writeCp1250(in, {"24-91-0224123456=0003 0125 23:30 31/12/23", "header without date"});
  auto first = firstPexaStamp(in);
  ASSERT_TRUE(first);
  // 23:30 plus 3600 seconds is 00:30 on 01/01/24, and the extra day makes it 02/01/24. One line is
  // changed; the header without a date is left as it is.
  EXPECT_EQ(repairPexaDates(in, 1, 3600, rec.events()), 1);
  EXPECT_EQ(readCp1250(in), (Lines{"24-91-0224123456=0003 0125 00:30 02/01/24", "header without date"}));
  EXPECT_EQ(rec.said, Lines{"Oprava je hotova"});

  rec.answers = {true};
  // Merging as the second exchange turns 24-91 into 44-95, and the unchanged file is kept as
  // "data.OLD".
  EXPECT_TRUE(mergePexaData(in, PexaRole::Second, false, rec.events()));
  EXPECT_EQ(rec.asked, Lines{"Přejete si sloučit data z jiné ústředny\ra upravit soubor " + in.string() + " ?"});
  EXPECT_EQ(readCp1250(in)[0], "44-95-0224123456=0003 0125 00:30 02/01/24");
  EXPECT_EQ(readCp1250(folder() / "data.OLD")[0], "24-91-0224123456=0003 0125 00:30 02/01/24");
  EXPECT_EQ(rec.said.back(), "Sloučení a úprava je hotova");
}

TEST_F(Maintenance, BadRecordsCorrectionsAreSaved) {
  BadRecords bad;
  bad.add(7, "bad \xe8\xe1ra");
  bad.add(9, "other");
  EXPECT_EQ(bad.entries()[0], "7\tbad čára");
  EXPECT_FALSE(bad.correct(0, ""));
  EXPECT_TRUE(bad.correct(1, "fixed"));
  EXPECT_TRUE(bad.changed());
  // The saved file goes beside the input and is named from the date and the seconds:
  // 13*3600+4*60+9 gives "13.04.09". It holds every entry, with the correction in place.
  fs::path saved = bad.saveCorrections(folder() / "in.zu", dayNumber(2024, 3, 5), 13 * 3600 + 4 * 60 + 9);
  EXPECT_EQ(saved, folder() / "Oprava-2024-03-05.13.04.09.zu");
  EXPECT_EQ(readCp1250(saved), (Lines{"7\tbad čára", "9\tfixed"}));
  EXPECT_EQ(BadRecords::savedMessage(saved), "Změněný text byl uložen do " + saved.string() + " .");
  EXPECT_EQ(BadRecords::caption("/data/in.zu"), "Chybné záznamy při převodu /data/in.zu");
  // A long path keeps only its last three parts behind "/..."; a short one is shown whole.
  EXPECT_EQ(BadRecords::caption("/home/user/exchange/capture/2024/in.zu"),
            "Chybné záznamy při převodu /.../capture/2024/in.zu");
  // Each call adds one line to the end of the bad file.
  appendBadLine(files.bad, "one");
  appendBadLine(files.bad, "two");
  EXPECT_EQ(readCp1250(files.bad), (Lines{"one", "two"}));
}

}  // namespace
}  // namespace zunda
