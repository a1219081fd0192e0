// Benchmarks of the core helpers on the hot path of a load.
#include <benchmark/benchmark.h>

#include "core/cp1250.h"
#include "core/picture.h"

namespace {

void BM_FromCp1250(benchmark::State& state) {
  std::string line = "120 05 0224230030 \xe8\xed\x73lo 00:02:15 23/04/2002";
  for (auto _ : state) benchmark::DoNotOptimize(zunda::fromCp1250(line));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FromCp1250);

void BM_ParseDatePicture(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(zunda::parseDatePicture("23/04/2002", "dd/mm/yyyy"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseDatePicture);

}  // namespace
