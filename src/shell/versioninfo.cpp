#include "shell/versioninfo.h"

#include <cstdio>

#include "base/config.h"
#include "core/strutil.h"

namespace zunda {

TCompileInfo makeCompileInfo(std::string_view fileVersion, std::string_view date, std::string_view time) {
  TCompileInfo c;
  auto parts = split(fileVersion, '.');
  auto part = [&](std::size_t i) { return i < parts.size() && !parts[i].empty() ? parts[i] : std::string("0"); };
  c.Major = part(0);
  c.Minor = part(1);
  c.Build = part(3);
  c.Version = c.Major + "." + c.Minor + "." + c.Build;
  static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  if (date.size() == 11) {
    int month = 0;
    for (int i = 0; i < 12; ++i)
      if (date.substr(0, 3) == months[i]) month = i + 1;
    auto day = toInt(trim(date.substr(4, 2)));
    auto year = toInt(date.substr(7, 4));
    if (month && day && year)
      if (auto d = tryDayNumber(*year, month, *day)) c.buildDay = *d;
  }
  if (time.size() == 8 && time[2] == ':' && time[5] == ':') {
    auto h = toInt(time.substr(0, 2)), m = toInt(time.substr(3, 2)), s = toInt(time.substr(6, 2));
    if (h && m && s && *h < 24 && *m < 60 && *s < 60) c.buildTime = secondsOfDay(*h, *m, *s);
  }
  if (c.buildDay != kNoDate && c.buildTime != kNoTime) {
    CivilDate d = civilDate(c.buildDay);
    int h, m, s;
    splitSeconds(c.buildTime, h, m, s);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d:%02d", d.day, d.month, d.year, h, m, s);
    c.CompileDate = buf;
  }
  return c;
}

const TCompileInfo& programCompileInfo() {
  static const TCompileInfo info = makeCompileInfo(programVersionText(), __DATE__, __TIME__);
  return info;
}

}  // namespace zunda
