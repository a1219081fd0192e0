// zunda-cli archive, delete-records, dearchive, manager, backup, service and restore, end to end.
#include <gtest/gtest.h>

#include "archive/mediumcheck.h"
#include "records_fixture.h"
#include "test_support.h"

namespace zunda {
namespace {

using test::call;
using test::runCli;

// The fixture creates the working folder before each test, so a test can write a working file into
// it before any command runs.
class ArchiveCliTest : public test::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    work_ = folder() / "work";
    fs::create_directories(work_);
  }
  test::RunResult cli(std::vector<std::string> args) {
    return test::runCliIn(work_, std::move(args));
  }
  fs::path work_;
};

TEST_F(ArchiveCliTest, ArchiveDearchiveAndDelete) {
  ASSERT_EQ(cli({"install", "PEXA"}).exitCode, 0);  // calls are shown and selected as the engine hands them
  // Four calls of one day, two loaded on each of two days. The last argument shows as the time of
  // the load stamp: 3600 seconds gives 01:00:00 ("20030401010000") and 7200 gives 02:00:00
  // ("20030402020000").
  const DayNumber march = dayNumber(2003, 3, 10), loadA = dayNumber(2003, 4, 1), loadB = dayNumber(2003, 4, 2);
  writeWorkingFile(work_ / "Zunda.tf", {call("21", march, loadA, 3600), call("22", march, loadA, 3600),
                                        call("21", march, loadB, 7200), call("23", march, loadB, 7200)});
  // --stamps prints each load stamp with its number of records, tab separated: two per load here.
  auto stamps = cli({"archive", "--stamps"});
  ASSERT_EQ(stamps.exitCode, 0) << stamps.err;
  EXPECT_EQ(stamps.out, "20030401010000\t2\n20030402020000\t2\n");

  // Byte snapshot of the working file, to show that a declined archive changes nothing.
  const std::string before = *readFileBytes(work_ / "Zunda.tf");
  // Without --yes the confirmation question is answered no in the output, the exit code is 1, and
  // the working file stays as it was.
  auto declined = cli({"archive", "--stamp", "20030401010000", "--split"});
  EXPECT_EQ(declined.exitCode, 1);
  EXPECT_NE(declined.out.find("Opravdu si přejete archivovat záznamy ? -> no"), std::string::npos) << declined.out;
  EXPECT_EQ(readFileBytes(work_ / "Zunda.tf"), before);
  // A stamp of the year only, and --all together with --stamp, are usage errors (exit code 2).
  EXPECT_EQ(cli({"archive", "--stamp", "2003"}).exitCode, 2);
  EXPECT_EQ(cli({"archive", "--all", "--stamp", "20030401010000"}).exitCode, 2);

  // Confirmed, the two records of the first load go into Zunda.zip, which must unzip cleanly, and
  // two records stay in the working file.
  auto archived = cli({"archive", "--stamp", "20030401010000", "--split", "--yes"});
  ASSERT_EQ(archived.exitCode, 0) << archived.out << archived.err;
  EXPECT_NE(archived.out.find("Archivace byla úspěšně ukončena."), std::string::npos);
  EXPECT_NE(archived.out.find("Archived 2 records into"), std::string::npos) << archived.out;
  EXPECT_EQ(test::unzipVerdict(work_ / "Zunda.zip"), "ok");
  EXPECT_EQ(readWorkingFile(work_ / "Zunda.tf").size(), 2u);

  // After a header line, --split has made one member per extension, named from the extension and
  // the month and year of the calls: 21 and 22 in March 2003.
  auto list = cli({"dearchive", "--list"});
  ASSERT_EQ(list.exitCode, 0) << list.err;
  auto lines = splitLines(list.out);
  ASSERT_EQ(lines.size(), 3u) << list.out;
  EXPECT_EQ(lines[1].substr(0, 22), "pob-21-dat-3m2003y.tf\t");
  EXPECT_EQ(lines[2].substr(0, 22), "pob-22-dat-3m2003y.tf\t");

  // --all prints the records of the members (header plus two rows, extension 21 first, date
  // 2003-03-10). It leaves no DATA/ZUNDA.TF behind and does not touch the working file.
  auto opened = cli({"dearchive", "--all"});
  ASSERT_EQ(opened.exitCode, 0) << opened.err;
  lines = splitLines(opened.out);
  ASSERT_EQ(lines.size(), 3u) << opened.out;
  EXPECT_EQ(lines[1].substr(0, 3), "21\t");
  EXPECT_NE(lines[1].find("2003-03-10"), std::string::npos);
  EXPECT_FALSE(fs::exists(work_ / "DATA" / "ZUNDA.TF"));
  EXPECT_EQ(readWorkingFile(work_ / "Zunda.tf").size(), 2u);  // opening members changes nothing
  EXPECT_EQ(cli({"dearchive", "nothing.tf"}).exitCode, 1);

  // --select with --extensions 23 archives the one call of extension 23 that was left, so only
  // extension 21 remains. Combining --select with --file is a usage error.
  auto selected = cli({"archive", "--select", "--ignore-stored", "--extensions", "23", "--yes"});
  ASSERT_EQ(selected.exitCode, 0) << selected.out << selected.err;
  EXPECT_NE(selected.out.find("Archived 1 record into"), std::string::npos) << selected.out;
  EXPECT_EQ(test::extensionsOf(readWorkingFile(work_ / "Zunda.tf")), std::vector<std::string>{"21"});
  EXPECT_EQ(cli({"archive", "--select", "--file", "x.tf"}).exitCode, 2);

  // Deleting the last stamp's record removes the working file itself once no record stays in it.
  auto deleted = cli({"delete-records", "--stamp", "20030402020000", "--yes"});
  ASSERT_EQ(deleted.exitCode, 0) << deleted.out << deleted.err;
  EXPECT_NE(deleted.out.find("Vymazávání bylo úspěšně ukončeno."), std::string::npos);
  EXPECT_FALSE(fs::exists(work_ / "Zunda.tf"));
  EXPECT_EQ(readWorkingFile(work_ / "Zunda.del").size(), 4u);
}

// manager lists the loadable files of a folder: notes.txt is not listed, so the output is a header
// plus march.zu.
TEST_F(ArchiveCliTest, DataManagerListsAndAttaches) {
  ASSERT_EQ(cli({"install", "PEXA"}).exitCode, 0);
  fs::path old = folder() / "old";
  fs::create_directories(old);
  test::writeCp1250(old / "march.zu", {"24-91-0224123456=0003 0125 10:23 15/03/24", "25-91-0224123457=0001 0035 11:00 16/03/24"});
  writeFileAtomic(old / "notes.txt", "x");

  auto listed = cli({"manager", old.string()});
  ASSERT_EQ(listed.exitCode, 0) << listed.err;
  auto lines = splitLines(listed.out);
  ASSERT_EQ(lines.size(), 2u) << listed.out;
  auto cells = split(lines[1], '\t');
  ASSERT_EQ(cells.size(), 10u);
  EXPECT_EQ(cells[0], "march.zu");
  // Cells 4 and 7 both read 2 for the two lines. Cells 5 and 6 show the dates of the first and
  // last line, 15/03/24 becoming 15.03.2024.
  EXPECT_EQ(cells[4], "2");
  EXPECT_EQ(cells[5], "15.03.2024");
  EXPECT_EQ(cells[6], "16.03.2024");
  EXPECT_EQ(cells[7], "2");
  EXPECT_EQ(cells[9], "0");

  // Attaching copies the file byte for byte as Zunda.zu into the working folder. A file not
  // offered by the listing (notes.txt) is a usage error.
  auto attached = cli({"manager", old.string(), "--attach", "march.zu", "--yes"});
  ASSERT_EQ(attached.exitCode, 0) << attached.out << attached.err;
  EXPECT_EQ(readFileBytes(work_ / "Zunda.zu"), readFileBytes(old / "march.zu"));
  EXPECT_EQ(cli({"manager", old.string(), "--attach", "notes.txt"}).exitCode, 2);
}

TEST_F(ArchiveCliTest, BackupServiceAndRestore) {
  fs::path medium = folder() / "medium";
  fs::create_directories(medium);
  // Skipped when the machine's temporary folder would not pass the medium check, for example a
  // memory disk.
  if (!CheckMedium(medium).ready()) GTEST_SKIP() << "the temporary folder cannot take a backup: " << CheckMedium(medium).message();
  writeFileAtomic(work_ / "Zunda.tf", "records");
  writeFileAtomic(work_ / "Zunda.dt", "configuration");

  // The backup leaves on the medium a zip and, beside it, a .txt of the same stem.
  auto backup = cli({"backup", medium.string()});
  ASSERT_EQ(backup.exitCode, 0) << backup.out << backup.err;
  EXPECT_NE(backup.out.find("Protokol..."), std::string::npos);
  fs::path zip;
  for (const auto& e : fs::directory_iterator(medium))
    if (e.path().extension() == ".zip") zip = e.path();
  ASSERT_FALSE(zip.empty());
  EXPECT_EQ(test::unzipVerdict(zip), "ok");
  EXPECT_TRUE(fs::exists(fs::path(zip).replace_extension(".txt")));
  // A missing medium folder is a failure (exit code 1); an unknown group name is a usage error
  // (exit code 2).
  EXPECT_EQ(cli({"backup", (folder() / "missing").string()}).exitCode, 1);
  EXPECT_EQ(cli({"backup", medium.string(), "--groups", "data,bogus"}).exitCode, 2);

  auto service = cli({"service", "repair", medium.string()});
  ASSERT_EQ(service.exitCode, 0) << service.out << service.err;
  EXPECT_NE(service.out.find("Soubor byl vytvořen a je uložen zde " + medium.string() + "/repair-"), std::string::npos);

  fs::path restored = folder() / "restored";
  // Restore without --yes exits with 1 and writes nothing. With it, both files come back byte for
  // byte into the --to folder.
  EXPECT_EQ(cli({"restore", zip.string(), "--to", restored.string()}).exitCode, 1);  // not confirmed
  EXPECT_FALSE(fs::exists(restored / "Zunda.tf"));
  auto r = cli({"restore", zip.string(), "--to", restored.string(), "--yes"});
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(readFileBytes(restored / "Zunda.tf"), "records");
  EXPECT_EQ(readFileBytes(restored / "Zunda.dt"), "configuration");
}

}  // namespace
}  // namespace zunda
