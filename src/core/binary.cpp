#include "core/binary.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/cp1250.h"

namespace zunda::le {

std::string getString(const unsigned char* p, std::size_t size) { return fromCp1250(rawString(p, size)); }

// Converts straight into the field (no temporary text): records are written for every call.
void putString(unsigned char* p, std::size_t size, std::string_view utf8) {
  const std::size_t capacity = size - 1;
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t length = utf8.size();
  unsigned char* out = p + 1;
  std::size_t n = 0;
  for (std::size_t i = 0; i < length && n < capacity;) {
    // Descriptions are mostly ASCII: eight bytes are looked at at once, and the plain characters
    // before the first other one are copied together (the bytes copied past them are overwritten
    // or cleared below).
    if (i + 8 <= length && n + 8 <= capacity) {
      std::uint64_t word;
      std::memcpy(&word, s + i, 8);
      const std::uint64_t high = word & 0x8080808080808080ull;
      std::memcpy(out + n, &word, 8);
      if (high == 0) {
        i += 8;
        n += 8;
        continue;
      }
      const auto plain = static_cast<std::size_t>(
          (std::endian::native == std::endian::little ? std::countr_zero(high) : std::countl_zero(high)) / 8);
      i += plain;
      n += plain;
    } else if (s[i] < 0x80) {
      out[n++] = s[i++];
      continue;
    }
    const unsigned char c = s[i];
    // Czech letters are two-byte sequences: read here as nextUtf8 reads them, without the call.
    char32_t cp;
    if (c >= 0xC0 && c < 0xE0 && i + 1 < length && (s[i + 1] & 0xC0) == 0x80) {
      cp = (static_cast<char32_t>(c & 0x1F) << 6) | (s[i + 1] & 0x3F);
      i += 2;
    } else {
      cp = nextUtf8(utf8, i);
    }
    const int b = unicodeToCp1250(cp);
    out[n++] = static_cast<unsigned char>(b < 0 ? '?' : b);
  }
  p[0] = static_cast<unsigned char>(n);
  std::memset(out + n, 0, capacity - n);
}

}  // namespace zunda::le
