// Benchmarks of the whole pipeline: an exchange file of a realistic mix of calls (local, mobile,
// long distance, abroad, X-Call, services, internet, incoming, a few bad lines) loaded by the engine
// (decode, classify, price, append to the working file), and the replay of a large working file.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "base/workingfile.h"
#include "engine/storedcalls.h"
#include "exchange/linedecoder.h"
#include "workplace.h"

namespace {

using namespace zunda;
using bench::kxLine;

// The bench's work folder with a host that takes every record.
struct Workplace : bench::Workplace {
  explicit Workplace(std::size_t lines) : bench::Workplace(lines) {
    engine->OnSave = [](const TPhoneX& rec) { benchmark::DoNotOptimize(rec.data()); };
  }
};

// Decode, classify, price and append, as a load of new calls does, on the given number of threads
// (0: one per processor). Timed by the clock on the wall, as the work is shared among threads.
void BM_PipelineLoad(benchmark::State& state) {
  Workplace w(static_cast<std::size_t>(state.range(0)));
  w.engine->LoadingMode = TLoadingMode::lmFileUpdateOnly;
  w.engine->LoadThreads = static_cast<int>(state.range(1));
  std::int64_t lines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(w.files->FileOfKind("tf"));
    state.ResumeTiming();
    int count = 0;
    w.engine->LoadFromData(w.input.string(), count, false);
    lines += w.engine->lastLoad().linesRead;
  }
  state.SetItemsProcessed(lines);
  state.counters["stored"] = static_cast<double>(w.engine->lastLoad().stored);
}
BENCHMARK(BM_PipelineLoad)
    ->ArgNames({"lines", "threads"})
    ->Args({200000, 1})
    ->Args({200000, 0})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The replay of a working file to a host that listens: every stored record read, re-priced in
// memory as the settings ask, handed to the host (nothing is written back).
void BM_Replay(benchmark::State& state) {
  Workplace w(100000);
  w.engine->LoadingMode = TLoadingMode::lmFileUpdateOnly;
  int count = 0;
  w.engine->LoadFromData(w.input.string(), count, false);
  std::vector<TPhoneX> once = readWorkingFile(w.files->FileOfKind("tf"));
  {
    WorkingFile wf(w.files->FileOfKind("tf"));
    while (wf.recordCount() < state.range(0)) {
      std::size_t n = std::min<std::size_t>(once.size(), static_cast<std::size_t>(state.range(0) - wf.recordCount()));
      wf.append(once.data(), n);
    }
  }
  w.engine->LoadingMode = TLoadingMode::lmFileOnly;
  w.engine->LoadFromData(std::string(), count, false);  // the first replay warms the page cache
  std::int64_t records = 0;
  for (auto _ : state) {
    w.engine->LoadFromData(std::string(), count, false);
    records += w.engine->lastLoad().replayed;
  }
  state.SetItemsProcessed(records);
}
BENCHMARK(BM_Replay)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Reading the stored calls without the engine, as the listings and exports of both programs do:
// every live record of a working file of a million calls collected into memory.
void BM_ReadStoredCalls(benchmark::State& state) {
  Workplace w(100000);
  w.engine->LoadingMode = TLoadingMode::lmFileUpdateOnly;
  int count = 0;
  w.engine->LoadFromData(w.input.string(), count, false);
  const fs::path tf = w.files->FileOfKind("tf");
  std::vector<TPhoneX> once = readWorkingFile(tf);
  {
    WorkingFile wf(tf);
    while (wf.recordCount() < state.range(0)) {
      std::size_t n = std::min<std::size_t>(once.size(), static_cast<std::size_t>(state.range(0) - wf.recordCount()));
      wf.append(once.data(), n);
    }
  }
  std::int64_t records = 0;
  for (auto _ : state) {
    std::vector<TPhoneX> calls = readStoredCalls(tf);
    records += static_cast<std::int64_t>(calls.size());
    benchmark::DoNotOptimize(calls.data());
  }
  state.SetItemsProcessed(records);
}
BENCHMARK(BM_ReadStoredCalls)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The parts of the pipeline on their own, for finding where the time goes.
void BM_DecodeOnly(benchmark::State& state) {
  Workplace w(1);
  std::mt19937 g(42);
  std::vector<std::string> lines;
  for (int i = 0; i < 4096; ++i) lines.push_back(kxLine(g, 5));
  auto decoder = w.engine->makeDecoder();
  std::size_t i = 0;
  std::string raw;
  for (auto _ : state) {
    TPhoneX r;
    benchmark::DoNotOptimize(decoder->DecodeLine(lines[i++ & 4095], r, raw));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeOnly);

void BM_ClassifyOnly(benchmark::State& state) {
  Workplace w(1);
  std::mt19937 g(42);
  auto decoder = w.engine->makeDecoder();
  std::vector<TPhoneX> records;
  for (int i = 0; i < 4096; ++i) {
    TPhoneX r;
    std::string line = kxLine(g, 5);
    if (decoder->DecodeLine(line, r) && !decoder->IsIncoming(line, r)) records.push_back(r);
  }
  std::size_t i = 0;
  for (auto _ : state) {
    TPhoneX r = records[i++ % records.size()];
    benchmark::DoNotOptimize(w.engine->ClassifyRecord(r));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClassifyOnly);

}  // namespace
