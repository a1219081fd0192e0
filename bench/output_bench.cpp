// Exporting a selection of a million calls: the selection filter and every writer (text listing,
// RTF, HTML, dBase, XML, TSV, JSON, CSV) with real listing prices (number list, nodes, adjustment, money texts).
// Each writer run writes its whole file into the temporary folder.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/config.h"
#include "base/configdata.h"
#include "core/daynumber.h"
#include "core/safefile.h"
#include "output/callwriters.h"
#include "output/csvexport.h"
#include "output/scriptrows.h"
#include "output/listingprices.h"
#include "output/textlisting.h"
#include "tariffs/userlists.h"
#include "views/selectionfilter.h"

namespace {

using namespace zunda;
namespace fs = std::filesystem;

constexpr std::size_t kCalls = 1'000'000;

struct Fixture {
  TConfig config;
  ConfigData data;
  UserLists lists;
  std::vector<TPhoneX> calls;
  fs::path folder;

  Fixture() {
    ReadConfig(config, {});
    config.exIntsIdents = 3;
    config.exExtsIdents = 2;
    config.optMask = 0x60;
    config.fiDateFrom = dayNumber(2024, 1, 1);
    config.fiDateTo = dayNumber(2024, 12, 31);
    config.fiTimeFrom = 0;
    config.fiTimeTo = 86399;
    config.tiLstOverWrite = true;
    data.SC = {"224000000=S50,Úřad městské části", "603123456=0,Novák Jan", "800=I,Linka zdarma"};
    data.UZL = {"2240=0,Praha centrum"};
    data.INT = {"21=Obchod,Dvořák", "22=Sklad,Svoboda"};
    lists.rebuild(data);
    const char* numbers[] = {"224000000", "603123456", "0049301234567", "541000111", "222333444", "800123456"};
    const char* places[] = {"Praha", "Brno", "Německo", "Mobil T-Mobile", "Plzeň & okolí"};
    std::mt19937 rng(7);
    calls.reserve(kCalls);
    for (std::size_t i = 0; i < kCalls; ++i) {
      TPhoneX r;
      r.setKind(static_cast<std::uint8_t>(2 + rng() % 4));
      r.setBand(static_cast<std::uint8_t>(rng() % 3));
      r.setExtension(std::to_string(20 + rng() % 30));
      r.setLine(std::to_string(91 + rng() % 4));
      r.setNumber(numbers[rng() % 6]);
      r.setDuration(static_cast<std::int32_t>(rng() % 3600));
      r.setImpulses(static_cast<std::int32_t>(rng() % 60));
      r.setTime(static_cast<std::int32_t>(rng() % 86400));
      r.setDate(dayNumber(2024, 1 + static_cast<int>(rng() % 12), 1 + static_cast<int>(rng() % 28)));
      r.setPrice((rng() % 100000) / 1000.0);
      r.setDescription(places[rng() % 5]);
      calls.push_back(r);
    }
    std::string pattern = (fs::temp_directory_path() / "zunda-bench-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
  }
  ~Fixture() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_SelectionFilter(benchmark::State& state) {
  Fixture& f = fixture();
  FilterSettings s = FilterSettings::fromConfig(f.config);
  s.conditions = filterbit::Numbers | filterbit::Extensions;
  s.numbers = "2,6,-222";
  s.extensions = "21,22,23,24,25,26,27,28,29,30";
  SelectionFilter filter(s, f.data, f.lists);
  for (auto _ : state) {
    std::size_t passed = 0;
    for (const auto& r : f.calls) {
      TPhoneX copy = r;
      passed += filter.test(copy) ? 1 : 0;
    }
    benchmark::DoNotOptimize(passed);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * f.calls.size()));
}
BENCHMARK(BM_SelectionFilter)->Unit(benchmark::kMillisecond)->Iterations(1);

template <typename Write>
void runWriter(benchmark::State& state, const char* name, Write write) {
  Fixture& f = fixture();
  ListingLayout layout(f.config, tariffListingServices(f.config, f.lists));
  const CallSequence calls(f.calls);
  const fs::path path = f.folder / name;
  for (auto _ : state) write(layout, calls, path);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * f.calls.size()));
  state.counters["MB"] = static_cast<double>(fs::file_size(path)) / 1e6;
}

void BM_WriteTextListing(benchmark::State& state) {
  runWriter(state, "calls.lst", [](const ListingLayout& l, const CallSequence& c, const fs::path& p) {
    WriteTextListing(l, fixture().config, "Tisk", p, c);
  });
}
void BM_WriteRtfListing(benchmark::State& state) {
  runWriter(state, "calls.rtf", [](const ListingLayout& l, const CallSequence& c, const fs::path& p) {
    WriteRtfListing(l, fixture().config, "Tisk", c, p, {"Zunda 0.1", "Bench"});
  });
}
void BM_WriteHtml(benchmark::State& state) {
  runWriter(state, "calls.html", [](const ListingLayout& l, const CallSequence& c, const fs::path& p) {
    WriteHtml(l, c, p, "Zunda", "Tisk", fixture().config.fiPreferencesTariff);
  });
}
void BM_WriteDbf(benchmark::State& state) {
  runWriter(state, "calls.dbf", [](const ListingLayout& l, const CallSequence& c, const fs::path& p) {
    WriteDbf(l, c, p, dayNumber(2024, 4, 2));
  });
}
void BM_WriteXml(benchmark::State& state) {
  runWriter(state, "calls.xml", [](const ListingLayout& l, const CallSequence& c, const fs::path& p) {
    WriteXml(l, c, p, "Zunda", "Tisk");
  });
}
// The TSV and JSON listings of zunda-cli list, written to a file.
void writeScript(const ListingLayout& l, const CallSequence& c, const fs::path& p, bool json) {
  AtomicFileWriter file(p);
  streamScriptListing(l, c, json, [&file](std::string_view text) { file.write(text); });
  file.commit();
}
void BM_WriteTsv(benchmark::State& state) {
  runWriter(state, "calls.tsv", [](const ListingLayout& l, const CallSequence& c, const fs::path& p) {
    writeScript(l, c, p, false);
  });
}
void BM_WriteJson(benchmark::State& state) {
  runWriter(state, "calls.json", [](const ListingLayout& l, const CallSequence& c, const fs::path& p) {
    writeScript(l, c, p, true);
  });
}
void BM_WriteCsv(benchmark::State& state) {
  runWriter(state, "calls.csv", [](const ListingLayout& l, const CallSequence& c, const fs::path& p) {
    WriteCsv(l, fixture().config, c, p, csvDialect(','));
  });
}
BENCHMARK(BM_WriteTextListing)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WriteRtfListing)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WriteHtml)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WriteDbf)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WriteXml)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WriteTsv)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WriteJson)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WriteCsv)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
