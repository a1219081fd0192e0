// zunda-cli reprice: the stored calls priced again with the tariffs and lists of today. Reading the
// stored calls (list, export, graph, ...) never changes them; this command is the one that does.
#include <ostream>

#include "app/cli/command.h"
#include "app/cli/enginehost.h"

namespace zunda::cli {
namespace {

int runReprice(Context& ctx) {
  const bool force = ctx.args.flag("--force");
  if (!ctx.args.positional().empty()) throw UsageError("reprice takes no arguments");
  EngineHost host(ctx);
  TTarificator& e = host.engine();
  TTarificator::RepriceResult r = e.RepriceStored(force || e.config().syForceActualization);
  host.finish(false);
  ctx.out << "stored calls: " << r.records << ", re-priced and changed: " << r.changed << "\n";
  return 0;
}

ZUNDA_CLI_COMMAND("reprice", "[--force]", "price the stored calls again with the current tariffs and lists",
                  "Every call of the working file that is neither deleted nor archived is classified and\n"
                  "priced again as a load would price it today: faulty, unknown and mobile calls and calls\n"
                  "marked for it (status 4) are classified again, the others get the name of their number\n"
                  "from the number list. --force (or syForceActualization) classifies every outgoing call\n"
                  "again. The working file is rewritten safely only when a call changed.",
                  runReprice);

}  // namespace
}  // namespace zunda::cli
