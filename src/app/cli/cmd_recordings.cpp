// zunda-cli recordings: the wave recordings of a folder, and the calls of the monitored outside
// line beside the recording of each.
#include <iostream>

#include "app/cli/callselection.h"
#include "app/cli/command.h"
#include "core/error.h"
#include "recordings/callmatch.h"
#include "recordings/recordinglist.h"
#include "tariffs/pricing.h"

namespace zunda::cli {
namespace {

int runRecordings(Context& ctx) {
  auto line = ctx.args.option("--line");
  auto tolerance = ctx.args.option("--tolerance");
  if (!line) {
    auto pos = ctx.args.positional();
    if (pos.size() != 1) throw UsageError("expected one folder");
    std::error_code ec;
    if (!fs::is_directory(pos[0], ec)) throw FileError(pos[0], "is not a folder");
    for (const auto& entry : listRecordings(pos[0])) ctx.out << entry.text() << "\n";
    return 0;
  }
  CallSelection sel = selectCalls(ctx);
  auto pos = ctx.args.positional();
  if (pos.size() != 1) throw UsageError("expected one folder");
  std::error_code ec;
  if (!fs::is_directory(pos[0], ec)) throw FileError(pos[0], "is not a folder");
  std::vector<TPhoneX> records;
  for (auto i : sel.selected) records.push_back(sel.records[i]);
  if (recordsOfLine(records, *line).empty()) {
    ctx.err << "zunda-cli recordings: " << kNoMonitoredLineMessage << "\n";
    return 1;
  }
  std::string toleranceText = tolerance ? *tolerance : std::to_string(sel.ws.config.wiDispersion);
  auto lines = matchRecordings(records, *line, listRecordings(pos[0]), toleranceText, [&](const TPhoneX& stored) {
    TPhoneX fresh = stored;
    return ListingPrice(fresh, sel.ws.config, sel.lists);
  });
  for (const auto& l : lines) ctx.out << l.text() << "\n";
  return 0;
}

ZUNDA_CLI_COMMAND("recordings", "DIR [--line ID [--tolerance S] [FILTER OPTIONS]]",
                  "list the call recordings (*.wav) of a folder, or match them to the calls of a line",
                  std::string(
                      "Without --line: each recording with its playing length in seconds and the local date and time\n"
                      "of its last change (when the recording ended). A file that is not a readable wave file shows\n"
                      "the length 0.0.\n"
                      "With --line: one row per selected call on that outside line, a TAB and the recording that\n"
                      "belongs to it: same day, at least as long as the call, started (end minus length) less than\n"
                      "the tolerance (--tolerance, else wiDispersion) seconds from the call's start; each recording\n"
                      "goes to the first call it fits.\n\n") +
                      kFilterOptionsHelp,
                  runRecordings);

}  // namespace
}  // namespace zunda::cli
