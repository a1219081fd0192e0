#include "core/binary.h"

#include <algorithm>
#include <cstring>

#include "core/cp1250.h"

namespace zunda::le {

std::string getString(const unsigned char* p, std::size_t size) { return fromCp1250(rawString(p, size)); }

// Converts straight into the field (no temporary text): records are written for every call.
void putString(unsigned char* p, std::size_t size, std::string_view utf8) {
  const std::size_t capacity = size - 1;
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size() && n < capacity;) {
    // A run of ASCII characters is copied as it stands.
    std::size_t run = 0;
    const std::size_t room = std::min(utf8.size() - i, capacity - n);
    while (run < room && static_cast<unsigned char>(utf8[i + run]) < 0x80) ++run;
    if (run > 0) {
      std::memcpy(p + 1 + n, utf8.data() + i, run);
      n += run;
      i += run;
      continue;
    }
    int b = unicodeToCp1250(nextUtf8(utf8, i));
    p[1 + n++] = static_cast<unsigned char>(b < 0 ? '?' : b);
  }
  p[0] = static_cast<unsigned char>(n);
  std::memset(p + 1 + n, 0, capacity - n);
}

}  // namespace zunda::le
