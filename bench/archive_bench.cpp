// Speed of archiving and de-archiving a large working file: all calls split per extension and
// month, one load batch of ten, finding the file positions of a selection, and opening every
// member of the split archive again. The working file holds 40 extensions over 12 months loaded
// in 10 batches; the argument is its number of calls.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archive/dearchive.h"
#include "archive/recordarchive.h"
#include "base/workingfile.h"

namespace {

namespace fs = std::filesystem;
using namespace zunda;

std::vector<TPhoneX> makeCalls(std::int64_t count) {
  std::vector<TPhoneX> out;
  out.reserve(static_cast<std::size_t>(count));
  const DayNumber first = dayNumber(2003, 1, 1), load = dayNumber(2004, 2, 1);
  for (std::int64_t i = 0; i < count; ++i) {
    TPhoneX r;
    r.setExtension(std::to_string(20 + i % 40));
    r.setLine("91");
    r.setNumber(std::to_string(224230000 + i % 9973));
    r.setDuration(static_cast<std::int32_t>(i % 900));
    r.setDate(first + static_cast<DayNumber>(i * 365 / count));
    r.setTime(static_cast<DaySeconds>((i * 37) % 86400));
    r.setPrice(static_cast<double>(i % 500) / 10.0);
    r.setDescription("Praha");
    r.setLoadDate(load + static_cast<DayNumber>(i * 10 / count));
    r.setLoadTime(3600);
    out.push_back(r);
  }
  return out;
}

// A folder with the master working file of `count` calls, made once per size.
struct Workspace {
  fs::path folder;
  fs::path master;
  RecordArchiveFiles files;
  explicit Workspace(std::int64_t count) {
    folder = fs::temp_directory_path() / ("zunda-archive-bench-" + std::to_string(count));
    fs::remove_all(folder);
    fs::create_directories(folder / "DATA");
    master = folder / "master.tf";
    writeWorkingFile(master, makeCalls(count));
    files.workingFile = folder / "Zunda.tf";
    files.archive = folder / "Zunda.zip";
    files.maintenance = {folder / "Zunda.$$$", folder / "Zunda.bad", folder / "Zunda.del"};
  }
  ~Workspace() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  // A fresh working file and no archive.
  void reset() const {
    std::error_code ec;
    fs::remove(files.archive, ec);
    fs::remove(files.maintenance.del, ec);
    fs::copy_file(master, files.workingFile, fs::copy_options::overwrite_existing);
  }
};

void BM_ArchiveAllSplit(benchmark::State& state) {
  Workspace ws(state.range(0));
  RecordChoice all;
  all.by = RecordChoice::By::AllData;
  for (auto _ : state) {
    state.PauseTiming();
    ws.reset();
    state.ResumeTiming();
    RecordOperationResult r = ArchiveRecords(ws.files, all, true, {});
    if (!r.ok || r.records != state.range(0)) state.SkipWithError("archiving failed");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ArchiveAllSplit)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ArchiveOneLoadBatch(benchmark::State& state) {
  Workspace ws(state.range(0));
  RecordChoice batch;
  batch.by = RecordChoice::By::LoadStamps;
  batch.stamps = {loadStampText(dayNumber(2004, 2, 1), 3600)};
  for (auto _ : state) {
    state.PauseTiming();
    ws.reset();
    state.ResumeTiming();
    RecordOperationResult r = ArchiveRecords(ws.files, batch, false, {});
    if (!r.ok || r.records != state.range(0) / 10) state.SkipWithError("archiving failed");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ArchiveOneLoadBatch)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SlotsOfSelection(benchmark::State& state) {
  Workspace ws(state.range(0));
  ws.reset();
  std::vector<TPhoneX> all = readWorkingFile(ws.files.workingFile), chosen;
  for (std::size_t i = 0; i < all.size(); i += 10) chosen.push_back(all[i]);
  for (auto _ : state) benchmark::DoNotOptimize(slotsOfRecords(ws.files.workingFile, chosen));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SlotsOfSelection)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DearchiveAllMembers(benchmark::State& state) {
  Workspace ws(state.range(0));
  ws.reset();
  RecordChoice all;
  all.by = RecordChoice::By::AllData;
  RecordOperationResult archived = ArchiveRecords(ws.files, all, true, {});
  for (auto _ : state) {
    DearchiveResult r = Dearchive(ws.files.archive, archived.members, ws.folder / "DATA", {});
    if (r.records != state.range(0)) state.SkipWithError("de-archiving failed");
    state.PauseTiming();
    fs::remove(r.recordFile);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DearchiveAllMembers)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
