#include "core/cp1250.h"

#include <array>

namespace zunda {

namespace {

// Code points of the bytes 0x80..0xFF; 0 marks a byte the code page leaves undefined.
constexpr char16_t kHigh[128] = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0000, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,};

struct ReverseTable {
  // Direct tables over the three code-point blocks the code page draws from.
  std::array<unsigned char, 0x0180> latin{};   // U+0000..U+017F
  std::array<unsigned char, 0x0060> spacing{};  // U+02C0..U+031F
  std::array<unsigned char, 0x0030> punct{};    // U+2010..U+203F
  ReverseTable() {
    for (int b = 0x80; b < 0x100; ++b) {
      char32_t cp = cp1250ToUnicode(static_cast<unsigned char>(b));
      if (cp < 0x180)
        latin[cp] = static_cast<unsigned char>(b);
      else if (cp >= 0x2C0 && cp < 0x320)
        spacing[cp - 0x2C0] = static_cast<unsigned char>(b);
      else if (cp >= 0x2010 && cp < 0x2040)
        punct[cp - 0x2010] = static_cast<unsigned char>(b);
    }
  }
};

const ReverseTable& reverse() {
  static const ReverseTable table;
  return table;
}

}  // namespace

char32_t cp1250ToUnicode(unsigned char byte) {
  if (byte < 0x80) return byte;
  char16_t cp = kHigh[byte - 0x80];
  return cp ? cp : byte;
}

int unicodeToCp1250(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  const ReverseTable& r = reverse();
  unsigned char b = 0;
  if (cp < 0x180)
    b = r.latin[cp];
  else if (cp >= 0x2C0 && cp < 0x320)
    b = r.spacing[cp - 0x2C0];
  else if (cp >= 0x2010 && cp < 0x2040)
    b = r.punct[cp - 0x2010];
  else if (cp == 0x20AC)
    b = 0x80;
  else if (cp == 0x2122)
    b = 0x99;
  return b ? b : -1;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char32_t nextUtf8(std::string_view s, std::size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) {
    ++i;
    return c;
  }
  std::size_t extra = c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 && c < 0xF0 ? 2 : c >= 0xC0 && c < 0xE0 ? 1 : 0;
  // A lead byte must be followed by `extra` continuation bytes inside the text.
  if (extra == 0 || i + extra >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = c & (0x3F >> extra);
  for (std::size_t k = 1; k <= extra; ++k) {
    unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += extra + 1;
  return cp;
}

void appendFromCp1250(std::string& out, std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    // ASCII runs are appended as they stand.
    const std::size_t run = i + asciiPrefix(bytes.substr(i));
    out.append(bytes.data() + i, run - i);
    if (run == bytes.size()) break;
    appendUtf8(out, cp1250ToUnicode(static_cast<unsigned char>(bytes[run])));
    i = run + 1;
  }
}

std::string fromCp1250(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  appendFromCp1250(out, bytes);
  return out;
}

std::string toCp1250(std::string_view utf8, char replacement) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    // ASCII runs are appended as they stand.
    std::size_t run = i;
    while (run < utf8.size() && static_cast<unsigned char>(utf8[run]) < 0x80) ++run;
    if (run > i) {
      out.append(utf8.data() + i, run - i);
      i = run;
      continue;
    }
    int b = unicodeToCp1250(nextUtf8(utf8, i));
    out += b < 0 ? replacement : static_cast<char>(b);
  }
  return out;
}

bool isCp1250Representable(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    if (unicodeToCp1250(nextUtf8(utf8, i)) < 0) return false;
  }
  return true;
}

std::size_t utf8Length(std::string_view utf8) {
  std::size_t n = 0;
  for (char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

std::string utf8Left(std::string_view utf8, std::size_t n) {
  std::size_t i = 0;
  std::size_t count = 0;
  while (i < utf8.size() && count < n) {
    nextUtf8(utf8, i);
    ++count;
  }
  return std::string(utf8.substr(0, i));
}

}  // namespace zunda
