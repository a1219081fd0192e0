// zunda-cli rebuild: builds the working file again from the input files kept in the backup folder.
#include <ostream>

#include "app/cli/command.h"
#include "app/cli/enginehost.h"
#include "base/programfiles.h"
#include "core/strutil.h"
#include "engine/workingfilerebuild.h"
#include "exchange/externalroutine.h"

namespace zunda::cli {
namespace {

int runRebuild(Context& ctx) {
  const bool listOnly = ctx.args.flag("--list");
  if (!ctx.args.positional().empty()) throw UsageError("no arguments expected");
  const ProgramFiles& files = ProgramFiles::instance();
  if (listOnly) {
    for (const auto& f : backupInputFiles(files.BackupFolder())) ctx.out << f.string() << "\n";
    return 0;
  }
  finishInterruptedLoad(ctx, files.FileOfKind("tf"));
  RebuildEvents events;
  events.onFile = [&](int index, int count, const fs::path& file) {
    ctx.err << "[" << index << "/" << count << "] " << file.filename().string() << "\n";
  };
  events.onMessage = [&](const std::string& text) { ctx.err << consoleText(text) << "\n"; };
  events.onRun = [&](const std::string& program, const std::string& input, bool& ok) {
    ok = RunExternalRoutine(program, input).processOk;
  };
  RebuildResult r = RebuildWorkingFile(files, events);
  for (const auto& f : r.failedFiles) ctx.err << "zunda-cli rebuild: the load of " << f << " failed\n";
  if (!r.replaced) {
    ctx.err << "zunda-cli rebuild: " << consoleText(r.problem) << "\n";
    return 1;
  }
  ctx.out << "Rebuilt " << files.FileOfKind("tf").string() << " from " << r.files << " backup files: " << r.newRecords
          << " calls (before: " << r.oldRecords << ")";
  if (r.badLines) ctx.out << ", " << r.badLines << " bad lines";
  ctx.out << "\n";
  if (!r.keptOld.empty()) ctx.out << "The previous working file is kept as " << r.keptOld.string() << "\n";
  return r.failedFiles.empty() ? 0 : 1;
}

ZUNDA_CLI_COMMAND("rebuild", "[--list]", "build the working file again from the loaded files in the backup folder",
                  "Every input file that a load moved into the backup folder (NAME[ddmmyyyyhhmmss].EXT) is\n"
                  "loaded again, oldest first, with the current settings, lists and tariffs, into a new working\n"
                  "file; this is how the calls of the past are priced again after a change of tariffs. The\n"
                  "working file is replaced only when the new one is complete; the previous one is kept as\n"
                  "Zunda.tf.bak. Calls deleted or archived since their load come back. --list only lists the\n"
                  "files that would be loaded, in order.",
                  runRebuild);

}  // namespace
}  // namespace zunda::cli
