/*
 * Wraps the tarification engine for one command-line run. The constructor builds a TTarificator
 * over the ProgramFiles singleton, wires its event callbacks to the context's streams and starts
 * it with InternalExchangeInit. Afterwards finish or the destructor ends it at most once, guarded
 * by finished_. The callbacks capture ctx by reference, so the Context must outlive the host. The
 * free functions need no engine: they report a recovered load or read the stored calls straight
 * from the file.
 */
#include "app/cli/enginehost.h"

#include <ostream>

#include "core/error.h"
#include "core/strutil.h"
#include "engine/inputintake.h"
#include "engine/storedcalls.h"
#include "exchange/externalroutine.h"

namespace zunda::cli {

EngineHost::EngineHost(Context& ctx) : ctx_(ctx) {
  ProgramFiles& files = ProgramFiles::instance();
  engine_ = std::make_unique<TTarificator>(files);
  TTarificator& e = *engine_;
  fs::path dataFile = files.FileOfKind("dt");
  // The exchange counts as defined exactly when the configuration data file exists; an error from
  // exists() is swallowed and reads as not defined.
  e.OnDefineExchange = [dataFile](std::string&, bool& defined) {
    std::error_code ec;
    defined = fs::exists(dataFile, ec);
  };
  // A torn tail is only reported here; the start goes on with the whole records.
  e.OnTornTail = [&ctx](const std::string& path, std::uint64_t bytes, std::int64_t records) {
    ctx.err << "zunda-cli: warning: the working file " << path << " ends with a record cut short (" << bytes
            << " bytes, an interrupted write); its " << records
            << " whole records are kept and the cut part is removed by the next load\n";
  };
  // The external conversion routine runs with the input file as one argument, never through a shell.
  e.OnRun = [&ctx](const std::string& program, const std::string& input, bool& ok) {
    // ok follows processOk; on failure the engine goes on with the input as it is, and only the
    // message tells.
    ExternalRoutineResult r = RunExternalRoutine(program, input);
    ok = r.processOk;
    if (!ok)
      ctx.err << "zunda-cli: the conversion routine failed (" << r.message << "); the file is read unconverted\n";
  };
  e.OnLoadRecovered = [&ctx](const IntakeResult& r) { reportRecoveredLoad(ctx, r); };
  e.OnMessage = [&ctx](const std::string& text, MessageKind kind) {
    ctx.err << (kind == MessageKind::Error ? "error: " : kind == MessageKind::Warning ? "warning: " : "")
            << consoleText(text) << "\n";
  };
  // The throw leaves the constructor, so neither finish nor the destructor runs and
  // InternalExchangeDone is never called for this engine; the unique_ptr still destroys it.
  if (!e.InternalExchangeInit()) {
    finished_ = true;
    throw Error("no exchange is installed in " + files.WorkFolder().string() + " (zunda-cli install KEY)");
  }
  // An unusable definition is only a warning; the host still starts and the command runs.
  if (!e.definitionUsable())
    ctx.err << "zunda-cli: warning: the exchange definition in " << dataFile.string()
            << " is not usable (see [DEF], [INT], [EXT]); the configuration will not be saved\n";
}

EngineHost::~EngineHost() {
  // Without an explicit finish the engine is ended without saving; OnLog is cleared first, so no
  // log callback reaches this host while it is destroyed.
  if (!finished_) {
    engine_->OnLog = nullptr;
    engine_->InternalExchangeDone(false);
  }
}

void EngineHost::finish(bool save) {
  if (finished_) return;
  finished_ = true;
  // The log hook is installed only for the finish and passes on only the messages of the two save
  // operations. Each marks ctx.failed, so main exits with 1 even when the command itself returned
  // 0.
  engine_->OnLog = [this](TDateTime, const std::string& message, const std::string& operation) {
    if (operation == "SaveAllDat" || operation == "SaveMobiles") {
      ctx_.err << "zunda-cli: " << message << "\n";
      ctx_.failed = true;  // the command must not end as if all was saved
    }
  };
  engine_->InternalExchangeDone(save);
}

void reportRecoveredLoad(Context& ctx, const IntakeResult& r) {
  // The cases are checked in this order: a non-empty problem means the recovery itself failed;
  // otherwise loaded tells completion from rollback.
  if (!r.problem.empty()) {
    ctx.err << "zunda-cli: warning: an interrupted load of " << r.input.string()
            << " could not be finished: " << r.problem << "\n";
  } else if (r.loaded) {
    ctx.err << "zunda-cli: an interrupted load of " << r.input.string() << " was completed: its calls are stored"
            << (r.inputNow.empty() ? std::string() : " and the file was moved to " + r.inputNow.string()) << "\n";
  } else {
    ctx.err << "zunda-cli: an interrupted load of " << r.input.string() << " was rolled back: " << r.recordsRemoved
            << " records removed from the working file, the file is back under its name\n";
  }
}

void finishInterruptedLoad(Context& ctx, const fs::path& workingFile) {
  // When there is no interrupted load, recoverInterruptedLoad yields nothing and nothing is
  // printed.
  if (auto r = recoverInterruptedLoad(workingFile)) reportRecoveredLoad(ctx, *r);
}

std::vector<TPhoneX> storedCalls(Context& ctx, const fs::path* otherFile) {
  // Without otherFile, the work folder's file of kind "tf" is read.
  const fs::path file = otherFile ? *otherFile : ProgramFiles::instance().FileOfKind("tf");
  std::uint64_t torn = 0;
  // torn receives the byte count of a cut-short last record; zero means the file ends on a whole
  // record.
  std::vector<TPhoneX> records = readStoredCalls(file, &torn);
  if (torn) ctx.err << "zunda-cli: " << file.string() << " ends with " << torn << " bytes of a cut-short record\n";
  return records;
}

}  // namespace zunda::cli
