#pragma once
// Safe saving: a new file is written completely beside its target, flushed to the disk, and only
// then renamed over the target, so that the old file stays whole until the new one is. Where a
// backup copy is wanted, the previous file is kept under the backup name before the replacement.
// Every change goes through the file seam (core/fileenv.h), where tests inject failures.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zunda {

namespace fs = std::filesystem;

struct SaveOptions {
  // Where to keep the previous contents of the target (replacing an older backup); none when empty.
  fs::path backup;
  // Keep the new file readable by its owner only (files holding password hashes).
  bool ownerOnly = false;
};

// Streams a new file beside the target; commit() replaces the target, and an uncommitted writer
// removes its temporary file when destroyed. Every failure throws FileError naming the target.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(fs::path target, SaveOptions options = {});
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  void write(std::string_view bytes);
  // Writes over bytes already written (a header whose figures are known only at the end).
  void writeAt(std::uint64_t offset, std::string_view bytes);
  void commit();
  const fs::path& target() const { return target_; }
  const fs::path& temporaryPath() const { return temp_; }

 private:
  void fail(const std::string& what);
  fs::path target_;
  fs::path temp_;
  SaveOptions options_;
  int fd_ = -1;
  bool committed_ = false;
  std::uint64_t written_ = 0, unsynced_ = 0;  // bytes written; of them not yet handed to the disk
};

// Writes a whole file safely (see above).
void writeFileAtomic(const fs::path& target, std::string_view bytes, const SaveOptions& options = {});

// Reads a whole file; nothing when it cannot be opened.
std::optional<std::string> readFileBytes(const fs::path& path);
// Reads a whole file or throws FileError.
std::string readFileOrThrow(const fs::path& path);

// Opens, appends, flushes to the disk and closes: for logs and files that grow by whole blocks.
void appendToFile(const fs::path& path, std::string_view bytes);

// A file that grows by many blocks in one go (the "bad" file of a load): kept open from the first
// block on, each block appended as it comes, all of them flushed to the disk once, by sync(). A
// process that ends between keeps every block written; sync() is what a power failure needs.
// Failures throw FileError naming the file.
class AppendingFile {
 public:
  explicit AppendingFile(fs::path path) : path_(std::move(path)) {}
  ~AppendingFile();
  AppendingFile(const AppendingFile&) = delete;
  AppendingFile& operator=(const AppendingFile&) = delete;

  void append(std::string_view bytes);
  // Flushes what was appended to the disk (nothing when nothing was).
  void sync();

 private:
  fs::path path_;
  int fd_ = -1;
};

// Forces a folder's entries (a file created, renamed or removed in it) to the disk.
void syncFolder(const fs::path& folder);

// Replaces `target` by `source` in one rename (same folder assumed); keeps the old target as backup
// when asked. Used where a finished temporary file takes a file's place.
void replaceFile(const fs::path& source, const fs::path& target, const SaveOptions& options = {});

}  // namespace zunda
