#pragma once
// Public holidays: the list [SV] of lines "dd/mm/yyyy=,name", the holiday test and the yearly
// regeneration of the Czech public holidays.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/daynumber.h"
#include "tariffs/tariffrecords.h"

namespace zunda {

class HolidayList {
 public:
  // A line counts when the text before "=" is a real date written exactly "dd/mm/yyyy"; other lines
  // are reported (they can never equal a date) and kept out of the test.
  void assign(const std::vector<std::string>& lines, std::vector<TableProblem>* problems = nullptr);
  // Inline over a bit per day from the first holiday to the last: every call asks it.
  bool IsHoliday(DayNumber day) const {
    const auto offset = static_cast<std::uint64_t>(static_cast<std::int64_t>(day) - first_);
    return offset < span_ && ((bits_[offset >> 6] >> (offset & 63)) & 1u) != 0;
  }
  bool empty() const { return days_.empty(); }

 private:
  std::vector<DayNumber> days_;  // sorted
  std::vector<std::uint64_t> bits_;
  std::int64_t first_ = 0;  // the day of bit 0
  std::uint64_t span_ = 0;  // days from the first holiday to the last (0: none)
};

// The day number of a holiday line's date (the text before "=", exactly "dd/mm/yyyy"), or -1.
DayNumber holidayLineDate(std::string_view line);
// "dd/mm/yyyy" of a day number.
std::string holidayDateText(DayNumber day);

// Easter Sunday of a year by Gauss's rule for the Gregorian calendar.
CivilDate easterSunday(int year);

// Regenerates a year's public holidays in the [SV] lines: every line dated in that year is removed
// (lines of other years and lines that do not parse stay), then the year's holidays are appended.
void RebuildHolidays(std::vector<std::string>& svLines, int year);
// The same for the current year (from the system date); run after each load of the configuration
// data file.
void RebuildHolidays(std::vector<std::string>& svLines);

}  // namespace zunda
