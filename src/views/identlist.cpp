#include "views/identlist.h"

#include <optional>

#include "core/strutil.h"

namespace zunda {

namespace {

std::optional<std::int64_t> integerOf(std::string_view s) {
  std::size_t i = 0;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) i = 1;
  if (i >= s.size() || s.size() - i > 18) return std::nullopt;
  std::int64_t v = 0;
  for (std::size_t k = i; k < s.size(); ++k) {
    if (s[k] < '0' || s[k] > '9') return std::nullopt;
    v = v * 10 + (s[k] - '0');
  }
  return s[0] == '-' ? -v : v;
}

std::string numberText(std::int64_t v, std::size_t padTo) {
  std::string t = std::to_string(v);
  if (padTo > t.size()) t.insert(0, padTo - t.size(), '0');
  return t;
}

struct ParsedItem {
  bool isRange = false;
  bool numeric = false;
  std::string text;        // a plain item, or the range as written (ends swapped into order)
  std::int64_t low = 0, high = 0;
  std::size_t padTo = 0;
};

// One item of the list. The ends of a range are put in order: by value when both are integers
// (so "9..12" means 9 to 12), by text otherwise.
ParsedItem parseItem(std::string_view raw) {
  ParsedItem p;
  std::string_view item = trimView(raw);
  auto dots = item.find("..");
  if (dots == std::string_view::npos) {
    p.text = std::string(item);
    return p;
  }
  p.isRange = true;
  std::string first(trimView(item.substr(0, dots)));
  std::string last(trimView(item.substr(dots + 2)));
  auto a = integerOf(first), b = integerOf(last);
  if (a && b) {
    if (*a > *b) {
      std::swap(first, last);
      std::swap(a, b);
    }
    p.numeric = true;
    p.low = *a;
    p.high = *b;
    p.padTo = (!first.empty() && first[0] == '0') ? first.size() : 0;
  } else if (first > last) {
    std::swap(first, last);
  }
  p.text = first + ".." + last;
  return p;
}

}  // namespace

std::string ExpandIdentList(std::string_view text) {
  std::vector<std::string> out;
  for (const auto& raw : split(text, ',')) {
    ParsedItem p = parseItem(raw);
    if (p.isRange && p.numeric && p.high - p.low < kMaxExpandedRange) {
      for (std::int64_t v = p.low; v <= p.high; ++v) out.push_back(numberText(v, p.padTo));
    } else if (p.isRange && !p.numeric) {
      out.push_back(std::string(trimView(raw)));
    } else {
      out.push_back(p.text);
    }
  }
  return join(out, ",");
}

IdentList::IdentList(std::string_view text) {
  if (trimView(text).empty()) return;
  for (const auto& raw : split(text, ',')) {
    ParsedItem p = parseItem(raw);
    if (p.isRange && p.numeric) ranges_.push_back({p.low, p.high, p.padTo});
    else if (p.isRange) items_.push_back(std::string(trimView(raw)));
    else items_.push_back(p.text);
  }
}

bool IdentList::matches(std::string_view ident) const {
  for (const auto& item : items_) {
    if (item == ident) return true;
  }
  if (ranges_.empty()) return false;
  auto v = integerOf(ident);
  if (!v) return false;
  for (const auto& r : ranges_) {
    if (*v >= r.low && *v <= r.high && numberText(*v, r.padTo) == ident) return true;
  }
  return false;
}

}  // namespace zunda
