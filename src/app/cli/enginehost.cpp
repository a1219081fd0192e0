#include "app/cli/enginehost.h"

#include <unistd.h>

#include <ostream>

#include "base/workingfile.h"
#include "core/error.h"
#include "core/strutil.h"
#include "exchange/externalroutine.h"

namespace zunda::cli {

EngineHost::EngineHost(Context& ctx) : ctx_(ctx) {
  ProgramFiles& files = ProgramFiles::instance();
  engine_ = std::make_unique<TTarificator>(files);
  TTarificator& e = *engine_;
  fs::path dataFile = files.FileOfKind("dt");
  e.OnDefineExchange = [dataFile](std::string&, bool& defined) {
    std::error_code ec;
    defined = fs::exists(dataFile, ec);
  };
  e.OnTornTail = [&ctx](const std::string& path, std::uint64_t bytes, std::int64_t records) {
    ctx.err << "zunda-cli: warning: the working file " << path << " ends with a record cut short (" << bytes
            << " bytes, an interrupted write); its " << records
            << " whole records are kept and the cut part is removed by the next load\n";
  };
  // The external conversion routine runs with the input file as one argument, never through a shell.
  e.OnRun = [&ctx](const std::string& program, const std::string& input, bool& ok) {
    ExternalRoutineResult r = RunExternalRoutine(program, input);
    ok = r.processOk;
    if (!ok)
      ctx.err << "zunda-cli: the conversion routine failed (" << r.message << "); the file is read unconverted\n";
  };
  e.OnMessage = [&ctx](const std::string& text, MessageKind kind) {
    ctx.err << (kind == MessageKind::Error ? "error: " : kind == MessageKind::Warning ? "warning: " : "")
            << consoleText(text) << "\n";
  };
  if (!e.InternalExchangeInit()) {
    finished_ = true;
    throw Error("no exchange is installed in " + files.WorkFolder().string() + " (zunda-cli install KEY)");
  }
  if (!e.definitionUsable())
    ctx.err << "zunda-cli: warning: the exchange definition in " << dataFile.string()
            << " is not usable (see [DEF], [INT], [EXT]); the configuration will not be saved\n";
}

EngineHost::~EngineHost() {
  if (!finished_) {
    engine_->OnLog = nullptr;
    engine_->InternalExchangeDone(false);
  }
}

void EngineHost::finish(bool save) {
  if (finished_) return;
  finished_ = true;
  engine_->OnLog = [this](TDateTime, const std::string& message, const std::string& operation) {
    if (operation == "SaveAllDat" || operation == "SaveMobiles") {
      ctx_.err << "zunda-cli: " << message << "\n";
      ctx_.failed = true;  // the command must not end as if all was saved
    }
  };
  engine_->InternalExchangeDone(save);
}

std::vector<TPhoneX> EngineHost::replayAll() {
  TTarificator& e = *engine_;
  std::vector<TPhoneX> records;
  auto saved = e.OnSave;
  auto mode = e.LoadingMode;
  e.OnSave = [&records](const TPhoneX& r) { records.push_back(r); };
  e.LoadingMode = TLoadingMode::lmFileOnly;
  int count = 0;
  bool ok = e.LoadFromData(std::string(), count, false);
  e.OnSave = saved;
  e.LoadingMode = mode;
  if (!ok) {
    const LoadSummary& s = e.lastLoad();
    throw Error(s.end == LoadEnd::NoDefinition ? "the installed exchange has no definition ([DEF] is empty)"
                                              : "the working file could not be read: " + s.errorText);
  }
  return records;
}

std::vector<TPhoneX> EngineHost::repriceFile(const fs::path& file) {
  TTarificator& e = *engine_;
  std::uint64_t torn = 0;
  std::vector<TPhoneX> source = readWorkingFile(file, &torn);
  if (torn) ctx_.err << "zunda-cli: " << file.string() << " ends with " << torn << " bytes of a cut-short record\n";
  std::vector<TPhoneX> records;
  std::size_t next = 0;
  auto saved = e.OnSave;
  auto mode = e.LoadingMode;
  e.OnSave = [&records](const TPhoneX& r) { records.push_back(r); };
  e.OnGetItem = [&](TPhoneX& data, bool& valid, int& max) {
    max = static_cast<int>(source.size());
    while (next < source.size() && source[next].status() == TPhoneX::kStatusArchived) ++next;
    valid = next < source.size();
    if (valid) data = source[next++];
  };
  e.LoadingMode = TLoadingMode::lmMemoryOnly;
  int count = 0;
  e.LoadFromData(file.string(), count, false);
  e.OnSave = saved;
  e.OnGetItem = nullptr;
  e.LoadingMode = mode;
  return records;
}

std::vector<TPhoneX> storedCalls(Context& ctx, bool installed, const fs::path* otherFile) {
  fs::path file = otherFile ? *otherFile : ProgramFiles::instance().FileOfKind("tf");
  std::error_code ec;
  if (!fs::exists(file, ec)) return {};
  if (installed) {
    EngineHost host(ctx);
    // A working file this user may not write is re-priced in memory: the replay writes back.
    bool writable = ::access(file.c_str(), W_OK) == 0;
    return otherFile || !writable ? host.repriceFile(file) : host.replayAll();
  }
  std::uint64_t torn = 0;
  std::vector<TPhoneX> records;
  for (auto& r : readWorkingFile(file, &torn))
    if (r.status() != TPhoneX::kStatusDeleted && r.status() != TPhoneX::kStatusArchived) records.push_back(r);
  if (torn) ctx.err << "zunda-cli: " << file.string() << " ends with " << torn << " bytes of a cut-short record\n";
  return records;
}

}  // namespace zunda::cli
