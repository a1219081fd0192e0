// The main window's views over a million calls: filling the store and the views as a load delivers
// the records, sorting the general view by date and by a text column, and re-filtering the stored
// records. The store's and the views' memory is reported per call (counter "bytes_per_call").
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <random>
#include <string>
#include <vector>

#include "core/daynumber.h"
#include "views/recordviews.h"
#include "views/viewsort.h"

namespace {

using namespace zunda;

constexpr std::size_t kCalls = 1'000'000;

ViewLists sampleLists() {
  ViewLists lists;
  for (int e = 21; e <= 60; ++e)
    lists.extensions.push_back({std::to_string(e), e < 30 ? "Recepce" : "Pokoje", "Pobočka " + std::to_string(e)});
  for (int l = 91; l <= 98; ++l) lists.lines.push_back({std::to_string(l), {}, {}});
  return lists;
}

const std::vector<TPhoneX>& sampleCalls() {
  static const std::vector<TPhoneX> calls = [] {
    std::vector<TPhoneX> out(kCalls);
    std::mt19937 rng(7);
    const DayNumber first = dayNumber(2024, 1, 1);
    for (auto& r : out) {
      r.setExtension(std::to_string(21 + rng() % 45));  // a few extensions are not in the list
      r.setLine(std::to_string(91 + rng() % 8));
      r.setNumber(std::to_string(600000000 + rng() % 99999999));
      r.setDate(first + static_cast<DayNumber>(rng() % 366));
      r.setTime(static_cast<std::int32_t>(rng() % 86400));
      r.setDuration(static_cast<std::int32_t>(rng() % 3600));
      r.setPrice((rng() % 100000) / 100.0);
      r.setDescription("O2 GSM 4");
      r.setLoadDate(first + 400);
      r.setLoadTime(36000);
    }
    return out;
  }();
  return calls;
}

void fill(RecordViews& views, const RecordFilter& filter) {
  views.beginLoad(sampleLists(), kCalls);
  for (const auto& r : sampleCalls()) views.add(r, filter);
  views.finishLoad();
}

// Bytes taken from the heap, large blocks (mapped) included.
std::size_t heapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

const RecordFilter kAll = [](TPhoneX&) { return true; };

// A load's view work: every record stored and entered into the general, extension and line views.
void BM_FillViews(benchmark::State& state) {
  sampleCalls();
  double perCall = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const auto before = heapInUse();
    {
      RecordViews views;
      state.ResumeTiming();
      fill(views, kAll);
      state.PauseTiming();
      perCall = double(heapInUse() - before) / kCalls;
    }
    state.ResumeTiming();
  }
  state.counters["bytes_per_call"] = perCall;
  state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_FillViews)->Unit(benchmark::kMillisecond);

void sortBench(benchmark::State& state, SortKeyKind kind, const SortCell& cell) {
  RecordViews views;
  fill(views, kAll);
  const CheckList original = views.general();
  for (auto _ : state) {
    state.PauseTiming();
    views.general() = original;
    state.ResumeTiming();
    sortView(views.general(), views.store(), kind, cell);
  }
  state.SetItemsProcessed(state.iterations() * views.general().size());
}

void BM_SortByDate(benchmark::State& state) { sortBench(state, SortKeyKind::DateTime, {}); }
BENCHMARK(BM_SortByDate)->Unit(benchmark::kMillisecond);

void BM_SortByDuration(benchmark::State& state) { sortBench(state, SortKeyKind::Duration, {}); }
BENCHMARK(BM_SortByDuration)->Unit(benchmark::kMillisecond);

// A text column: the key of each cell is built once per sort.
void BM_SortByNameCell(benchmark::State& state) {
  sortBench(state, SortKeyKind::Cell, [](std::size_t, const TPhoneX& r) { return r.description(); });
}
BENCHMARK(BM_SortByNameCell)->Unit(benchmark::kMillisecond);

// Re-filtering the stored records: one extension, and a substring of the number.
void BM_RefilterExtension(benchmark::State& state) {
  RecordViews views;
  fill(views, kAll);
  const RecordFilter one = [](TPhoneX& r) { return r.extension() == "21"; };
  for (auto _ : state) views.refilter(sampleLists(), one);
  state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_RefilterExtension)->Unit(benchmark::kMillisecond);

void BM_RefilterNumberSubstring(benchmark::State& state) {
  RecordViews views;
  fill(views, kAll);
  const RecordFilter part = [](TPhoneX& r) { return r.numberView().find("123") != std::string::npos; };
  for (auto _ : state) views.refilter(sampleLists(), part);
  state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_RefilterNumberSubstring)->Unit(benchmark::kMillisecond);

}  // namespace
