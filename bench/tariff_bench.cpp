// Classification and pricing of calls with the built-in tables: calls per second by kind of call,
// a realistic mix, and the listing price with its money text.
#include <benchmark/benchmark.h>

#include <random>

#include "base/configdata.h"
#include "base/moneytext.h"
#include "tariffs/classifier.h"
#include "tariffs/pricing.h"

namespace {

using namespace zunda;

struct Setup {
  TConfig config;
  ConfigData data;
  UserLists lists;
  Setup() {
    ReadConfig(config, {});
    applyPostReadCorrections(config);
    config.syCallerUTO = "2";
    config.syCallerNumber = "224230030";
    config.optParameters = opt::SubtractDelays | opt::UserListPrefixes;
    config.optMask = 0x60;
    data.EXT = {"01=0,PUB2\"\"..", "02=1,PU\"\"..", "03=2,TU\"\"..", "04=3,PUI3\"\".."};
    data.MSC = {"4915,\"Německo[Mobil] vlastní\",0,10,10,10,10", "43,Rakousko,0,6,5,6,5"};
    data.SC = {"224230030=S80C50,Jan Novák", "602=0,Mobil", "601234567=0;603,Přenesené"};
    data.UZL = {"2242=0,Uzel Vinohrady"};
    RebuildHolidays(data.SV, 2003);
    lists.rebuild(data);
  }
};

Setup& setup() {
  static Setup s;
  return s;
}

TPhoneX call(const char* number, const char* line, int duration, DayNumber date, DaySeconds time, int impulses = 0) {
  TPhoneX r;
  r.setNumber(number);
  r.setLine(line);
  r.setDuration(duration);
  r.setDate(date);
  r.setTime(time);
  r.setImpulses(impulses);
  return r;
}

std::vector<TPhoneX> callsOfKind(int which) {
  const DayNumber tue = dayNumber(2003, 5, 6), sat = dayNumber(2003, 5, 10);
  switch (which) {
    case 0:  // local
      return {call("224230030", "01", 125, tue, 36000), call("262821234", "02", 61, sat, 50000),
              call("233112233", "04", 300, tue, 70000)};
    case 1:  // long distance
      return {call("374625123", "01", 95, tue, 36000), call("531234567", "02", 620, sat, 80000),
              call("465123456", "04", 45, tue, 3600)};
    case 2:  // international
      return {call("004930123456", "01", 95, tue, 36000), call("0014165551234", "02", 620, sat, 80000),
              call("0074951234567", "04", 45, tue, 3600), call("00491511234567", "01", 30, tue, 36000)};
    case 3:  // services
      return {call("800123456", "01", 95, tue, 36000), call("972123456", "02", 620, sat, 80000),
              call("12845", "04", 45, tue, 3600)};
    case 4:  // internet
      return {call("971123456", "01", 1800, tue, 64000), call("971123456", "02", 150, sat, 80000)};
    case 5:  // X-Call
      return {call("97000004930123456", "01", 95, tue, 68000), call("970004930123456", "02", 95, tue, 36000)};
    default:  // metering impulses
      return {call("224230030", "03", 95, tue, 36000, 3), call("004930123456", "03", 95, tue, 36000, 8)};
  }
}

void classify(benchmark::State& state, const std::vector<TPhoneX>& calls) {
  Setup& s = setup();
  Classifier c(s.config, TzuDM2002::shared(), s.lists);
  std::size_t i = 0;
  for (auto _ : state) {
    TPhoneX r = calls[i];
    if (++i == calls.size()) i = 0;
    benchmark::DoNotOptimize(c.ClassifyRecord(r));
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ClassifyByKind(benchmark::State& state) {
  static const char* names[] = {"local", "long distance", "international", "services", "internet", "X-Call",
                                "metering impulses"};
  state.SetLabel(names[state.range(0)]);
  classify(state, callsOfKind(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ClassifyByKind)->DenseRange(0, 6);

// A day of a small office: mostly local and long distance, some mobile-range, services, abroad.
std::vector<TPhoneX> realisticMix() {
  std::mt19937 rng(2003);
  std::vector<TPhoneX> all;
  const int weights[] = {40, 30, 8, 10, 4, 3, 5};
  for (int k = 0; k < 7; ++k)
    for (int n = 0; n < weights[k]; ++n)
      for (const auto& c : callsOfKind(k)) all.push_back(c);
  std::shuffle(all.begin(), all.end(), rng);
  return all;
}

void BM_ClassifyRealisticMix(benchmark::State& state) { classify(state, realisticMix()); }
BENCHMARK(BM_ClassifyRealisticMix);

void BM_ListingPriceAndMoneyText(benchmark::State& state) {
  Setup& s = setup();
  Classifier c(s.config, TzuDM2002::shared(), s.lists);
  auto calls = realisticMix();
  for (auto& r : calls) c.ClassifyRecord(r);
  MoneyFormat f = moneyFormatOf(s.config);
  std::size_t i = 0;
  for (auto _ : state) {
    TPhoneX r = calls[i];
    if (++i == calls.size()) i = 0;
    double price = ListingPrice(r, s.config, s.lists);
    benchmark::DoNotOptimize(moneyText(price, f));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ListingPriceAndMoneyText);

void BM_PriceWorldLookup(benchmark::State& state) {
  const TzuDM2002& t = TzuDM2002::shared();
  const char* numbers[] = {"4930123456", "14165551234", "74951234567", "3531234567", "8613912345678"};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(t.PriceWorld(numbers[i], 90, nullptr, true, 2, 0));
    i = (i + 1) % 5;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PriceWorldLookup);

void BM_LoadBuiltinTables(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(TzuDM2002::fromBuiltinData());
}
BENCHMARK(BM_LoadBuiltinTables)->Unit(benchmark::kMillisecond);

}  // namespace
