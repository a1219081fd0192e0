// The load graph's preparation over a large view: a million calls spread over a year.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/daynumber.h"
#include "graphs/loadgraph.h"

namespace {

void BM_PrepareDayRows(benchmark::State& state) {
  std::vector<zunda::TPhoneX> records(static_cast<std::size_t>(state.range(0)));
  zunda::DayNumber first = zunda::dayNumber(2002, 1, 1);
  for (std::size_t i = 0; i < records.size(); ++i) {
    records[i].setDate(first + static_cast<zunda::DayNumber>((i * 7919) % 365));
    records[i].setDuration(static_cast<std::int32_t>(i % 600));
    records[i].setPrice(static_cast<double>(i % 50) / 10);
  }
  auto price = [](const zunda::TPhoneX& r) { return r.price(); };
  for (auto _ : state) benchmark::DoNotOptimize(zunda::prepareDayRows(records, price));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PrepareDayRows)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
