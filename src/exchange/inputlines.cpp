#include "exchange/inputlines.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/error.h"
#include "exchange/lineshape.h"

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

namespace {

// The position of the first CR or LF from `from` on (the buffer's size when there is none).
#if defined(__SSE2__)
// Sixteen bytes are compared with both at once: one pass over about one line.
std::size_t lineEnd(const std::string& buf, std::size_t from) {
  const char* base = buf.data();
  const std::size_t size = buf.size();
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  std::size_t i = from;
  for (; i + 16 <= size; i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i));
    const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf)));
    if (hits != 0) return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(hits)));
  }
  while (i < size && base[i] != '\r' && base[i] != '\n') ++i;
  return i;
}
#else
// The LF is looked for with memchr in a bounded window, then a CR before it: two vectorised scans of
// about one line instead of a test per byte; a file of lone CRs falls back to the plain scan.
std::size_t lineEnd(const std::string& buf, std::size_t from) {
  constexpr std::size_t kWindow = 4096;
  const char* base = buf.data();
  std::size_t limit = std::min(buf.size(), from + kWindow);
  const void* lf = std::memchr(base + from, '\n', limit - from);
  std::size_t end = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - base) : limit;
  if (const void* cr = std::memchr(base + from, '\r', end - from))
    return static_cast<std::size_t>(static_cast<const char*>(cr) - base);
  if (lf || limit == buf.size()) return end;
  std::size_t i = limit;
  while (i < buf.size() && buf[i] != '\r' && buf[i] != '\n') ++i;
  return i;
}
#endif

}  // namespace

bool InputLineReader::next(std::string& line) {
  if (raw_) return raw_->ReadRawRecord(line);
  line.clear();
  return appendNext(line);
}

bool InputLineReader::appendNext(std::string& text) {
  if (raw_) {
    if (!raw_->ReadRawRecord(record_)) return false;
    text.append(record_);
    return true;
  }
  const std::size_t start = text.size();
  bool any = false;
  for (;;) {
    if (pos_ >= buf_.size() && !refill()) return any;
    any = true;
    std::size_t i = lineEnd(buf_, pos_);
    // Of an overlong line only the first kKeptOfLongLine bytes are kept; the rest is skipped.
    const std::size_t kept = text.size() - start;
    if (kept < kKeptOfLongLine) text.append(buf_, pos_, std::min(i - pos_, kKeptOfLongLine - kept));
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
