#include "output/textsink.h"

#include "core/cp1250.h"

namespace zunda {

namespace {
constexpr std::size_t kFlushSize = 1 << 20;
}

void TextSink::line(std::string_view utf8) {
  buffer_ += toCp1250(utf8);
  buffer_ += "\r\n";
  flushIfFull();
}

void TextSink::raw(std::string_view bytes) {
  buffer_ += bytes;
  flushIfFull();
}

void TextSink::flushIfFull() {
  if (buffer_.size() < kFlushSize) return;
  writer_.write(buffer_);
  buffer_.clear();
}

void TextSink::commit() {
  writer_.write(buffer_);
  buffer_.clear();
  writer_.commit();
}

}  // namespace zunda
