#include "output/textsink.h"

#include "core/cp1250.h"

namespace zunda {

namespace {
constexpr std::size_t kFlushSize = 1 << 20;
}  // namespace

void appendCp1250(std::string& out, std::string_view utf8) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t run = i + asciiPrefix(utf8.substr(i));
    out.append(utf8.data() + i, run - i);
    i = run;
    if (i >= utf8.size()) break;
    const int b = unicodeToCp1250(nextUtf8(utf8, i));
    out += b < 0 ? '?' : static_cast<char>(b);
  }
}

void TextSink::line(std::string_view utf8) {
  appendCp1250(buffer_, utf8);
  buffer_ += "\r\n";
  flushIfFull();
}

void TextSink::text(std::string_view utf8) {
  appendCp1250(buffer_, utf8);
  flushIfFull();
}

void TextSink::raw(std::string_view bytes) {
  // A large block goes out as it is rather than through the buffer.
  if (bytes.size() >= kFlushSize) {
    writer_.write(buffer_);
    buffer_.clear();
    writer_.write(bytes);
    return;
  }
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
