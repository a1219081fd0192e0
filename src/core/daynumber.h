#pragma once
// Dates as day numbers (days since 1 January 1600, which is day 0, a Saturday) and times as seconds
// since midnight. -1 means "not set" for both.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zunda {

using DayNumber = std::int32_t;
using DaySeconds = std::int32_t;

inline constexpr DayNumber kNoDate = -1;
inline constexpr DaySeconds kNoTime = -1;
inline constexpr DaySeconds kSecondsPerDay = 86400;

struct CivilDate {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31
  friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);
bool isValidDate(int year, int month, int day);

// Day number of a valid date (any year of the Gregorian calendar); check isValidDate first.
DayNumber dayNumber(int year, int month, int day);
// Day number of a date in the years 1600..3999, or nothing when it is not a real date.
std::optional<DayNumber> tryDayNumber(int year, int month, int day);
CivilDate civilDate(DayNumber day);

// 0 = Sunday, 1 = Monday, ..., 6 = Saturday.
inline int weekday(DayNumber day) {
  int w = (day + 6) % 7;
  return w < 0 ? w + 7 : w;
}

// Seconds of a time of day; hours are taken mod 24 and the result mod 86400.
inline DaySeconds secondsOfDay(int hour, int minute, int second) {
  long long s = static_cast<long long>(hour % 24) * 3600 + static_cast<long long>(minute) * 60 + second;
  s %= kSecondsPerDay;
  if (s < 0) s += kSecondsPerDay;
  return static_cast<DaySeconds>(s);
}
void splitSeconds(DaySeconds s, int& hour, int& minute, int& second);

// The local date and time of the machine. Tests can pin them with setClockForTesting.
DayNumber today();
DaySeconds timeOfDayNow();
// Pins today() and timeOfDayNow() to fixed values; a negative day restores the real clock.
void setClockForTesting(DayNumber day, DaySeconds seconds);

}  // namespace zunda
