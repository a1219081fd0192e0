#include "views/collation.h"

#include <cstdint>
#include <vector>

namespace zunda {

namespace {

// Decodes one UTF-8 sequence at `i`; a malformed byte is taken as its own code point.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i++]);
  if (b0 < 0x80) return b0;
  int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : 0;
  if (extra == 0 || i + static_cast<std::size_t>(extra) > s.size()) return b0;
  char32_t cp = b0 & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) return b0;
    cp = (cp << 6) | (b & 0x3F);
    ++i;
  }
  return cp;
}

char32_t upper(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c >= 0x100 && c <= 0x17F) {
    // Latin Extended-A pairs its letters upper/lower; the parity flips in two stretches.
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    const bool isLower = oddUpper ? (c % 2 == 0) : (c % 2 == 1);
    if (isLower && c != 0x138 && c != 0x149 && c != 0x17F) return c - 1;
  }
  return c;
}

// The letters in alphabet order; "CH" stands as one letter after H.
constexpr std::u32string_view kAlphabet = U"ABCČDEFGH\1IJKLMNOPQRŘSŠTUVWXYZŽ";
constexpr char32_t kCh = 1;

struct Weight {
  std::uint16_t primary;
  std::uint8_t secondary;
};

Weight letterWeight(char32_t base, std::uint8_t accent) {
  const auto pos = kAlphabet.find(base);
  return {static_cast<std::uint16_t>(0x0200 + pos), accent};
}

Weight weightOf(char32_t c) {
  if (c >= '0' && c <= '9') return {static_cast<std::uint16_t>(0x0100 + (c - '0')), 0};
  if (c >= 'A' && c <= 'Z') return letterWeight(c, 0);
  switch (c) {
    case kCh: return letterWeight(kCh, 0);
    case U'Á': return letterWeight('A', 1);
    case U'Ä': return letterWeight('A', 2);
    case U'Č': return letterWeight(U'Č', 0);
    case U'Ď': return letterWeight('D', 1);
    case U'É': return letterWeight('E', 1);
    case U'Ě': return letterWeight('E', 2);
    case U'Ë': return letterWeight('E', 3);
    case U'Í': return letterWeight('I', 1);
    case U'Ĺ': return letterWeight('L', 1);
    case U'Ľ': return letterWeight('L', 2);
    case U'Ň': return letterWeight('N', 1);
    case U'Ó': return letterWeight('O', 1);
    case U'Ô': return letterWeight('O', 2);
    case U'Ö': return letterWeight('O', 3);
    case U'Ŕ': return letterWeight('R', 1);
    case U'Ř': return letterWeight(U'Ř', 0);
    case U'Ś': return letterWeight('S', 1);
    case U'Š': return letterWeight(U'Š', 0);
    case U'Ť': return letterWeight('T', 1);
    case U'Ú': return letterWeight('U', 1);
    case U'Ů': return letterWeight('U', 2);
    case U'Ü': return letterWeight('U', 3);
    case U'Ý': return letterWeight('Y', 1);
    case U'Ź': return letterWeight('Z', 1);
    case U'Ż': return letterWeight('Z', 2);
    case U'Ž': return letterWeight(U'Ž', 0);
    default: break;
  }
  // Blanks and punctuation before digits; any other character after the letters.
  if (c < 0x80) return {static_cast<std::uint16_t>(c + 1), 0};
  return {static_cast<std::uint16_t>(c > 0xEFFF ? 0xFFFF : 0x1000 + c), 0};
}

}  // namespace

std::string collationKey(std::string_view utf8) {
  std::u32string text;
  text.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) text.push_back(upper(nextCodePoint(utf8, i)));

  std::string primary, secondary;
  primary.reserve(text.size() * 2 + 2);
  secondary.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c == 'C' && i + 1 < text.size() && text[i + 1] == 'H') {
      c = kCh;
      ++i;
    }
    const Weight w = weightOf(c);
    primary += static_cast<char>(w.primary >> 8);
    primary += static_cast<char>(w.primary & 0xFF);
    secondary += static_cast<char>(w.secondary + 1);
  }
  // The separator is lower than any primary weight, so a text sorts before its longer versions.
  primary += '\0';
  primary += '\0';
  return primary + secondary;
}

int collate(std::string_view a, std::string_view b) {
  const int c = collationKey(a).compare(collationKey(b));
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace zunda
