#pragma once
// TDBase3Plus: a writer of dBase III files without memo fields.
//
// Layout (integers little-endian): a 32-byte header (byte 0 = 3; bytes 1-3 the date of writing as
// year mod 100, month, day; bytes 4-7 the number of records; bytes 8-9 the header length,
// 32 x fields + 33; bytes 10-11 the record length, sum of widths + 1; the rest zero), one 32-byte
// descriptor per field (name in upper case zero-filled in bytes 0-10, type letter in byte 11,
// width in byte 16, decimals in byte 17, the rest zero), the byte 13, the records (a space for
// "not deleted", then each field's value left-aligned and padded with spaces to its width), and
// the end-of-file byte 26.
//
// The file is written beside its target and replaces it only when complete, so an interrupted
// export never leaves a damaged file under the target's name. A value longer than its field is
// cut to the field's width (by characters, which are bytes in Windows-1250); a number that does
// not fit its numeric field is written as asterisks, the dBase sign of an overflow, rather than
// cut into a different number.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/daynumber.h"
#include "core/safefile.h"

namespace zunda {

struct DbfField {
  std::string name;  // at most 11 characters
  char type = 'C';   // C character, N numeric, F float, D date (yyyymmdd), L logical
  std::uint8_t width = 10;
  std::uint8_t decimals = 0;
};

class TDBase3Plus {
 public:
  // Opens the file for `recordCount` records; `written` is the date put in the header. Without a
  // count the header takes the number of records posted when the file is closed.
  TDBase3Plus(const fs::path& path, std::vector<DbfField> fields, std::optional<std::uint32_t> recordCount,
              DayNumber written);
  ~TDBase3Plus();
  TDBase3Plus(const TDBase3Plus&) = delete;
  TDBase3Plus& operator=(const TDBase3Plus&) = delete;

  const std::vector<DbfField>& fields() const { return fields_; }
  std::uint16_t headerLength() const { return static_cast<std::uint16_t>(32 * fields_.size() + 33); }
  std::uint16_t recordLength() const { return recordLength_; }

  // Sets one value of the current record (UTF-8; converted to Windows-1250, "?" for what it
  // lacks); fields not set stay blank.
  void set(std::size_t field, std::string_view value);
  // Writes the current record and starts a blank one.
  void post();
  // For records made on several threads: `record` made blank, one value set in it as set() sets
  // it (reads only the field table), and whole records written in order as post() writes each.
  void blankRecord(std::string& record) const { record.assign(recordLength_, ' '); }
  void setIn(std::string& record, std::size_t field, std::string_view value) const;
  // The same with a value that is Windows-1250 already (a record's text field as stored).
  void setBytesIn(std::string& record, std::size_t field, std::string_view cp1250) const;
  void postRecords(std::string_view records);

  // Writes the end-of-file mark and puts the file in place. Throws FileError when fewer or more
  // records were posted than announced, or when writing fails.
  void close();

 private:
  AtomicFileWriter writer_;
  std::vector<DbfField> fields_;
  std::vector<std::size_t> offsets_;
  std::uint16_t recordLength_ = 1;
  std::optional<std::uint32_t> expected_;
  std::uint32_t posted_ = 0;
  std::string record_;
  std::string buffer_;
  bool closed_ = false;
};

// The value of a numeric field: the text right-aligned in the width, or asterisks when it is
// longer than the field.
std::string dbfNumber(std::string_view text, std::size_t width);

}  // namespace zunda
