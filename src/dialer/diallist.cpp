#include "dialer/diallist.h"

#include <algorithm>

#include "core/cp1250.h"
#include "core/strutil.h"

namespace zunda {

DialEntry parseDialEntry(std::string_view entry) {
  DialEntry e;
  auto eq = entry.find('=');
  if (eq == std::string_view::npos) {
    e.number = std::string(entry);
    return e;
  }
  e.number = std::string(entry.substr(0, eq));
  std::string_view rest = entry.substr(eq + 1);
  auto comma = rest.find(',');
  e.code = std::string(rest.substr(0, comma));
  if (comma != std::string_view::npos) e.name = std::string(rest.substr(comma + 1));
  return e;
}

std::string formatDialEntry(const DialEntry& e) { return e.number + "=" + e.code + "," + e.name; }

std::string numberToDial(std::string_view entry) { return std::string(entry.substr(0, entry.find('='))); }

std::vector<std::string> sortNumberList(const std::vector<std::string>& entries, NumberColumn column) {
  struct Keyed {
    std::string fold;  // the key in upper case, for comparing
    DialEntry entry;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(entries.size());
  for (const auto& text : entries) {
    DialEntry e = parseDialEntry(text);
    std::string key = column == NumberColumn::Number ? e.number + "\t" + e.code + "\t" + e.name
                                                     : e.name + "\t" + e.code + "\t" + e.number;
    keyed.push_back({upperCz(key), std::move(e)});
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.fold < b.fold; });
  keyed.erase(std::unique(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.fold == b.fold; }),
              keyed.end());
  std::vector<std::string> out;
  out.reserve(keyed.size());
  for (const auto& k : keyed) out.push_back(formatDialEntry(k.entry));
  return out;
}

std::optional<std::string> newDialEntry(std::string_view number, std::string_view label, bool insertIntoList,
                                          bool accepted) {
  std::string text = std::string(number) + "=0," + std::string(label);
  if (!accepted || !insertIntoList || text == "=0,") return std::nullopt;
  return text;
}

std::vector<std::string> orderByNumberLength(std::vector<std::string> entries) {
  std::vector<std::size_t> lengths;
  lengths.reserve(entries.size());
  for (const auto& e : entries) {
    std::size_t n = utf8Length(numberToDial(e));
    if (n == 0) return entries;
    lengths.push_back(n);
  }
  std::vector<std::size_t> order(entries.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return lengths[a] > lengths[b]; });
  std::vector<std::string> out;
  out.reserve(entries.size());
  for (auto i : order) out.push_back(std::move(entries[i]));
  return out;
}

}  // namespace zunda
