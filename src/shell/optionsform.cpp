#include "shell/optionsform.h"

#include "core/picture.h"
#include "core/strutil.h"

namespace zunda {

int lineTrafficChoice(std::uint8_t fiPreferencesTariff) {
  for (std::size_t i = 0; i < kLineTrafficValues.size(); ++i)
    if (kLineTrafficValues[i] == fiPreferencesTariff) return static_cast<int>(i);
  return -1;
}

const std::array<std::string_view, 5>& tariffProgramNames(int group) {
  static constexpr std::array<std::string_view, 5> home = {"HOME mini", "HOME standard", "HOME maxi",
                                                           "HOME maxi plus", "HOME Internet"};
  static constexpr std::array<std::string_view, 5> business = {"BUSINESS standard", "BUSINESS standard plus",
                                                               "BUSINESS maxi", "BUSINESS maxi plus",
                                                               "BUSINESS profit"};
  static constexpr std::array<std::string_view, 5> isdn = {"ISDN basic", "ISDN standard", "ISDN standard plus",
                                                           "ISDN maxi", "ISDN maxi plus"};
  switch (group) {
    case 1: return business;
    case 2: return isdn;
    default: return home;
  }
}

void applyOptionsDefaults(TConfig& c) {
  auto set = [&c](std::uint32_t bit, bool on) {
    if (on) c.optParameters |= bit;
    else c.optParameters &= ~bit;
  };
  set(opt::SubtractDialTime, false);
  set(opt::AppendBadFile, false);
  set(opt::KeepBadRecords, true);
  set(opt::ExactLineLength, true);
  set(opt::SubtractDelays, false);
  c.tiPrinterPageHide = false;
  set(opt::LineUseFee, false);
  c.syDigitalStL = true;
  c.fiLocalDelay = 20;
  c.fiForeignDelay = 20;
  c.fiCityDelay = 20;
  c.fiOtherDelay = 15;
  c.fiSizeNum = 2;
  c.syForceActualization = false;
  set(opt::DetectDuplicates, false);
  c.sySkipErrorsOnLoading = false;
  set(opt::UserListPrefixes, false);
  set(kOptDataMatchesProgram, true);
  c.fiNatioSign = std::string(kDefaultNationalPrefixes);
}

void repairOutputPaths(TConfig& config) {
  for (std::string_view key : {"tiPrintRTFPath", "tiPrintFilePath", "tiPrintHtmlPath", "tiPrintDbfPath",
                               "tiPrintXmlPath"}) {
    std::string error;
    if (auto text = configValueText(config, key)) setConfigValue(config, key, *text, error);
  }
}

std::optional<DaySeconds> weekdayTimeField(std::string_view text) {
  std::string bare;
  for (char ch : trimView(text))
    if (ch != ':') bare += ch;
  if (trim(bare).empty()) return DaySeconds{-1};
  auto t = parseTimePicture(trimView(text), "hh:mm:ss");
  if (!t) return std::nullopt;
  return t->seconds();
}

std::string weekdayTimeText(DaySeconds seconds) {
  if (seconds < 0) return {};
  return formatTime(seconds, "hh:mm:ss");
}

int numberFieldValue(std::string_view text, int maximum) {
  auto v = toInt(trimView(text));
  if (!v || *v < 0 || *v > maximum) return 0;
  return *v;
}

}  // namespace zunda
