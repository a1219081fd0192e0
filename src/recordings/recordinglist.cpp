#include "recordings/recordinglist.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "base/config.h"
#include "core/cp1250.h"
#include "core/picture.h"
#include "core/strutil.h"
#include "recordings/wavefile.h"

namespace zunda {

namespace {

std::string oneDecimal(double seconds) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%4.1f", seconds);
  return trim(buf);
}

bool isWaveName(const fs::path& p) { return iequals(p.extension().string(), ".wav"); }

}  // namespace

std::string RecordingEntry::text() const {
  std::string length = oneDecimal(seconds);
  if (auto dot = length.find('.'); dot != std::string::npos)
    length.replace(dot, 1, configEnvironment().decimalSeparator);
  return fileName + " (" + length + "s) " + formatDate(day, "dd.mm.yy") + " " + formatTime(time, "hh:nn:ss");
}

std::int64_t RecordingEntry::wholeSeconds() const {
  std::string length = oneDecimal(seconds);
  return toInt64(length.substr(0, length.find('.'))).value_or(0);
}

std::vector<RecordingEntry> listRecordings(const fs::path& folder) {
  std::vector<RecordingEntry> entries;
  std::error_code ec;
  for (const auto& item : fs::directory_iterator(folder, ec)) {
    if (!isWaveName(item.path()) || !item.is_regular_file(ec)) continue;
    struct stat st {};
    if (::stat(item.path().c_str(), &st) != 0) continue;
    std::tm local{};
    time_t mtime = st.st_mtime;
    ::localtime_r(&mtime, &local);
    RecordingEntry e;
    e.fileName = item.path().filename().string();
    e.seconds = waveLengthSeconds(item.path());
    auto day = tryDayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    e.day = day ? *day : kNoDate;
    e.time = secondsOfDay(local.tm_hour, local.tm_min, local.tm_sec);
    entries.push_back(std::move(e));
  }
  std::vector<std::pair<std::string, RecordingEntry>> keyed;
  for (auto& e : entries) keyed.emplace_back(upperCz(e.text()), std::move(e));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  entries.clear();
  for (auto& k : keyed) entries.push_back(std::move(k.second));
  return entries;
}

std::optional<fs::path> playableRecording(const fs::path& folder, const RecordingEntry& entry) {
  fs::path path = folder / entry.fileName;
  if (!isWaveName(path) || utf8Length(path.string()) > 250) return std::nullopt;
  return path;
}

}  // namespace zunda
