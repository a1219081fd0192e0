#include "tariffs/prefixtables.h"

#include <algorithm>

#include "core/commatext.h"
#include "core/strutil.h"

namespace zunda {

namespace {
bool allDigits(std::string_view s) { return isDigits(s); }
}  // namespace

void NamedPrefixTable::assign(const std::vector<std::string>& lines, Syntax syntax, std::string_view table,
                              std::vector<TableProblem>* problems, bool longestFirst) {
  entries_.clear();
  index_.clear();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& text = lines[i];
    if (trimView(text).empty()) continue;
    std::vector<std::string> fields = syntax == Syntax::Semicolon ? split(text, ';') : parseCommaText(text);
    NamedPrefix e;
    e.prefix = fields.empty() ? std::string() : trim(fields[0]);
    e.name = fields.size() > 1 ? trim(fields[1]) : std::string();
    e.line = static_cast<int>(i + 1);
    if (!allDigits(e.prefix)) {
      if (problems)
        problems->push_back({std::string(table), e.line, text, "the prefix \"" + e.prefix + "\" must be digits"});
      continue;
    }
    entries_.push_back(std::move(e));
  }
  if (longestFirst)
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const NamedPrefix& a, const NamedPrefix& b) { return a.prefix.size() > b.prefix.size(); });
  for (std::size_t i = 0; i < entries_.size(); ++i) index_.add(entries_[i].prefix, static_cast<std::uint32_t>(i));
}

const NamedPrefix* NamedPrefixTable::find(std::string_view number) const {
  auto hit = index_.first(number);
  return hit ? &entries_[hit->id] : nullptr;
}

void WomTable::assign(const std::vector<std::string>& lines, std::vector<TableProblem>* problems) {
  sections_.clear();
  Section* current = nullptr;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& text = lines[i];
    std::string_view t = trimView(text);
    if (t.empty()) continue;
    int lineNo = static_cast<int>(i + 1);
    if (t.front() == '[') {
      std::string code;
      for (char c : t)
        if (c != '[' && c != ']') code += c;
      code = trim(code);
      // A country whose section occurs twice keeps the first one, which is what a search of the
      // table from its top finds.
      auto [it, inserted] = sections_.try_emplace(code);
      current = inserted ? &it->second : nullptr;
      continue;
    }
    auto eq = t.find('=');
    auto comma = t.find(',');
    NamedPrefix e;
    e.prefix = trim(t.substr(0, eq == std::string_view::npos ? 0 : eq));
    e.name = comma == std::string_view::npos ? std::string() : trim(t.substr(comma + 1));
    e.line = lineNo;
    if (eq == std::string_view::npos || !allDigits(e.prefix)) {
      if (problems) problems->push_back({"WOM", lineNo, text, "expected areacode=0,city"});
      continue;
    }
    if (!current) continue;  // lines of a repeated section, or before the first section
    current->index.add(e.prefix, static_cast<std::uint32_t>(current->cities.size()));
    current->cities.push_back(std::move(e));
  }
}

const NamedPrefix* WomTable::city(std::string_view country, std::string_view rest) const {
  if (sections_.empty()) return nullptr;
  auto it = sections_.find(std::string(country));
  if (it == sections_.end()) return nullptr;
  auto hit = it->second.index.first(rest);
  return hit ? &it->second.cities[hit->id] : nullptr;
}

const NamedPrefixTable* WorldSubTables::byCode(std::string_view code) const {
  std::string c = upperAscii(trim(code));
  if (c == "USA") return &usa;
  if (c == "CAN") return &canada;
  if (c == "RUS") return &russia;
  if (c == "KAZ") return &kazakhstan;
  return nullptr;
}

}  // namespace zunda
