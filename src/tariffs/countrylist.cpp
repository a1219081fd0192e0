#include "tariffs/countrylist.h"

#include <algorithm>

#include "core/strutil.h"

namespace zunda {

namespace {

std::optional<TWorldTariff2002> parseRecord(std::string_view line, std::string* error, const TWorldTariff2002*) {
  return parseWorldLine(line, error);
}
std::optional<TXCallTariff2002> parseRecord(std::string_view line, std::string* error, const TXCallTariff2002*) {
  return parseXCallLine(line, error);
}

}  // namespace

bool isNonUsaNorthAmericanCode(std::string_view number) {
  static constexpr int kOthers[] = {242, 246, 264, 268, 284, 340, 345, 441, 473, 649, 664, 670, 671,
                                    758, 767, 784, 787, 800, 809, 868, 869, 876, 877, 888, 939};
  // The (up to) three characters after the "1", read as a number; a text that is not a number
  // counts as 0.
  std::string_view code = number.substr(1, 3);
  int value = toInt(code).value_or(0);
  if (value < 200) return true;
  return std::find(std::begin(kOthers), std::end(kOthers), value) != std::end(kOthers);
}

template <class Record>
void CountryList<Record>::assign(const std::vector<std::string>& lines, std::string_view table,
                                 std::vector<TableProblem>* problems) {
  std::vector<Record> entries;
  std::vector<int> lineNumbers;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (trimView(lines[i]).empty()) continue;
    std::string error;
    auto r = parseRecord(lines[i], &error, static_cast<const Record*>(nullptr));
    if (!r) {
      if (problems) problems->push_back({std::string(table), static_cast<int>(i + 1), lines[i], error});
      continue;
    }
    entries.push_back(std::move(*r));
    lineNumbers.push_back(static_cast<int>(i + 1));
  }
  assign(std::move(entries), std::move(lineNumbers));
}

template <class Record>
void CountryList<Record>::assign(std::vector<Record> entries, std::vector<int> lineNumbers) {
  entries_ = std::move(entries);
  lines_ = std::move(lineNumbers);
  rebuildIndex();
}

template <class Record>
void CountryList<Record>::rebuildIndex() {
  ordinary_.clear();
  special_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].kind == worldkind::Ordinary)
      ordinary_.add(entries_[i].prefix, static_cast<std::uint32_t>(i));
    else
      special_.push_back(i);
  }
}

template <class Record>
void CountryList<Record>::describeOrdinary(const Record& r, std::string_view number, const WorldSubTables& sub,
                                           CountryMatch& m) const {
  m.description = r.name;
  if (const NamedPrefix* city = sub.wom.city(r.prefix, number.substr(std::min(r.prefix.size(), number.size())))) {
    m.description += '.';
    m.description += city->name;
  }
}

template <class Record>
std::optional<CountryMatch> CountryList<Record>::matchSpecial(std::size_t i, std::string_view number,
                                                              const WorldSubTables& sub) const {
  const Record& r = entries_[i];
  CountryMatch m;
  m.index = i;
  switch (r.kind) {
    case worldkind::USA: {
      if (number.empty() || number[0] != '1' || isNonUsaNorthAmericanCode(number)) return std::nullopt;
      if (const NamedPrefix* line = sub.usa.find(number)) {
        m.length = line->prefix.size();
        m.description = line->name;
      } else {
        m.length = r.prefix.size();
        m.description = r.name;
      }
      return m;
    }
    case worldkind::Canada: {
      if (number.empty() || number[0] != '1') return std::nullopt;
      const NamedPrefix* line = sub.canada.find(number);
      if (!line) return std::nullopt;
      m.length = line->prefix.size();
      m.description = line->name;
      return m;
    }
    case worldkind::Russia: {
      if (number.empty() || number[0] != '7') return std::nullopt;
      const NamedPrefix* line = sub.russia.find(number);
      if (!line) return std::nullopt;
      m.length = 1;
      m.description = line->name;
      if (const NamedPrefix* city = sub.wom.city("7", number.substr(1))) {
        m.description += '.';
        m.description += city->name;
      }
      return m;
    }
    case worldkind::Kazakhstan: {
      if (number.empty() || number[0] != '7') return std::nullopt;
      const NamedPrefix* line = sub.kazakhstan.find(number);
      if (!line) return std::nullopt;
      m.length = line->prefix.size();
      m.description = line->name;
      return m;
    }
    default:
      return std::nullopt;
  }
}

template <class Record>
std::optional<CountryMatch> CountryList<Record>::find(std::string_view number, const WorldSubTables& sub) const {
  auto hit = ordinary_.first(number);
  std::size_t best = hit ? hit->id : entries_.size();
  for (std::size_t i : special_) {
    if (i >= best) break;
    if (auto m = matchSpecial(i, number, sub)) return m;
  }
  if (!hit) return std::nullopt;
  CountryMatch m;
  m.index = hit->id;
  m.length = hit->length;
  describeOrdinary(entries_[hit->id], number, sub, m);
  return m;
}

template class CountryList<TWorldTariff2002>;
template class CountryList<TXCallTariff2002>;

}  // namespace zunda
