#pragma once
// Padding and cutting UTF-8 texts by characters, not bytes: the widths of listings are
// character counts, which are byte counts only in the Windows-1250 file that is written.
#include <string>
#include <string_view>

#include "core/cp1250.h"

namespace zunda {

inline std::string padLeftChars(std::string_view s, std::size_t width, char fill = ' ') {
  std::size_t n = utf8Length(s);
  std::string out;
  if (n < width) out.assign(width - n, fill);
  out.append(s);
  return out;
}

inline std::string padRightChars(std::string_view s, std::size_t width, char fill = ' ') {
  std::size_t n = utf8Length(s);
  std::string out(s);
  if (n < width) out.append(width - n, fill);
  return out;
}

}  // namespace zunda
