// zunda-cli own-number: sets the installation's own telephone number (the engine's ClientPlace).
#include <ostream>

#include "app/cli/command.h"
#include "app/cli/enginehost.h"
#include "core/strutil.h"

namespace zunda::cli {
namespace {

int runOwnNumber(Context& ctx) {
  auto pos = ctx.args.positional();
  if (pos.size() > 1) throw UsageError("expected one NUMBER");
  EngineHost host(ctx);
  TTarificator& e = host.engine();
  if (pos.empty()) {
    const TConfig& c = e.config();
    ctx.out << "own number " << (c.syCallerNumber.empty() ? "(not set)" : c.syCallerNumber) << ", area code "
            << (c.syCallerUTO.empty() ? "(not set)" : c.syCallerUTO) << "\n";
    return 0;
  }
  std::string number = replaceAll(pos[0], " ", "");
  if (!e.setClientPlace(number)) {
    ctx.err << "zunda-cli own-number: " << pos[0]
            << " is not a number of the Czech numbering plan (area code and subscriber number, e.g. 224240000);"
               " nothing changed\n";
    return 1;
  }
  host.finish(true);
  ctx.out << "own number " << e.config().syCallerNumber << ", area code " << e.config().syCallerUTO << "\n";
  return 0;
}

ZUNDA_CLI_COMMAND("own-number", "[NUMBER]", "set the own telephone number that local calls are priced from",
                  "NUMBER is the installation's own fixed-network number with its area code, with or without\n"
                  "the national prefix. It is accepted only when the numbering tables know its area; the\n"
                  "number and its area code (syCallerNumber, syCallerUTO) are then saved. Without NUMBER the\n"
                  "current values are printed.",
                  runOwnNumber);

}  // namespace
}  // namespace zunda::cli
