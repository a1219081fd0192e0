#pragma once
// The lines of the information window ("Informace Zundau"): the own number and place, the
// installed exchange, the run count, the build stamp and the work folder.
#include <string>
#include <vector>

#include "base/config.h"
#include "shell/versioninfo.h"

namespace zunda {

struct InfoLine {
  std::string label;
  std::string value;
  enum class Style { Plain, BoldBlue, BoldRed } style = Style::Plain;
};

// `place` is the place name of the own number (the area lookup of the tariff tables).
std::vector<InfoLine> informationLines(const TConfig& config, const std::string& place, const TCompileInfo& compile,
                                       const std::string& workFolder);

// The caption and lines of the about box.
struct AboutText {
  std::string caption = "O programu";
  std::string version;  // "Verse " + major "." minor
  std::string change;   // "Změna " + build
  std::string built;    // "Sestaveno: " + build date text
};
AboutText aboutText(const TCompileInfo& compile);

}  // namespace zunda
