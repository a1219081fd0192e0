#pragma once
// The price formulas of the tariff records: billing with a first interval and quanta, world prices
// per second with a minimum, internet prices per minute split at the band borders, and the traffic
// periods of the local and long-distance tariffs. Prices are Kč, kept unrounded.
#include <string_view>

#include "core/daynumber.h"
#include "tariffs/internetlist.h"
#include "tariffs/pricetrace.h"
#include "tariffs/tariffrecords.h"

namespace zunda {

// Tariff bands of a call record.
namespace band {
inline constexpr int Strong = 0, Weak = 1, Night = 2, Undetermined = 3;
}
std::string_view bandName(int b);  // "strong", "weak", "night", "undetermined"

// F × p / 60 for the first interval (billed in full also for a shorter call), plus Q × p / 60 for
// every started quantum after it. A quantum of 0 bills the first interval only.
double billFirstAndQuanta(double perMinute, int first, int quantum, int duration, PriceTrace* trace = nullptr);

// multiplier × p / 60 × max(duration, minimum), p the entry's price for the group and period,
// doubled for a HOME line in program number 1 ("Home mini").
double worldPrice(const TWorldTariff2002& e, int duration, bool strong, int tariffGroup, int programNumber,
                  PriceTrace* trace = nullptr);
// The entry's price, first interval and quantum (no periods). A quantum of 0 bills per second.
double xcallPrice(const TXCallTariff2002& e, int duration, PriceTrace* trace = nullptr);
double service1Price(const TService_1_Tariff2002& e, int duration, bool strong, PriceTrace* trace = nullptr);
double service2Price(const TService_2_Tariff2002& e, int duration, bool strong, int program,
                     PriceTrace* trace = nullptr);

// A call of the pair priced per started minute: the whole call by the night entry on a non-working
// day or when it neither starts nor ends in the day band; otherwise split at the band's start or
// end. `minimum` is the pair's minimum billed duration.
double internetPrice(const InternetPair& pair, int duration, int minimum, int program, DaySeconds start,
                     bool nonWorkingDay, PriceTrace* trace = nullptr);
// One part of T seconds: m = ⌈T/60⌉ minutes; up to N minutes at the first-minute price, the rest at
// the later-minute price; a continuation part beyond N minutes is all at the later-minute price.
double internetPartPrice(const TInternetTariff2002& e, int seconds, int program, bool continuation);

// Local period: strong (0) on a working day with strong start ≤ time ≤ strong end, else weak (1).
int localBand(const TMistniTariff2002& t, bool workingDay, DaySeconds time);
double localPrice(const TMistniTariff2002& t, int bandOfCall, int program, int duration, PriceTrace* trace = nullptr);
// Long-distance period: strong (0) on a working day within the strong band; night (2) from night
// start to night end (over midnight); weak (1) otherwise.
int longDistanceBand(const TMezimestskyTariff2002& t, bool workingDay, DaySeconds time);
double longDistancePrice(const TMezimestskyTariff2002& t, int bandOfCall, int program, int duration,
                         PriceTrace* trace = nullptr);

}  // namespace zunda
