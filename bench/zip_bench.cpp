// Speed of the zip component: deflate and inflate against zlib itself, Shrink both ways, and a
// whole archive written and extracted. The data are what archives hold: call records (250-byte
// binary records) and exchange lines.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <zlib.h>

#include <filesystem>
#include <random>
#include <string>

#include "archive/pubzips.h"
#include "archive/shrink.h"
#include "archive/zipcodec.h"

namespace {

namespace fs = std::filesystem;

// 8 MiB of records: dates, times, extensions, numbers and prices that repeat the way a
// working file's do.
const std::string& sampleData() {
  static const std::string data = [] {
    std::mt19937 engine(5);
    auto rng = [&engine] { return static_cast<unsigned>(engine()); };
    std::string out;
    const std::size_t size = 8 << 20;
    out.reserve(size + 512);
    while (out.size() < size) {
      char line[128];
      int n = std::snprintf(line, sizeof line, "%02u/%02u/2003 %02u:%02u:%02u %3u %02u 0%09u %05u %6.2f Kč\r\n",
                            1 + rng() % 28, 1 + rng() % 12, rng() % 24, rng() % 60, rng() % 60, 100 + rng() % 40,
                            rng() % 8, 200000000 + rng() % 600000000, rng() % 3600, (rng() % 10000) / 100.0);
      std::string record(250, '\0');
      record.replace(0, static_cast<std::size_t>(n), line, static_cast<std::size_t>(n));
      out += record;
    }
    out.resize(size);
    return out;
  }();
  return data;
}

void BM_ZlibCompress2Reference(benchmark::State& state) {
  const std::string& data = sampleData();
  std::string out(compressBound(data.size()), '\0');
  for (auto _ : state) {
    uLongf len = out.size();
    compress2(reinterpret_cast<Bytef*>(out.data()), &len, reinterpret_cast<const Bytef*>(data.data()), data.size(),
              Z_DEFAULT_COMPRESSION);
    benchmark::DoNotOptimize(len);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_ZlibCompress2Reference)->Unit(benchmark::kMillisecond);

void BM_Deflate(benchmark::State& state) {
  const std::string& data = sampleData();
  std::size_t packed = 0;
  for (auto _ : state) packed = zunda::zip::deflateRaw(data).size();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
  state.counters["ratio%"] = 100.0 * static_cast<double>(packed) / static_cast<double>(data.size());
}
BENCHMARK(BM_Deflate)->Unit(benchmark::kMillisecond);

void BM_Inflate(benchmark::State& state) {
  const std::string& data = sampleData();
  std::string packed = zunda::zip::deflateRaw(data);
  for (auto _ : state) zunda::zip::inflateRaw(packed, data.size(), [](std::string_view p) { benchmark::DoNotOptimize(p.data()); });
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_Inflate)->Unit(benchmark::kMillisecond);

void BM_Shrink(benchmark::State& state) {
  const std::string& data = sampleData();
  std::size_t packed = 0;
  for (auto _ : state) packed = zunda::zip::shrink(data).size();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
  state.counters["ratio%"] = 100.0 * static_cast<double>(packed) / static_cast<double>(data.size());
}
BENCHMARK(BM_Shrink)->Unit(benchmark::kMillisecond);

void BM_Unshrink(benchmark::State& state) {
  const std::string& data = sampleData();
  std::string packed = zunda::zip::shrink(data);
  for (auto _ : state) zunda::zip::unshrink(packed, data.size(), [](std::string_view p) { benchmark::DoNotOptimize(p.data()); });
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_Unshrink)->Unit(benchmark::kMillisecond);

struct TempFolder {
  fs::path path;
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "zunda-bench-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~TempFolder() { fs::remove_all(path); }
};

// A whole archive: pack the data as a member, write the archive safely, read it back and
// extract the member to a file with its CRC check.
void BM_ArchiveSaveAndExtract(benchmark::State& state) {
  const std::string& data = sampleData();
  TempFolder tmp;
  std::string archive = (tmp.path / "a.zip").string();
  for (auto _ : state) {
    zunda::TPubZips zips;
    zips.Open(archive, true);
    zips.AddData("Zunda.tf", data, 1100000000);
    zips.Save();
    zips.Open(archive, false);
    if (!zips.Extract("Zunda.tf", (tmp.path / "out").string())) state.SkipWithError("extraction failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_ArchiveSaveAndExtract)->Unit(benchmark::kMillisecond);

}  // namespace
