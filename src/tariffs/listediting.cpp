#include "tariffs/listediting.h"

#include <algorithm>

#include "core/commatext.h"
#include "core/error.h"
#include "core/strutil.h"
#include "core/textfile.h"
#include "tariffs/tariffrecords.h"
#include "tariffs/userlists.h"

namespace zunda {

namespace {

bool commaKeyed(std::string_view section) { return section == "MSC" || section == "SPC" || section == "XCL"; }

// Compares two keys: both numbers (digits only) by value, otherwise as texts.
bool keyLess(const std::string& a, const std::string& b) {
  if (isDigits(a) && isDigits(b)) {
    std::string_view x = a, y = b;
    while (x.size() > 1 && x[0] == '0') x.remove_prefix(1);
    while (y.size() > 1 && y[0] == '0') y.remove_prefix(1);
    if (x.size() != y.size()) return x.size() < y.size();
    if (x != y) return x < y;
    return a < b;
  }
  return upperCz(a) < upperCz(b);
}

}  // namespace

std::string listKey(std::string_view section, std::string_view line) {
  if (commaKeyed(section)) {
    auto fields = parseCommaText(line);
    return fields.empty() ? std::string() : trim(fields[0]);
  }
  return trim(line.substr(0, line.find('=')));
}

void sortByFirstField(std::string_view section, ListLines& lines) {
  std::vector<std::pair<std::string, std::string>> keyed;
  keyed.reserve(lines.size());
  for (auto& l : lines) keyed.emplace_back(listKey(section, l), std::move(l));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return keyLess(a.first, b.first); });
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = std::move(keyed[i].second);
}

void reorderByPrefixLength(std::string_view section, ListLines& lines) {
  std::vector<std::pair<std::size_t, std::string>> keyed;
  keyed.reserve(lines.size());
  for (auto& l : lines) keyed.emplace_back(listKey(section, l).size(), std::move(l));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = std::move(keyed[i].second);
}

ListLines servicesToDisplay(const ListLines& lines) {
  ListLines out;
  for (const auto& l : lines) out.push_back(toDelimitedText(parseCommaText(l), ';'));
  return out;
}

ListLines servicesFromDisplay(const ListLines& displayLines) {
  ListLines out;
  for (const auto& l : displayLines) out.push_back(toCommaText(parseDelimitedText(l, ';')));
  return out;
}

void finishListsDialog(ListLines& servicesDisplay, ListLines& world, ListLines& xcall) {
  servicesDisplay = servicesFromDisplay(servicesDisplay);
  reorderByPrefixLength("SPC", servicesDisplay);
  reorderByPrefixLength("MSC", world);
  reorderByPrefixLength("XCL", xcall);
}

void insertNumberEntry(ListLines& sc, const std::string& line) {
  std::size_t length = listKey("SC", line).size();
  auto at = std::find_if(sc.begin(), sc.end(), [&](const std::string& l) { return listKey("SC", l).size() < length; });
  sc.insert(at, line);
}

std::string makeServiceLine(const NewService& s, bool dependsOnPrograms) {
  if (!dependsOnPrograms) {
    TService_1_Tariff2002 r;
    r.pattern = s.pattern;
    r.name = s.name;
    r.strongPrice = s.strongPrice;
    r.strongFirst = s.strongFirst;
    r.strongQuantum = s.strongQuantum;
    r.weakPrice = s.weakPrice;
    r.weakFirst = s.weakFirst;
    r.weakQuantum = s.weakQuantum;
    return formatService1Line(r);
  }
  TService_2_Tariff2002 r;
  r.pattern = s.pattern;
  r.name = s.name;
  r.first = s.strongFirst;
  r.quantum = s.strongQuantum;
  for (auto& p : r.programs) p = {s.weakPrice, s.strongPrice};
  return formatService2Line(r);
}

std::string makeXCallLine(const std::string& prefix, const std::string& name, double price, int first, int quantum) {
  TXCallTariff2002 r;
  r.prefix = prefix;
  r.name = name;
  r.price = price;
  r.first = first;
  r.quantum = quantum;
  r.kind = worldkind::Ordinary;
  return formatXCallLine(r);
}

ListLines internetLinesForEditing(const ListLines& icl, const ListLines& builtinInternet) {
  return icl.empty() ? builtinInternet : icl;
}

std::string listTabCode(std::string_view section) {
  static constexpr std::string_view codes[][2] = {{"UZL", "UZ"}, {"MSC", "MS"}, {"SPC", "SP"}, {"XCL", "XC"},
                                                  {"SV", "SV"},  {"INT", "IN"}, {"EXT", "EX"}, {"SC", "SC"}};
  for (const auto& c : codes)
    if (c[0] == section) return std::string(c[1]);
  return {};
}

std::filesystem::path listPrintFileName(const std::filesystem::path& folder, std::string_view section,
                                        std::string_view extension) {
  return folder / ("Zunda" + listTabCode(section) + "." + std::string(extension));
}

std::string listFileExtension(std::string_view section) { return std::string(section); }

ListLines readListFile(const std::filesystem::path& file) {
  auto lines = readTextLines(file);
  if (!lines) throw FileError(file.string(), "cannot be read");
  std::erase_if(*lines, [](const std::string& l) { return trimView(l).empty(); });
  return *lines;
}

void writeListFile(const std::filesystem::path& file, const ListLines& lines) { writeTextLines(file, lines); }

std::vector<std::string> checkListFile(std::string_view section, const ListLines& lines) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (auto why = checkListLine(section, lines[i])) out.push_back("line " + std::to_string(i + 1) + ": " + *why);
  return out;
}

}  // namespace zunda
