// A small load as zunda-cli load runs it (1,000 new lines, the input taken over and moved into the
// backup folder), on an empty working file and on one that already holds 200,000 and 1,000,000
// calls: a load should cost what its input costs, not what the history costs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <vector>

#include "base/workingfile.h"
#include "engine/inputintake.h"
#include "workplace.h"

namespace {

using namespace zunda;

// The working file of `records` priced calls (the input's calls over and over); none for 0.
void buildWorkingFile(bench::Workplace& w, std::int64_t records) {
  const fs::path tf = w.files->FileOfKind("tf");
  fs::remove(tf);
  if (records == 0) return;
  w.engine->LoadingMode = TLoadingMode::lmFileUpdateOnly;
  int count = 0;
  w.engine->LoadFromData(w.input.string(), count, false);
  std::vector<TPhoneX> once = readWorkingFile(tf);
  WorkingFile wf(tf);
  while (wf.recordCount() < records) {
    auto n = std::min<std::size_t>(once.size(), static_cast<std::size_t>(records - wf.recordCount()));
    wf.append(once.data(), n);
  }
}

// What zunda-cli load does with an input file: load it through the intake in the default mode
// (no host listens to the records), which moves it into the backup folder.
bool loadAsTheCommandLineDoes(bench::Workplace& w) {
  w.engine->LoadingMode = TLoadingMode::lmFileOnly;
  int count = 0;
  InputIntake intake(*w.engine);
  return intake.load(w.input, count, false).fate == InputFate::MovedToBackup;
}

void BM_SmallLoadOnStoredCalls(benchmark::State& state) {
  bench::Workplace w(1000);
  const std::string text = readFileOrThrow(w.input);
  const std::int64_t stored = state.range(0);
  buildWorkingFile(w, stored);
  const fs::path tf = w.files->FileOfKind("tf");
  for (auto _ : state) {
    state.PauseTiming();
    if (stored == 0) fs::remove(tf);
    else if (::truncate(tf.c_str(), static_cast<off_t>(stored) * TPhoneX::kSize) != 0) state.SkipWithError("truncate");
    writeFileAtomic(w.input, text);
    state.ResumeTiming();
    if (!loadAsTheCommandLineDoes(w)) state.SkipWithError("the load failed");
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  state.counters["stored"] = static_cast<double>(stored);
}
BENCHMARK(BM_SmallLoadOnStoredCalls)->Arg(0)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
