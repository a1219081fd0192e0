#pragma once
// Amounts on invoices: the VAT and payable lines, the group breakdown of a group invoice and the
// flat-fee check box. Amounts are kept unrounded; texts round decimally to the haléř
// (2.675 is written 2.68), so binary noise never costs a haléř.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/moneytext.h"
#include "core/daynumber.h"

namespace zunda {

struct TConfig;

// A number with two decimals and "." (decimal rounding): the columns of the breakdown.
std::string fixed2(double value);
// The text centred in `width` characters when shorter (the extra blank goes to the right).
std::string centreChars(std::string_view text, std::size_t width);

// The amount lines of every invoice output. With VAT checked and a percentage d (the field
// truncated to an integer) other than 0: "Částka bez DPH (d%): base" and "DPH (d%): VAT", base =
// A / ((d + 100) / 100); always "Částka k úhradě: " + A. Amounts in the price format, then " " and
// the currency label.
std::vector<std::string> invoiceAmountLines(double amount, bool vat, int vatPercent, const MoneyFormat& money,
                                            std::string_view currency);
// The VAT percentage field as the outputs use it: its number truncated to an integer, 0 when it
// is not a number.
int vatPercentOf(std::string_view field);

// One extension's share of a group invoice.
struct BreakdownInput {
  std::string extension;
  std::string userName;  // the part after the first "," of its extension list entry
  double calls = 0;      // sum of the prices of its selected calls
  DayNumber latestCall = kNoDate;
};

struct GroupBreakdown {
  std::string text;       // lines joined by CR LF, ending with the marker line; empty without lines
  double grandTotal = 0;  // calls + flat fees
};

inline constexpr std::string_view kBreakdownMarker = "@@@1e@c";

// The breakdown: per extension the calls and its customer's flat fee (found by the user name)
// without VAT, the rate, the VAT and the total; the VAT coefficient is 1/1.05 for an extension
// whose latest call is in 2003 or earlier, else 1/(fiPayFinalTop/100 + 1), or 1 when that
// percentage is not positive.
GroupBreakdown buildGroupBreakdown(const std::vector<BreakdownInput>& extensions, const TConfig& config,
                                   const std::function<double(std::string_view customer)>& flatFeeOf);

// The flat-fee check box ("Paušální poplatek") of the invoice page. With a fee of 0 nothing
// changes. In breakdown mode checking adds the fee and appends the fee line of the breakdown
// (5 % VAT); unchecking subtracts it and removes the last line beginning with
// "Paušální poplatek:". Otherwise checking adds the fee and puts "Paušální poplatek je stanoven
// na <fee> <currency>" in place of an existing such line (or appends it); unchecking subtracts the
// fee (never below 0) and removes the last line holding the phrase.
struct FlatFeeChange {
  double amount = 0;
  std::vector<std::string> lines;
};
FlatFeeChange applyFlatFee(bool checked, bool breakdownMode, double fee, double amount,
                           std::vector<std::string> lines, const MoneyFormat& money, std::string_view currency);

}  // namespace zunda
