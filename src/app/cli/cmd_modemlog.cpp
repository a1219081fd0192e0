// zunda-cli modem-log: the modem's connections found in the modem log, as result rows.
#include <iostream>

#include "app/cli/command.h"
#include "app/cli/workspace.h"
#include "core/error.h"
#include "dialer/modemlog.h"
#include "dialer/modempricing.h"

namespace zunda::cli {
namespace {

int runModemLog(Context& ctx) {
  auto out = ctx.args.option("--out");
  auto pos = ctx.args.positional();
  if (pos.size() > 1) throw UsageError("expected at most one modem log");
  Workspace ws = Workspace::open();
  fs::path log;
  if (!pos.empty()) {
    log = pos[0];
  } else {
    auto where = locateModemLog(ws.config);
    if (!where) throw Error("no home folder to look for modemlog.txt in");
    log = where->path;
  }
  auto connections = readModemLog(log);
  // The connections are priced by the pricing unit's classification once it is part of the
  // program; until then the price column shows the unpriced value.
  ClassifyRecordFn classify;
  auto rows = priceModemLog(connections, ws.config, classify);
  if (!classify) ctx.err << "zunda-cli modem-log: pricing is not available yet; prices show 0\n";
  for (const auto& row : rows) ctx.out << row.line() << "\n";
  if (out) {
    saveModemLogRows(*out, rows);
    ctx.err << "Seznam byl uložen do souboru\n" << *out << "\n";
  }
  return 0;
}

ZUNDA_CLI_COMMAND("modem-log", "[FILE] [--out FILE]", "the modem's connections from the modem log, priced",
                  "Reads the modem log (FILE, else syModemLogFileName, else ~/modemlog.txt) and prints one row per\n"
                  "connection: number, duration, start date, start time, price, separated by TAB. Each connection\n"
                  "is priced as an outgoing call from a home line. --out also saves the rows to a file\n"
                  "(Windows-1250, CR LF).",
                  runModemLog);

}  // namespace
}  // namespace zunda::cli
