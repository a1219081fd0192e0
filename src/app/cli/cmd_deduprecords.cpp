// zunda-cli dedup-records: marks repeated calls of the working file as deleted.
#include <ostream>

#include "app/cli/command.h"
#include "app/cli/exchangesetup.h"
#include "base/programfiles.h"
#include "base/workingfile.h"

namespace zunda::cli {
namespace {

int runDedupRecords(Context& ctx) {
  auto file = ctx.args.option("--file");
  if (!ctx.args.positional().empty()) throw UsageError("no arguments expected");
  fs::path tf = file ? fs::path(*file) : ProgramFiles::instance().FileOfKind("tf");
  auto marked = markWorkingFileDuplicates(tf, workFolderFiles(), consoleEvents(ctx, false));
  if (marked == 0) ctx.out << "No duplicate records in " << tf.string() << "\n";
  return 0;
}

ZUNDA_CLI_COMMAND("dedup-records", "[--file WORKINGFILE]",
                  "mark repeated call records of the working file as deleted and pack it",
                  "Two records are the same call when extension, outside line, number, impulses, duration,\n"
                  "start time and date agree (the price does not count); the later ones are deleted.",
                  runDedupRecords);

}  // namespace
}  // namespace zunda::cli
