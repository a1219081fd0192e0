// zunda-cli repair-dates and merge-pexa: raw data of the PEXA / TLINE exchanges.
#include <ostream>

#include "app/cli/command.h"
#include "app/cli/exchangesetup.h"
#include "core/picture.h"
#include "exchange/pexatools.h"

namespace zunda::cli {
namespace {

DayNumber dayArg(const std::string& text) {
  auto d = parseDatePicture(text, "yyyy-mm-dd");
  if (!d || text.size() != 10) throw UsageError("a date is YYYY-MM-DD: " + text);
  return *d;
}

DaySeconds timeArg(const std::string& text) {
  auto t = parseTimePicture(text, "hh:mm");
  if (!t || text.size() != 5) throw UsageError("a time is HH:MM: " + text);
  return t->seconds();
}

int runRepairDates(Context& ctx) {
  auto newDate = ctx.args.option("--date");
  auto newTime = ctx.args.option("--time");
  auto oldDate = ctx.args.option("--from-date");
  auto oldTime = ctx.args.option("--from-time");
  auto pos = ctx.args.positional();
  if (pos.size() != 1 || !newDate || !newTime) throw UsageError("expected FILE --date YYYY-MM-DD --time HH:MM");
  fs::path file = pos[0];
  // The old date and time default to the first line's, which the user corrects.
  PexaStamp old;
  if (!oldDate || !oldTime) {
    auto first = firstPexaStamp(file);
    if (!first) {
      ctx.err << "zunda-cli repair-dates: no line of " << file.string() << " ends with \"hh:mm dd/mm/yy\"\n";
      return 1;
    }
    old = *first;
  }
  if (oldDate) old.date = dayArg(*oldDate);
  if (oldTime) old.time = timeArg(*oldTime);
  std::int32_t days = dayArg(*newDate) - old.date;
  std::int32_t seconds = timeArg(*newTime) - old.time;
  ctx.out << "Old date and time " << isoDate(old.date) << " " << formatTime(old.time, "hh:nn") << ": shifting by "
          << days << " days and " << seconds << " seconds\n";
  auto changed = repairPexaDates(file, days, seconds, consoleEvents(ctx, false));
  ctx.out << changed << " lines changed\n";
  return 0;
}

int runMergePexa(Context& ctx) {
  auto role = ctx.args.option("--as");
  bool evenly = ctx.args.flag("--evenly");
  bool yes = ctx.args.flag("--yes");
  auto pos = ctx.args.positional();
  if (pos.size() != 1 || !role || (*role != "second" && *role != "third"))
    throw UsageError("expected FILE --as second|third");
  mergePexaData(pos[0], *role == "second" ? PexaRole::Second : PexaRole::Third, evenly, consoleEvents(ctx, yes));
  return 0;
}

ZUNDA_CLI_COMMAND("repair-dates", "FILE --date YYYY-MM-DD --time HH:MM [--from-date YYYY-MM-DD --from-time HH:MM]",
                  "shift the dates and times of a PEXA / TLINE raw data file",
                  "Every line ending with \"hh:mm dd/mm/yy\" is moved by the difference between the new date and\n"
                  "time and the old ones (by default those of the first such line); a time that leaves the day\n"
                  "moves the date. Other lines stay as they are. The file is replaced in one step.",
                  runRepairDates);

ZUNDA_CLI_COMMAND("merge-pexa", "FILE --as second|third [--evenly] [--yes]",
                  "renumber a PEXA raw data file as the second or third of several exchanges",
                  "second: extensions 2x/3x become 4x/5x; outside lines 91..94 become 95..98, or 81..84 with\n"
                  "--evenly. third: extensions 2x/3x become 6x/7x; outside lines 9x become 8x, or 91..94 become\n"
                  "96, 97, 86, 87 with --evenly. The file is kept as <name>.OLD first; --yes confirms.",
                  runMergePexa);

}  // namespace
}  // namespace zunda::cli
