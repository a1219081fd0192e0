#pragma once
// Date and time pictures: reading a date or time from a text laid out by a picture ("dd/mm/yyyy",
// "hh:mm:ss", "hh:mmte", "ddmmyyyy", ...) and writing one by a picture.
//
// Reading compares picture and text position by position (both cut to 20 characters). The digits
// of a field are read at the positions of the run of its letter in the picture, blanks skipped:
// h hour, m minute (time) or month (date), s second, d day, y year. "t" marks the position of an
// A/P designator and "e" the position where "M" (or a blank) must stand.
#include <optional>
#include <string>
#include <string_view>

#include "core/daynumber.h"

namespace zunda {

struct ClockTime {
  int hour = 0;
  int minute = 0;
  int second = 0;
  // ((hour mod 24) * 3600 + minute * 60 + second) mod 86400
  DaySeconds seconds() const { return secondsOfDay(hour, minute, second); }
};

// A time read by its picture; nothing when the text does not fit the picture or is not a valid
// time (hours 0..23, minutes and seconds 0..60 after the designator).
std::optional<ClockTime> parseTimePicture(std::string_view text, std::string_view picture);

// A date read by its picture; nothing when the text does not fit or the date is not real (years
// 1600..3999). Fields missing from the picture take day 1 and the given month and year; a year
// below 100 is taken as 1900 + year.
std::optional<DayNumber> parseDatePicture(std::string_view text, std::string_view picture, int defaultMonth = 1,
                                          int defaultYear = 2000);

// Writes a date by a picture of d, dd, m, mm, yy, yyyy and literal characters; "" for an unset date.
std::string formatDate(DayNumber day, std::string_view picture = "dd.mm.yyyy");
// Writes a time by a picture of h, hh, n, nn (minutes; m and mm after an hour also mean minutes),
// s, ss, z, zzz (milliseconds) and literals; "" for an unset time.
std::string formatTime(DaySeconds seconds, std::string_view picture = "hh:mm:ss", int milliseconds = 0);

// The stored forms of dates and times in settings: "dd.mm.yyyy" and "hh:mm:ss"; -1 when unparsable.
DayNumber parseStoredDate(std::string_view text);
DaySeconds parseStoredTime(std::string_view text);

// ISO forms used by the command-line tool: "YYYY-MM-DD" and "HH:MM:SS"; "" when unset.
std::string isoDate(DayNumber day);
std::string isoTime(DaySeconds seconds);
// The same appended to `out`.
void appendIsoDate(std::string& out, DayNumber day);
void appendIsoTime(std::string& out, DaySeconds seconds);

}  // namespace zunda
