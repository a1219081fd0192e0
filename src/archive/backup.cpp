/*
 * Builds a backup zip in a private temporary folder, moves it onto the chosen medium, and restores
 * backups. RunBackup checks the medium first. It then asks backupSources for each requested group
 * and feeds every file through one deduplicating add step into a TPubZips archive. Only after the
 * zip is saved and its size known does it compare that size with the medium's free space, asking
 * through chooseFolder until a medium fits or the choice is cancelled. Once the zip is saved, the
 * protocol lines gathered on the way are written beside wherever it ends up; RestoreBackup is
 * separate and extracts each entry of a zip into the program folder.
 */
#include "archive/backup.h"

#include <stdlib.h>

#include <algorithm>
#include <set>

#include "archive/programfileset.h"
#include "archive/pubzips.h"
#include "base/programfiles.h"
#include "core/error.h"
#include "core/staletemp.h"
#include "core/safefile.h"
#include "core/textfile.h"

namespace zunda {

namespace fs = std::filesystem;

namespace {

std::string str(std::string_view s) { return std::string(s); }

// A folder of its own in the temporary folder, so that no one else's file can take the zip's name.
fs::path makePrivateFolder(const fs::path& parent) {
  // mkdtemp replaces the six trailing X characters in place with a unique suffix and creates the
  // folder with owner-only access, so the changed pattern string is the new folder's path.
  std::string pattern = (parent / "zunda-backup-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw FileError(parent.string(), "nelze vytvořit dočasnou složku");
  return pattern;
}

// Errors are ignored, including a path that is already gone.
void removeQuietly(const fs::path& p) {
  std::error_code ec;
  fs::remove(p, ec);
}

// Moves the zip into the folder: a rename on the same file system, else a copy written beside the
// target and renamed over it, then the source removed. Throws on failure (the source stays).
void moveInto(const fs::path& zip, const fs::path& target) {
  std::error_code ec;
  // Across file systems the rename fails with an error code rather than an exception, which sends
  // the move down the copy path below.
  fs::rename(zip, target, ec);
  if (!ec) return;
  {
    // The copy reaches the target only on commit; an exception from reading or writing skips the
    // removal below, so the source zip stays.
    AtomicFileWriter out(target);
    out.write(readFileOrThrow(zip));
    out.commit();
  }
  removeQuietly(zip);
}

void writeProtocol(const fs::path& file, const std::vector<std::string>& lines) {
  try {
    writeTextLines(file, lines);
  } catch (const std::exception&) {
    // The protocol is a convenience; the backup's outcome was told already.
  }
}

}  // namespace

const std::array<BackupGroupInfo, 6>& backupGroups() {
  // Built once on first call; callers get a reference that stays valid for the program's life.
  static const std::array<BackupGroupInfo, 6> groups = {{
      {BackupGroup::Data, "Soubor dat", true, "data"},
      {BackupGroup::Configuration, "Soubor konfigurace", true, "config"},
      {BackupGroup::Logs, "Soubory logu", false, "logs"},
      {BackupGroup::Lists, "Pomocné seznamy", false, "lists"},
      {BackupGroup::Parameters, "Soubor parametrů", false, "params"},
      {BackupGroup::Folders, "Tisky a zálohy", false, "folders"},
  }};
  return groups;
}

BackupSources backupSources(BackupGroup group, const ProgramFiles& files) {
  BackupSources s;
  ProgramFileSet set(files);
  switch (group) {
    case BackupGroup::Data:
      set.kind("tf").kind("sav");
      break;
    case BackupGroup::Configuration:
      set.kind("dt").path(files.UserDataFile()).pattern("mjt").pattern("mob");
      break;
    case BackupGroup::Logs:
      set.kind("err").kind("log").beside("ERR").beside("LOG");
      break;
    case BackupGroup::Lists:
      set.kind("zfk").kind("zaf").kind("zff");
      break;
    case BackupGroup::Parameters:
      set.beside("prms").beside("ini");
      break;
    case BackupGroup::Folders: {
      std::error_code ec;
      // Only folders that exist as directories are listed, and a probe error counts as not a
      // directory; the files inside are gathered by RunBackup, not here.
      for (const char* name : {"BCKP", "WORK", "DATA"}) {
        fs::path folder = files.WorkFolder() / name;
        if (fs::is_directory(folder, ec)) s.folders.push_back(folder);
      }
      break;
    }
  }
  s.files = set.files();
  return s;
}

std::string backupZipName() {
  CivilDate c = civilDate(today());
  int h = 0, m = 0, sec = 0;
  splitSeconds(timeOfDayNow(), h, m, sec);
  char text[40];
  // The 40-byte buffer holds the 23 characters of "zal-", eight date digits, "-", six time digits
  // and ".zip" with room to spare.
  std::snprintf(text, sizeof text, "zal-%04d%02d%02d-%02d%02d%02d.zip", c.year, c.month, c.day, h, m, sec);
  return text;
}

BackupResult RunBackup(const ProgramFiles& files, const BackupRequest& request, const BackupEvents& events) {
  BackupResult result;
  result.showProtocol = request.showProtocol;
  // Every medium check goes through here, so a probe from the events replaces probeMedium for the
  // first medium and for any chosen later.
  auto check = [&](const fs::path& folder) {
    return judgeMedium(events.probe ? events.probe(folder) : probeMedium(folder));
  };
  auto status = [&](const std::string& text) {
    if (events.status) events.status(text);
  };

  // 1. The medium.
  fs::path folder = request.folder;
  MediumCheck medium = check(folder);
  // Nothing is built when the first medium is not ready; the result keeps done false and has no
  // protocol file.
  if (!medium.ready()) {
    events.tell(medium.message(), MessageKind::Error);
    return result;
  }

  // 2.-3. The zip, built apart from the medium.
  result.protocol.push_back(str(backuptext::ProtocolStart));
  fs::path temporary = request.temporaryFolder.empty() ? fs::temp_directory_path() : request.temporaryFolder;
  // Folders of backups that were killed are removed first; this backup's own is held until it ends.
  removeStaleTemporaryFolders(temporary, "zunda-backup-");
  fs::path privateFolder = makePrivateFolder(temporary);
  TemporaryFolderHold holdPrivateFolder(privateFolder);
  const std::string name = backupZipName();
  fs::path zip = privateFolder / name;
  TPubZips zips;
  std::string problem;
  zips.OnError = [&](TPubZips&, const std::string& text) { problem = text; };
  // Names inside the zip are relative to BasePath, which falls back to the home folder of the
  // program files when the request names no program folder.
  zips.BasePath = request.programFolder.empty() ? files.HomeFolder().string() : request.programFolder.string();
  zips.Open(zip.string(), true);
  std::set<std::string> taken;
  auto addFile = [&](const fs::path& file) {
    std::error_code ec;
    std::string key = fs::weakly_canonical(file, ec).string();
    // A file reached twice, e.g. listed by a group and found again inside a folder of the Folders
    // group, is packed once; the key is the weakly canonical path, or the path as given when
    // canonicalisation yields nothing.
    if (!taken.insert(key.empty() ? file.string() : key).second) return;
    status(str(backuptext::StatusFile) + file.string());
    // Cleared for each file, so a skipped file's protocol line shows only the error reported while
    // adding it, or the bare path when OnError was not called.
    problem.clear();
    if (zips.Add(file.string())) {
      result.protocol.push_back(str(backuptext::ProtocolFile) + file.string());
    } else {
      result.protocol.push_back(problem.empty() ? file.string() : problem);
      result.skipped.push_back(file.string());
    }
  };
  for (BackupGroup group : request.groups) {
    BackupSources sources = backupSources(group, files);
    for (const auto& f : sources.files) addFile(f);
    for (const auto& dir : sources.folders) {
      status(str(backuptext::StatusFile) + str(backuptext::StatusFolder) + dir.string());
      std::vector<fs::path> inside;
      std::error_code ec;
      // An error from the iterator quietly ends the walk of that folder; files already gathered
      // are still packed.
      for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
           it.increment(ec)) {
        std::error_code e2;
        if (it->is_regular_file(e2)) inside.push_back(it->path());
      }
      // Sorting gives a fixed order of members and protocol lines, whatever order the directory
      // lists them in.
      std::sort(inside.begin(), inside.end());
      for (const auto& f : inside) addFile(f);
    }
  }

  // 4. Save.
  try {
    // An archive with no entries is treated as a failed save, so no empty zip is ever moved to the
    // medium.
    if (zips.Entries().empty()) throw Error("nothing to back up");
    zips.Save();
  } catch (const std::exception& e) {
    events.logLine(str(backuptext::SaveFailed) + " " + e.what(), str(backuptext::Operation));
    events.tell(str(backuptext::SaveFailed), MessageKind::Error);
    std::error_code ec;
    // On a failed save the whole private folder goes, and no protocol file is written.
    fs::remove_all(privateFolder, ec);
    return result;
  }
  result.protocol.push_back(str(backuptext::ProtocolOk));
  std::uint64_t size = fs::file_size(zip);

  // 5. Onto the medium, once it has room.
  while (size > medium.freeBytes) {
    events.tell(str(backuptext::NoRoom), MessageKind::Warning);
    std::optional<fs::path> other = events.chooseFolder ? events.chooseFolder(str(backuptext::ChooseOther)) : std::nullopt;
    if (!other) {
      result.protocol.push_back(str(backuptext::ProtocolCancelled));
      result.cancelled = true;
      removeQuietly(zip);
      // After a cancel the protocol goes into the private folder, under the zip's name with
      // ".txt", since no zip remains anywhere else.
      result.protocolFile = fs::path(zip).replace_extension(".txt");
      writeProtocol(result.protocolFile, result.protocol);
      return result;
    }
    folder = *other;
    medium = check(folder);
    if (!medium.ready()) {
      events.tell(medium.message(), MessageKind::Error);
      medium.freeBytes = 0;  // ask again
    }
  }
  fs::path target = folder / name;
  try {
    moveInto(zip, target);
    result.done = true;
    result.zip = target;
    std::error_code ec;
    // A non-recursive remove: it succeeds only when the private folder is empty, as it is once the
    // zip has moved out.
    fs::remove(privateFolder, ec);
    events.tell(str(backuptext::Done));
  } catch (const std::exception& e) {
    result.moveFailed = true;
    // After a failed move result.zip points at the built zip in the private folder, so the
    // protocol below lands beside it there.
    result.zip = zip;
    events.logLine(str(backuptext::MoveFailed) + " " + e.what(), str(backuptext::Operation));
    events.tell(str(backuptext::MoveFailed) + "\r\n" + str(backuptext::FindItHere) + zip.string(), MessageKind::Error);
  }

  // 6. The protocol beside the zip.
  result.protocolFile = fs::path(result.zip).replace_extension(".txt");
  writeProtocol(result.protocolFile, result.protocol);
  return result;
}

RestoreResult RestoreBackup(const fs::path& backup, const fs::path& programFolder, const MaintenanceEvents& events) {
  RestoreResult result;
  TPubZips zips;
  zips.OnError = [&](TPubZips&, const std::string& text) { events.tell(text, MessageKind::Warning); };
  // Unlike RunBackup, a backup that cannot be opened throws; members that fail to extract only go
  // to refused, with OnError's text told as a warning.
  if (!zips.Open(backup.string(), false)) throw FileError(backup.string(), "soubor neexistuje");
  fs::create_directories(programFolder);
  for (const auto& e : zips.Entries()) {
    if (zips.Extract(e.name, programFolder.string()))
      result.restored.push_back(e.name);
    else
      result.refused.push_back(e.name);
  }
  result.done = result.refused.empty();
  events.logLine(str(backuptext::PageRestore) + " " + backup.string(), str(backuptext::Operation));
  // Done is told even when members were refused; callers read result.done for that.
  events.tell(str(backuptext::Done));
  return result;
}

}  // namespace zunda
