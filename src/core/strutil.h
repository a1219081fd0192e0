#pragma once
// Small text helpers used everywhere. Case-insensitive comparisons fold ASCII letters only, which
// is what keys, section names, exchange types and file kinds need.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zunda {

// Removes every character with a code 0..32 at both ends (the rule of stored values).
inline std::string_view trimView(std::string_view s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
  return s.substr(b, e - b);
}
std::string trim(std::string_view s);
std::string trimLeft(std::string_view s);
std::string trimRight(std::string_view s);

std::string upperAscii(std::string_view s);
std::string lowerAscii(std::string_view s);
// Upper case of a UTF-8 text including the Czech letters (č → Č); other characters stay.
std::string upperCz(std::string_view s);
std::string lowerCz(std::string_view s);
bool iequals(std::string_view a, std::string_view b);
bool istartsWith(std::string_view s, std::string_view prefix);
// Inline: the pricing of every call asks these several times.
// (Prefixes are short: a plain loop costs less than a call of memcmp.)
inline bool startsWith(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (s[i] != prefix[i]) return false;
  return true;
}
inline bool endsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() &&
         (suffix.empty() || std::memcmp(s.data() + s.size() - suffix.size(), suffix.data(), suffix.size()) == 0);
}

// Splits at every occurrence of the separator; an empty text gives one empty item.
std::vector<std::string> split(std::string_view s, char sep);
std::string join(const std::vector<std::string>& items, std::string_view sep);
std::string replaceAll(std::string s, std::string_view from, std::string_view to);

// Integer conversion in the manner of the original: optional blanks before, an optional sign,
// decimal digits (or "$" and hexadecimal digits), nothing after. Nothing when it does not convert.
std::optional<std::int64_t> toInt64(std::string_view s);
std::optional<int> toInt(std::string_view s);
int toIntDef(std::string_view s, int fallback);
// A decimal number with "." as decimal point (no locale), optional exponent. Nothing when invalid.
std::optional<double> toDouble(std::string_view s);

// Shortest text with "." as decimal point that reads back as the same double ("2.9", "0.3", "12").
std::string formatDouble(double v);
// Fixed number of decimals, "." as decimal point.
std::string formatFixed(double v, int decimals);

// Non-empty and only 0..9.
inline bool isDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}
std::string digitsOnly(std::string_view s);
// Left pads with a character to the given length (in bytes).
std::string padLeft(std::string_view s, std::size_t width, char fill = ' ');
std::string padRight(std::string_view s, std::size_t width, char fill = ' ');

}  // namespace zunda
