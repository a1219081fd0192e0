// zunda-cli graph: the daily load of the selected calls, the rows the load graph draws.
#include <iostream>

#include "app/cli/callselection.h"
#include "app/cli/command.h"
#include "base/moneytext.h"
#include "core/picture.h"
#include "graphs/loadgraph.h"
#include "tariffs/pricing.h"

namespace zunda::cli {
namespace {

int runGraph(Context& ctx) {
  CallSelection sel = selectCalls(ctx);
  if (!ctx.args.positional().empty()) throw UsageError("unexpected argument");
  std::vector<TPhoneX> records;
  records.reserve(sel.selected.size());
  for (auto i : sel.selected) records.push_back(sel.records[i]);
  DayRows rows = prepareDayRows(records, [&](const TPhoneX& stored) {
    TPhoneX fresh = stored;
    return ListingPrice(fresh, sel.ws.config, sel.lists);
  });
  ctx.out << "date\tcalls\tprice\tminutes\n";
  for (const auto& r : rows.rows)
    ctx.out << isoDate(r.day) << "\t" << r.count << "\t" << moneyFixed2(r.price) << "\t" << r.seconds / 60 << "\n";
  return 0;
}

ZUNDA_CLI_COMMAND("graph", "[FILTER OPTIONS]", "the daily load of the selected calls: calls, price, minutes per day",
                  std::string("One row per day that has calls, in date order (days without calls are left out):\n"
                              "the date, the number of calls, the summed listing price (kept at two decimals) and the\n"
                              "summed duration in whole minutes. Calls without a date count nowhere. The load graph\n"
                              "of the window draws the first 100 of these days.\n\n") +
                      kFilterOptionsHelp,
                  runGraph);

}  // namespace
}  // namespace zunda::cli
