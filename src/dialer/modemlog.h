#pragma once
// The modem log: a text log in which the modem driver writes a line for every event of the port
// ("05-03-2002 10:15:00.00 - COM2 in use.", "... - Send: ATDT0123456<cr>", "... - COM2 closed.").
// Reading it finds the modem's connections: from an "in use." line to a " closed." line, with the
// number of the last dial command between them.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/config.h"
#include "core/daynumber.h"

namespace zunda {

namespace fs = std::filesystem;

struct ModemConnection {
  DayNumber startDay = kNoDate;  // -1 when the line's date was not valid
  DaySeconds startTime = kNoTime;
  DayNumber endDay = kNoDate;
  DaySeconds endTime = kNoTime;
  std::string number;  // the text after "ATD" (a "T" or "P" stays at its front); "?" or "?b" when unknown
  friend bool operator==(const ModemConnection&, const ModemConnection&) = default;
};

// The date of a log line (month-day-year in columns 1-10) and its time (columns 12-19); -1 each
// when they do not read.
DayNumber modemLogDate(std::string_view line);
DaySeconds modemLogTime(std::string_view line);

// The connections of the log's lines, in order. When the last line is not a " closed." line the
// open connection ends at `endDay`/`endTime` (the moment of reading).
std::vector<ModemConnection> parseModemLog(const std::vector<std::string>& lines, DayNumber endDay,
                                           DaySeconds endTime);
// Reads the log file (Windows-1250 text) and parses it, ending an open connection now. Throws
// FileError when the file cannot be read.
std::vector<ModemConnection> readModemLog(const fs::path& file);

// The length of a connection in seconds: end - start on one day; across days each day counts
// 86399 seconds, as the log's readers always counted.
std::int64_t connectionDuration(const ModemConnection& c);

// Where the modem log is: syModemLogFileName when set, otherwise "modemlog.txt" in the user's
// home folder (which stands for the system folder where the driver wrote it). Nothing when no
// home folder is known.
std::optional<fs::path> modemLogPath(const TConfig& config);

// The log to read when the pricing starts: its path when the file exists. When it does not,
// syModemLogFileName is cleared and `found` is false (the host asks the user to find the file and
// stores his choice in syModemLogFileName). Nothing when no folder is known: the command does nothing.
struct ModemLogLocation {
  fs::path path;
  bool found = false;
};
std::optional<ModemLogLocation> locateModemLog(TConfig& config);

}  // namespace zunda
