// zunda-cli test-raw: the input test of a raw data file.
#include <ostream>

#include "app/cli/command.h"
#include "app/cli/exchangesetup.h"
#include "base/badrecords.h"

namespace zunda::cli {
namespace {

int runTestRaw(Context& ctx) {
  auto exchange = ctx.args.option("--exchange");
  bool yes = ctx.args.flag("--yes");
  auto pos = ctx.args.positional();
  if (pos.size() != 1) throw UsageError("expected one raw data FILE");
  ExchangeSetup setup = loadExchange(exchange);
  BadRecords bad;
  bool clean = TestFile(pos[0], *setup.decoder, setup.config.optParameters, bad, workFolderFiles(),
                        consoleEvents(ctx, yes));
  for (const auto& entry : bad.entries()) ctx.out << entry << "\n";
  return clean ? 0 : 3;
}

ZUNDA_CLI_COMMAND("test-raw", "FILE [--exchange KEY] [--yes]",
                  "test a raw data file: which lines are not call records",
                  "Decodes every line with the installed exchange (or the built-in type KEY). Bad lines are\n"
                  "listed (optParameters 0x10) and appended to the \"bad\" file (0x08); with 0x20 a line must\n"
                  "be as long as the mask. Without the \"bad\" file the question whether to save the file with\n"
                  "the good lines only is answered by --yes (default no). Exit code 3 when a line was bad.",
                  runTestRaw);

}  // namespace
}  // namespace zunda::cli
