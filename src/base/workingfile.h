#pragma once
// The working file: call records (TPhoneX, 250 bytes each) back to back, no header. The engine
// appends the records of every load and replays the whole file at the next one.
//
// A file whose length is not a multiple of 250 (an append that was cut short) is read as its
// whole records; the torn tail is reported by tornBytes() and cut off before the next append, so
// it can never shift the records written after it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/phonex.h"

namespace zunda {

namespace fs = std::filesystem;

class WorkingFile {
 public:
  static constexpr std::size_t kRecordSize = TPhoneX::kSize;

  // Opens the file for update, creating it when missing. Throws FileError.
  explicit WorkingFile(fs::path path);
  ~WorkingFile();
  WorkingFile(const WorkingFile&) = delete;
  WorkingFile& operator=(const WorkingFile&) = delete;

  const fs::path& path() const { return path_; }
  bool isOpen() const { return fd_ >= 0; }
  std::int64_t recordCount() const { return records_; }
  // Bytes after the last whole record found when the file was opened (0 when none remain).
  std::uint64_t tornBytes() const { return torn_; }

  TPhoneX read(std::int64_t index) const;
  // Writes a record in place.
  void write(std::int64_t index, const TPhoneX& record);
  // Appends a record at the end (cutting a torn tail off first).
  void append(const TPhoneX& record);
  // Appends records at the end with one write (cutting a torn tail off first).
  void append(const TPhoneX* records, std::size_t count);
  // Cuts the file back to the given number of records (the rollback after an aborted load).
  void truncate(std::int64_t records);
  // Forces what was written to the disk.
  void flush();
  // Reads every record from `from` on in order; when the visitor returns true the (changed) record
  // is written back in place.
  void replay(const std::function<bool(std::int64_t index, TPhoneX& record)>& visit, std::int64_t from = 0);
  // Closes the file; with deleteWhenEmpty an empty file is removed.
  void close(bool deleteWhenEmpty = false);

 private:
  void repairTail();
  fs::path path_;
  int fd_ = -1;
  std::int64_t records_ = 0;
  std::int64_t unsynced_ = 0;  // records appended since the disk was last asked to write them
  std::uint64_t torn_ = 0;
};

// Reads every whole record of a working file in order, without changing anything: the file is
// opened read-only and never created. False when there is no such file. `tornBytes` receives the
// length of a cut-short tail. Throws FileError when the file cannot be read.
bool visitWorkingFile(const fs::path& path, const std::function<void(std::int64_t index, const TPhoneX& record)>& visit,
                      std::uint64_t* tornBytes = nullptr);
// Every whole record of a working file (none when it does not exist); `tornBytes` receives the
// length of a cut-short tail.
std::vector<TPhoneX> readWorkingFile(const fs::path& path, std::uint64_t* tornBytes = nullptr);
// Replaces a working file by the given records safely (written beside it, then renamed over it);
// no records remove the file.
void writeWorkingFile(const fs::path& path, const std::vector<TPhoneX>& records);
// Appends records to a file of records (the "del" file), creating it when missing, and forces them
// to the disk. A torn tail of that file is cut off first.
void appendRecords(const fs::path& path, const std::vector<TPhoneX>& records);

}  // namespace zunda
