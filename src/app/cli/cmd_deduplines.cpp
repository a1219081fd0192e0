// zunda-cli dedup-lines: duplicate lines of a raw data file.
#include <ostream>

#include "app/cli/command.h"
#include "app/cli/exchangesetup.h"

namespace zunda::cli {
namespace {

int runDedupLines(Context& ctx) {
  auto exchange = ctx.args.option("--exchange");
  bool yes = ctx.args.flag("--yes");
  auto pos = ctx.args.positional();
  if (pos.size() != 1) throw UsageError("expected one raw data FILE");
  ExchangeSetup setup = loadExchange(exchange);
  if (RemoveDuplicates(pos[0], *setup.decoder, consoleEvents(ctx, yes)))
    ctx.out << "The original file is kept as " << duplicatesBackupName(pos[0]).string() << "\n";
  return 0;
}

ZUNDA_CLI_COMMAND("dedup-lines", "FILE [--exchange KEY] [--yes]",
                  "remove repeated lines from a raw data file",
                  "Counts the lines that repeat an earlier one. With --yes they are removed: the file is kept\n"
                  "as its \"~\" copy (data.zu -> data.~zu) and rewritten with each line once, ordered by the\n"
                  "date and time the installed exchange's mask decodes from it.",
                  runDedupLines);

}  // namespace
}  // namespace zunda::cli
