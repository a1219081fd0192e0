#include "core/daynumber.h"

#include <atomic>
#include <ctime>

namespace zunda {

namespace {

// Days from 1 January 1970 of a civil date (proleptic Gregorian), after H. Hinnant's algorithm.
constexpr long long daysFromCivil(long long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

constexpr long long kEpoch1600 = daysFromCivil(1600, 1, 1);

std::atomic<DayNumber> pinnedDay{-1};
std::atomic<DaySeconds> pinnedTime{0};

std::tm localNow() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

}  // namespace

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool isValidDate(int year, int month, int day) {
  return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

DayNumber dayNumber(int year, int month, int day) {
  return static_cast<DayNumber>(daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                                kEpoch1600);
}

std::optional<DayNumber> tryDayNumber(int year, int month, int day) {
  if (year < 1600 || year > 3999 || !isValidDate(year, month, day)) return std::nullopt;
  return dayNumber(year, month, day);
}

CivilDate civilDate(DayNumber day) {
  long long z = static_cast<long long>(day) + kEpoch1600 + 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return CivilDate{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}


void splitSeconds(DaySeconds s, int& hour, int& minute, int& second) {
  hour = s / 3600;
  minute = (s / 60) % 60;
  second = s % 60;
}

DayNumber today() {
  DayNumber pinned = pinnedDay.load();
  if (pinned >= 0) return pinned;
  std::tm tm = localNow();
  return dayNumber(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

DaySeconds timeOfDayNow() {
  if (pinnedDay.load() >= 0) return pinnedTime.load();
  std::tm tm = localNow();
  return secondsOfDay(tm.tm_hour, tm.tm_min, tm.tm_sec);
}

void setClockForTesting(DayNumber day, DaySeconds seconds) {
  pinnedTime.store(seconds);
  pinnedDay.store(day);
}

}  // namespace zunda
