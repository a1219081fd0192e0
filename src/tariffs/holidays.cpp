#include "tariffs/holidays.h"

#include <algorithm>
#include <cstdio>

#include "core/strutil.h"

namespace zunda {

namespace {

bool isDigitAt(std::string_view s, std::size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '9'; }

// The date "dd/mm/yyyy" at the start of a text of exactly that length.
DayNumber parseExactDate(std::string_view key) {
  if (key.size() != 10 || key[2] != '/' || key[5] != '/') return kNoDate;
  for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u})
    if (!isDigitAt(key, i)) return kNoDate;
  int d = (key[0] - '0') * 10 + (key[1] - '0');
  int m = (key[3] - '0') * 10 + (key[4] - '0');
  int y = std::stoi(std::string(key.substr(6, 4)));
  auto day = tryDayNumber(y, m, d);
  return day ? *day : kNoDate;
}

// A date d/m/yyyy with one- or two-digit day and month, for deciding which lines a rebuild replaces.
DayNumber parseLooseDate(std::string_view key) {
  auto parts = split(trim(key), '/');
  if (parts.size() != 3) return kNoDate;
  auto d = toInt(parts[0]), m = toInt(parts[1]), y = toInt(parts[2]);
  if (!d || !m || !y) return kNoDate;
  auto day = tryDayNumber(*y, *m, *d);
  return day ? *day : kNoDate;
}

}  // namespace

DayNumber holidayLineDate(std::string_view line) { return parseExactDate(line.substr(0, line.find('='))); }

std::string holidayDateText(DayNumber day) {
  CivilDate c = civilDate(day);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", c.day, c.month, c.year);
  return buf;
}

void HolidayList::assign(const std::vector<std::string>& lines, std::vector<TableProblem>* problems) {
  days_.clear();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (trimView(lines[i]).empty()) continue;
    DayNumber d = holidayLineDate(lines[i]);
    if (d == kNoDate) {
      if (problems)
        problems->push_back({"SV", static_cast<int>(i + 1), lines[i], "the date is not a real date written dd/mm/yyyy"});
      continue;
    }
    days_.push_back(d);
  }
  std::sort(days_.begin(), days_.end());
  days_.erase(std::unique(days_.begin(), days_.end()), days_.end());
  bits_.clear();
  first_ = 0;
  span_ = 0;
  if (days_.empty()) return;
  first_ = days_.front();
  span_ = static_cast<std::uint64_t>(static_cast<std::int64_t>(days_.back()) - first_) + 1;
  bits_.assign((span_ + 63) / 64, 0);
  for (DayNumber d : days_) {
    const auto offset = static_cast<std::uint64_t>(static_cast<std::int64_t>(d) - first_);
    bits_[offset >> 6] |= std::uint64_t{1} << (offset & 63);
  }
}

CivilDate easterSunday(int year) {
  const int a = year % 19, b = year % 4, c = year % 7;
  const int d = (19 * a + 24) % 30;
  const int e = (2 * b + 4 * c + 6 * d + 5) % 7;
  int day = 22 + d + e;
  int month = 3;
  if (day > 31) {
    day = d + e - 9;
    month = 4;
  }
  if (month == 4 && day == 26) day = 19;
  if (month == 4 && day == 25 && d == 28 && e == 6 && a > 10) day = 18;
  return {year, month, day};
}

void RebuildHolidays(std::vector<std::string>& svLines, int year) {
  std::erase_if(svLines, [year](const std::string& line) {
    DayNumber d = parseLooseDate(std::string_view(line).substr(0, line.find('=')));
    return d != kNoDate && civilDate(d).year == year;
  });
  CivilDate easter = easterSunday(year);
  DayNumber easterMonday = dayNumber(easter.year, easter.month, easter.day) + 1;
  const std::string y = std::to_string(year);
  const std::vector<std::string> added = {
      "01/01/" + y + "=,Nový Rok / Den obnovy samostatného českého státu",
      holidayDateText(easterMonday) + "=,Pondělí Velikonoční",
      "01/05/" + y + "=,Svátek práce",
      "08/05/" + y + "=,Den vítězství",
      "05/07/" + y + "=,Den slovanských věrozvěstů Cyrila a Metoděje",
      "06/07/" + y + "=,Mistr Jan Hus",
      "28/09/" + y + "=,Den české státnosti",
      "28/10/" + y + "=,Den vzniku samostatného československého státu",
      "17/11/" + y + "=,Den boje za svobodu a demokracii",
      "24/12/" + y + "=,Štědrý den",
      "25/12/" + y + "=,1. svátek vánoční",
      "26/12/" + y + "=,2. svátek vánoční",
  };
  svLines.insert(svLines.end(), added.begin(), added.end());
}

void RebuildHolidays(std::vector<std::string>& svLines) { RebuildHolidays(svLines, civilDate(today()).year); }

}  // namespace zunda
