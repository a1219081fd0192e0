/*
 * Implements the fixed-size record file over POSIX descriptors. Each call opens the file, works
 * through positioned read and write loops that retry after EINTR, and closes it again through the
 * Fd destructor, also when it throws. Reads keep only whole records and hand any torn tail to
 * reportTorn. An append first truncates that tail, then writes at the record boundary and syncs
 * the data. writeAt only overwrites records that already exist, and replaceAll goes through
 * AtomicFileWriter. Failing system calls become a FileError that carries the strerror text.
 */
#include "billing/recordfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/error.h"

namespace zunda {

namespace {

// Builds the message from errno, so it has to be called directly after the system call that
// failed.
[[noreturn]] void fail(const fs::path& path, const char* what) {
  throw FileError(path.string(), std::string(what) + ": " + std::strerror(errno));
}

// An open descriptor closed on every way out.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// A short write moves the pointer, the remaining count and the file offset forward together and
// loops until all n bytes are written; EINTR retries the same chunk.
void pwriteAll(int fd, const char* p, std::size_t n, off_t at, const fs::path& path) {
  while (n > 0) {
    ssize_t w = ::pwrite(fd, p, n, at);
    if (w < 0) {
      if (errno == EINTR) continue;
      fail(path, "zápis selhal");
    }
    p += w;
    n -= static_cast<std::size_t>(w);
    at += w;
  }
}

// Returns less than n only when end of file comes first. For example, asking for 64 bytes at
// offset 100 of a 130-byte file gives 30.
std::size_t preadAll(int fd, char* p, std::size_t n, off_t at, const fs::path& path) {
  std::size_t got = 0;
  while (got < n) {
    ssize_t r = ::pread(fd, p + got, n - got, at + static_cast<off_t>(got));
    if (r < 0) {
      if (errno == EINTR) continue;
      fail(path, "čtení selhalo");
    }
    if (r == 0) break;
    got += static_cast<std::size_t>(r);
  }
  return got;
}

}  // namespace

bool FixedRecordFile::exists() const {
  std::error_code ec;
  return fs::is_regular_file(path_, ec);
}

// Nothing is reported for a zero tail or when no callback was given.
void FixedRecordFile::reportTorn(std::int64_t whole, std::uint64_t torn) const {
  if (torn != 0 && report_) report_({path_, whole, torn});
}

std::vector<std::string> FixedRecordFile::readAll() const {
  std::vector<std::string> out;
  Fd f{::open(path_.c_str(), O_RDONLY | O_CLOEXEC)};
  if (f.fd < 0) {
    // A missing file is an empty list, not an error.
    if (errno == ENOENT) return out;
    fail(path_, "nelze otevřít");
  }
  struct stat st{};
  if (::fstat(f.fd, &st) != 0) fail(path_, "nelze zjistit délku");
  const auto length = static_cast<std::uint64_t>(st.st_size);
  // The buffer is rounded down to whole records. For example, a length of 250 with records of 100
  // reads 200 bytes: two records, with 50 torn bytes reported.
  std::string bytes(static_cast<std::size_t>(length - length % size_), '\0');
  const std::size_t got = preadAll(f.fd, bytes.data(), bytes.size(), 0, path_);
  const std::size_t whole = got / size_;
  out.reserve(whole);
  for (std::size_t i = 0; i < whole; ++i) out.emplace_back(bytes.substr(i * size_, size_));
  reportTorn(static_cast<std::int64_t>(whole), length - whole * size_);
  return out;
}

std::optional<std::string> FixedRecordFile::readAt(std::int64_t index) const {
  if (index < 0) return std::nullopt;
  Fd f{::open(path_.c_str(), O_RDONLY | O_CLOEXEC)};
  if (f.fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    fail(path_, "nelze otevřít");
  }
  std::string rec(size_, '\0');
  // Any short read gives nothing: an index past the end, or one landing on the torn tail. Index 3
  // with records of 100 reads bytes 300 to 399.
  if (preadAll(f.fd, rec.data(), size_, static_cast<off_t>(index) * static_cast<off_t>(size_), path_) != size_)
    return std::nullopt;
  return rec;
}

void FixedRecordFile::append(std::string_view record) {
  if (record.size() != size_) throw Error("record of " + std::to_string(record.size()) + " bytes for " + path_.string());
  Fd f{::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)};
  if (f.fd < 0) fail(path_, "nelze otevřít");
  struct stat st{};
  if (::fstat(f.fd, &st) != 0) fail(path_, "nelze zjistit délku");
  const auto length = static_cast<std::uint64_t>(st.st_size);
  const std::uint64_t whole = length / size_;
  // Example: a length of 250 with records of 100 gives whole = 2, reports 50 torn bytes and cuts
  // the file to 200, so the new record starts at offset 200 on a record boundary.
  if (length % size_ != 0) {
    reportTorn(static_cast<std::int64_t>(whole), length % size_);
    if (::ftruncate(f.fd, static_cast<off_t>(whole * size_)) != 0) fail(path_, "zkrácení selhalo");
  }
  pwriteAll(f.fd, record.data(), size_, static_cast<off_t>(whole * size_), path_);
  if (::fdatasync(f.fd) != 0) fail(path_, "uložení na disk selhalo");
}

void FixedRecordFile::writeAt(std::int64_t index, std::string_view record) {
  if (record.size() != size_) throw Error("record of " + std::to_string(record.size()) + " bytes for " + path_.string());
  Fd f{::open(path_.c_str(), O_RDWR | O_CLOEXEC)};
  if (f.fd < 0) fail(path_, "nelze otevřít");
  struct stat st{};
  if (::fstat(f.fd, &st) != 0) fail(path_, "nelze zjistit délku");
  // Only whole records count, so a torn tail can never be overwritten. The file is opened without
  // O_CREAT, so a missing file throws "nelze otevřít".
  const auto whole = static_cast<std::int64_t>(static_cast<std::uint64_t>(st.st_size) / size_);
  if (index < 0 || index >= whole)
    throw FileError(path_.string(), "záznam č. " + std::to_string(index) + " neexistuje");
  pwriteAll(f.fd, record.data(), size_, static_cast<off_t>(index) * static_cast<off_t>(size_), path_);
  if (::fdatasync(f.fd) != 0) fail(path_, "uložení na disk selhalo");
}

void FixedRecordFile::replaceAll(const std::vector<std::string>& records, const SaveOptions& options) {
  AtomicFileWriter w(path_, options);
  // A record of the wrong size throws before commit is reached.
  for (const auto& r : records) {
    if (r.size() != size_) throw Error("record of " + std::to_string(r.size()) + " bytes for " + path_.string());
    w.write(r);
  }
  w.commit();
}

}  // namespace zunda
