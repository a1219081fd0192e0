#pragma once
// The program's version and build stamp, as the information window, the about box and the
// configuration record (syGenDate/syGenTime) show them.
#include <string>
#include <string_view>

#include "core/daynumber.h"

namespace zunda {

struct TCompileInfo {
  std::string Version;      // major "." minor "." build
  std::string Major, Minor, Build;
  std::string CompanyName = "BRENAL";
  std::string CompileDate;  // the build date and time as text, "dd.mm.yyyy hh:mm:ss"
  DayNumber buildDay = kNoDate;
  DaySeconds buildTime = kNoTime;
};

// From a dotted file version ("0.1.0.0": the build number is the fourth component) and the
// compiler's __DATE__ ("Mar  3 2008") and __TIME__ ("10:05:07") texts; the stamp stays -1 when the
// texts do not parse.
TCompileInfo makeCompileInfo(std::string_view fileVersion, std::string_view date, std::string_view time);

// The program's own build description.
const TCompileInfo& programCompileInfo();

}  // namespace zunda
