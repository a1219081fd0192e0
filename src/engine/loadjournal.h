#pragma once
// The journal of a load: a small text file beside the working file ("Zunda.tf-journal"), written
// safely before the load appends its first record and removed when the load has ended, naming
// what the load changes: the input file, the name it was taken over under, the working file's
// length before the load and the load's stamp (the moment every record of the load carries). A
// program that was killed or lost power during a load leaves it behind, and the next start
// completes the load or rolls it back (inputintake.h). Its format is in docs/formats.md.
//
// A lock file beside it ("Zunda.tf-journal.lock", held with flock) tells a running load from an
// interrupted one: the start of another program never touches a load that is still running.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/tarificatortypes.h"

namespace zunda {

namespace fs = std::filesystem;

struct LoadJournal {
  enum class State {
    Loading,  // records are being appended: an interruption rolls the load back
    Stored,   // every record is on the disk: an interruption completes the load
  };

  State state = State::Loading;
  fs::path input;        // the input file's own name
  fs::path taken;        // the name it was taken over under (the input's own when it stays in place)
  fs::path workingFile;
  fs::path backupFolder;          // where a loaded input goes; empty when it stays in place
  std::int64_t records = 0;       // whole records of the working file before the load
  DateTimeRec stamp;              // the load's start, stamped into each of its records
  // Stored: how many bytes of the taken file the load read, and the name the bytes written to it
  // during the load (after what was read) get until they are back under the input's name.
  std::uint64_t loadedBytes = 0;
  fs::path rest;
  // While a newer file of the input's name is appended to a file going back under that name:
  // the newer file's own name for the time, the file it is appended to and that file's length
  // before (so that an interrupted append is started again, never done twice).
  fs::path mergeFrom, mergeInto;
  std::uint64_t mergeIntoBytes = 0;

  bool takenOver() const { return taken != input; }

  // "<working file>-journal" and its lock file.
  static fs::path pathFor(const fs::path& workingFile);
  static fs::path lockPathFor(const fs::path& workingFile);

  // Writes the journal safely (a temporary file flushed and renamed over it). Throws FileError.
  void save(const fs::path& path) const;
  // The journal at `path`; nothing when there is none. Throws Error for one that cannot be read
  // or understood.
  static std::optional<LoadJournal> read(const fs::path& path);
  // Removes the journal (the end of the load). `durable` makes the removal reach the disk before
  // anything else happens: it must where the removal itself ends a load whose records stay (a
  // journal found again would roll them back); a journal of a load rolled back or completed is
  // harmless when it comes back, since running its steps again changes nothing. Throws FileError.
  static void remove(const fs::path& path, bool durable);
};

// The lock of the loads of one working file, held while a load runs (flock on the lock file; the
// system drops it when the process ends, however it ends).
class LoadLock {
 public:
  // Takes the lock without waiting; nothing when another process holds it. Throws FileError
  // when the lock file cannot be opened.
  static std::optional<LoadLock> tryAcquire(const fs::path& workingFile);
  LoadLock(LoadLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  LoadLock& operator=(LoadLock&& other) noexcept;
  LoadLock(const LoadLock&) = delete;
  ~LoadLock();

 private:
  explicit LoadLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace zunda
