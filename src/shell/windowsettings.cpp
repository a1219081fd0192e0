#include "shell/windowsettings.h"

namespace zunda {

const std::vector<std::string_view>& windowPlacementSections() {
  static const std::vector<std::string_view> sections = {
      "ArcDskDt",   "BadRecOpr",   "BasePrm",       "ClpProh",    "ComPortDrv",   "DatZdvDl",    "DeArcDsk",
      "DotCasDat",  "DotFiltr",    "DotPriPrn",     "EditTxtDc",  "FaktPruv",     "GrZat",       "HrVybPob",
      "HrVybSkp",   "HrVybStL",    "InstUstD",      "MskSetUs",   "ZuInfo",       "MaPro",       "ZuMngrEx",
      "NovAddrOdb", "NovOdbPers",  "OznDatLin",     "PrmVypCen",  "ProhSoub",     "ProvPrmTar",  "PruvZuPrg",
      "ReplSoubDot", "ReportZpr",  "SezPoznLst",    "SystInf",    "TxtUtils",     "VicSezn",     "VybDirJm",
      "VyctPrtsk",  "VystFa",      "HrGrpUctoSect", "Vytacec",    "Waver",        "ZalZkPbFa",   "TarOper",
      "OperMsTar",  "FileCopy",    "Balonky",       "ExtLoading", "UserAdmin",    "SeznHost",    "TlfReception",
      "NetarZmeny", "ReconfRev",   "KonfDirRev",    "SezPoznOne", "OperMobility", "PomOmezPozZaz"};
  return sections;
}

void ResetWindowSettings(SettingsStore& store) {
  for (auto s : windowPlacementSections()) store.eraseSection(s);
}

void resetHeaderWidths(TConfig& config) {
  config.checkBoxColumnWidth = 18;
  config.headerSectionWidths = kDefaultHeaderSectionWidths;
}

}  // namespace zunda
