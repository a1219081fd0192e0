// zunda-cli dedup-records: marks repeated calls of the working file as deleted.
#include <ostream>

#include "app/cli/command.h"
#include "app/cli/enginehost.h"
#include "app/cli/exchangesetup.h"
#include "base/programfiles.h"
#include "base/workingfile.h"

namespace zunda::cli {
namespace {

int runDedupRecords(Context& ctx) {
  auto file = ctx.args.option("--file");
  if (!ctx.args.positional().empty()) throw UsageError("no arguments expected");
  fs::path tf = file ? fs::path(*file) : ProgramFiles::instance().FileOfKind("tf");
  finishInterruptedLoad(ctx, tf);
  // The duplicates are marked first, then packed out; a pack that fails is told as an error and
  // fails the command (the marked records stay in the working file as deleted ones).
  MaintenanceEvents events = consoleEvents(ctx, false);
  bool failed = false;
  auto tell = events.message;
  events.message = [&](const std::string& text, MessageKind kind) {
    failed = failed || kind == MessageKind::Error;
    tell(text, kind);
  };
  auto marked = markWorkingFileDuplicates(tf, workFolderFiles(), events);
  if (marked == 0) ctx.out << "No duplicate records in " << tf.string() << "\n";
  return failed ? 1 : 0;
}

ZUNDA_CLI_COMMAND("dedup-records", "[--file WORKINGFILE]",
                  "mark repeated call records of the working file as deleted and pack it",
                  "Two records are the same call when extension, outside line, number, impulses, duration,\n"
                  "start time and date agree (the price does not count); the later ones are deleted.",
                  runDedupRecords);

}  // namespace
}  // namespace zunda::cli
