/*
 * Reads and rewrites PEXA lines through fields at fixed places: the date in the last 8 characters,
 * the time in the 5 before the one separator character, the extension and outside line at the
 * start. pexaLineStamp parses the stamp, and shiftPexaLine moves it and writes it back into the
 * same places, so the line length never changes. Whole files are read with InputLineReader and
 * rewritten through writeFileAtomic with CRLF line ends; mergePexaData asks first and keeps a
 * ".OLD" copy before renumbering.
 */
#include "exchange/pexatools.h"

#include <cstdio>
#include <vector>

#include "core/picture.h"
#include "core/safefile.h"
#include "core/textfile.h"
#include "exchange/inputlines.h"

namespace zunda {

namespace {

bool twoDigits(std::string_view s, std::size_t at, int& value) {
  // Guards against reading past the end when the field is cut short.
  if (at + 2 > s.size()) return false;
  char a = s[at], b = s[at + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return false;
  value = (a - '0') * 10 + (b - '0');
  return true;
}

std::vector<std::string> readLines(const fs::path& file) {
  std::vector<std::string> lines;
  InputLineReader reader(file);
  std::string line;
  while (reader.next(line)) lines.push_back(line);
  return lines;
}

void writeLines(const fs::path& file, const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  writeFileAtomic(file, out);
}

}  // namespace

std::optional<PexaStamp> pexaLineStamp(std::string_view line) {
  // 14 = 5 for "hh:mm" + 1 separator + 8 for "dd/mm/yy", as in "...12:30 05/03/98". The separator
  // itself is not checked.
  if (line.size() < 14) return std::nullopt;
  std::string_view date = line.substr(line.size() - 8);
  int d, m, y;
  if (!twoDigits(date, 0, d) || date[2] != '/' || !twoDigits(date, 3, m) || date[5] != '/' || !twoDigits(date, 6, y))
    return std::nullopt;
  // "05" reads as 2005, "98" as 1998; tryDayNumber rejects dates that do not exist, such as 31/02.
  auto day = tryDayNumber(y < 92 ? 2000 + y : 1900 + y, m, d);
  if (!day) return std::nullopt;
  std::string_view time = line.substr(line.size() - 14, 5);
  int h, mi;
  if (!twoDigits(time, 0, h) || time[2] != ':' || !twoDigits(time, 3, mi) || h > 23 || mi > 59) return std::nullopt;
  return PexaStamp{*day, h * 3600 + mi * 60};
}

std::optional<std::string> shiftPexaLine(std::string_view line, std::int32_t days, std::int32_t seconds) {
  auto stamp = pexaLineStamp(line);
  if (!stamp) return std::nullopt;
  std::int64_t t = std::int64_t(stamp->time) + seconds;
  std::int64_t d = std::int64_t(stamp->date) + days;
  // Whole days leave the time and move the date.
  std::int64_t carry = t >= 0 ? t / kSecondsPerDay : -((-t + kSecondsPerDay - 1) / kSecondsPerDay);
  t -= carry * kSecondsPerDay;
  d += carry;
  // Keeps the day number in the range civilDate is given here.
  if (d < 0 || d > dayNumber(3999, 12, 31)) return std::nullopt;
  std::string out(line);
  std::string hm = formatTime(static_cast<DaySeconds>(t), "hh:nn");
  CivilDate c = civilDate(static_cast<DayNumber>(d));
  char date[16];
  std::snprintf(date, sizeof date, "%02d/%02d/%02d", c.day, c.month, c.year % 100);
  // Both fields are rewritten at their own width, so the offsets counted from the end stay valid
  // for the second replace.
  out.replace(out.size() - 14, 5, hm);
  out.replace(out.size() - 8, 8, date);
  return out;
}

std::optional<PexaStamp> firstPexaStamp(const fs::path& file) {
  for (const auto& line : readLines(file))
    if (auto s = pexaLineStamp(line)) return s;
  return std::nullopt;
}

std::int64_t repairPexaDates(const fs::path& file, std::int32_t days, std::int32_t seconds,
                             const MaintenanceEvents& events) {
  auto lines = readLines(file);
  std::int64_t changed = 0;
  for (auto& line : lines) {
    // A line without a readable date is kept as it stands rather than dropped: it may still be a
    // call the user wants to correct by hand.
    if (auto shifted = shiftPexaLine(line, days, seconds)) {
      // Only lines whose text differs count, so a zero shift returns 0 even though the file is
      // still rewritten.
      if (*shifted != line) ++changed;
      line = std::move(*shifted);
    }
  }
  writeLines(file, lines);
  events.tell("Oprava je hotova");
  return changed;
}

std::string mergePexaLine(std::string_view line, PexaRole role, bool evenly) {
  std::string out(line);
  // Only lines laid out as "ii-ee-..." are renumbered.
  if (out.size() < 6 || out[2] != '-' || out[5] != '-') return out;
  // Extension: the first two characters.
  if (out[0] == '2' || out[0] == '3') {
    bool second = role == PexaRole::Second;
    // Example: "23-91-..." becomes "43-..." for the second exchange and "63-..." for the third.
    out[0] = out[0] == '2' ? (second ? '4' : '6') : (second ? '5' : '7');
  }
  // Outside line: characters 4 and 5.
  char& a = out[3];
  char& b = out[4];
  if (role == PexaRole::Second) {
    if (evenly) {
      if (a == '9') a = '8';
    } else if (b >= '1' && b <= '4') {
      b = static_cast<char>(b + 4);
    }
  } else {
    if (evenly) {
      if (a == '9' && b >= '1' && b <= '4') {
        static constexpr const char* kTo[] = {"96", "97", "86", "87"};
        // Indexed by the second digit: "91" -> "96", "93" -> "86".
        const char* to = kTo[b - '1'];
        a = to[0];
        b = to[1];
      }
    } else if (a == '9') {
      a = '8';
    }
  }
  return out;
}

bool mergePexaData(const fs::path& file, PexaRole role, bool evenly, const MaintenanceEvents& events) {
  if (!events.confirm("Přejete si sloučit data z jiné ústředny\ra upravit soubor " + file.string() + " ?"))
    return false;
  fs::path old = file;
  old.replace_extension(".OLD");
  // An earlier ".OLD" copy is overwritten.
  fs::copy_file(file, old, fs::copy_options::overwrite_existing);
  auto lines = readLines(file);
  for (auto& line : lines) line = mergePexaLine(line, role, evenly);
  writeLines(file, lines);
  events.tell("Sloučení a úprava je hotova");
  return true;
}

}  // namespace zunda
