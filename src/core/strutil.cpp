#include "core/strutil.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/cp1250.h"

namespace zunda {

std::string trim(std::string_view s) { return std::string(trimView(s)); }

std::string trimLeft(std::string_view s) {
  std::size_t b = 0;
  while (b < s.size() && static_cast<unsigned char>(s[b]) <= 32) ++b;
  return std::string(s.substr(b));
}

std::string trimRight(std::string_view s) {
  std::size_t e = s.size();
  while (e > 0 && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
  return std::string(s.substr(0, e));
}

std::string upperAscii(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return r;
}

std::string lowerAscii(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return r;
}

namespace {

// Case mapping through the code page: Windows-1250 keeps its upper/lower pairs 0x20 apart for the
// letters 0xC0..0xFE (except 0xD7/0xF7), and pairs Š/š, Ś/ś, Ť/ť, Ž/ž, Ź/ź, Ł/ł, Ą/ą, Ş/ş, Ľ/ľ, Ż/ż.
char32_t caseMap(char32_t cp, bool toUpper) {
  if (cp < 0x80) {
    if (toUpper && cp >= 'a' && cp <= 'z') return cp - 32;
    if (!toUpper && cp >= 'A' && cp <= 'Z') return cp + 32;
    return cp;
  }
  int b = unicodeToCp1250(cp);
  if (b < 0) return cp;
  static constexpr unsigned char kPairs[][2] = {{0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D}, {0x8E, 0x9E},
                                                {0x8F, 0x9F}, {0xA3, 0xB3}, {0xA5, 0xB9}, {0xAA, 0xBA},
                                                {0xBC, 0xBE}, {0xAF, 0xBF}};
  for (auto& p : kPairs) {
    if (toUpper && b == p[1]) return cp1250ToUnicode(p[0]);
    if (!toUpper && b == p[0]) return cp1250ToUnicode(p[1]);
  }
  if (toUpper && b >= 0xE0 && b <= 0xFE && b != 0xF7) return cp1250ToUnicode(static_cast<unsigned char>(b - 0x20));
  if (!toUpper && b >= 0xC0 && b <= 0xDE && b != 0xD7) return cp1250ToUnicode(static_cast<unsigned char>(b + 0x20));
  return cp;
}

std::string mapCase(std::string_view s, bool toUpper) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) appendUtf8(out, caseMap(nextUtf8(s, i), toUpper));
  return out;
}

}  // namespace

std::string upperCz(std::string_view s) { return mapCase(s, true); }
std::string lowerCz(std::string_view s) { return mapCase(s, false); }

bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

bool istartsWith(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && iequals(s.substr(0, prefix.size()), prefix);
}

std::vector<std::string> split(std::string_view s, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t p = s.find(sep, start);
    if (p == std::string_view::npos) {
      out.emplace_back(s.substr(start));
      return out;
    }
    out.emplace_back(s.substr(start, p - start));
    start = p + 1;
  }
}

std::string join(const std::vector<std::string>& items, std::string_view sep) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += sep;
    out += items[i];
  }
  return out;
}

std::string replaceAll(std::string s, std::string_view from, std::string_view to) {
  if (from.empty()) return s;
  std::size_t p = 0;
  while ((p = s.find(from, p)) != std::string::npos) {
    s.replace(p, from.size(), to);
    p += to.size();
  }
  return s;
}

std::optional<std::int64_t> toInt64(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
    neg = s[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < s.size() && s[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i >= s.size()) return std::nullopt;
  std::uint64_t v = 0;
  auto [ptr, ec] = std::from_chars(s.data() + i, s.data() + s.size(), v, base);
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  if (v > static_cast<std::uint64_t>(INT64_MAX) + (neg ? 1u : 0u)) return std::nullopt;
  return neg ? static_cast<std::int64_t>(0 - v) : static_cast<std::int64_t>(v);
}

std::optional<int> toInt(std::string_view s) {
  auto v = toInt64(s);
  if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
  return static_cast<int>(*v);
}

int toIntDef(std::string_view s, int fallback) {
  auto v = toInt(s);
  return v ? *v : fallback;
}

std::optional<double> toDouble(std::string_view s) {
  s = trimView(s);
  if (s.empty()) return std::nullopt;
  if (s.front() == '+') s.remove_prefix(1);
  double v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

std::string formatDouble(double v) {
  char buf[64];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec != std::errc()) return "0";
  return std::string(buf, ptr);
}

std::string formatFixed(double v, int decimals) {
  char buf[64];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  if (ec != std::errc()) return "0";
  std::string r(buf, ptr);
  if (r.size() > 1 && r[0] == '-' && r.find_first_not_of("-0.") == std::string::npos) r.erase(0, 1);
  return r;
}

std::string digitsOnly(std::string_view s) {
  std::string r;
  for (char c : s)
    if (c >= '0' && c <= '9') r += c;
  return r;
}

std::string padLeft(std::string_view s, std::size_t width, char fill) {
  if (s.size() >= width) return std::string(s);
  return std::string(width - s.size(), fill) + std::string(s);
}

std::string padRight(std::string_view s, std::size_t width, char fill) {
  std::string r(s);
  if (r.size() < width) r.append(width - r.size(), fill);
  return r;
}

}  // namespace zunda
