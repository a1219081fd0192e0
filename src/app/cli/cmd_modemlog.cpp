// zunda-cli modem-log: the modem's connections found in the modem log, as result rows.
#include <iostream>

#include "app/cli/command.h"
#include "app/cli/workspace.h"
#include "core/error.h"
#include "dialer/modemlog.h"
#include "dialer/modempricing.h"
#include "tariffs/classifier.h"
#include "tariffs/holidays.h"
#include "tariffs/userlists.h"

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
  if (ws.found) RebuildHolidays(ws.data.SV);  // as after every load of the configuration data file
  UserLists lists;
  lists.rebuild(ws.data);
  Classifier classifier(ws.config, TzuDM2002::shared(), lists);
  auto rows = priceModemLog(connections, ws.config, [&](TPhoneX& r) { classifier.ClassifyRecord(r); });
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
