#pragma once
// The activity log (TLogFile) and the error log (TAppException).
//
// Activity log: one line per event, "dd.mm.yyyy hh:nn:ss.zzz \"user\" > message", appended only
// while enabled. Error log: entries of a kind line ("** Výjimka", "** Chyba", "** Varování",
// "** Neznámá chyba"), an empty line, the version and user lines when set, the date and time, the
// message and an empty line. Both files are Windows-1250 text with CR LF line ends, opened,
// appended, flushed and closed per line or entry; an I/O error propagates as FileError.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/daynumber.h"

namespace zunda {

namespace fs = std::filesystem;

// A moment of the local clock, to the millisecond.
struct LocalMoment {
  DayNumber day = kNoDate;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};
// The current local time: the machine's clock, or the pinned clock of daynumber.h in tests.
LocalMoment localNow();

// "dd.mm.yyyy hh:nn:ss.zzz"
std::string formatLogStamp(const LocalMoment& m);
// The short date and long time of the error log: "d.m.yyyy h:nn:ss" (the Czech system formats).
std::string formatErrorStamp(const LocalMoment& m);

class TLogFile {
 public:
  fs::path LogFile;
  std::string LogName;
  bool Enabled = false;
  // May change the line before it is written.
  std::function<void(std::string& line)> OnLog;
  // Replaces the clock (tests).
  std::function<LocalMoment()> clock;

  // The line of a message at a moment, before OnLog.
  static std::string formatLine(const LocalMoment& m, std::string_view user, std::string_view message);
  // Appends one line when enabled and a file is set.
  void WriteLog(std::string_view message);
};

class TAppException {
 public:
  fs::path ErrorLog;
  std::string VersionPrg;
  std::string UserName;
  bool ShowExcep = true;
  // May change the message before it is written.
  std::function<void(std::string& message)> OnError;
  std::function<LocalMoment()> clock;

  // An entry for an exception ("** Výjimka").
  void LogException(std::string_view message);
  // An entry by kind letter: "E" error, "W" warning (any case), any other letter unknown.
  void LogError(char kind, std::string_view message);

  // The lines of an entry (without line ends).
  std::vector<std::string> entryLines(std::string_view kindLine, std::string_view message, const LocalMoment& m);

 private:
  void write(std::string_view kindLine, std::string_view message);
};

}  // namespace zunda
