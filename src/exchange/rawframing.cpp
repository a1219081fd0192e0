#include "exchange/rawframing.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "core/cp1250.h"
#include "exchange/lineshape.h"

namespace zunda {

RawFraming RawFraming::fromConfig(const TConfig& c) {
  RawFraming f;
  f.separator = toCp1250(c.tlSeparatorStr);
  f.ignore = toCp1250(c.tlIgnoreStr);
  f.began = toCp1250(c.tlBeganStr);
  f.fixedSize = c.tlFixSizeCount;
  if (c.tlFixSize && f.fixedSize > 0)
    f.mode = Mode::FixedSize;
  else if (c.tlSeparator && !f.separator.empty())
    f.mode = Mode::Separator;
  else
    f.mode = Mode::Block;
  return f;
}

RawRecordReader::RawRecordReader(std::istream& in, RawFraming framing) : in_(in), framing_(std::move(framing)) {
  if (framing_.mode == RawFraming::Mode::FixedSize && framing_.fixedSize == 0) framing_.mode = RawFraming::Mode::Block;
  if (framing_.mode == RawFraming::Mode::Separator && framing_.separator.empty())
    framing_.mode = RawFraming::Mode::Block;
}

bool RawRecordReader::fill(std::size_t wanted) {
  if (available() >= wanted) return true;
  if (pos_ > 0) {
    buf_.erase(buf_.begin(), buf_.begin() + static_cast<std::ptrdiff_t>(pos_));
    pos_ = 0;
  }
  while (!eof_ && buf_.size() < wanted) {
    std::size_t chunk = std::max<std::size_t>(wanted - buf_.size(), 64 * 1024);
    std::size_t old = buf_.size();
    buf_.resize(old + chunk);
    in_.read(buf_.data() + old, static_cast<std::streamsize>(chunk));
    std::size_t got = static_cast<std::size_t>(in_.gcount());
    buf_.resize(old + got);
    if (got < chunk) eof_ = true;
  }
  return available() >= wanted;
}

void RawRecordReader::consume(std::size_t n) {
  pos_ += n;
  consumed_ += n;
}

bool RawRecordReader::ReadRawRecord(std::string& record) {
  record.clear();
  switch (framing_.mode) {
    case RawFraming::Mode::FixedSize: return readFixed(record);
    case RawFraming::Mode::Separator: return readSeparated(record);
    case RawFraming::Mode::Block: return readBlock(record);
  }
  return false;
}

bool RawRecordReader::readFixed(std::string& record) {
  // A record longer than any exchange line is kept in part (the decoder refuses it) and the rest
  // of it skipped, so that a huge tlFixSizeCount costs no memory.
  const std::size_t kept = std::min(framing_.fixedSize, kKeptOfLongLine);
  fill(kept);
  std::size_t n = std::min(available(), kept);
  if (n == 0) return false;
  record.assign(buf_.data() + pos_, n);
  consume(n);
  for (std::size_t skip = framing_.fixedSize - kept; n == kept && skip > 0 && fill(1);) {
    std::size_t k = std::min(available(), skip);
    consume(k);
    skip -= k;
  }
  record.resize(kept, ' ');
  return true;
}

bool RawRecordReader::readSeparated(std::string& record) {
  const std::string& sep = framing_.separator;
  const std::string& ign = framing_.ignore;
  auto endsWith = [&](const std::string& text, const std::string& s) {
    return !s.empty() && text.size() >= s.size() &&
           std::memcmp(text.data() + text.size() - s.size(), s.data(), s.size()) == 0;
  };
  bool ended = false;
  bool overlong = false;
  std::string tail;  // the last bytes of a record too long to keep, for finding its separator
  for (;;) {
    if (!fill(1)) break;
    char c = buf_[pos_];
    consume(1);
    if (overlong) {
      tail.push_back(c);
      if (tail.size() > sep.size()) tail.erase(0, 1);
      if (tail == sep) {
        ended = true;
        break;
      }
      continue;
    }
    record.push_back(c);
    if (endsWith(record, ign)) {
      record.resize(record.size() - ign.size());
      continue;
    }
    if (endsWith(record, sep)) {
      ended = true;
      break;
    }
    if (record.size() >= kKeptOfLongLine) {
      // No separator within any exchange record's length: what is kept is refused by the decoder,
      // the rest up to the next separator is skipped.
      overlong = true;
      tail = record.substr(record.size() - std::min(record.size(), sep.size() - 1));
    }
  }
  // At the end of the input only something left over is a record (ignored bytes are not).
  if (!ended && record.empty()) return false;
  if (!framing_.began.empty() && !overlong) {
    auto at = record.find(framing_.began);
    if (at != std::string::npos) record.erase(0, at);
  }
  return true;
}

bool RawRecordReader::readBlock(std::string& record) {
  fill(kRawBlockSize);
  std::size_t n = std::min(available(), kRawBlockSize);
  if (n == 0) return false;
  std::string_view block(buf_.data() + pos_, n);
  auto crlf = block.find("\r\n");
  if (crlf == std::string_view::npos) {
    record.assign(block);
    consume(n);
  } else {
    record.assign(block.substr(0, crlf));
    consume(crlf + 2);
  }
  return true;
}

}  // namespace zunda
