#pragma once
// What listings need from pricing: a record passed through the listing price (its name from the
// number list, a number's discount, node names) with the two prices it shows, the money text and
// the duration text. The host wires these to the tariff unit; tests can pass simple stand-ins.
#include <cstdint>
#include <functional>
#include <string>

#include "base/phonex.h"

namespace zunda {

struct PricedCall {
  TPhoneX record;          // after one pass through the listing price
  double linePrice = 0;    // the price written in the call's line (no line-use fee)
  double summedPrice = 0;  // the price added up in sums and exports (line-use fee included)
};

struct ListingServices {
  std::function<PricedCall(const TPhoneX&)> price;
  // A price formatted with syInternalKcMask and the money separators.
  std::function<std::string(double)> money;
  // FormatDuration: "-" for 0, "1h 02m 05s" (long) or "1:02:05".
  std::function<std::string(std::int32_t seconds, bool longForm)> duration;
};

}  // namespace zunda
