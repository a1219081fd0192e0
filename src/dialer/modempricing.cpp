#include "dialer/modempricing.h"

#include <cstdio>
#include <cstdlib>

#include "base/moneytext.h"
#include "core/cp1250.h"
#include "core/picture.h"
#include "core/strutil.h"
#include "core/textfile.h"

namespace zunda {

std::string shortDurationText(std::int64_t seconds) { return FormatDuration(false, seconds); }

std::string generalNumberText(double value, std::string_view decimalSeparator) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", value);
  std::string text = buf;
  // Exponents are written "1E20", "1.5E-7".
  if (auto e = text.find('e'); e != std::string::npos) {
    std::string mantissa = text.substr(0, e);
    int exponent = std::atoi(text.c_str() + e + 1);
    text = mantissa + "E" + std::to_string(exponent);
  }
  if (auto dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, decimalSeparator);
  return text;
}

namespace {

// Sets the outside-line defaults of a home line for the time of one classification.
class HomeLineDefaults {
 public:
  explicit HomeLineDefaults(TConfig& c)
      : c_(c), tariff_(c.fiPreferencesTariff), digital_(c.syDigitalStL), group_(c.defaultTariffGroup),
        program_(c.defaultProgramNumber) {
    c.fiPreferencesTariff = 1;
    c.syDigitalStL = true;
    c.defaultTariffGroup = 0;
    c.defaultProgramNumber = 2;
  }
  ~HomeLineDefaults() {
    c_.fiPreferencesTariff = tariff_;
    c_.syDigitalStL = digital_;
    c_.defaultTariffGroup = group_;
    c_.defaultProgramNumber = program_;
  }
  HomeLineDefaults(const HomeLineDefaults&) = delete;
  HomeLineDefaults& operator=(const HomeLineDefaults&) = delete;

 private:
  TConfig& c_;
  std::uint8_t tariff_;
  bool digital_;
  std::uint8_t group_, program_;
};

std::string charOr(std::uint8_t code, char fallback) { return std::string(1, code ? static_cast<char>(code) : fallback); }

}  // namespace

std::string priceConnection(TConfig& config, const std::string& number, std::int64_t duration, DayNumber startDay,
                            DaySeconds startTime, const ClassifyRecordFn& classify) {
  if (number.empty()) return "0 " + config.fiTypeFin;
  TPhoneX record;
  record.setNumber(toCp1250(utf8Left(number, 24)));
  record.setDuration(static_cast<std::int32_t>(duration));
  record.setDate(startDay);
  record.setTime(startTime);
  {
    HomeLineDefaults defaults(config);
    if (classify) classify(record);
  }
  return generalNumberText(record.price(), configEnvironment().decimalSeparator) + " " + config.fiTypeFin;
}

std::string ModemLogRow::line() const { return number + "\t" + duration + "\t" + date + "\t" + time + "\t" + price; }

std::vector<ModemLogRow> priceModemLog(const std::vector<ModemConnection>& connections, TConfig& config,
                                       const ClassifyRecordFn& classify, const DurationTextFn& durationText) {
  std::string d = charOr(config.fiDateChar, '.'), t = charOr(config.fiTimeChar, ':');
  std::string datePicture = "dd" + d + "mm" + d + "yyyy", timePicture = "hh" + t + "mm" + t + "ss";
  std::vector<ModemLogRow> rows;
  rows.reserve(connections.size());
  for (const auto& c : connections) {
    std::int64_t duration = connectionDuration(c);
    ModemLogRow row;
    row.number = c.number;
    row.duration = durationText(duration);
    row.date = formatDate(c.startDay, datePicture);
    row.time = formatTime(c.startTime, timePicture);
    row.price = priceConnection(config, c.number, duration, c.startDay, c.startTime, classify);
    rows.push_back(std::move(row));
  }
  return rows;
}

void saveModemLogRows(const fs::path& file, const std::vector<ModemLogRow>& rows) {
  std::vector<std::string> lines;
  lines.reserve(rows.size());
  for (const auto& r : rows) lines.push_back(r.line());
  writeTextLines(file, lines);
}

}  // namespace zunda
