#include "tariffs/mobilestart.h"

#include "base/config.h"
#include "base/configdata.h"
#include "core/strutil.h"

namespace zunda {

MobileTableState MobileTableState::open(const fs::path& file) {
  MobileTableState s;
  s.file = file;
  s.load = loadMobileTable(file, s.table);
  s.atStart = s.table;
  return s;
}

namespace {

// The traffic letter of an [EXT] entry: the first of T, P, C, S among the flags (the parameters
// before the first double quote, upper-cased); 0 when there is none.
char trafficLetter(std::string_view line) {
  std::string params = parseOutsideLine(line).parameters;
  std::string flags = upperAscii(std::string_view(params).substr(0, params.find('"')));
  for (char c : {'T', 'P', 'C', 'S'})
    if (flags.find(c) != std::string::npos) return c;
  return 0;
}

}  // namespace

std::uint8_t deriveDefaultTraffic(const std::vector<std::string>& extLines) {
  std::size_t t = 0, p = 0, c = 0, s = 0, lines = 0;
  for (const auto& line : extLines) {
    if (trimView(line).empty()) continue;
    ++lines;
    switch (trafficLetter(line)) {
      case 'T': ++t; break;
      case 'P': ++p; break;
      case 'C': ++c; break;
      case 'S': ++s; break;
      default: break;
    }
  }
  if (lines == 0) return 1;
  if (t == lines) return 0;
  if (p == lines) return 1;
  if (c == lines) return 3;
  if (s == lines) return 4;
  if (t > 0 && p > 0 && s > 0 && c == 0) return 2;
  return 1;
}

void applyDefaultTraffic(TConfig& config, const std::vector<std::string>& extLines) {
  config.fiPreferencesTariff = deriveDefaultTraffic(extLines);
  if (config.fiPreferencesTariff == 1) config.optDisplay &= ~kDisplayImpulsesColumn;
  else config.optDisplay |= kDisplayImpulsesColumn;
}

}  // namespace zunda
