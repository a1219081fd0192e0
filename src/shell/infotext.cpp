#include "shell/infotext.h"

#include <cstdio>

namespace zunda {

std::vector<InfoLine> informationLines(const TConfig& c, const std::string& place, const TCompileInfo& compile,
                                       const std::string& workFolder) {
  using S = InfoLine::Style;
  std::vector<InfoLine> lines;
  lines.push_back({"Program byl instalován pro UTO:", c.syCallerUTO, S::BoldBlue});
  lines.push_back({"Místo:", place, S::BoldRed});
  std::string foreign = c.fiIdForeign == "00" ? "+" : c.fiIdForeign;
  std::string local = c.syCallerNumber.size() > c.syCallerUTO.size() ? c.syCallerNumber.substr(c.syCallerUTO.size())
                                                                      : std::string();
  lines.push_back({"Úplné telefonní číslo:", "(" + foreign + c.syIDState + ") " + c.syCallerUTO + "/" + local, S::Plain});
  char counts[64];
  std::snprintf(counts, sizeof counts, " [%d x %d]", static_cast<int>(c.exExtsLines), static_cast<int>(c.exIntsLines));
  lines.push_back({"Instalovaná ústředna:", c.exCurrentType + counts, S::Plain});
  lines.push_back({"Počet spuštění:", std::to_string(c.syRunCount), S::Plain});
  std::string stamp;
  if (compile.buildDay != kNoDate && compile.buildTime != kNoTime) {
    CivilDate d = civilDate(compile.buildDay);
    int h, m, s;
    splitSeconds(compile.buildTime, h, m, s);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d:%02d", d.day, d.month, d.year, h, m, s);
    stamp = buf;
  }
  lines.push_back({"Datum a čas generace:", stamp, S::Plain});
  lines.push_back({"Datum a čas sestavení:", compile.CompileDate, S::Plain});
  lines.push_back({"Pracovní adresář:", workFolder, S::Plain});
  return lines;
}

AboutText aboutText(const TCompileInfo& compile) {
  AboutText a;
  a.version = "Verse " + compile.Major + "." + compile.Minor;
  a.change = "Změna " + compile.Build;
  a.built = "Sestaveno: " + compile.CompileDate;
  return a;
}

}  // namespace zunda
