// Decoding exchange lines (the first stage of a load) and appending call records to the working file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdlib.h>

#include "base/workingfile.h"
#include "core/daynumber.h"
#include "exchange/decodefile.h"
#include "exchange/exchangetable.h"
#include "exchange/installation.h"
#include "exchange/sampleoutput.h"

namespace {

using namespace zunda;

// Lines of a type and a decoder set up as at the type's first start.
struct Workload {
  std::vector<std::string> lines;
  std::unique_ptr<LineDecoder> decoder;
  explicit Workload(const char* key) {
    ExchangeDefinition d = ExchangeDefinition::fromBuiltin(*findBuiltinExchange(key));
    lines = sampleLines(d, {1000, 7, 2024});
    InstallRequest r;
    r.definition = d;
    r.operation = 'P';
    ConfigData data = configDataFromLines(buildInstallationLines(r, {}));
    TConfig config;
    ReadConfig(config, {});
    applyFirstStart(data, config);
    decoder = std::make_unique<LineDecoder>(d.mask, DecoderSettings::fromConfig(config));
  }
};

// PEXA: a short line with a duration in seconds; KXTD816: AM/PM times and h:mm'ss durations over 80
// characters; ALPH60: start and end times and a four-digit year.
void BM_DecodeLine(benchmark::State& state, const char* key) {
  setClockForTesting(dayNumber(2024, 12, 31), 0);
  Workload w(key);
  TPhoneX rec;
  std::string raw;
  std::size_t i = 0, good = 0;
  for (auto _ : state) {
    good += w.decoder->DecodeLine(w.lines[i], rec, raw);
    benchmark::DoNotOptimize(rec);
    if (++i == w.lines.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["decoded"] = static_cast<double>(good) / static_cast<double>(state.iterations());
  setClockForTesting(-1, 0);
}
BENCHMARK_CAPTURE(BM_DecodeLine, PEXA, "PEXA");
BENCHMARK_CAPTURE(BM_DecodeLine, KXTD816, "KXTD816");
BENCHMARK_CAPTURE(BM_DecodeLine, ALPH60, "ALPH60");

void BM_WorkingFileAppend(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "zunda-bench-XXXXXX").string();
  std::filesystem::path folder = ::mkdtemp(pattern.data());
  TPhoneX rec;
  rec.setExtension("24");
  rec.setNumber("602123456");
  {
    WorkingFile f(folder / "Zunda.tf");
    for (auto _ : state) f.append(rec);
    f.flush();
  }
  state.SetItemsProcessed(state.iterations());
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WorkingFileAppend);

}  // namespace
