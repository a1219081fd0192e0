#pragma once
// Shared fixture of the output tests: a configuration with the defaults, simple stand-ins for the
// pricing services (the price of a record is its stored price; money with two decimals in 11
// characters) and a few calls.
#include <string>
#include <vector>

#include "base/config.h"
#include "base/phonex.h"
#include "core/daynumber.h"
#include "core/strutil.h"
#include "output/listinglayout.h"

namespace zunda::test {

inline TConfig listingConfig() {
  TConfig c;
  ReadConfig(c, {});
  c.exIntsIdents = 2;
  c.exExtsIdents = 2;
  c.fiDateFrom = dayNumber(2024, 3, 1);
  c.fiDateTo = dayNumber(2024, 3, 31);
  return c;
}

inline ListingServices plainServices() {
  ListingServices s;
  s.price = [](const TPhoneX& r) { return PricedCall{r, r.price(), r.price() + 1.0}; };
  s.money = [](double v) { return padLeft(formatFixed(v, 2), 11); };
  s.duration = [](std::int32_t secs, bool) { return secs <= 0 ? std::string("-") : std::to_string(secs); };
  return s;
}

inline TPhoneX sampleCall(const char* ext = "21", const char* number = "224000000", double price = 12.5,
                          const char* place = "Praha", const char* name = "Novák") {
  TPhoneX r;
  r.setKind(2);
  r.setExtension(ext);
  r.setLine("91");
  r.setNumber(number);
  r.setImpulses(3);
  r.setDuration(125);
  r.setTime(9 * 3600 + 5 * 60 + 7);
  r.setDate(dayNumber(2024, 3, 5));  // a Tuesday
  r.setPrice(price);
  r.setDescription(place);
  r.setSecondText(name);
  return r;
}

}  // namespace zunda::test
