#include "core/picture.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace zunda {

namespace {

constexpr std::size_t kPictureLimit = 20;

// Picture letters are ASCII; the locale plays no part.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

// Where the first run of a letter stands in the picture; npos when absent.
struct Run {
  std::size_t begin = std::string_view::npos;
  std::size_t end = std::string_view::npos;
  bool present() const { return begin != std::string_view::npos; }
};

// The first run of every letter of a picture, found in one pass.
struct Runs {
  Run letter[26];
  explicit Runs(std::string_view picture) {
    for (std::size_t i = 0; i < picture.size();) {
      char c = lower(picture[i]);
      std::size_t j = i + 1;
      while (j < picture.size() && lower(picture[j]) == c) ++j;
      if (c >= 'a' && c <= 'z' && !letter[c - 'a'].present()) letter[c - 'a'] = {i, j};
      i = j;
    }
  }
  Run operator[](char c) const { return letter[c - 'a']; }
};

char charAt(std::string_view text, std::size_t i) { return i < text.size() ? text[i] : ' '; }

// Reads the number standing in the text at the run's positions, blanks skipped.
std::optional<int> readRun(std::string_view text, Run run) {
  int value = 0;
  int digits = 0;
  for (std::size_t i = run.begin; i < run.end; ++i) {
    char c = charAt(text, i);
    if (c == ' ') continue;
    if (c < '0' || c > '9') return std::nullopt;
    if (digits >= 9) return std::nullopt;
    value = value * 10 + (c - '0');
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  return value;
}

std::optional<int> field(std::string_view text, const Runs& runs, char letter, int fallback, bool& ok) {
  Run run = runs[letter];
  if (!run.present()) return fallback;
  auto v = readRun(text, run);
  if (!v) ok = false;
  return v;
}

// The value with leading zeros up to `width` digits ("%0*d"); dates and times are written for every
// call of a listing, so the usual non-negative values are written without the printf machinery.
void appendNumber(std::string& out, int value, int width) {
  if (value < 0) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, value);
    out += buf;
    return;
  }
  char buf[16];
  int n = 0;
  do {
    buf[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  for (int k = n; k < width; ++k) out += '0';
  while (n > 0) out += buf[--n];
}

std::size_t runLength(std::string_view picture, std::size_t i) {
  std::size_t j = i;
  while (j < picture.size() && lower(picture[j]) == lower(picture[i])) ++j;
  return j - i;
}

}  // namespace

std::optional<ClockTime> parseTimePicture(std::string_view text, std::string_view picture) {
  text = text.substr(0, kPictureLimit);
  picture = picture.substr(0, kPictureLimit);
  bool ok = true;
  const Runs runs(picture);
  auto h = field(text, runs, 'h', 0, ok);
  auto m = field(text, runs, 'm', 0, ok);
  auto s = field(text, runs, 's', 0, ok);
  if (!ok) return std::nullopt;
  ClockTime t{*h, *m, *s};
  Run designator = runs['t'];
  if (designator.present()) {
    char c = charAt(text, designator.begin);
    if (c != 'A' && c != 'P' && c != ' ') return std::nullopt;
    if (t.hour < 1 || t.hour > 12) return std::nullopt;
    if (c == 'P') {
      if (t.hour < 12) t.hour += 12;
    } else if (t.hour == 12) {
      t.hour = 0;
    }
  }
  Run meridiem = runs['e'];
  if (meridiem.present()) {
    char c = charAt(text, meridiem.begin);
    if (c != ' ' && c != 'M') return std::nullopt;
  }
  if (t.hour > 23 || t.minute > 60 || t.second > 60) return std::nullopt;
  return t;
}

std::optional<DayNumber> parseDatePicture(std::string_view text, std::string_view picture, int defaultMonth,
                                          int defaultYear) {
  text = text.substr(0, kPictureLimit);
  picture = picture.substr(0, kPictureLimit);
  bool ok = true;
  const Runs runs(picture);
  auto d = field(text, runs, 'd', 1, ok);
  auto m = field(text, runs, 'm', defaultMonth, ok);
  auto y = field(text, runs, 'y', defaultYear, ok);
  if (!ok) return std::nullopt;
  int year = *y;
  if (year < 100) year += 1900;
  return tryDayNumber(year, *m, *d);
}

std::string formatDate(DayNumber day, std::string_view picture) {
  if (day < 0) return {};
  CivilDate c = civilDate(day);
  std::string out;
  out.reserve(picture.size() + 2);
  for (std::size_t i = 0; i < picture.size();) {
    char l = lower(picture[i]);
    std::size_t n = runLength(picture, i);
    if (l == 'd') {
      appendNumber(out, c.day, n >= 2 ? 2 : 1);
    } else if (l == 'm') {
      appendNumber(out, c.month, n >= 2 ? 2 : 1);
    } else if (l == 'y') {
      if (n >= 3)
        appendNumber(out, c.year, 4);
      else
        appendNumber(out, c.year % 100, 2);
    } else {
      out.append(picture.substr(i, n));
    }
    i += n;
  }
  return out;
}

std::string formatTime(DaySeconds seconds, std::string_view picture, int milliseconds) {
  if (seconds < 0) return {};
  int h, m, s;
  splitSeconds(seconds, h, m, s);
  std::string out;
  out.reserve(picture.size() + 2);
  for (std::size_t i = 0; i < picture.size();) {
    char l = lower(picture[i]);
    std::size_t n = runLength(picture, i);
    if (l == 'h') {
      appendNumber(out, h, n >= 2 ? 2 : 1);
    } else if (l == 'n' || l == 'm') {
      appendNumber(out, m, n >= 2 ? 2 : 1);
    } else if (l == 's') {
      appendNumber(out, s, n >= 2 ? 2 : 1);
    } else if (l == 'z') {
      appendNumber(out, milliseconds, n >= 3 ? 3 : 1);
    } else {
      out.append(picture.substr(i, n));
    }
    i += n;
  }
  return out;
}

DayNumber parseStoredDate(std::string_view text) {
  auto d = parseDatePicture(text, "dd.mm.yyyy");
  return d ? *d : kNoDate;
}

DaySeconds parseStoredTime(std::string_view text) {
  auto t = parseTimePicture(text, "hh:mm:ss");
  return t ? t->seconds() : kNoTime;
}

// The ISO forms are written for every call of a listing: the usual values straight into ten or
// eight characters, anything else by the picture.
std::string isoDate(DayNumber day) {
  std::string out;
  appendIsoDate(out, day);
  return out;
}

std::string isoTime(DaySeconds seconds) {
  std::string out;
  appendIsoTime(out, seconds);
  return out;
}

void appendIsoDate(std::string& out, DayNumber day) {
  if (day < 0) return;
  // Listed calls come mostly in date order, and a row may show two days (the call's and its
  // load's): the texts of the last two days are kept.
  struct Cached {
    DayNumber day = -1;
    char text[10];
  };
  thread_local Cached cache[2];
  thread_local unsigned older = 0;
  for (const Cached& c : cache) {
    if (c.day == day) {
      out.append(c.text, sizeof c.text);
      return;
    }
  }
  const CivilDate c = civilDate(day);
  if (c.year < 1000 || c.year > 9999) {
    out += formatDate(day, "yyyy-mm-dd");
    return;
  }
  Cached& slot = cache[older];
  older ^= 1;
  const char text[10] = {static_cast<char>('0' + c.year / 1000),     static_cast<char>('0' + c.year / 100 % 10),
                         static_cast<char>('0' + c.year / 10 % 10),   static_cast<char>('0' + c.year % 10),
                         '-',
                         static_cast<char>('0' + c.month / 10),       static_cast<char>('0' + c.month % 10),
                         '-',
                         static_cast<char>('0' + c.day / 10),         static_cast<char>('0' + c.day % 10)};
  std::memcpy(slot.text, text, sizeof text);
  slot.day = day;
  out.append(text, sizeof text);
}

void appendIsoTime(std::string& out, DaySeconds seconds) {
  if (seconds < 0) return;
  int h, m, s;
  splitSeconds(seconds, h, m, s);
  if (h > 99) {
    out += formatTime(seconds, "hh:mm:ss");
    return;
  }
  const char text[8] = {static_cast<char>('0' + h / 10), static_cast<char>('0' + h % 10), ':',
                        static_cast<char>('0' + m / 10), static_cast<char>('0' + m % 10), ':',
                        static_cast<char>('0' + s / 10), static_cast<char>('0' + s % 10)};
  out.append(text, sizeof text);
}

}  // namespace zunda
