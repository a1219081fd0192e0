#include "dialer/modemlog.h"

#include <cstdlib>

#include "core/cp1250.h"
#include "core/error.h"
#include "core/picture.h"
#include "core/strutil.h"
#include "core/textfile.h"

namespace zunda {

namespace {

// Characters from..to of a line, 1-based and inclusive; what lies past the end is left out.
std::string_view columns(std::string_view line, std::size_t from, std::size_t to) {
  if (line.size() < from) return {};
  return line.substr(from - 1, to - from + 1);
}

}  // namespace

DayNumber modemLogDate(std::string_view line) {
  std::string text = std::string(columns(line, 4, 5)) + std::string(columns(line, 1, 2)) +
                     std::string(columns(line, 7, 10));
  auto day = parseDatePicture(text, "ddmmyyyy");
  return day ? *day : kNoDate;
}

DaySeconds modemLogTime(std::string_view line) {
  std::string text = std::string(columns(line, 12, 13)) + std::string(columns(line, 15, 16)) +
                     std::string(columns(line, 18, 19));
  auto t = parseTimePicture(text, "hhmmss");
  return t ? t->seconds() : kNoTime;
}

std::vector<ModemConnection> parseModemLog(const std::vector<std::string>& lines, DayNumber endDay,
                                           DaySeconds endTime) {
  std::vector<ModemConnection> out;
  DayNumber startDay = 0;
  DaySeconds startTime = 0;
  std::string number = "?b";
  bool open = false;
  for (const std::string& line : lines) {
    DayNumber day = modemLogDate(line);
    DaySeconds time = modemLogTime(line);
    if (line.find("in use.") != std::string::npos) {
      startDay = day;
      startTime = time;
    }
    static constexpr std::string_view kSend = "Send: ATD";
    if (auto at = line.find(kSend); at != std::string::npos) {
      number = utf8Left(std::string_view(line).substr(at + kSend.size()), 45);
      if (auto lt = number.find('<'); lt != std::string::npos) number.resize(lt);
    }
    open = true;
    if (line.find(" closed.") != std::string::npos) {
      out.push_back({startDay, startTime, day, time, number});
      number = "?";
      open = false;
    }
  }
  if (open) out.push_back({startDay, startTime, endDay, endTime, number});
  return out;
}

std::vector<ModemConnection> readModemLog(const fs::path& file) {
  auto lines = readTextLines(file);
  if (!lines) throw FileError(file.string(), "soubor nelze číst");
  return parseModemLog(*lines, today(), timeOfDayNow());
}

std::int64_t connectionDuration(const ModemConnection& c) {
  if (c.startDay == c.endDay) return std::int64_t{c.endTime} - c.startTime;
  return (std::int64_t{c.endDay} - c.startDay) * 86399 + c.endTime - c.startTime;
}

std::optional<fs::path> modemLogPath(const TConfig& config) {
  if (!config.syModemLogFileName.empty()) return fs::path(config.syModemLogFileName);
  const char* home = std::getenv("HOME");
  std::string folder = home ? trim(home) : std::string();
  if (folder.empty()) return std::nullopt;
  return fs::path(folder) / "modemlog.txt";
}

std::optional<ModemLogLocation> locateModemLog(TConfig& config) {
  auto path = modemLogPath(config);
  if (!path) return std::nullopt;
  std::error_code ec;
  ModemLogLocation where{*path, fs::is_regular_file(*path, ec)};
  if (!where.found) config.syModemLogFileName.clear();
  return where;
}

}  // namespace zunda
