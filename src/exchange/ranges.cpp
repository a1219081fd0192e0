/*
 * Turns a range text into a flat list of item strings, and a list of keys back into a compact
 * range text; both treat an item as a number only when isNumber accepts it.
 */
#include "exchange/ranges.h"

#include <cstdint>

#include "core/error.h"
#include "core/strutil.h"

namespace zunda {

namespace {

// The nine-digit cap keeps every value and range length well inside int64; longer digit strings
// stay verbatim identifiers.
bool isNumber(std::string_view s) { return !s.empty() && s.size() <= 9 && isDigits(s); }

std::int64_t numberOf(std::string_view s) {
  std::int64_t v = 0;
  for (char c : s) v = v * 10 + (c - '0');
  return v;
}

}  // namespace

std::vector<std::string> expandRanges(std::string_view text) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == ',' || text[i] == '\t')) ++i;
    std::size_t b = i;
    while (i < text.size() && text[i] != ' ' && text[i] != ',' && text[i] != '\t') ++i;
    std::string_view item = text.substr(b, i - b);
    // Leading or trailing separators leave an empty item, which is skipped.
    if (item.empty()) continue;
    auto dots = item.find("..");
    if (dots != std::string_view::npos) {
      std::string_view from = item.substr(0, dots);
      std::string_view to = item.substr(dots + 2);
      // An item like "A..B" or "..5" fails this test and is kept verbatim below.
      if (isNumber(from) && isNumber(to)) {
        std::int64_t a = numberOf(from), z = numberOf(to);
        if (z < a) throw Error("range \"" + std::string(item) + "\" ends before it starts");
        // The count is checked before any push, so "0..999999999" throws without allocating.
        if (out.size() + static_cast<std::size_t>(z - a + 1) > kMaxRangeItems)
          throw Error("range \"" + std::string(item) + "\" lists too many numbers");
        // "1..012" gives width 3, so the items are "001" through "012".
        std::size_t width = std::max(from.size(), to.size());
        for (std::int64_t n = a; n <= z; ++n) out.push_back(padLeft(std::to_string(n), width, '0'));
        continue;
      }
    }
    if (out.size() >= kMaxRangeItems) throw Error("range text lists too many items");
    out.emplace_back(item);
  }
  return out;
}

std::string compactRanges(const std::vector<std::string>& keys) {
  std::string out;
  auto emit = [&](const std::string& text) {
    if (!out.empty()) out += ' ';
    out += text;
  };
  std::size_t i = 0;
  while (i < keys.size()) {
    if (!isNumber(keys[i])) {
      emit(keys[i]);
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j + 1 < keys.size() && isNumber(keys[j + 1]) && numberOf(keys[j + 1]) == numberOf(keys[j]) + 1) ++j;
    emit(j == i ? keys[i] : keys[i] + ".." + keys[j]);
    i = j + 1;
  }
  return out;
}

}  // namespace zunda
