#include "views/filterform.h"

#include <algorithm>
#include <set>

#include "base/config.h"
#include "base/configdata.h"
#include "core/commatext.h"
#include "core/picture.h"
#include "core/strutil.h"
#include "views/selectionfilter.h"

namespace zunda {

namespace {
const char* const kKindTexts[] = {
    "Chybné, neotarifovatelné", "Neznámá telef. čísla", "Místní hovory",   "Komerční služby",
    "Dálkové hovory",           "Mezistátní hovory",    "Volání na Internet", "Příchozí hovory",
};
const char* const kMobileKindTexts[] = {"Mobilu do pevné sítě O2", "Mobily mimo území státu",
                                        "Mobily do lokálních sítí", "Mobily do dálkových sítí"};
constexpr int kOperatorCodes[] = {8, 9, 10, 11, 16, 17};

char separatorOr(std::uint8_t c, char fallback) { return c == 0 ? fallback : static_cast<char>(c); }
}  // namespace

std::vector<KindItem> filterKindItems(std::uint32_t kinds, const OperatorNames& operators) {
  std::vector<KindItem> items;
  auto add = [&](int code, std::string text) {
    items.push_back({code, std::move(text), (kinds & (std::uint32_t{1} << code)) != 0});
  };
  for (int code = 0; code <= 7; ++code) add(code, kKindTexts[code]);
  for (std::size_t i = 0; i < operators.size(); ++i) {
    if (!trim(operators[i]).empty()) add(kOperatorCodes[i], operators[i]);
  }
  for (int code = 12; code <= 15; ++code) add(code, kMobileKindTexts[code - 12]);
  return items;
}

void applyKindPreset(std::vector<KindItem>& items, KindPreset preset) {
  for (auto& item : items) {
    const int c = item.code;
    switch (preset) {
      case KindPreset::Typical: item.checked = (c >= 2 && c <= 6) || (c >= 8 && c <= 11) || c == 16 || c == 17; break;
      case KindPreset::FaultyUnknown: item.checked = c == 0 || c == 1; break;
      case KindPreset::MobilesOnly: item.checked = c == 3; break;
      case KindPreset::AllValid: item.checked = c >= 2 && c <= 6; break;
      case KindPreset::Everything: item.checked = true; break;
    }
  }
}

std::string dateFormatOf(const TConfig& c) {
  const char d = separatorOr(c.fiDateChar, '.');
  return std::string("dd") + d + "mm" + d + "yyyy";
}

std::string timeFormatOf(const TConfig& c) {
  const char t = separatorOr(c.fiTimeChar, ':');
  return std::string("hh") + t + "mm" + t + "ss";
}

FilterForm openFilterForm(const TConfig& c, const ConfigData& data, const OperatorNames& operators) {
  FilterForm f;
  const std::string df = dateFormatOf(c), tf = timeFormatOf(c);
  if (c.fiDateFrom >= 1) f.dateFrom = formatDate(c.fiDateFrom, df);
  if (c.fiDateTo >= 1) f.dateTo = formatDate(c.fiDateTo, df);
  f.timeFrom = formatTime(c.fiTimeFrom, tf);
  f.timeTo = formatTime(filterTimeTo(c), tf);
  f.numbers = c.fiSearchNumbers;
  f.extensions = c.fiSearchPoboces;
  f.lines = c.fiSearchStLines;
  f.group = c.fiSearchGroup;
  f.mark = c.optFilterMark;
  f.clientIndex = std::to_string(c.fiQualificator);
  f.callLength = std::to_string(c.fiCallLengthAs);
  f.priceLimit = c.fiCallLimitFin;
  for (std::size_t i = 0; i < f.switches.size(); ++i) f.switches[i] = (c.optFilterType >> i) & 1;
  f.kinds = filterKindItems(c.optFiltr, operators);
  std::set<std::string> groups;
  for (const auto& line : data.INT) {
    std::string g = parseExtensionLine(line).group;
    if (!trim(g).empty()) groups.insert(g);
  }
  f.groups.assign(groups.begin(), groups.end());
  return f;
}

std::int32_t leadingInteger(std::string_view text) {
  std::string_view s = trimView(text);
  bool negative = false;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  std::int64_t v = 0;
  bool any = false;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    any = true;
    v = v * 10 + (s[i] - '0');
    if (v > 0x7fffffff) return 0;  // does not fit: as good as no number
  }
  if (!any) return 0;
  return static_cast<std::int32_t>(negative ? -v : v);
}

void applyFilterForm(const FilterForm& f, TConfig& c) {
  const std::string df = dateFormatOf(c), tf = timeFormatOf(c);
  if (!trim(f.dateFrom).empty()) {
    if (auto d = parseDatePicture(trim(f.dateFrom), df)) c.fiDateFrom = *d;
  }
  if (!trim(f.dateTo).empty()) {
    if (auto d = parseDatePicture(trim(f.dateTo), df)) c.fiDateTo = *d;
  }
  if (auto t = parseTimePicture(f.timeFrom, tf)) c.fiTimeFrom = t->seconds();
  // An end time of 23:59:59 is the whole last day, the same as no end time chosen.
  if (auto t = parseTimePicture(f.timeTo, tf)) {
    c.fiTimeTo = t->seconds();
    c.fiTimeToSet = c.fiTimeTo != kSecondsPerDay - 1;
  }
  c.fiSearchNumbers = f.numbers;
  c.fiSearchPoboces = f.extensions;
  c.fiSearchStLines = f.lines;
  c.fiSearchGroup = f.group;
  c.optFilterMark = f.mark;
  std::uint32_t kinds = 0;
  for (const auto& k : f.kinds) {
    if (k.checked && k.code >= 0 && k.code <= 17) kinds |= std::uint32_t{1} << k.code;
  }
  c.optFiltr = kinds;
  c.fiQualificator = leadingInteger(f.clientIndex);
  c.fiCallLengthAs = leadingInteger(f.callLength);
  c.fiCallLimitFin = f.priceLimit;
  std::uint8_t type = 0;
  for (std::size_t i = 0; i < f.switches.size(); ++i) {
    if (f.switches[i]) type |= static_cast<std::uint8_t>(1u << i);
  }
  c.optFilterType = type;
}

std::string normaliseNumberField(std::string_view text) {
  std::vector<std::string> items = parseCommaText(text);
  std::vector<std::string> digits;
  digits.reserve(items.size());
  for (const auto& item : items) digits.push_back(digitsOnly(item));
  // From the last item to the first: an item whose digits repeat those of a later item goes.
  std::vector<bool> keep(items.size(), true);
  for (std::size_t i = items.size(); i-- > 0;) {
    for (std::size_t j = i + 1; j < items.size(); ++j) {
      if (keep[j] && digits[j] == digits[i]) {
        keep[i] = false;
        break;
      }
    }
  }
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (keep[i] && !digits[i].empty()) order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return digits[a].size() > digits[b].size(); });
  std::vector<std::string> out;
  for (auto i : order) out.push_back(items[i]);
  return out.empty() ? std::string() : toCommaText(out);
}

void eraseConditions(FilterForm& f) {
  f.switches.fill(false);
  f.mark.clear();
}

std::vector<std::string> yearItems(int currentYear, int from, int to) {
  int first = currentYear - 9, last = currentYear;
  for (int y : {from, to}) {
    if (y <= 0) continue;
    if (y < first && y >= currentYear - 50) first = y;
    if (y > last && y <= currentYear + 1) last = y;
  }
  std::vector<std::string> years;
  for (int y = first; y <= last; ++y) years.push_back(std::to_string(y));
  return years;
}

void applyMonthYear(FilterForm& f, const TConfig& c, std::optional<int> month, std::optional<int> year) {
  if (!year || *year < 1600 || *year > 3999) return;
  const std::string df = dateFormatOf(c), tf = timeFormatOf(c);
  int firstMonth = 1, lastMonth = 12;
  if (month && *month >= 1 && *month <= 12) firstMonth = lastMonth = *month;
  f.dateFrom = formatDate(dayNumber(*year, firstMonth, 1), df);
  f.dateTo = formatDate(dayNumber(*year, lastMonth, daysInMonth(*year, lastMonth)), df);
  f.timeFrom = formatTime(0, tf);
  f.timeTo = formatTime(86399, tf);
}

}  // namespace zunda
