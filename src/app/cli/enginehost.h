#pragma once
// The engine as the command-line tool runs it: started over the work folder's files (an installed
// exchange is required), with its events answered on the console (an interrupted load that the
// start completes or rolls back is reported), and finished with or without saving the configuration.
#include <memory>
#include <string>
#include <vector>

#include "app/cli/command.h"
#include "engine/inputintake.h"
#include "engine/tarificator.h"

namespace zunda::cli {

class EngineHost {
 public:
  // Starts the engine (InternalExchangeInit). Throws zunda::Error when no exchange is installed in
  // the work folder or the start fails. Warnings (a damaged working file) go to ctx.err.
  explicit EngineHost(Context& ctx);
  ~EngineHost();
  EngineHost(const EngineHost&) = delete;
  EngineHost& operator=(const EngineHost&) = delete;

  TTarificator& engine() { return *engine_; }
  // Runs the finish: with save the configuration data file is written (run count, first-start
  // settings, own number); a failure to write it is told on ctx.err and marks ctx.failed. Called at
  // most once; the destructor finishes without saving.
  void finish(bool save);

 private:
  Context& ctx_;
  std::unique_ptr<TTarificator> engine_;
  bool finished_ = false;
};

// Reports a load that was interrupted and has now been completed or rolled back.
void reportRecoveredLoad(Context& ctx, const IntakeResult& recovery);
// Completes or rolls back an interrupted load of `workingFile` (kill, power cut) before a command
// that rewrites the file (pack, archive, ...) moves its records, and reports it.
void finishInterruptedLoad(Context& ctx, const fs::path& workingFile);

// The live records (neither deleted nor archived) of the work folder's working file, or of
// `otherFile`, as they are stored, for the commands that list, export, graph or bill calls. Nothing
// is written or created, and no engine is started (the command has read the configuration once
// already). A cut-short last record is reported on ctx.err.
std::vector<TPhoneX> storedCalls(Context& ctx, const fs::path* otherFile = nullptr);

}  // namespace zunda::cli
