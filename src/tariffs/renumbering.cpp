#include "tariffs/renumbering.h"

#include "core/strutil.h"

namespace zunda {

namespace {

std::string unquote(std::string_view s) {
  std::string t = trim(s);
  if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
  return t;
}

// Splits a table line into at most four fields; the town keeps any further separators.
std::vector<std::string> splitEntry(std::string_view line) {
  char sep = line.find(',') == std::string_view::npos && line.find(';') != std::string_view::npos ? ';' : ',';
  std::vector<std::string> out;
  std::size_t start = 0;
  while (out.size() < 3) {
    auto p = line.find(sep, start);
    if (p == std::string_view::npos) break;
    out.push_back(unquote(line.substr(start, p - start)));
    start = p + 1;
  }
  out.push_back(unquote(line.substr(start)));
  // A town written with a closing separator ("...;Stříbro;") keeps only its text.
  if (out.size() == 4 && !out[3].empty() && out[3].back() == sep) out[3] = unquote(std::string_view(out[3]).substr(0, out[3].size() - 1));
  return out;
}

}  // namespace

std::string patternDigits(std::string_view pattern) { return digitsOnly(pattern); }

void RenumberingTable::assign(const std::vector<std::string>& lines, std::vector<TableProblem>* problems) {
  entries_.clear();
  oldKeys_.clear();
  newDigits_.clear();
  byOld_.clear();
  byNew_.clear();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (trimView(lines[i]).empty()) continue;
    auto f = splitEntry(lines[i]);
    auto area = f.empty() ? std::nullopt : toInt(f[0]);
    if (f.size() < 3 || !area || *area < 0) {
      if (problems)
        problems->push_back({"Precislovani2002", static_cast<int>(i + 1), lines[i], "expected area,old,new,town"});
      continue;
    }
    TPrecislovaci_tabulka e{*area, f[1], f[2], f.size() > 3 ? f[3] : std::string()};
    auto id = static_cast<std::uint32_t>(entries_.size());
    oldKeys_.push_back("0" + std::to_string(e.area) + patternDigits(e.oldPattern));
    newDigits_.push_back(patternDigits(e.newPattern));
    byOld_.add(oldKeys_.back(), id);
    byNew_.add(newDigits_.back(), id);
    entries_.push_back(std::move(e));
  }
}

std::string RenumberingTable::convertOldNumber(std::string_view oldNumber) const {
  std::string input = trim(oldNumber);
  std::string digits = digitsOnly(input);
  if (!digits.empty() && digits[0] == '1') return input;  // services are not renumbered
  if (input.size() != 10) return {};
  auto hit = byOld_.first(input);
  if (!hit) return {};
  return newDigits_[hit->id] + input.substr(oldKeys_[hit->id].size());
}

std::string RenumberingTable::townOf(std::string_view newNumber) const {
  auto hit = byNew_.first(newNumber);
  return hit ? entries_[hit->id].town : std::string();
}

}  // namespace zunda
