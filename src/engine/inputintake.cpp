#include "engine/inputintake.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "core/error.h"
#include "core/fileenv.h"
#include "core/safefile.h"
#include "engine/loadjournal.h"
#include "engine/loadsteps.h"

namespace zunda {

namespace {

std::int64_t wholeRecords(const fs::path& workingFile) {
  struct stat st {};
  if (::stat(workingFile.c_str(), &st) != 0) return 0;
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(st.st_size) / TPhoneX::kSize);
}

}  // namespace

fs::path takeOverName(const fs::path& input) { return loadsteps::freeNameBeside(input, "~loading"); }

IntakeResult InputIntake::load(const fs::path& given, int& count, bool showProgress, const IntakeOptions& options) {
  TTarificator& e = engine_;
  IntakeResult r;
  std::error_code ec;
  const fs::path input = given.empty() ? given : fs::absolute(given, ec);
  r.input = input;
  r.inputNow = input;
  if (input.empty() || !fs::is_regular_file(input, ec) || e.LoadingMode == TLoadingMode::lmMemoryOnly) {
    // Nothing to take over: the engine reads what is there (or replays the stored records).
    r.loaded = e.LoadFromData(given.string(), count, showProgress);
    r.fate = fs::exists(input, ec) ? InputFate::LeftInPlace : InputFate::Missing;
    return r;
  }

  const fs::path workingFile = e.workingFile();
  const fs::path journalPath = LoadJournal::pathFor(workingFile);
  std::optional<LoadLock> lock = LoadLock::tryAcquire(workingFile);
  if (!lock) throw Error("Pracovní soubor " + workingFile.string() + " právě načítá jiný program.");
  // A load interrupted since this program started is finished before a new one begins.
  if (auto earlier = loadsteps::recoverLocked(workingFile)) e.reportRecovery(*earlier);

  LoadJournal j;
  j.input = input;
  j.taken = options.moveInput ? takeOverName(input) : input;
  j.workingFile = workingFile;
  if (options.moveInput) j.backupFolder = e.files().BackupFolder();
  j.records = wholeRecords(workingFile);
  j.stamp = {today(), timeOfDayNow()};
  j.save(journalPath);
  if (j.takenOver()) {
    if (FileEnv::current().renameNoReplace(input.c_str(), j.taken.c_str()) != 0) {
      const std::string why = std::strerror(errno);
      LoadJournal::remove(journalPath, false);
      throw FileError(input.string(), "soubor nelze převzít k načtení: " + why);
    }
    // Not forced to the disk: should the rename be lost, the journal finds the input under its
    // own name and has nothing to put back.
  }

  TTarificator::IntakeHook hook{&j, journalPath};
  e.intake_ = &hook;
  bool ok = false;
  try {
    ok = e.LoadFromData(j.taken.string(), count, showProgress);
  } catch (...) {
    e.intake_ = nullptr;
    IntakeResult ignored;
    try {
      loadsteps::rollBack(j, journalPath, ignored);
    } catch (const std::exception&) {
      // The journal stays; the next start rolls the load back.
    }
    throw;
  }
  e.intake_ = nullptr;

  try {
    if (!ok) {
      loadsteps::rollBack(j, journalPath, r);
    } else if (!j.takenOver()) {
      LoadJournal::remove(journalPath, true);  // the records stay: the removal ends the load
      r.loaded = true;
      r.fate = InputFate::LeftInPlace;
    } else {
      // The records are on the disk: from here on the load is completed, whatever happens.
      j.state = LoadJournal::State::Stored;
      const LoadSummary& s = e.lastLoad();
      j.loadedBytes = s.converted ? s.inputBytes : s.bytesRead;
      j.rest = loadsteps::freeNameBeside(j.input, "~unread");
      j.save(journalPath);
      r.loaded = true;
      loadsteps::complete(j, journalPath, r);
    }
  } catch (const std::exception& err) {
    r.loaded = ok;
    r.problem = err.what();
    if (ok) {
      r.fate = InputFate::Pending;
      if (fs::exists(j.taken, ec)) r.inputNow = j.taken;
    } else {
      r.fate = fs::exists(j.input, ec) ? InputFate::Restored : InputFate::Pending;
      r.inputNow = fs::exists(j.input, ec) ? j.input : j.taken;
    }
  }
  return r;
}

std::optional<IntakeResult> recoverInterruptedLoad(const fs::path& workingFile) {
  const fs::path journalPath = LoadJournal::pathFor(workingFile);
  struct stat st {};
  if (::lstat(journalPath.c_str(), &st) != 0) return std::nullopt;
  std::optional<LoadLock> lock;
  try {
    lock = LoadLock::tryAcquire(workingFile);
  } catch (const std::exception& err) {
    IntakeResult r;
    r.problem = err.what();
    return r;
  }
  if (!lock) return std::nullopt;  // the load is still running in another program
  try {
    return loadsteps::recoverLocked(workingFile);
  } catch (const std::exception& err) {
    IntakeResult r;
    r.problem = err.what();
    try {
      if (auto j = LoadJournal::read(journalPath)) {
        r.input = j->input;
        r.loaded = j->state == LoadJournal::State::Stored;
        r.fate = InputFate::Pending;
        r.inputNow = j->taken;
      }
    } catch (const std::exception&) {
      // The problem named above is the one to report.
    }
    return r;
  }
}

}  // namespace zunda
