#include "tariffs/numberlist.h"

#include "core/strutil.h"

namespace zunda {

namespace {

// The percentage that follows a letter of the code, up to the other letter or the end.
std::optional<int> percentAfter(const std::string& code, char letter, char other, bool& bad) {
  auto at = code.find(letter);
  if (at == std::string::npos) return std::nullopt;
  auto end = code.find(other, at + 1);
  std::string digits = trim(code.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1));
  auto v = toInt(digits);
  if (!v || *v < 0) {
    bad = true;
    return std::nullopt;
  }
  return *v;
}

}  // namespace

NumberEntry parseNumberLine(std::string_view line, std::string* error) {
  NumberEntry e;
  auto eq = line.find('=');
  e.number = trim(line.substr(0, eq));
  if (eq == std::string_view::npos) return e;
  std::string_view rest = line.substr(eq + 1);
  auto comma = rest.find(',');
  std::string_view codePart = rest.substr(0, comma);
  if (comma != std::string_view::npos) e.name = std::string(rest.substr(comma + 1));
  auto semi = codePart.find(';');
  e.code = std::string(codePart.substr(0, semi));
  if (semi != std::string_view::npos) e.operatorPrefix = trim(codePart.substr(semi + 1));

  std::string code = upperCz(trim(e.code));
  e.ignored = code == "I" || code == "1";
  bool bad = false;
  if (code.find('S') != std::string::npos || code.find('C') != std::string::npos) {
    e.strongPercent = percentAfter(code, 'S', 'C', bad);
    e.weakPercent = percentAfter(code, 'C', 'S', bad);
  }
  if (bad && error) *error = "the discount code \"" + e.code + "\" needs a whole percentage after S and C";
  return e;
}

std::string formatNumberLine(const NumberEntry& e) {
  std::string out = e.number + "=" + e.code;
  if (!e.operatorPrefix.empty()) out += ";" + e.operatorPrefix;
  return out + "," + e.name;
}

void NumberList::Lookup::add(const std::string& number, std::uint32_t id) {
  exact.try_emplace(number, id);
  prefix.add(number, id);
}

std::optional<std::uint32_t> NumberList::Lookup::find(std::string_view number, bool prefixMatch) const {
  if (prefixMatch) {
    auto hit = prefix.first(number);
    if (hit) return hit->id;
    return std::nullopt;
  }
  if (exact.empty()) return std::nullopt;
  auto it = exact.find(std::string(number));
  if (it == exact.end()) return std::nullopt;
  return it->second;
}

void NumberList::assign(const std::vector<std::string>& lines, std::vector<TableProblem>* problems) {
  entries_.clear();
  all_ = Lookup{};
  ported_ = Lookup{};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (trimView(lines[i]).empty()) continue;
    std::string error;
    NumberEntry e = parseNumberLine(lines[i], &error);
    e.line = static_cast<int>(i + 1);
    if (e.number.empty()) error = "the number is empty";
    if (!error.empty() && problems) problems->push_back({"SC", e.line, lines[i], error});
    auto id = static_cast<std::uint32_t>(entries_.size());
    // An entry without a number would match every number as a prefix: it is kept but matches nothing.
    if (!e.number.empty()) {
      all_.add(e.number, id);
      if (!e.operatorPrefix.empty()) ported_.add(e.number, id);
    }
    entries_.push_back(std::move(e));
  }
}

const NumberEntry* NumberList::match(std::string_view number, bool prefixMatch) const {
  auto id = all_.find(number, prefixMatch);
  return id ? &entries_[*id] : nullptr;
}

const NumberEntry* NumberList::portedMatch(std::string_view number, bool prefixMatch) const {
  auto id = ported_.find(number, prefixMatch);
  return id ? &entries_[*id] : nullptr;
}

std::optional<std::string> NumberList::name(std::string_view number, bool prefixMatch) const {
  const NumberEntry* e = match(number, prefixMatch);
  if (!e) return std::nullopt;
  return e->name;
}

bool NumberList::ignored(std::string_view number, bool prefixMatch) const {
  const NumberEntry* e = match(number, prefixMatch);
  return e && e->ignored;
}

void NodeList::assign(const std::vector<std::string>& lines) {
  entries_.clear();
  index_.clear();
  for (const auto& line : lines) {
    if (trimView(line).empty()) continue;
    auto eq = line.find('=');
    NodeEntry e;
    e.prefix = trim(std::string_view(line).substr(0, eq));
    if (eq != std::string::npos) {
      std::string_view rest = std::string_view(line).substr(eq + 1);
      auto comma = rest.find(',');
      e.flag = std::string(rest.substr(0, comma));
      if (comma != std::string_view::npos) e.name = std::string(rest.substr(comma + 1));
    }
    // A node without a prefix would rename every call; it is kept in the list but matches nothing.
    if (!e.prefix.empty()) index_.add(e.prefix, static_cast<std::uint32_t>(entries_.size()));
    entries_.push_back(std::move(e));
  }
}

const NodeEntry* NodeList::lastMatch(std::string_view number) const {
  auto hit = index_.last(number);
  return hit ? &entries_[hit->id] : nullptr;
}

}  // namespace zunda
