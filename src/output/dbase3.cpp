#include "output/dbase3.h"

#include <cstring>

#include "core/binary.h"
#include "core/cp1250.h"
#include "core/error.h"
#include "core/strutil.h"
#include "output/textsink.h"

namespace zunda {

TDBase3Plus::TDBase3Plus(const fs::path& path, std::vector<DbfField> fields,
                         std::optional<std::uint32_t> recordCount, DayNumber written)
    : writer_(path), fields_(std::move(fields)), expected_(recordCount) {
  for (const auto& f : fields_) {
    offsets_.push_back(recordLength_);
    recordLength_ = static_cast<std::uint16_t>(recordLength_ + f.width);
  }
  std::string header(headerLength(), '\0');
  auto* h = reinterpret_cast<unsigned char*>(header.data());
  h[0] = 3;
  const CivilDate d = civilDate(written < 0 ? 0 : written);
  h[1] = static_cast<unsigned char>(d.year % 100);
  h[2] = static_cast<unsigned char>(d.month);
  h[3] = static_cast<unsigned char>(d.day);
  le::store<std::uint32_t>(h + 4, expected_.value_or(0));
  le::store<std::uint16_t>(h + 8, headerLength());
  le::store<std::uint16_t>(h + 10, recordLength_);
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    unsigned char* desc = h + 32 + 32 * i;
    std::string name = upperAscii(toCp1250(fields_[i].name));
    std::memcpy(desc, name.data(), std::min<std::size_t>(name.size(), 11));
    desc[11] = static_cast<unsigned char>(upperAscii(std::string(1, fields_[i].type))[0]);
    desc[16] = fields_[i].width;
    desc[17] = fields_[i].decimals;
  }
  h[headerLength() - 1] = 13;
  buffer_ = std::move(header);
  record_.assign(recordLength_, ' ');
}

TDBase3Plus::~TDBase3Plus() = default;

void TDBase3Plus::set(std::size_t field, std::string_view value) { setIn(record_, field, value); }

void TDBase3Plus::setIn(std::string& record, std::size_t field, std::string_view value) const {
  if (field >= fields_.size()) return;
  thread_local std::string bytes;
  bytes.clear();
  appendCp1250(bytes, value);
  const std::size_t width = fields_[field].width;
  if (bytes.size() > width) bytes.resize(width);
  std::memcpy(record.data() + offsets_[field], bytes.data(), bytes.size());
  std::memset(record.data() + offsets_[field] + bytes.size(), ' ', width - bytes.size());
}

void TDBase3Plus::setBytesIn(std::string& record, std::size_t field, std::string_view bytes) const {
  if (field >= fields_.size()) return;
  const std::size_t width = fields_[field].width;
  if (bytes.size() > width) bytes = bytes.substr(0, width);
  std::memcpy(record.data() + offsets_[field], bytes.data(), bytes.size());
  std::memset(record.data() + offsets_[field] + bytes.size(), ' ', width - bytes.size());
}

void TDBase3Plus::postRecords(std::string_view records) {
  posted_ += static_cast<std::uint32_t>(records.size() / recordLength_);
  if (buffer_.empty()) {
    writer_.write(records);
    return;
  }
  buffer_ += records;
  if (buffer_.size() >= (1 << 20)) {
    writer_.write(buffer_);
    buffer_.clear();
  }
}

void TDBase3Plus::post() {
  ++posted_;
  buffer_ += record_;
  record_.assign(recordLength_, ' ');
  if (buffer_.size() >= (1 << 20)) {
    writer_.write(buffer_);
    buffer_.clear();
  }
}

void TDBase3Plus::close() {
  if (closed_) return;
  if (expected_ && posted_ != *expected_) {
    throw FileError(writer_.target().string(), "dBase file announced " + std::to_string(*expected_) +
                                                   " records but " + std::to_string(posted_) + " were written");
  }
  buffer_ += '\x1a';
  writer_.write(buffer_);
  buffer_.clear();
  if (!expected_) {
    unsigned char count[4];
    le::store<std::uint32_t>(count, posted_);
    writer_.writeAt(4, std::string_view(reinterpret_cast<const char*>(count), sizeof count));
  }
  writer_.commit();
  closed_ = true;
}

std::string dbfNumber(std::string_view text, std::size_t width) {
  std::string_view t = trimView(text);
  if (t.size() > width) return std::string(width, '*');
  return std::string(width - t.size(), ' ') + std::string(t);
}

}  // namespace zunda
