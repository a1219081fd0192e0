#pragma once
// The Windows-1250 code page at the program's edges. Inside the program every string is UTF-8;
// binary record fields and every text file are Windows-1250.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace zunda {

// The length of the run of ASCII bytes (below 0x80) at the start of `s`, tested eight bytes at a
// time: nearly every text of a listing is one such run.
inline std::size_t asciiPrefix(std::string_view s) {
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, s.data() + i, 8);
    if (w & 0x8080808080808080ull) break;
  }
  while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  return i;
}

// Windows-1250 bytes to UTF-8. Every byte converts: the five bytes the code page leaves undefined
// become the C1 control characters of the same value, so that any byte string survives a round trip.
std::string fromCp1250(std::string_view bytes);
// The same appended to `out`.
void appendFromCp1250(std::string& out, std::string_view bytes);

// UTF-8 to Windows-1250. A character the code page cannot represent (and a byte of invalid UTF-8)
// becomes the given replacement.
std::string toCp1250(std::string_view utf8, char replacement = '?');

// Whether every character of the UTF-8 text has a Windows-1250 form.
bool isCp1250Representable(std::string_view utf8);

// The Unicode code point of one Windows-1250 byte, and the byte of a code point (-1 when none).
char32_t cp1250ToUnicode(unsigned char byte);
int unicodeToCp1250(char32_t cp);

// Number of characters (code points) of a UTF-8 text.
std::size_t utf8Length(std::string_view utf8);
// The first n characters of a UTF-8 text.
std::string utf8Left(std::string_view utf8, std::size_t n);
// Appends one code point as UTF-8.
void appendUtf8(std::string& out, char32_t cp);
// Decodes the code point at position i and advances i; invalid bytes decode as U+FFFD.
char32_t nextUtf8(std::string_view s, std::size_t& i);

}  // namespace zunda
