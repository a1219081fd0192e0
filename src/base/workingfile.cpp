/*
 * Keeps the working file of fixed-size call records through one read-write descriptor, tracking
 * the whole-record count and the torn tail from the size seen at open. Reads and in-place writes
 * are bounded by that count. Appends go after the last whole record and first cut a torn tail off,
 * while truncate and flush go through FileEnv. The free functions read a file without a
 * WorkingFile, replace it through AtomicFileWriter, or append through a short-lived WorkingFile.
 * Failing system calls throw FileError with the errno text appended.
 */
#include "base/workingfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <type_traits>
#include <vector>

#include "core/error.h"
#include "core/fileenv.h"
#include "core/safefile.h"

namespace zunda {

namespace {

// How much a load appends before it asks the disk to start writing it.
constexpr std::int64_t kWritebackBytes = 8 << 20;

// errno must still hold the failing call's code when this runs, which is why the constructor
// restores it after close.
[[noreturn]] void fail(const fs::path& path, const std::string& what) {
  throw FileError(path.string(), what + ": " + std::strerror(errno));
}

void writeAll(int fd, const unsigned char* data, std::size_t size, off_t at, const fs::path& path) {
  if (!pwriteFully(fd, data, size, at)) fail(path, "zápis selhal");
}

// Loops because pread may return fewer bytes than asked; EINTR retries, and end of file stops
// early, so callers compare the returned count with what they wanted.
std::size_t readAll(int fd, unsigned char* data, std::size_t size, off_t at, const fs::path& path) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::pread(fd, data + done, size - done, at + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(path, "čtení selhalo");
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

}  // namespace

WorkingFile::WorkingFile(fs::path path) : path_(std::move(path)) {
  // O_CREAT without O_TRUNC keeps an existing file's records; a new file gets mode 0644 less the
  // umask.
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) fail(path_, "soubor nelze otevřít");
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    // close may overwrite errno, so its value is saved and restored for the message.
    int e = errno;
    ::close(fd_);
    fd_ = -1;
    errno = e;
    fail(path_, "soubor nelze změřit");
  }
  auto size = static_cast<std::uint64_t>(st.st_size);
  // Example: 1010 bytes give 4 records and a torn tail of 10.
  records_ = static_cast<std::int64_t>(size / kRecordSize);
  torn_ = size % kRecordSize;
}

WorkingFile::~WorkingFile() {
  if (fd_ >= 0) ::close(fd_);
}

TPhoneX WorkingFile::read(std::int64_t index) const {
  if (index < 0 || index >= records_) throw FileError(path_.string(), "záznam " + std::to_string(index) + " neexistuje");
  TPhoneX rec;
  std::size_t got = readAll(fd_, rec.data(), kRecordSize, static_cast<off_t>(index) * kRecordSize, path_);
  // A short read here means the file is shorter than records_ says; no partial record is returned.
  if (got != kRecordSize) throw FileError(path_.string(), "záznam " + std::to_string(index) + " je neúplný");
  return rec;
}

void WorkingFile::write(std::int64_t index, const TPhoneX& record) {
  // In-place writes never extend the file; only append adds records.
  if (index < 0 || index >= records_) throw FileError(path_.string(), "záznam " + std::to_string(index) + " neexistuje");
  writeAll(fd_, record.data(), kRecordSize, static_cast<off_t>(index) * kRecordSize, path_);
}

void WorkingFile::repairTail() {
  if (torn_ == 0) return;
  // Cutting to records_ × 250 bytes drops only the partial record, so the next append starts on a
  // record boundary.
  if (FileEnv::current().ftruncate(fd_, static_cast<off_t>(records_) * kRecordSize) != 0) fail(path_, "zkrácení selhalo");
  torn_ = 0;
}

void WorkingFile::append(const TPhoneX& record) {
  repairTail();
  writeAll(fd_, record.data(), kRecordSize, static_cast<off_t>(records_) * kRecordSize, path_);
  // records_ grows only after writeAll returns, so a failed append leaves the count unchanged.
  ++records_;
}

void WorkingFile::append(const TPhoneX* records, std::size_t count) {
  if (count == 0) return;
  repairTail();
  static_assert(sizeof(TPhoneX) == kRecordSize, "records lie back to back in memory");
  writeAll(fd_, records->data(), count * kRecordSize, static_cast<off_t>(records_) * kRecordSize, path_);
  records_ += static_cast<std::int64_t>(count);
  // A large load asks the disk to start writing what it appended every few megabytes, so that the
  // flush at its end waits for the last of them only. Only a hint: nothing is promised before the
  // flush, and a failure changes nothing.
  unsynced_ += static_cast<std::int64_t>(count);
  // Example: 8 MiB at 250 bytes a record means the hint fires once at least 33555 records have
  // built up since the last one.
  if (unsynced_ * static_cast<std::int64_t>(kRecordSize) >= kWritebackBytes) {
    // from is the first record not yet handed to the disk.
    const std::int64_t from = records_ - unsynced_;
    (void)::sync_file_range(fd_, static_cast<off_t>(from) * kRecordSize, static_cast<off_t>(unsynced_) * kRecordSize,
                            SYNC_FILE_RANGE_WRITE);
    unsynced_ = 0;
  }
}

void WorkingFile::truncate(std::int64_t records) {
  if (records < 0) records = 0;
  // The count is clamped to [0, records_], so truncate only shrinks; a larger value just drops the
  // torn tail.
  if (records > records_) records = records_;
  if (FileEnv::current().ftruncate(fd_, static_cast<off_t>(records) * kRecordSize) != 0) fail(path_, "zkrácení selhalo");
  records_ = records;
  torn_ = 0;
  // Both the torn tail and the pending writeback count are reset to match the new length.
  unsynced_ = 0;
}

void WorkingFile::flush() {
  // A closed file has nothing to force, so flush does nothing then.
  if (fd_ >= 0 && FileEnv::current().fdatasync(fd_) != 0) fail(path_, "uložení na disk selhalo");
}

void WorkingFile::replay(const std::function<bool(std::int64_t, TPhoneX&)>& visit, std::int64_t from) {
  constexpr std::int64_t kBatch = 4096;
  std::vector<unsigned char> block(static_cast<std::size_t>(kBatch) * kRecordSize);
  for (std::int64_t first = std::max<std::int64_t>(from, 0); first < records_; first += kBatch) {
    // The last batch is shorter: 10000 records read as 4096, 4096, then 1808, all through the one
    // reused buffer.
    std::int64_t count = std::min(kBatch, records_ - first);
    std::size_t bytes = static_cast<std::size_t>(count) * kRecordSize;
    std::size_t got = readAll(fd_, block.data(), bytes, static_cast<off_t>(first) * kRecordSize, path_);
    // Only whole records read are visited; a short read ends the replay after this batch.
    count = static_cast<std::int64_t>(got / kRecordSize);
    for (std::int64_t i = 0; i < count; ++i) {
      TPhoneX rec = TPhoneX::fromBytes(
          std::string_view(reinterpret_cast<const char*>(block.data()) + i * kRecordSize, kRecordSize));
      // A changed record is written back at once at its own index; the buffer still holds the old
      // bytes, but each index is visited once, so they are never read again.
      if (visit(first + i, rec)) write(first + i, rec);
    }
    if (got < bytes) break;
  }
}

void WorkingFile::close(bool deleteWhenEmpty) {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
  // Only a file with no records and no torn bytes is removed; a failing remove is ignored.
  if (deleteWhenEmpty && records_ == 0 && torn_ == 0) {
    std::error_code ec;
    fs::remove(path_, ec);
  }
}

bool visitWorkingFile(const fs::path& path, const std::function<void(std::int64_t, const TPhoneX&)>& visit,
                      std::uint64_t* tornBytes) {
  // Reset first, so a missing file or a thrown error still leaves 0.
  if (tornBytes) *tornBytes = 0;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Only a missing file counts as absent; any other open failure throws.
    if (errno == ENOENT) return false;
    fail(path, "soubor nelze otevřít");
  }
  // Closes the descriptor on every exit, including an exception from readAll or from visit.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  // The records are read straight into a block of records (TPhoneX is its 250 bytes).
  constexpr std::size_t kBatch = 4096;
  static_assert(std::is_trivially_copyable_v<TPhoneX>);
  std::vector<TPhoneX> block(kBatch);
  const std::size_t blockBytes = kBatch * TPhoneX::kSize;
  std::int64_t index = 0;
  std::uint64_t offset = 0;
  for (;;) {
    // Each pass reads up to 4096 records at the next offset, which advances by whole records only.
    std::size_t got = readAll(fd, block.front().data(), blockBytes, static_cast<off_t>(offset), path);
    std::size_t whole = got / TPhoneX::kSize;
    for (std::size_t i = 0; i < whole; ++i) visit(index++, block[i]);
    offset += whole * TPhoneX::kSize;
    // A short read marks the end, and its remainder is the torn tail: 1010 bytes visit 4 records
    // and report 10. A file of exactly one block takes one more read, which returns 0.
    if (got < blockBytes) {
      if (tornBytes) *tornBytes = got % TPhoneX::kSize;
      return true;
    }
  }
}

std::vector<TPhoneX> readWorkingFile(const fs::path& path, std::uint64_t* tornBytes) {
  std::vector<TPhoneX> out;
  if (tornBytes) *tornBytes = 0;
  auto bytes = readFileBytes(path);
  // When no bytes come back, existence decides: an existing file throws, and a missing one, or one
  // whose existence cannot be checked, gives an empty list.
  if (!bytes) {
    std::error_code ec;
    if (fs::exists(path, ec)) throw FileError(path.string(), "soubor nelze číst");
    return out;
  }
  std::size_t whole = bytes->size() / TPhoneX::kSize;
  out.reserve(whole);
  for (std::size_t i = 0; i < whole; ++i)
    out.push_back(TPhoneX::fromBytes(std::string_view(*bytes).substr(i * TPhoneX::kSize, TPhoneX::kSize)));
  if (tornBytes) *tornBytes = bytes->size() % TPhoneX::kSize;
  return out;
}

void writeWorkingFile(const fs::path& path, const std::vector<TPhoneX>& records) {
  if (records.empty()) {
    std::error_code ec;
    // Removing a file that is already gone is no error; only other failures throw.
    fs::remove(path, ec);
    if (ec) throw FileError(path.string(), "soubor nelze smazat: " + ec.message());
    return;
  }
  AtomicFileWriter w(path);
  for (const auto& r : records) w.write(r.bytes());
  // commit is the last step, reached only when every write returned.
  w.commit();
}

void appendRecords(const fs::path& path, const std::vector<TPhoneX>& records) {
  if (records.empty()) return;
  WorkingFile f(path);
  // Each record is its own write; the flush then forces all of them before the descriptor is
  // closed.
  for (const auto& r : records) f.append(r);
  f.flush();
  f.close();
}

}  // namespace zunda
