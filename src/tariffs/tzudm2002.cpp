/*
 * Holds the 2002 tariff tables as text and as parsed lookups. The constructor stores a text for
 * every known table name, using an empty one when none is supplied, then parses each table into
 * its list or index and collects the lines that failed. replaceTable and applyUpdate store new
 * text for one table and reparse only that table. shared builds a single process-wide instance
 * from the built-in data plus any update handed over earlier by setSharedUpdate, so
 * setSharedUpdate must be called before the first shared call to have effect.
 */
#include "tariffs/tzudm2002.h"

#include <algorithm>
#include <mutex>

#include "core/embedded.h"
#include "core/sections.h"
#include "core/strutil.h"
#include "core/textfile.h"

namespace zunda {

namespace {

// Maps update section names to table names; applyUpdate replaces only these nine tables.
constexpr std::string_view kUpdateSections[][2] = {
    {"WORLD", "W2002"},         {"XCALL", "XCall2002"},    {"SERVICES1", "Sluzby2002_1"},
    {"SERVICES2", "Sluzby2002_2"}, {"INTERNET", "Internet2002"}, {"LOCAL", "Mistni2002"},
    {"INTERCITY", "Mezimestske2002"}, {"CUTO", "C_UTO"},      {"NSC2002", "NSC2002"}};

// Blank lines are skipped and never count as the first line. Problem line numbers count every
// line, blanks included, from 1.
template <class Record, class Parser>
std::vector<Record> parseFirstLines(const std::vector<std::string>& lines, std::string_view table, Parser parser,
                                    std::vector<TableProblem>& problems) {
  // Pricing uses the first line; the others are kept for the tariff-program dialog. A first line
  // that does not parse leaves the table without a first line rather than promoting the second.
  std::vector<Record> out;
  bool first = true;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (trimView(lines[i]).empty()) continue;
    std::string error;
    auto r = parser(lines[i], &error);
    if (!r) {
      problems.push_back({std::string(table), static_cast<int>(i + 1), lines[i], error});
      if (first) return {};
    } else {
      out.push_back(std::move(*r));
    }
    first = false;
  }
  return out;
}

}  // namespace

const std::vector<std::string_view>& TzuDM2002::tableNames() {
  static const std::vector<std::string_view> names = {
      "W2002",  "XCall2002", "Sluzby2002_1", "Sluzby2002_2", "Internet2002", "Mistni2002", "Mezimestske2002", "WOM",
      "USA",    "Kanada",    "Rusko",        "Kazachstan",   "C_UTO",        "NSC2002",    "PRG",             "Precislovani2002"};
  return names;
}

// A table without built-in data is skipped here and becomes empty in the constructor. A leading
// UTF-8 byte order mark is removed before the text is split into lines.
TzuDM2002 TzuDM2002::fromBuiltinData() {
  TableTexts texts;
  for (auto name : tableNames()) {
    auto bytes = data::find("tariffs/" + std::string(name) + ".txt");
    if (!bytes) continue;
    std::string_view b = *bytes;
    if (b.substr(0, 3) == "\xEF\xBB\xBF") b.remove_prefix(3);
    texts.emplace(std::string(name), splitLines(b));
  }
  return TzuDM2002(texts);
}

namespace {
// Shared state guarded by the mutex: the pending update, and whether the shared instance has been
// built.
std::mutex sharedMutex;
std::vector<TextSection> sharedUpdate;
bool sharedBuilt = false;
}  // namespace

// A later call before the build replaces the earlier pending sections.
bool TzuDM2002::setSharedUpdate(std::vector<TextSection> sections) {
  std::lock_guard<std::mutex> lock(sharedMutex);
  if (sharedBuilt) return false;
  sharedUpdate = std::move(sections);
  return true;
}

// The static is initialised once. The lambda reads the built-in data, then under the lock applies
// and clears the pending update and sets sharedBuilt, so later setSharedUpdate calls return false.
const TzuDM2002& TzuDM2002::shared() {
  static const TzuDM2002 instance = [] {
    TzuDM2002 tables = fromBuiltinData();
    std::lock_guard<std::mutex> lock(sharedMutex);
    // The tariff update replaces whole tables.
    if (!sharedUpdate.empty()) tables.applyUpdate(sharedUpdate);
    sharedUpdate.clear();
    sharedBuilt = true;
    return tables;
  }();
  return instance;
}

// creating_ is true only while the constructor parses, which lets C_UTO be reordered at creation
// but not when it is replaced later.
TzuDM2002::TzuDM2002(const TableTexts& texts) {
  for (auto name : tableNames()) {
    auto it = texts.find(name);
    texts_[std::string(name)] = it == texts.end() ? std::vector<std::string>{} : it->second;
  }
  creating_ = true;
  for (auto name : tableNames()) parse(name);
  creating_ = false;
}

const std::vector<std::string>& TzuDM2002::text(std::string_view table) const {
  static const std::vector<std::string> none;
  auto it = texts_.find(table);
  return it == texts_.end() ? none : it->second;
}

// This table's old problems are removed first so that reparsing does not duplicate them. A name
// matching no branch stores nothing.
void TzuDM2002::parse(std::string_view name) {
  std::erase_if(problems_, [&](const TableProblem& p) { return p.table == name; });
  const auto& lines = texts_[std::string(name)];
  auto* pr = &problems_;
  using S = NamedPrefixTable::Syntax;
  if (name == "W2002") {
    world_.assign(lines, name, pr);
  } else if (name == "XCall2002") {
    xcall_.assign(lines, name, pr);
  } else if (name == "Sluzby2002_1") {
    services1_.assignForm(1, lines, name, pr);
  } else if (name == "Sluzby2002_2") {
    services2_.assignForm(2, lines, name, pr);
  } else if (name == "Internet2002") {
    internet_.assign(lines, name, pr);
  } else if (name == "Mistni2002") {
    local_ = parseFirstLines<TMistniTariff2002>(
        lines, name, [](std::string_view l, std::string* e) { return parseLocalLine(l, e); }, problems_);
  } else if (name == "Mezimestske2002") {
    longDistance_ = parseFirstLines<TMezimestskyTariff2002>(
        lines, name, [](std::string_view l, std::string* e) { return parseLongDistanceLine(l, e); }, problems_);
  } else if (name == "WOM") {
    sub_.wom.assign(lines, pr);
  } else if (name == "USA") {
    sub_.usa.assign(lines, S::Semicolon, name, pr);
  } else if (name == "Kanada") {
    sub_.canada.assign(lines, S::Semicolon, name, pr);
  } else if (name == "Rusko") {
    sub_.russia.assign(lines, S::Semicolon, name, pr, true);
  } else if (name == "Kazachstan") {
    sub_.kazakhstan.assign(lines, S::Semicolon, name, pr);
  } else if (name == "C_UTO") {
    // At creation C_UTO (like Rusko) is ordered by decreasing prefix length, so that its first
    // match is the longest one; an update is taken in its own order.
    areas_.assign(lines, S::Semicolon, name, pr, creating_);
  } else if (name == "NSC2002") {
    regions_.assign(lines, S::Comma, name, pr);
  } else if (name == "PRG") {
    prague_.assign(lines, S::Semicolon, name, pr);
  } else if (name == "Precislovani2002") {
    renumbering_.assign(lines, pr);
  }
}

// Only names already present in texts_ are accepted. A default-constructed object has none, so
// every call on it returns false.
bool TzuDM2002::replaceTable(std::string_view name, const std::vector<std::string>& lines) {
  auto it = texts_.find(name);
  if (it == texts_.end()) return false;
  it->second = lines;
  parse(name);
  return true;
}

std::string_view TzuDM2002::tableOfUpdateSection(std::string_view header) {
  std::string name = sectionName(header);
  for (const auto& s : kUpdateSections)
    if (s[0] == name) return s[1];
  return {};
}

// The table name is added whatever replaceTable returns. Two sections for the same table both
// apply, the later one winning, and the name is listed twice.
std::vector<std::string> TzuDM2002::applyUpdate(const std::vector<TextSection>& sections) {
  std::vector<std::string> replaced;
  for (const auto& s : sections) {
    std::string_view table = tableOfUpdateSection(s.header);
    if (table.empty()) continue;
    replaceTable(table, s.lines);
    replaced.emplace_back(table);
  }
  return replaced;
}

// The sort key is the uppercased source line, found through lineOf, which is 1-based. A line
// number of 0 wraps in the unsigned subtraction, fails the bound check and gets an empty key,
// which sorts first. The stable sort keeps table order among equal keys.
std::vector<TWorldTariff2002> TzuDM2002::worldListForMobileDialog() const {
  const auto& lines = text("W2002");
  std::vector<std::pair<std::string, std::size_t>> keys;
  for (std::size_t i = 0; i < world_.entries().size(); ++i) {
    auto lineNo = static_cast<std::size_t>(world_.lineOf(i));
    keys.emplace_back(lineNo - 1 < lines.size() ? upperCz(lines[lineNo - 1]) : std::string(), i);
  }
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<TWorldTariff2002> out;
  out.reserve(keys.size());
  for (const auto& k : keys) out.push_back(world_.entries()[k.second]);
  return out;
}

// An unknown code gives no sub-table, and the result is false.
bool TzuDM2002::inSubTable(std::string_view code, std::string_view number) const {
  const NamedPrefixTable* t = sub_.byCode(code);
  return t && t->find(number) != nullptr;
}

}  // namespace zunda
