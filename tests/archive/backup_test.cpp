// Backups, the medium check, restore and the service files.
#include "archive/backup.h"

#include <gtest/gtest.h>

#include "archive/pubzips.h"
#include "archive/servicefiles.h"
#include "archive/zipcodec.h"
#include "archive/zipformat.h"
#include "base/programfiles.h"
#include "records_fixture.h"

namespace zunda {
namespace {

// Facts of a medium that exists and can be measured, with 1 TiB (1 << 40 bytes) free unless given.
// Tests change one field of it to reach each refusal.
MediumFacts roomy(std::uint64_t freeBytes = 1ull << 40) {
  MediumFacts f;
  f.exists = f.measurable = true;
  f.freeBytes = freeBytes;
  return f;
}

// Builds a program folder holding one file per name, each with the text "content of <name>", so
// restored files can be told apart by content. It also creates an output file under WORK/bulk and
// a data file. The probe treats any existing directory as roomy and anything else as default
// MediumFacts.
class BackupTest : public test::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    prg_ = folder() / "prg";
    medium_ = folder() / "medium";
    tmp_ = folder() / "tmp";
    files_ = std::make_unique<ProgramFiles>(ProgramFilesOptions{"/usr/bin/zunda", prg_.string(), false, ""});
    for (const char* name : {"Zunda.tf", "Zunda.sav", "Zunda.dt", "Zunda.own", "Zunda.mob", "ops.MJT", "Zunda.ERR",
                             "Zunda.LOG", "Zunda.zfk", "Zunda.prms", "Zunda.zu"})
      writeFileAtomic(prg_ / name, std::string("content of ") + name);
    fs::create_directories(files_->OutputFolder() / "bulk");
    writeFileAtomic(files_->OutputFolder() / "bulk" / "out.txt", "bulk output");
    writeFileAtomic(files_->DataFolder() / "x.tf", "data");
    fs::create_directories(medium_);
    fs::create_directories(tmp_);
    events_ = BackupEvents{};
    // Assigning through the base reference copies only the recorder's MaintenanceEvents members,
    // which is why probe and the other backup-specific members are set separately after it.
    static_cast<MaintenanceEvents&>(events_) = rec_.events();
    events_.probe = [](const fs::path& f) { return fs::is_directory(f) ? roomy() : MediumFacts{}; };
  }

  BackupRequest request(std::vector<BackupGroup> groups) const {
    BackupRequest r;
    r.folder = medium_;
    r.groups = std::move(groups);
    r.programFolder = prg_;
    r.temporaryFolder = tmp_;
    return r;
  }
  // Member names are sorted, so tests compare them independent of the order in the zip.
  std::vector<std::string> members(const fs::path& zip) const {
    TPubZips zips;
    zips.Open(zip.string(), false);
    std::vector<std::string> names;
    for (const auto& e : zips.Entries()) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    return names;
  }
  // File names without their folders, sorted.
  std::vector<std::string> filesIn(const fs::path& dir) const {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dir))
      if (e.is_regular_file()) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path prg_;
  fs::path medium_;
  fs::path tmp_;
  std::unique_ptr<ProgramFiles> files_;
  test::Recorder rec_;
  BackupEvents events_;
};

// Default facts give Unavailable. Read-only, memory and unmeasurable each give their own state and
// message even with free space left. Only the roomy case is Ready, with an empty message.
TEST(MediumCheck, ReasonsAndTheirMessages) {
  struct Case {
    MediumFacts facts;
    MediumState state;
    const char* message;
  } cases[] = {
      {MediumFacts{}, MediumState::Unavailable, "Zadaný disk je patrně nedostupný."},
      {[] { auto f = roomy(); f.readOnly = true; return f; }(), MediumState::ReadOnly,
       "Na disk CD-ROM není možné přímo zapisovat."},
      {[] { auto f = roomy(); f.memory = true; return f; }(), MediumState::MemoryDisk,
       "Na RAM-disk není možné udělat trvalou zálohu."},
      {[] { auto f = roomy(); f.measurable = false; return f; }(), MediumState::NoSpace, "Disk se jeví jako nedostupný."},
      {roomy(1234), MediumState::Ready, ""},
  };
  for (const auto& c : cases) {
    MediumCheck m = judgeMedium(c.facts);
    EXPECT_EQ(m.state, c.state) << c.message;
    EXPECT_EQ(m.message(), c.message);
  }
  EXPECT_EQ(judgeMedium(roomy(1234)).freeBytes, 1234u);

  // What this machine says about real folders.
  EXPECT_EQ(CheckMedium("/nonexistent/zunda").state, MediumState::Unavailable);
  if (fs::is_directory("/dev/shm") && probeMedium("/dev/shm").memory) {
    EXPECT_EQ(CheckMedium("/dev/shm").state, MediumState::MemoryDisk);
  }
  if (fs::is_directory("/proc/self")) {
    EXPECT_NE(CheckMedium("/proc/self").state, MediumState::Ready);
  }
}

TEST_F(BackupTest, PacksTheCheckedGroupsOntoTheMediumWithAProtocol) {
  std::vector<std::string> status;
  events_.status = [&](const std::string& s) { status.push_back(s); };
  // Data, Configuration and Folders only: the files of the other groups (Zunda.ERR, Zunda.LOG,
  // Zunda.zfk, Zunda.prms) must not appear among the members. The data folder's files get the
  // DATA/ prefix and the output folder's files WORK/.
  auto r = RunBackup(*files_, request({BackupGroup::Data, BackupGroup::Configuration, BackupGroup::Folders}), events_);
  ASSERT_TRUE(r.done) << (rec_.messages.empty() ? "" : rec_.messages.back());
  EXPECT_EQ(r.zip.parent_path(), medium_);
  EXPECT_EQ(r.zip.filename().string().rfind("zal-", 0), 0u);
  // The name "zal-yyyymmdd-hhmmss.zip" is only used for its length: 23 characters.
  EXPECT_EQ(r.zip.filename().string().size(), std::string("zal-yyyymmdd-hhmmss.zip").size());
  EXPECT_EQ(test::unzipVerdict(r.zip), "ok");
  EXPECT_EQ(members(r.zip), (std::vector<std::string>{"DATA/x.tf", "WORK/bulk/out.txt", "Zunda.dt", "Zunda.mob",
                                                      "Zunda.own", "Zunda.sav", "Zunda.tf", "ops.MJT"}));
  EXPECT_TRUE(rec_.told("Operace byla ukončena ."));
  EXPECT_TRUE(fs::is_empty(tmp_));  // nothing left where it was built

  // The protocol starts and ends with fixed lines and has a line per saved file. It is written as
  // CP1250 into the .txt beside the zip and must read back equal to r.protocol.
  EXPECT_EQ(r.protocol.front(), "Protokol...");
  EXPECT_EQ(r.protocol.back(), "OK.");
  EXPECT_NE(std::find(r.protocol.begin(), r.protocol.end(), "záloha .. " + (prg_ / "Zunda.tf").string()), r.protocol.end());
  EXPECT_EQ(r.protocolFile, fs::path(r.zip).replace_extension(".txt"));
  EXPECT_EQ(test::readCp1250(r.protocolFile), r.protocol);
  EXPECT_NE(std::find(status.begin(), status.end(), "zálohuji adresář " + (prg_ / "WORK").string()), status.end());

  // Restore puts the files back, replacing changed ones.
  writeFileAtomic(prg_ / "Zunda.tf", "changed");
  fs::remove(prg_ / "Zunda.dt");
  auto restored = RestoreBackup(r.zip, prg_, rec_.events());
  EXPECT_TRUE(restored.done);
  EXPECT_EQ(readFileBytes(prg_ / "Zunda.tf"), "content of Zunda.tf");
  EXPECT_EQ(readFileBytes(prg_ / "Zunda.dt"), "content of Zunda.dt");
  EXPECT_EQ(readFileBytes(prg_ / "WORK" / "bulk" / "out.txt"), "bulk output");
}

// backupSources gives each group's files in this order. Group 1 is checked by default and group 5
// is not.
TEST_F(BackupTest, TheOtherGroupsTakeTheirFiles) {
  auto names = [&](BackupGroup g) {
    std::vector<std::string> out;
    for (const auto& f : backupSources(g, *files_).files) out.push_back(f.filename().string());
    return out;
  };
  EXPECT_EQ(names(BackupGroup::Logs), (std::vector<std::string>{"Zunda.ERR", "Zunda.LOG"}));
  EXPECT_EQ(names(BackupGroup::Lists), std::vector<std::string>{"Zunda.zfk"});
  EXPECT_EQ(names(BackupGroup::Parameters), std::vector<std::string>{"Zunda.prms"});
  EXPECT_EQ(backupGroups()[0].caption, "Soubor dat");
  EXPECT_TRUE(backupGroups()[1].checkedByDefault);
  EXPECT_FALSE(backupGroups()[5].checkedByDefault);
}

// A read-only medium is refused before packing starts: neither the medium nor the temporary folder
// gets a file.
TEST_F(BackupTest, AMediumThatCannotTakeTheBackupStopsBeforeAnythingIsWritten) {
  events_.probe = [](const fs::path&) {
    MediumFacts f = roomy();
    f.readOnly = true;
    return f;
  };
  auto r = RunBackup(*files_, request({BackupGroup::Data}), events_);
  EXPECT_FALSE(r.done);
  EXPECT_TRUE(rec_.told("Na disk CD-ROM není možné přímo zapisovat."));
  EXPECT_TRUE(fs::is_empty(medium_));
  EXPECT_TRUE(fs::is_empty(tmp_));
}

TEST_F(BackupTest, AZipThatDoesNotFitAsksForAnotherMedium) {
  fs::path other = folder() / "other", full = folder() / "full";
  fs::create_directories(other);
  fs::create_directories(full);
  // Any non-directory is unavailable, "other" is roomy, "full" has 10 bytes and everything else
  // (the requested medium) 100 bytes. The zip fits neither, so the offers are asked in turn: the
  // missing folder (unavailable message), "full" (not enough room), then "other", giving three
  // asks.
  events_.probe = [&](const fs::path& f) {
    return !fs::is_directory(f) ? MediumFacts{} : f == other ? roomy() : f == full ? roomy(10) : roomy(100);
  };
  std::vector<fs::path> offers = {folder() / "missing", full, other};
  std::size_t asked = 0;
  events_.chooseFolder = [&](const std::string& caption) -> std::optional<fs::path> {
    EXPECT_EQ(caption, "Vyberte jiné médium/adresář");
    return offers[asked++];
  };
  auto r = RunBackup(*files_, request({BackupGroup::Data, BackupGroup::Configuration}), events_);
  ASSERT_TRUE(r.done);
  EXPECT_EQ(asked, 3u);
  EXPECT_EQ(r.zip.parent_path(), other);
  EXPECT_TRUE(fs::is_empty(medium_));
  EXPECT_TRUE(fs::is_empty(full));
  EXPECT_TRUE(rec_.told("Na vybraném médiu není zřejmě dost místa,\r\nvyberte jiné médium."));
  EXPECT_TRUE(rec_.told("Zadaný disk je patrně nedostupný."));

  // Cancelling removes the zip and notes it in the protocol.
  events_.chooseFolder = [](const std::string&) { return std::nullopt; };
  events_.probe = [](const fs::path&) { return roomy(10); };
  r = RunBackup(*files_, request({BackupGroup::Data}), events_);
  EXPECT_TRUE(r.cancelled);
  EXPECT_FALSE(r.done);
  EXPECT_TRUE(r.zip.empty());
  EXPECT_EQ(r.protocol.back(), "Operace odvolána...");
  EXPECT_TRUE(fs::is_empty(medium_));
  for (const auto& f : fs::recursive_directory_iterator(tmp_))
    EXPECT_NE(f.path().extension(), ".zip") << f.path();
}

TEST_F(BackupTest, AFailedMoveKeepsTheZipAndSaysWhere) {
  // The medium passes the check but is gone when the zip is moved.
  events_.probe = [](const fs::path&) { return roomy(); };
  BackupRequest req = request({BackupGroup::Data});
  req.folder = folder() / "vanished";
  auto r = RunBackup(*files_, req, events_);
  EXPECT_FALSE(r.done);
  EXPECT_TRUE(r.moveFailed);
  ASSERT_TRUE(fs::exists(r.zip));
  EXPECT_EQ(r.zip.parent_path().parent_path(), tmp_);
  EXPECT_EQ(test::unzipVerdict(r.zip), "ok");
  EXPECT_TRUE(rec_.told("Operace meproběhla správně .\r\nSoubor byste měli nalézt zde " + r.zip.string()));
  EXPECT_TRUE(fs::exists(fs::path(r.zip).replace_extension(".txt")));
}

TEST_F(BackupTest, RestoreNeverWritesOutsideTheProgramFolder) {
  fs::create_directories(folder() / "outside");
  fs::create_directory_symlink(folder() / "outside", prg_ / "link");
  std::vector<zip::ZipEntry> entries;
  // A parent escape, an absolute path, a path through a symlink pointing outside, a drive letter,
  // and one plain name. Each entry stores "restored" with size 8 and its CRC, so the archive
  // itself is valid.
  for (const char* name : {"../evil.dt", "/tmp/zunda-evil.dt", "link/evil.dt", "C:/evil.dt", "Zunda.dt"}) {
    zip::ZipEntry e;
    e.rawName = e.name = name;
    e.data = "restored";
    e.header.size = e.header.compressedSize = 8;
    e.header.crc = zip::crc32("restored");
    entries.push_back(e);
  }
  std::string bytes;
  zip::writeArchive(entries, "", [&](std::string_view p) { bytes.append(p); });
  writeFileAtomic(folder() / "evil.zip", bytes);

  // Only the plain name is restored and the other four are refused, so done is false. Nothing
  // appears outside the program folder, and a missing zip throws FileError.
  auto r = RestoreBackup(folder() / "evil.zip", prg_, rec_.events());
  EXPECT_FALSE(r.done);
  EXPECT_EQ(r.restored, std::vector<std::string>{"Zunda.dt"});
  EXPECT_EQ(r.refused.size(), 4u);
  EXPECT_EQ(readFileBytes(prg_ / "Zunda.dt"), "restored");
  EXPECT_FALSE(fs::exists(folder() / "evil.dt"));
  EXPECT_FALSE(fs::exists("/tmp/zunda-evil.dt"));
  EXPECT_TRUE(fs::is_empty(folder() / "outside"));
  EXPECT_THROW(RestoreBackup(folder() / "none.zip", prg_, rec_.events()), FileError);
}

TEST_F(BackupTest, ServiceFiles) {
  auto diag = MakeServiceFile(ServiceKind::Diagnostic, *files_, medium_, rec_.events());
  ASSERT_TRUE(diag.ok);
  EXPECT_EQ(diag.zip.filename().string().rfind("diag-", 0), 0u);
  EXPECT_EQ(test::unzipVerdict(diag.zip), "ok");
  // The diagnostic file takes the logs along with the data and settings files. The repair file
  // below leaves out Zunda.ERR and Zunda.LOG. Neither takes Zunda.own, Zunda.zfk or Zunda.zu.
  EXPECT_EQ(members(diag.zip), (std::vector<std::string>{"Zunda.ERR", "Zunda.LOG", "Zunda.dt", "Zunda.mob", "Zunda.prms",
                                                         "Zunda.sav", "Zunda.tf", "ops.MJT"}));
  auto repair = MakeServiceFile(ServiceKind::Repair, *files_, medium_, rec_.events());
  ASSERT_TRUE(repair.ok);
  EXPECT_EQ(members(repair.zip),
            (std::vector<std::string>{"Zunda.dt", "Zunda.mob", "Zunda.prms", "Zunda.sav", "Zunda.tf", "ops.MJT"}));

  // With the second argument false the message gives where the file was saved; with true it adds
  // the failure line before the path.
  EXPECT_EQ(serviceResultMessage("/x/diag.zip", false), "Soubor byl vytvořen a je uložen zde /x/diag.zip.");
  EXPECT_EQ(serviceResultMessage("/x/diag.zip", true), "Operace neproběhla správně.\r\nSoubor byste měli nalézt zde /x/diag.zip");
  // The mail is started through xdg-email with subject, body and attachment options, and the
  // address as the last argument.
  ProgramRun mail = serviceMailCommand(ServiceKind::Repair, "/x/repair.zip", "help@example.org");
  EXPECT_EQ(mail.program, "xdg-email");
  EXPECT_EQ(mail.arguments, (std::vector<std::string>{"--subject", "Zunda: Oprava souboru", "--body",
                                                      "Zadame o opravu souboru", "--attach", "/x/repair.zip",
                                                      "help@example.org"}));

  // A medium folder that does not exist makes the service file fail with the data-not-saved
  // message.
  auto nowhere = MakeServiceFile(ServiceKind::Diagnostic, *files_, folder() / "missing", rec_.events());
  EXPECT_FALSE(nowhere.ok);
  EXPECT_TRUE(rec_.told("Data se nepodařilo řádně uložit !"));
}

}  // namespace
}  // namespace zunda
