/*
 * Rebuilds the working file by loading every backed-up input file again, in load order, into a
 * fresh file built in a separate REBUILD folder, then swapping that file in. backupKey turns a
 * backup file name into a sortable key, and backupInputFiles collects and orders the folder's
 * matching files. RebuildWorkingFile drives a TTarificator over those files, and liveRecords
 * counts the live records before and after. The working file is touched only at the end, under
 * LoadLock, once the new file exists and holds at least one live record; each earlier exit sets
 * RebuildResult::problem and leaves the old file as it was.
 */
#include "engine/workingfilerebuild.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <regex>

#include "base/workingfile.h"
#include "core/error.h"
#include "core/fileenv.h"
#include "core/safefile.h"
#include "engine/loadjournal.h"
#include "engine/tarificator.h"

namespace zunda {

namespace {

// "NAME[ddmmyyyyhhmmss].EXT" or "NAME[ddmmyyyyhhmmss]-2.EXT" (inputbackup.h); the key orders by
// the moment of the load.
bool backupKey(const fs::path& file, std::string& key) {
  // Groups 1–6 are day, month, year, hour, minute and second, and group 7 is the optional copy
  // number. The key is year, month, day, hour, minute and second, then the copy number padded with
  // zeros to eight digits, then the whole name. A missing copy number counts as 1, so a plain file
  // sorts before its "-2" twin. A copy number of eight or more digits gets no padding.
  static const std::regex pattern(R"(^.*\[(\d{2})(\d{2})(\d{4})(\d{2})(\d{2})(\d{2})\](?:-(\d+))?(\.[^.]*)?$)");
  std::smatch m;
  const std::string name = file.filename().string();
  if (!std::regex_match(name, m, pattern)) return false;
  const std::string copy = m[7].matched ? m[7].str() : "1";
  key = m[3].str() + m[2].str() + m[1].str() + m[4].str() + m[5].str() + m[6].str() +
        std::string(8 - std::min<std::size_t>(8, copy.size()), '0') + copy + name;
  return true;
}

// Counts records whose status is neither 3 nor 5. A missing file counts as 0, and an error while
// checking existence is treated as missing.
std::int64_t liveRecords(const fs::path& workingFile) {
  std::int64_t n = 0;
  std::error_code ec;
  if (!fs::exists(workingFile, ec)) return 0;
  visitWorkingFile(workingFile, [&](std::int64_t, const TPhoneX& r) {
    if (r.status() != 3 && r.status() != 5) ++n;
  });
  return n;
}

void copyIfThere(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  // Copies only when the source exists. A failing copy throws std::filesystem_error, since no
  // error_code is passed.
  if (fs::exists(from, ec)) fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

}  // namespace

std::vector<fs::path> backupInputFiles(const fs::path& backupFolder) {
  std::vector<std::pair<std::string, fs::path>> found;
  std::error_code ec;
  // An unreadable folder leaves the iterator at its end and gives an empty list. Entries whose
  // type cannot be read are skipped.
  for (const auto& entry : fs::directory_iterator(backupFolder, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    std::string key;
    if (backupKey(entry.path(), key)) found.emplace_back(key, entry.path());
  }
  // Pairs sort by key first, so the order is the moment of the load, then the copy number, then
  // the name.
  std::sort(found.begin(), found.end());
  std::vector<fs::path> out;
  for (auto& f : found) out.push_back(f.second);
  return out;
}

RebuildResult RebuildWorkingFile(const ProgramFiles& files, const RebuildEvents& events) {
  RebuildResult result;
  const fs::path workingFile = files.FileOfKind("tf");
  result.oldRecords = liveRecords(workingFile);
  const std::vector<fs::path> inputs = backupInputFiles(files.BackupFolder());
  if (inputs.empty()) {
    result.problem = "Ve složce záloh " + files.BackupFolder().string() + " není žádný načtený zdrojový soubor.";
    return result;
  }

  // The rebuild's own folder, started afresh: the settings of the work folder, nothing else.
  const fs::path folder = files.TfFolder() / "REBUILD";
  std::error_code ec;
  // This clears what an interrupted or failed earlier rebuild left behind. create_directories
  // throws if the folder cannot be made.
  fs::remove_all(folder, ec);
  fs::create_directories(folder);
  ProgramFilesOptions options;
  options.executablePath = files.executablePath().string();
  options.workFolder = folder.string();
  options.baseName = files.baseName();
  ProgramFiles rebuildFiles(options);
  copyIfThere(files.FileOfKind("dt"), rebuildFiles.FileOfKind("dt"));
  copyIfThere(files.FileOfKind("mob"), rebuildFiles.FileOfKind("mob"));

  {
    TTarificator engine(rebuildFiles);
    // The exchange counts as defined only if the configuration data file was copied in above.
    engine.OnDefineExchange = [&](std::string&, bool& defined) { defined = fs::exists(rebuildFiles.FileOfKind("dt")); };
    engine.OnMessage = [&](const std::string& text, MessageKind) {
      if (events.onMessage) events.onMessage(text);
    };
    engine.OnRun = [&](const std::string& program, const std::string& input, bool& ok) {
      // Without an onRun handler, the external conversion is reported as failed.
      ok = false;
      if (events.onRun) events.onRun(program, input, ok);
    };
    if (!engine.InternalExchangeInit()) {
      result.problem = "Konfiguraci ústředny " + files.FileOfKind("dt").string() + " nelze načíst.";
      return result;
    }
    engine.LoadingMode = TLoadingMode::lmFileUpdateOnly;
    int index = 0;
    for (const fs::path& input : inputs) {
      // Checked before each file. Stopping here leaves the working file alone, and the REBUILD
      // folder stays until the next rebuild clears it.
      if (events.keepGoing && !events.keepGoing()) {
        engine.InternalExchangeDone(false);
        result.problem = "Znovusestavení bylo přerušeno; pracovní soubor zůstal beze změny.";
        return result;
      }
      ++index;
      if (events.onFile) events.onFile(index, static_cast<int>(inputs.size()), input);
      int count = 0;
      const bool ok = engine.LoadFromData(input.string(), count, false);
      const LoadSummary& s = engine.lastLoad();
      result.badLines += s.badLines;
      // Only loads that ended aborted by an error or by a rule are listed as failed. result.files
      // counts every file attempted, whether it failed or not.
      if (!ok && (s.end == LoadEnd::AbortedByError || s.end == LoadEnd::AbortedByRule))
        result.failedFiles.push_back(input.filename().string() + (s.errorText.empty() ? "" : ": " + s.errorText));
      ++result.files;
    }
    engine.InternalExchangeDone(false);
  }

  // The engine's scope has ended, so the engine is destroyed before the rebuilt file is counted
  // and moved.
  const fs::path rebuilt = rebuildFiles.FileOfKind("tf");
  result.newRecords = liveRecords(rebuilt);
  if (!fs::exists(rebuilt, ec) || result.newRecords == 0) {
    result.problem = "Ze zálohovaných souborů nevznikl žádný záznam; pracovní soubor zůstal beze změny.";
    return result;
  }
  // The replacement, with no load running on the working file.
  auto lock = LoadLock::tryAcquire(workingFile);
  if (!lock) {
    result.problem = "Pracovní soubor právě načítá jiný program; zkuste to znovu později.";
    return result;
  }
  FileEnv& env = FileEnv::current();
  if (fs::exists(workingFile, ec)) {
    result.keptOld = workingFile;
    // The suffix is appended to the full name, so "calls.tf" is kept as "calls.tf.bak".
    result.keptOld += ".bak";
    std::error_code removeEc;
    // Any earlier .bak is removed first so the link can take that name. A failed link throws
    // before the working file is replaced.
    fs::remove(result.keptOld, removeEc);
    if (env.link(workingFile.c_str(), result.keptOld.c_str()) != 0)
      throw FileError(result.keptOld.string(), std::strerror(errno));
  }
  // After the link, the old contents stay reachable as .bak while the rebuilt file takes the
  // working file's name.
  if (env.rename(rebuilt.c_str(), workingFile.c_str()) != 0)
    throw FileError(workingFile.string(), std::strerror(errno));
  syncFolder(workingFile.parent_path());
  // Errors while removing the rebuild folder are ignored, because the replacement has already
  // happened.
  fs::remove_all(folder, ec);
  result.replaced = true;
  return result;
}

}  // namespace zunda
