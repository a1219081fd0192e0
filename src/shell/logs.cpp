#include "shell/logs.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

#include "core/cp1250.h"
#include "core/safefile.h"
#include "core/strutil.h"
#include "core/textfile.h"

namespace zunda {

LocalMoment localNow() {
  using namespace std::chrono;
  auto now = system_clock::now();
  auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  LocalMoment m;
  m.day = today();
  DaySeconds s = timeOfDayNow();
  splitSeconds(s, m.hour, m.minute, m.second);
  m.millisecond = static_cast<int>(ms);
  return m;
}

std::string formatLogStamp(const LocalMoment& m) {
  CivilDate d = civilDate(m.day);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d:%02d.%03d", d.day, d.month, d.year, m.hour, m.minute,
                m.second, m.millisecond);
  return buf;
}

std::string formatErrorStamp(const LocalMoment& m) {
  CivilDate d = civilDate(m.day);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%d.%d.%04d %d:%02d:%02d", d.day, d.month, d.year, m.hour, m.minute, m.second);
  return buf;
}

std::string TLogFile::formatLine(const LocalMoment& m, std::string_view user, std::string_view message) {
  return formatLogStamp(m) + " \"" + std::string(user) + "\" > " + std::string(message);
}

void TLogFile::WriteLog(std::string_view message) {
  if (!Enabled || LogFile.empty()) return;
  std::string line = formatLine(clock ? clock() : localNow(), LogName, message);
  if (OnLog) OnLog(line);
  appendToFile(LogFile, toCp1250(line + "\r\n"));
}

std::vector<std::string> TAppException::entryLines(std::string_view kindLine, std::string_view message,
                                                   const LocalMoment& m) {
  std::vector<std::string> lines = {std::string(kindLine), ""};
  if (!VersionPrg.empty()) lines.push_back("Verze prg.: " + VersionPrg);
  if (!UserName.empty()) lines.push_back("Uživatel: " + UserName);
  lines.push_back(formatErrorStamp(m));
  std::string msg(message);
  if (OnError) OnError(msg);
  // A message of several lines stays one entry: its own line breaks become the file's.
  for (auto& l : splitLines(msg)) lines.push_back(std::move(l));
  if (msg.empty()) lines.push_back("");
  lines.push_back("");
  return lines;
}

void TAppException::write(std::string_view kindLine, std::string_view message) {
  if (ErrorLog.empty()) return;
  auto lines = entryLines(kindLine, message, clock ? clock() : localNow());
  appendToFile(ErrorLog, toCp1250(joinLinesCrlf(lines)));
}

void TAppException::LogException(std::string_view message) { write("** Výjimka", message); }

void TAppException::LogError(char kind, std::string_view message) {
  char k = static_cast<char>(kind >= 'a' && kind <= 'z' ? kind - 32 : kind);
  write(k == 'E' ? "** Chyba" : k == 'W' ? "** Varování" : "** Neznámá chyba", message);
}

}  // namespace zunda
