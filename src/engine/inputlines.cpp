#include "engine/inputlines.h"

#include <cerrno>
#include <cstring>

#include "core/error.h"

namespace zunda {

InputLineReader::InputLineReader(const fs::path& path, std::optional<RawFraming> raw)
    : in_(std::make_unique<std::ifstream>(path, std::ios::binary)) {
  if (!*in_) throw FileError(path.string(), std::strerror(errno));
  std::error_code ec;
  size_ = fs::file_size(path, ec);
  if (ec) size_ = 0;
  if (raw) raw_ = std::make_unique<RawRecordReader>(*in_, std::move(*raw));
}

InputLineReader InputLineReader::forConfig(const fs::path& path, const TConfig& config) {
  if (config.syTypeLoading) return InputLineReader(path, RawFraming::fromConfig(config));
  return InputLineReader(path);
}

std::uint64_t InputLineReader::bytesRead() const { return raw_ ? raw_->bytesRead() : consumed_; }

bool InputLineReader::refill() {
  buf_.resize(64 * 1024);
  in_->read(buf_.data(), static_cast<std::streamsize>(buf_.size()));
  buf_.resize(static_cast<std::size_t>(in_->gcount()));
  pos_ = 0;
  return !buf_.empty();
}

bool InputLineReader::next(std::string& line) {
  if (raw_) return raw_->ReadRawRecord(line);
  line.clear();
  bool any = false;
  for (;;) {
    if (pos_ >= buf_.size() && !refill()) return any;
    any = true;
    std::size_t i = pos_;
    while (i < buf_.size() && buf_[i] != '\r' && buf_[i] != '\n') ++i;
    line.append(buf_, pos_, i - pos_);
    consumed_ += i - pos_;
    pos_ = i;
    if (i == buf_.size()) continue;
    char end = buf_[pos_++];
    ++consumed_;
    if (end == '\r') {
      // CR LF is one line end, even when the LF lies in the next block.
      if (pos_ >= buf_.size()) refill();
      if (pos_ < buf_.size() && buf_[pos_] == '\n') {
        ++pos_;
        ++consumed_;
      }
    }
    return true;
  }
}

}  // namespace zunda
