#pragma once
// Texts of money and durations.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/config.h"

namespace zunda {

// A price in haléř (hundredths of a crown), rounded half away from zero on the decimal value the
// price stands for, so that binary noise (2.675 held as 2.67499…) never costs a haléř.
std::int64_t roundToHaler(double price);

// How money is written: a format mask of the printf family as the settings hold it ("%11.2n": right
// aligned in 11 characters, 2 decimals, thousand separators; "f" without them) and the separators.
struct MoneyFormat {
  std::string mask = "%11.2n";
  std::string thousands = " ";
  std::string decimal = ".";
};
// The format in force: syInternalKcMask with the first characters of syThousandKcSep (a blank when
// it is empty) and syDotKcFloat ("." when it is empty).
MoneyFormat moneyFormatOf(const TConfig& config);

// A price written with the format. Decimals are rounded decimally (see roundToHaler), so 0.1 + 0.2
// is written 0.30 and 2.675 is written 2.68.
std::string moneyText(double price, const MoneyFormat& format);
// The plain two-decimal form with "." ("12.30"), e.g. for the price column of the price command.
std::string moneyFixed2(double price);

// "1h 02m 05s" (long form) or "1:02:05"; "-" for no time.
std::string FormatDuration(bool longForm, std::int64_t seconds);

}  // namespace zunda
