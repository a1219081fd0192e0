#pragma once
// Pricing the modem's connections: each connection of the modem log is priced as an outgoing call
// from a line with the defaults of a home line (pseudotariff traffic, digital exchange, tariff
// group 0 and program 2), and written as a result row.
#include <functional>
#include <string>
#include <vector>

#include "base/config.h"
#include "base/phonex.h"
#include "dialer/modemlog.h"

namespace zunda {

// Classifies and prices a call record with the engine's lists and the configuration as it stands
// during the call (the pricing unit's ClassifyRecord).
using ClassifyRecordFn = std::function<void(TPhoneX&)>;
// The duration text of a row ("2:31" for 151 s).
using DurationTextFn = std::function<std::string(std::int64_t seconds)>;

// The short form of the pricing unit's FormatDuration.
std::string shortDurationText(std::int64_t seconds);

// The general number form of a price: up to 15 significant digits, no trailing zeros, the given
// decimal separator ("2.8", "12", "0.35").
std::string generalNumberText(double value, std::string_view decimalSeparator);

// Prices one connection: "0 " + currency for an empty number; otherwise the record (number cut to
// 24 characters, duration, start day and time, no extension or line) is classified with the four
// home-line defaults set in `config`, which get their values back afterwards even when the
// classification throws. Gives the price, a blank and the currency text fiTypeFin.
std::string priceConnection(TConfig& config, const std::string& number, std::int64_t duration, DayNumber startDay,
                            DaySeconds startTime, const ClassifyRecordFn& classify);

struct ModemLogRow {
  std::string number, duration, date, time, price;
  // The row as a line of the result file: the five fields separated by TAB.
  std::string line() const;
};

// The result rows of the connections, in order; dates and times in the listing formats built from
// fiDateChar and fiTimeChar.
std::vector<ModemLogRow> priceModemLog(const std::vector<ModemConnection>& connections, TConfig& config,
                                       const ClassifyRecordFn& classify,
                                       const DurationTextFn& durationText = shortDurationText);

// Writes the rows as a Windows-1250 text file, one row per line, safely. Throws FileError.
void saveModemLogRows(const fs::path& file, const std::vector<ModemLogRow>& rows);

}  // namespace zunda
