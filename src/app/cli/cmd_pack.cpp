// zunda-cli pack: removes deleted and archived records from the working file.
#include <ostream>

#include "app/cli/command.h"
#include "app/cli/enginehost.h"
#include "app/cli/exchangesetup.h"
#include "base/programfiles.h"
#include "base/workingfile.h"

namespace zunda::cli {
namespace {

fs::path workingFileArg(Context& ctx) {
  auto file = ctx.args.option("--file");
  if (!ctx.args.positional().empty()) throw UsageError("no arguments expected");
  return file ? fs::path(*file) : ProgramFiles::instance().FileOfKind("tf");
}

int runPack(Context& ctx) {
  fs::path tf = workingFileArg(ctx);
  finishInterruptedLoad(ctx, tf);
  auto before = readWorkingFile(tf).size();
  MaintenanceEvents events = consoleEvents(ctx, false);
  bool failed = false;
  auto tell = events.message;
  events.message = [&](const std::string& text, MessageKind kind) {
    failed = failed || kind == MessageKind::Error;
    tell(text, kind);
  };
  if (Pack(tf, workFolderFiles(), events)) {
    ctx.out << "Packed " << tf.string() << ": " << before << " records, " << readWorkingFile(tf).size() << " kept\n";
  } else if (!failed) {
    ctx.out << "Nothing to pack in " << tf.string() << "\n";
  }
  return failed ? 1 : 0;
}

ZUNDA_CLI_COMMAND("pack", "[--file WORKINGFILE]",
                  "remove deleted and archived records from the working file",
                  "Records with status 3 (deleted) or 5 (archived) are appended to the \"del\" file with status\n"
                  "0, and the working file is replaced in one step by the rest.",
                  runPack);

}  // namespace
}  // namespace zunda::cli
