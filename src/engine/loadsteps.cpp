#include "engine/loadsteps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "base/phonex.h"
#include "core/error.h"
#include "core/fileenv.h"
#include "core/safefile.h"
#include "engine/inputbackup.h"
#include "exchange/converters.h"

namespace zunda::loadsteps {

namespace {

[[noreturn]] void fail(const fs::path& path, const std::string& what) {
  throw FileError(path.string(), what + ": " + std::strerror(errno));
}

// An open file descriptor that closes itself.
struct Fd {
  int fd = -1;
  Fd(const fs::path& path, int flags) : fd(::open(path.c_str(), flags | O_CLOEXEC)) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
};

std::optional<std::uint64_t> sizeOf(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

bool present(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Copies the bytes of `from` from `offset` to its end into `to` at `at`; returns the new end of
// `to`. A file that grows while it is copied is copied to its new end.
std::uint64_t copyBytes(int from, std::uint64_t offset, int to, std::uint64_t at, const fs::path& toPath) {
  std::vector<char> buf(64 * 1024);
  for (;;) {
    ssize_t n = ::pread(from, buf.data(), buf.size(), static_cast<off_t>(offset));
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(toPath, "čtení selhalo");
    }
    if (n == 0) return at;
    if (!pwriteFully(to, buf.data(), static_cast<std::size_t>(n), static_cast<off_t>(at))) fail(toPath, "zápis selhal");
    offset += static_cast<std::uint64_t>(n);
    at += static_cast<std::uint64_t>(n);
  }
}

// Appends `mergeFrom` (a newer file of the input's name, taken over) to `mergeInto` cut back to
// its recorded length, removes `mergeFrom`, and clears the merge from the journal.
void finishMerge(LoadJournal& j, const fs::path& journalPath) {
  if (present(j.mergeFrom)) {
    Fd from(j.mergeFrom, O_RDONLY);
    if (from.fd < 0) fail(j.mergeFrom, "soubor nelze otevřít");
    Fd into(j.mergeInto, O_WRONLY);
    if (into.fd < 0) fail(j.mergeInto, "soubor nelze otevřít");
    FileEnv& env = FileEnv::current();
    if (env.ftruncate(into.fd, static_cast<off_t>(j.mergeIntoBytes)) != 0) fail(j.mergeInto, "zkrácení selhalo");
    copyBytes(from.fd, 0, into.fd, j.mergeIntoBytes, j.mergeInto);
    if (env.fdatasync(into.fd) != 0) fail(j.mergeInto, "uložení na disk selhalo");
    if (env.unlink(j.mergeFrom.c_str()) != 0 && errno != ENOENT) fail(j.mergeFrom, "soubor nelze odstranit");
    syncFolder(j.mergeFrom.parent_path());
  }
  j.mergeFrom.clear();
  j.mergeInto.clear();
  j.mergeIntoBytes = 0;
  j.save(journalPath);
}

// Gives `file` the input's name. When a newer file has that name (a capture started one while the
// input was taken over), that file is taken over too and appended to `file` first, so that the
// older lines come first and none is lost.
void putBack(LoadJournal& j, const fs::path& journalPath, const fs::path& file) {
  FileEnv& env = FileEnv::current();
  for (int round = 0; present(file); ++round) {
    if (env.renameNoReplace(file.c_str(), j.input.c_str()) == 0) {
      syncFolder(j.input.parent_path());
      return;
    }
    if (errno != EEXIST || round >= 100) fail(file, "soubor nelze vrátit pod jménem " + j.input.string());
    auto size = sizeOf(file);
    if (!size) fail(file, "soubor nelze změřit");
    j.mergeFrom = freeNameBeside(j.input, "~merging");
    j.mergeInto = file;
    j.mergeIntoBytes = *size;
    j.save(journalPath);
    if (env.renameNoReplace(j.input.c_str(), j.mergeFrom.c_str()) != 0 && errno != ENOENT)
      fail(j.input, "soubor nelze převzít");
    finishMerge(j, journalPath);
  }
}

// The records of the load (after the journal's length, each carrying its stamp) cut off the
// working file; returns how many. A record there without the stamp was not written by this load:
// the file is then left alone and the rollback refused.
std::int64_t cutLoadRecords(const LoadJournal& j) {
  Fd wf(j.workingFile, O_RDWR);
  if (wf.fd < 0) {
    if (errno == ENOENT) return 0;
    fail(j.workingFile, "soubor nelze otevřít");
  }
  struct stat st {};
  if (::fstat(wf.fd, &st) != 0) fail(j.workingFile, "soubor nelze změřit");
  const auto size = static_cast<std::uint64_t>(st.st_size);
  const std::uint64_t keep = static_cast<std::uint64_t>(j.records) * TPhoneX::kSize;
  if (size <= keep) return 0;
  std::vector<unsigned char> rec(TPhoneX::kSize);
  std::int64_t whole = 0;
  for (std::uint64_t at = keep; at + TPhoneX::kSize <= size; at += TPhoneX::kSize, ++whole) {
    ssize_t n = ::pread(wf.fd, rec.data(), rec.size(), static_cast<off_t>(at));
    if (n != static_cast<ssize_t>(rec.size())) fail(j.workingFile, "čtení selhalo");
    TPhoneX r = TPhoneX::fromBytes(std::string_view(reinterpret_cast<const char*>(rec.data()), rec.size()));
    if (r.loadDate() != j.stamp.day || r.loadTime() != j.stamp.seconds)
      throw FileError(j.workingFile.string(), "záznam č. " + std::to_string(j.records + whole + 1) +
                                                  " nepatří přerušenému načítání; soubor zůstal beze změny");
  }
  FileEnv& env = FileEnv::current();
  if (env.ftruncate(wf.fd, static_cast<off_t>(keep)) != 0) fail(j.workingFile, "zkrácení selhalo");
  if (env.fdatasync(wf.fd) != 0) fail(j.workingFile, "uložení na disk selhalo");
  return whole;
}

// Bytes written to the taken-over input after what the load read go into the rest file, and the
// input is cut back to what was read (so that its backup copy holds exactly what was loaded).
std::uint64_t splitRest(const LoadJournal& j) {
  auto size = sizeOf(j.taken);
  if (!size || *size <= j.loadedBytes) return 0;
  {
    Fd from(j.taken, O_RDONLY);
    if (from.fd < 0) fail(j.taken, "soubor nelze otevřít");
    AtomicFileWriter rest(j.rest);
    std::vector<char> buf(64 * 1024);
    std::uint64_t offset = j.loadedBytes;
    for (;;) {
      ssize_t n = ::pread(from.fd, buf.data(), buf.size(), static_cast<off_t>(offset));
      if (n < 0) {
        if (errno == EINTR) continue;
        fail(j.taken, "čtení selhalo");
      }
      if (n == 0) break;
      rest.write(std::string_view(buf.data(), static_cast<std::size_t>(n)));
      offset += static_cast<std::uint64_t>(n);
    }
    rest.commit();
  }
  Fd taken(j.taken, O_WRONLY);
  if (taken.fd < 0) fail(j.taken, "soubor nelze otevřít");
  FileEnv& env = FileEnv::current();
  if (env.ftruncate(taken.fd, static_cast<off_t>(j.loadedBytes)) != 0) fail(j.taken, "zkrácení selhalo");
  if (env.fdatasync(taken.fd) != 0) fail(j.taken, "uložení na disk selhalo");
  return *size - j.loadedBytes;
}

}  // namespace

fs::path freeNameBeside(const fs::path& file, const std::string& tag) {
  for (int n = 0;; ++n) {
    fs::path candidate = file.parent_path() / (file.stem().string() + tag + (n ? std::to_string(n) : "") +
                                               file.extension().string());
    if (!present(candidate)) return candidate;
  }
}

void rollBack(LoadJournal& j, const fs::path& journalPath, IntakeResult& r) {
  r.input = j.input;
  r.loaded = false;
  r.recordsRemoved = cutLoadRecords(j);
  if (!j.mergeFrom.empty()) finishMerge(j, journalPath);
  if (j.takenOver()) {
    std::error_code ec;
    fs::remove(convertedFileName(j.taken), ec);
    putBack(j, journalPath, j.taken);
    r.fate = InputFate::Restored;
  } else {
    r.fate = InputFate::LeftInPlace;
  }
  r.inputNow = j.input;
  LoadJournal::remove(journalPath, false);
}

void complete(LoadJournal& j, const fs::path& journalPath, IntakeResult& r) {
  r.input = j.input;
  r.loaded = true;
  if (!j.mergeFrom.empty()) finishMerge(j, journalPath);
  if (!j.takenOver()) {
    r.fate = InputFate::LeftInPlace;
    r.inputNow = j.input;
    LoadJournal::remove(journalPath, true);  // the records stay: the removal ends the load
    return;
  }
  r.fate = InputFate::Pending;
  r.inputNow = j.taken;
  if (!j.rest.empty()) r.restBytes += splitRest(j);
  if (present(j.taken)) {
    std::error_code ec;
    fs::remove(convertedFileName(j.taken), ec);
    r.inputNow = moveToBackup(j.taken, j.input, j.backupFolder, j.stamp);
  } else {
    r.inputNow.clear();  // moved by the run that was interrupted
  }
  r.fate = InputFate::MovedToBackup;
  if (!j.rest.empty() && present(j.rest)) {
    if (r.restBytes == 0) r.restBytes = sizeOf(j.rest).value_or(0);
    putBack(j, journalPath, j.rest);
  }
  LoadJournal::remove(journalPath, false);
}

std::optional<IntakeResult> recoverLocked(const fs::path& workingFile) {
  const fs::path journalPath = LoadJournal::pathFor(workingFile);
  std::optional<LoadJournal> j = LoadJournal::read(journalPath);
  if (!j) return std::nullopt;
  IntakeResult r;
  r.input = j->input;
  if (j->state == LoadJournal::State::Loading)
    rollBack(*j, journalPath, r);
  else
    complete(*j, journalPath, r);
  return r;
}

}  // namespace zunda::loadsteps
