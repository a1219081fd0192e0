#pragma once
// The engine as the command-line tool runs it: started over the work folder's files (an installed
// exchange is required), with its events answered on the console, and finished with or without
// saving the configuration.
#include <memory>
#include <string>
#include <vector>

#include "app/cli/command.h"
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

  // Every stored record of the working file, re-priced as the engine replays them (records of this
  // run's settings and lists; deleted and archived records are left out). Changed records are
  // written back, as every replay does.
  std::vector<TPhoneX> replayAll();
  // The live records of another working file, supplied to the engine one by one and re-priced in
  // memory (the file is not changed).
  std::vector<TPhoneX> repriceFile(const fs::path& file);

 private:
  Context& ctx_;
  std::unique_ptr<TTarificator> engine_;
  bool finished_ = false;
};

// The live records (neither deleted nor archived) of a working file as the engine hands them to its
// host, for the commands that list, export or graph calls: with an installed exchange the work
// folder's working file is replayed, and another file (`otherFile`) or one this user may not write
// is re-priced in memory; without an installation (nothing to price with) the records are taken as
// stored. No working file gives no records (none is created). A cut-short last record is reported
// on ctx.err.
std::vector<TPhoneX> storedCalls(Context& ctx, bool installed, const fs::path* otherFile = nullptr);

}  // namespace zunda::cli
