// Benchmarks of the whole pipeline: an exchange file of a realistic mix of calls (local, mobile,
// long distance, abroad, X-Call, services, internet, incoming, a few bad lines) loaded by the engine
// (decode, classify, price, append to the working file), and the replay of a large working file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "base/workingfile.h"
#include "core/cp1250.h"
#include "core/safefile.h"
#include "core/strutil.h"
#include "core/textfile.h"
#include "engine/tarificator.h"
#include "exchange/exchangedefinition.h"
#include "exchange/installation.h"
#include "exchange/linedecoder.h"

namespace {

namespace fs = std::filesystem;
using namespace zunda;

// One call line of the Panasonic KX-TD 816 (mask "jj/dd/rr hh:mmbb  iii ee nnnn...").
std::string kxLine(std::mt19937& g, int day) {
  auto digits = [&](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('0' + g() % 10);
    return s;
  };
  static const char* mobiles[] = {"602", "603", "604", "720", "724", "731", "736", "739", "775", "777"};
  static const char* regions[] = {"541", "543", "596", "377", "466", "485", "387", "475"};
  static const char* abroad[] = {"00421", "0049", "0043", "0048", "0044", "0033", "0039", "0036"};
  static const char* services[] = {"800123456", "840111222", "900123456", "1180", "1188", "112"};
  int k = static_cast<int>(g() % 100);
  std::string number;
  if (k < 22)
    number = "2" + std::to_string(2 + g() % 7) + digits(7);
  else if (k < 40)
    number = std::string(mobiles[g() % 10]) + digits(6);
  else if (k < 55)
    number = std::string(regions[g() % 8]) + digits(6);
  else if (k < 70)
    number = std::string(abroad[g() % 8]) + digits(9);
  else if (k < 74)
    number = "970000049" + digits(7);
  else if (k < 82)
    number = services[g() % 6];
  else if (k < 85)
    number = "97112345" + digits(1);
  else if (k < 86)
    number = "2" + digits(6);  // too short: refused
  else if (k < 98)
    number = "<I>602" + digits(6);  // incoming
  else
    return "-------- page header, not a call --------";
  int t = 6 * 3600 + static_cast<int>(g() % (17 * 3600));
  int h = t / 3600, m = t / 60 % 60;
  int duration = 5 + static_cast<int>(g() % 900);
  char buf[128];
  std::snprintf(buf, sizeof buf, "11/%02d/26 %02d:%02d%s  %3d %02d %-16s     %02d:%02d'%02d\"", day, h % 12 ? h % 12 : 12,
                m, h < 12 ? "AM" : "PM", 11 + static_cast<int>(g() % 19), 1 + static_cast<int>(g() % 4),
                number.c_str(), duration / 3600, duration / 60 % 60, duration % 60);
  return padRight(buf, 80);
}

// A work folder with the exchange installed and an input file of `lines` lines.
struct Workplace {
  fs::path folder;
  std::unique_ptr<ProgramFiles> files;
  std::unique_ptr<TTarificator> engine;
  fs::path input;

  explicit Workplace(std::size_t lines) {
    std::string pattern = (fs::temp_directory_path() / "zunda-bench-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    ProgramFilesOptions o;
    o.executablePath = (folder / "zunda").string();
    o.workFolder = folder.string();
    files = std::make_unique<ProgramFiles>(o);
    InstallRequest r;
    r.definition = ExchangeDefinition::fromBuiltin(*findBuiltinExchange("KXTD816"));
    r.operation = 'P';
    InstallSources sources;
    sources.recordOperationCode = 1;
    std::vector<std::string> dt = buildInstallationLines(r, sources);
    dt.insert(dt.end() - 1, {"syCallerUTO=2", "syCallerNumber=224240000"});
    writeFileAtomic(files->FileOfKind("dt"), toCp1250(joinLinesCrlf(dt)));
    engine = std::make_unique<TTarificator>(*files);
    engine->InternalExchangeInit();
    engine->OnSave = [](const TPhoneX& rec) { benchmark::DoNotOptimize(rec.data()); };

    std::mt19937 g(42);
    std::string text;
    text.reserve(lines * 82);
    for (std::size_t i = 0; i < lines; ++i) {
      text += kxLine(g, 1 + static_cast<int>(i * 30 / lines));
      text += "\r\n";
    }
    input = folder / "calls.zu";
    writeFileAtomic(input, text);
  }
  ~Workplace() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

// Decode, classify, price and append, as a load of new calls does.
void BM_PipelineLoad(benchmark::State& state) {
  Workplace w(static_cast<std::size_t>(state.range(0)));
  w.engine->LoadingMode = TLoadingMode::lmFileUpdateOnly;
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
BENCHMARK(BM_PipelineLoad)->Arg(200000)->Unit(benchmark::kMillisecond);

// The replay of a working file: every stored record read, re-priced as the settings ask, handed
// to the host.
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
  w.engine->LoadFromData(std::string(), count, false);  // a first replay writes back what it renews
  std::int64_t records = 0;
  for (auto _ : state) {
    w.engine->LoadFromData(std::string(), count, false);
    records += w.engine->lastLoad().replayed;
  }
  state.SetItemsProcessed(records);
}
BENCHMARK(BM_Replay)->Arg(1000000)->Unit(benchmark::kMillisecond);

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
