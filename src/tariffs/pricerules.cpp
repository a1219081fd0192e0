#include "tariffs/pricerules.h"

#include <algorithm>
#include <cmath>

#include "core/strutil.h"

namespace zunda {

namespace {

// Money and rates in an explanation: at most six decimals, no binary noise.
std::string num(double v) { return formatDouble(std::round(v * 1e6) / 1e6); }

// ⌈a / b⌉ for a ≥ 0, b > 0.
long long ceilDiv(long long a, long long b) { return (a + b - 1) / b; }

const TService_2_Tariff2002::Prices& programPrices(const TService_2_Tariff2002& e, int program) {
  return e.programs[static_cast<std::size_t>(std::clamp(program, 0, kTariffPrograms - 1))];
}

}  // namespace

std::string_view bandName(int b) {
  switch (b) {
    case band::Strong:
      return "strong";
    case band::Weak:
      return "weak";
    case band::Night:
      return "night";
    default:
      return "undetermined";
  }
}

double billFirstAndQuanta(double perMinute, int first, int quantum, int duration, PriceTrace* trace) {
  double price = first * perMinute / 60;
  if (trace)
    trace->add("first interval " + std::to_string(first) + " s at " + num(perMinute) + " Kč/min = " + num(price));
  if (duration > first && quantum > 0) {
    long long quanta = ceilDiv(static_cast<long long>(duration) - first, quantum);
    double more = quantum * perMinute / 60 * static_cast<double>(quanta);
    price += more;
    if (trace)
      trace->add(std::to_string(quanta) + (quanta == 1 ? " started quantum of " : " started quanta of ") +
                 std::to_string(quantum) + " s for the remaining " + std::to_string(duration - first) +
                 " s = " + num(more));
  } else if (duration > first && trace) {
    trace->add("quantum 0: only the first interval is billed");
  }
  return price;
}

double worldPrice(const TWorldTariff2002& e, int duration, bool strong, int tariffGroup, int programNumber,
                  PriceTrace* trace) {
  double p = e.price(tariffGroup, strong);
  bool homeMini = tariffGroup == 0 && programNumber == 1;
  if (homeMini) p *= 2;
  int billed = std::max(duration, e.minimum);
  double price = e.multiplier * p / 60 * billed;
  if (trace) {
    if (homeMini) trace->add("Home mini: the price per minute is doubled");
    trace->add("per second: " + std::to_string(billed) + " s (minimum " + std::to_string(e.minimum) + " s) at " +
               num(p) + " Kč/min" + (e.multiplier != 1 ? " × " + std::to_string(e.multiplier) : std::string()) +
               " = " + num(price));
  }
  return price;
}

double xcallPrice(const TXCallTariff2002& e, int duration, PriceTrace* trace) {
  return billFirstAndQuanta(e.price, e.first, e.quantum > 0 ? e.quantum : 1, duration, trace);
}

double service1Price(const TService_1_Tariff2002& e, int duration, bool strong, PriceTrace* trace) {
  if (strong) return billFirstAndQuanta(e.strongPrice, e.strongFirst, e.strongQuantum, duration, trace);
  return billFirstAndQuanta(e.weakPrice, e.weakFirst, e.weakQuantum, duration, trace);
}

double service2Price(const TService_2_Tariff2002& e, int duration, bool strong, int program, PriceTrace* trace) {
  const auto& p = programPrices(e, program);
  return billFirstAndQuanta(strong ? p.strong : p.weak, e.first, e.quantum, duration, trace);
}

double internetPartPrice(const TInternetTariff2002& e, int seconds, int program, bool continuation) {
  const auto& p = e.programs[static_cast<std::size_t>(std::clamp(program, 0, kTariffPrograms - 1))];
  long long minutes = seconds > 0 ? ceilDiv(seconds, 60) : 0;
  long long n = std::max(0, e.firstMinutes);
  if (minutes <= n) return static_cast<double>(minutes) * p.first;
  if (continuation) return static_cast<double>(minutes) * p.later;
  return static_cast<double>(n) * p.first + static_cast<double>(minutes - n) * p.later;
}

double internetPrice(const InternetPair& pair, int duration, int minimum, int program, DaySeconds start,
                     bool nonWorkingDay, PriceTrace* trace) {
  int d = std::max(duration, minimum);
  if (trace && d != duration) trace->add("minimum duration " + std::to_string(minimum) + " s");
  auto part = [&](const TInternetTariff2002& e, int seconds, bool continuation) {
    double price = internetPartPrice(e, seconds, program, continuation);
    if (trace)
      trace->add(std::to_string(seconds) + " s by \"" + e.name + "\" (" + (&e == &pair.day ? "day" : "night") +
                 " band" + (continuation ? ", continuing" : "") + ") = " + num(price));
    return price;
  };
  if (nonWorkingDay) {
    if (trace) trace->add("non-working day: the whole call in the night band");
    return part(pair.night, d, false);
  }
  const DaySeconds bandStart = pair.day.bandStart, bandEnd = pair.day.bandEnd;
  auto inside = [&](long long t) { return bandStart <= t && t <= bandEnd; };
  long long s = start;
  long long e = s + d;
  if (e >= kSecondsPerDay) e -= kSecondsPerDay;
  bool sIn = inside(s), eIn = inside(e);
  if (!sIn && !eIn) return part(pair.night, d, false);
  if (sIn && eIn) return part(pair.day, d, false);
  if (!sIn) {
    int inDay = static_cast<int>(e - bandStart);
    return part(pair.day, inDay, true) + part(pair.night, d - inDay, false);
  }
  int inDay = static_cast<int>(bandEnd - s);
  return part(pair.day, inDay, false) + part(pair.night, d - inDay, true);
}

int localBand(const TMistniTariff2002& t, bool workingDay, DaySeconds time) {
  return workingDay && t.strongStart <= time && time <= t.strongEnd ? band::Strong : band::Weak;
}

double localPrice(const TMistniTariff2002& t, int bandOfCall, int program, int duration, PriceTrace* trace) {
  const auto& p = t.programs[static_cast<std::size_t>(std::clamp(program, 0, kTariffPrograms - 1))];
  // A quantum of 0 cannot be billed by quanta: the time after the first interval is billed per second.
  if (bandOfCall == band::Strong)
    return billFirstAndQuanta(p.strongPrice, p.strongFirst, p.strongQuantum > 0 ? p.strongQuantum : 1, duration,
                              trace);
  return billFirstAndQuanta(p.weakPrice, p.weakFirst, p.weakQuantum > 0 ? p.weakQuantum : 1, duration, trace);
}

int longDistanceBand(const TMezimestskyTariff2002& t, bool workingDay, DaySeconds time) {
  if (workingDay && t.strongStart <= time && time <= t.strongEnd) return band::Strong;
  if (time >= t.nightStart || time <= t.nightEnd) return band::Night;
  return band::Weak;
}

double longDistancePrice(const TMezimestskyTariff2002& t, int bandOfCall, int program, int duration,
                         PriceTrace* trace) {
  const auto& p = t.programs[static_cast<std::size_t>(std::clamp(program, 0, kTariffPrograms - 1))];
  double perMinute = bandOfCall == band::Strong ? p.strong : bandOfCall == band::Night ? p.night : p.weak;
  return billFirstAndQuanta(perMinute, p.first, p.quantum > 0 ? p.quantum : 1, duration, trace);
}

}  // namespace zunda
