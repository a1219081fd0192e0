/*
 * Implements the NAME=value line list. Lookups scan for the first line starting with the
 * upper-cased "NAME=", and readers turn its trimmed value into a type or return their default.
 * Writers replace that line or add one, inserting by key order while the list is sorted. A
 * replaced line keeps its position, which stays in order because its key is unchanged. Also holds
 * the control-text codec of stored separators.
 */
#include "base/strlstini.h"

#include <algorithm>

#include "core/cp1250.h"
#include "core/picture.h"
#include "core/strutil.h"

namespace zunda {

namespace {

// The key is the text before the first "=", upper-cased; a line without "=" is all key.
std::string keyOf(std::string_view line) {
  auto p = line.find('=');
  return upperAscii(p == std::string_view::npos ? line : line.substr(0, p));
}

bool lessByKey(const std::string& a, const std::string& b) {
  std::string ka = keyOf(a), kb = keyOf(b);
  // Lines with equal keys fall back to a byte comparison of the whole text, which gives the order
  // a tie-break.
  if (ka != kb) return ka < kb;
  return a < b;
}

}  // namespace

int TStrLstIni::TestStrExistInList(std::string_view name) const {
  std::string prefix = upperAscii(name) + "=";
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    // The scan stops at the first match, so a later line with the same key is never read or
    // overwritten.
    if (istartsWith(lines_[i], prefix)) return static_cast<int>(i);
  }
  return -1;
}

std::string TStrLstIni::value(std::string_view name) const {
  int i = TestStrExistInList(name);
  if (i < 0) return {};
  const std::string& line = lines_[static_cast<std::size_t>(i)];
  // Only lines containing "=" can match, so find never returns npos here.
  return trim(std::string_view(line).substr(line.find('=') + 1));
}

bool TStrLstIni::ReadBool(std::string_view name, bool def) const {
  std::string v = value(name);
  // Any non-empty value other than exactly "1" reads as false, so "true" gives false, not the
  // default.
  return v.empty() ? def : v == "1";
}

std::int64_t TStrLstIni::ReadInt(std::string_view name, std::int64_t def, std::int64_t min, std::int64_t max) const {
  auto v = toInt64(value(name));
  // A value that does not convert and one outside [min, max] both yield def; *v is read only once
  // v is known to hold a number.
  return v && *v >= min && *v <= max ? *v : def;
}

std::string TStrLstIni::ReadString(std::string_view name, std::string_view def) const {
  std::string v = value(name);
  return v.empty() ? std::string(def) : v;
}

double TStrLstIni::ReadFloat(std::string_view name, double def) const {
  std::string v = value(name);
  if (v.empty()) return def;
  if (auto d = toDouble(v)) return *d;
  // A value written by hand with the Czech decimal comma reads as the original read it.
  if (auto d = toDouble(replaceAll(v, ",", "."))) return *d;
  return def;
}

DayNumber TStrLstIni::ReadDate(std::string_view name, DayNumber def) const {
  std::string v = value(name);
  return v.empty() ? def : parseStoredDate(v);
}

DaySeconds TStrLstIni::ReadTime(std::string_view name, DaySeconds def) const {
  std::string v = value(name);
  return v.empty() ? def : parseStoredTime(v);
}

std::string TStrLstIni::ReadControlText(std::string_view name, std::string_view def) const {
  std::string v = value(name);
  return v.empty() ? std::string(def) : decodeControlText(v);
}

void TStrLstIni::WriteString(std::string_view name, std::string_view value) {
  std::string line = std::string(name) + "=" + std::string(value);
  // The line is rebuilt with the name as given now, so an existing line keeps its position but
  // takes the new spelling of its name.
  int i = TestStrExistInList(name);
  if (i >= 0) {
    lines_[static_cast<std::size_t>(i)] = std::move(line);
    return;
  }
  if (sorted_) {
    // upper_bound places the line after every line not greater than it, which keeps the list
    // ordered by lessByKey.
    lines_.insert(std::upper_bound(lines_.begin(), lines_.end(), line, lessByKey), std::move(line));
  } else {
    lines_.push_back(std::move(line));
  }
}

void TStrLstIni::WriteFloat(std::string_view name, double value) { WriteString(name, formatDouble(value)); }
void TStrLstIni::WriteDate(std::string_view name, DayNumber value) { WriteString(name, formatDate(value)); }
void TStrLstIni::WriteTime(std::string_view name, DaySeconds value) { WriteString(name, formatTime(value)); }
void TStrLstIni::WriteControlText(std::string_view name, std::string_view value) {
  WriteString(name, encodeControlText(value));
}

void TStrLstIni::setSorted(bool sorted) {
  sorted_ = sorted;
  // Turning sorting on sorts once, after which WriteString keeps the order; turning it off leaves
  // the lines as they are.
  if (sorted_) std::stable_sort(lines_.begin(), lines_.end(), lessByKey);
}

std::string encodeControlText(std::string_view text) {
  std::string out;
  bool afterCode = false;
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    // A digit right after a code is written as a code too, so that "#9" + "1" is not read as "#91".
    if (u < 32 || c == '#' || (afterCode && c >= '0' && c <= '9')) {
      // Example: a tab followed by "2" becomes "#9#50", and decoding reads "#9" and then "#50"
      // back as the two characters. Bytes from 32 up, including UTF-8 bytes, pass through
      // unchanged.
      out += "#" + std::to_string(u);
      afterCode = true;
    } else {
      out += c;
      afterCode = false;
    }
  }
  return out;
}

std::string decodeControlText(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '#' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9') {
      // The digits of one code, as long as they name a character (at most 255).
      std::size_t j = i + 1;
      unsigned code = 0;
      // The guard stops before a digit that would push the code past 255: "#300" decodes to code
      // 30 followed by the text "0".
      while (j < text.size() && text[j] >= '0' && text[j] <= '9' && code * 10 + unsigned(text[j] - '0') <= 255)
        code = code * 10 + unsigned(text[j++] - '0');
      // Codes are Windows-1250 characters; the text is UTF-8 inside the program.
      appendUtf8(out, cp1250ToUnicode(static_cast<unsigned char>(code)));
      i = j;
    } else {
      // A "#" not followed by a digit is copied as it stands.
      out += text[i++];
    }
  }
  return out;
}

}  // namespace zunda
