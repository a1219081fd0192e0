#pragma once
// A file of fixed-size records without a header (the customer, address and invoice files).
// Every operation opens the file, works and closes it again; nothing stays open between calls.
//
// A file whose length is not a whole number of records (an append that was cut short) is read up
// to its last whole record and the torn tail is reported; an append first cuts that tail off, so
// it can never shift the records written after it. Removing records rewrites the file beside the
// old one and renames it over it, so an interruption leaves either the old or the new file whole.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/safefile.h"

namespace zunda {

// A record file found with a cut-short last record.
struct TornRecordFile {
  fs::path file;
  std::int64_t wholeRecords = 0;
  std::uint64_t tornBytes = 0;
};
using TornFileReport = std::function<void(const TornRecordFile&)>;

class FixedRecordFile {
 public:
  FixedRecordFile(fs::path path, std::size_t recordSize, TornFileReport report = {})
      : path_(std::move(path)), size_(recordSize), report_(std::move(report)) {}

  const fs::path& path() const { return path_; }
  std::size_t recordSize() const { return size_; }
  bool exists() const;

  // Every whole record (none when the file is missing). Throws FileError when it cannot be read.
  std::vector<std::string> readAll() const;
  // One record by its position; nothing when there is no such whole record.
  std::optional<std::string> readAt(std::int64_t index) const;
  // Appends one record, creating the file when missing, and forces it to the disk.
  void append(std::string_view record);
  // Overwrites the record at a position in place; throws FileError when there is no such record.
  void writeAt(std::int64_t index, std::string_view record);
  // Replaces the whole file by these records (safely; with the backup of the options). No
  // records leave an empty file.
  void replaceAll(const std::vector<std::string>& records, const SaveOptions& options = {});

 private:
  void reportTorn(std::int64_t whole, std::uint64_t torn) const;
  fs::path path_;
  std::size_t size_;
  TornFileReport report_;
};

}  // namespace zunda
