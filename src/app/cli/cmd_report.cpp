// zunda-cli report: a period's listing or settlement written into a folder under a name made of
// the period, for a systemd timer or cron. An earlier report of the same name is never replaced:
// the new one gets the next free name.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>

#include "app/cli/billingcli.h"
#include "app/cli/callselection.h"
#include "app/cli/command.h"
#include "app/cli/listingfiles.h"
#include "billing/settlement.h"
#include "core/error.h"
#include "core/picture.h"
#include "core/strutil.h"

namespace zunda::cli {
namespace {

// The days of a report and the part of its name they give.
struct Period {
  DayNumber from = kNoDate, to = kNoDate;
  std::string name;
};

DayNumber lastDayOfMonth(int year, int month) {
  return month == 12 ? dayNumber(year + 1, 1, 1) - 1 : dayNumber(year, month + 1, 1) - 1;
}

Period monthPeriod(int year, int month) {
  char name[16];
  std::snprintf(name, sizeof name, "%04d-%02d", year, month);
  return {dayNumber(year, month, 1), lastDayOfMonth(year, month), name};
}

Period periodOf(const std::string& text, DayNumber now) {
  const CivilDate t = civilDate(now);
  if (text == "last-month") return t.month == 1 ? monthPeriod(t.year - 1, 12) : monthPeriod(t.year, t.month - 1);
  if (text == "this-month") return monthPeriod(t.year, t.month);
  if (text == "yesterday") return {now - 1, now - 1, isoDate(now - 1)};
  if (text == "today") return {now, now, isoDate(now)};
  if (text == "last-year")
    return {dayNumber(t.year - 1, 1, 1), dayNumber(t.year, 1, 1) - 1, std::to_string(t.year - 1)};
  if (text.size() == 4) {
    auto y = toInt(text);
    if (y && *y >= 1600 && *y <= 3999) return {dayNumber(*y, 1, 1), dayNumber(*y + 1, 1, 1) - 1, text};
  }
  if (text.size() == 7 && text[4] == '-') {
    auto y = toInt(text.substr(0, 4));
    auto m = toInt(text.substr(5));
    if (y && m && *y >= 1600 && *y <= 3999 && *m >= 1 && *m <= 12) return monthPeriod(*y, *m);
  }
  if (auto d = parseDatePicture(text, "yyyy-mm-dd")) return {*d, *d, isoDate(*d)};
  throw UsageError(
      "--period: expected last-month, this-month, yesterday, today, last-year, YYYY, YYYY-MM or "
      "YYYY-MM-DD, not " +
      text);
}

// Puts the finished file under the first free name of DIR: STEM.EXT, STEM_2.EXT, ... An existing
// file is never replaced, even by another report finishing at the same moment: the name is taken
// by a hard link (or, where the file system has none, by creating it exclusively).
fs::path placeWithoutReplacing(const fs::path& finished, const fs::path& dir, const std::string& stem,
                               const std::string& ext) {
  for (int k = 1; k < 10000; ++k) {
    const fs::path target = dir / (stem + (k == 1 ? "" : "_" + std::to_string(k)) + "." + ext);
    if (::link(finished.c_str(), target.c_str()) == 0) return target;
    if (errno == EEXIST) continue;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS)
      throw FileError(target.string(), std::string("cannot create: ") + std::strerror(errno));
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      throw FileError(target.string(), std::string("cannot create: ") + std::strerror(errno));
    }
    ::close(fd);
    std::error_code ec;
    fs::rename(finished, target, ec);
    if (ec) {
      fs::remove(target, ec);
      throw FileError(target.string(), "cannot be put in place");
    }
    return target;
  }
  throw FileError((dir / stem).string(), "no free name left");
}

// A private folder beside the reports where each file is made before it is put in place, so a
// report cut short never stands under a report's name.
class WorkFolder {
 public:
  explicit WorkFolder(const fs::path& dir) {
    std::string pattern = (dir / ".zunda-report-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw FileError(dir.string(), std::string("cannot write: ") + std::strerror(errno));
    path_ = pattern;
  }
  ~WorkFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

bool hasOption(const Args& args, std::string_view name) {
  for (const auto& a : args.remaining())
    if (a == name || startsWith(a, std::string(name) + "=")) return true;
  return false;
}

int runReport(Context& ctx) {
  const auto dirOption = ctx.args.option("--dir");
  const std::string formats = ctx.args.option("--format").value_or("pdf");
  const auto periodText = ctx.args.option("--period");
  const bool storedFilter = ctx.args.flag("--stored-filter");
  if (!dirOption) throw UsageError("missing --dir DIR");
  const fs::path dir(*dirOption);

  // The period becomes the filter's dates; --from and --to may give it instead.
  const bool fromTo = hasOption(ctx.args, "--from") || hasOption(ctx.args, "--to");
  if (periodText && fromTo) throw UsageError("--period and --from/--to exclude each other");
  std::vector<std::string> args = ctx.args.remaining();
  if (!storedFilter) args.insert(args.begin(), "--ignore-stored");
  Period period;
  if (!fromTo) {
    period = periodOf(periodText.value_or("last-month"), today());
    args.insert(args.end(), {"--from", isoDate(period.from), "--to", isoDate(period.to)});
  }
  ctx.args = Args(args);
  CallSelection sel = selectCalls(ctx);
  if (fromTo) {
    const TConfig& c = sel.ws.config;
    if (c.fiDateFrom <= 0 || c.fiDateTo >= dayNumber(4000, 1, 1)) throw UsageError("--from and --to go together");
    period.name = isoDate(c.fiDateFrom) + "_" + isoDate(c.fiDateTo);
  }
  const auto pos = ctx.args.positional();
  if (pos.empty() || pos.size() > 2) throw UsageError("expected listing or settlement [extensions|lines|groups]");
  const std::string what = pos[0];
  if (what != "listing" && what != "settlement") throw UsageError("a report is a listing or a settlement, not " + what);
  UnitKind kind = UnitKind::Extensions;
  std::string unitWord = "extensions";
  if (pos.size() == 2) {
    if (what != "settlement") throw UsageError("only a settlement has units");
    unitWord = pos[1];
    if (unitWord == "lines")
      kind = UnitKind::Lines;
    else if (unitWord == "groups")
      kind = UnitKind::Groups;
    else if (unitWord != "extensions")
      throw UsageError("the units are extensions, lines or groups, not " + unitWord);
  }
  std::vector<std::string> wanted;
  for (const auto& f : split(formats, ',')) {
    const std::string format = trim(f);
    if (format.empty()) continue;
    const bool ok = what == "listing" ? isListingFormat(format)
                                      : (format == "pdf" || format == "text" || format == "html" || format == "rtf" ||
                                         format == "dbf" || format == "xml");
    if (!ok)
      throw UsageError(
          "--format: a " + what + " is written as " +
          (what == "listing" ? "text, rtf, html, dbf, xml, csv, xlsx or pdf" : "text, rtf, html, dbf, xml or pdf") +
          ", not " + format);
    checkListingFormat(format);
    wanted.push_back(format);
  }
  if (wanted.empty()) throw UsageError("--format names no format");
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir)) {
    ctx.err << "zunda-cli report: " << dir.string() << " is not a folder\n";
    return 1;
  }

  const std::string stem = what == "listing" ? "listing-" + period.name : "settlement-" + unitWord + "-" + period.name;
  // A report stands alone: the text file replaces its (fresh) file rather than appending.
  sel.ws.config.tiLstOverWrite = true;
  WorkFolder work(dir);
  std::vector<UnitRow> rows;
  if (what == "settlement") rows = settlementRows(ctx, sel, kind);
  for (const auto& format : wanted) {
    const std::string ext = listingExtension(format);
    const fs::path made = work.path() / (stem + "." + ext);
    try {
      if (what == "listing") {
        writeListingFile(format, sel, made);
      } else {
        BillingOutput out = billingOutput(sel.ws.config);
        TTargetOfPrintRec t;
        t.toPrinter = false;
        if (format == "pdf") {
          printToPdf(out, made);
          t.toPrinter = true;
        }
        t.toFile = format == "text";
        t.toHtml = format == "html";
        t.toRtf = format == "rtf";
        t.toDbf = format == "dbf";
        t.toXml = format == "xml";
        t.filePath = t.htmlPath = t.rtfPath = t.dbfPath = t.xmlPath = made.string();
        writeSettlement(rows, kind, t, out, {}, [&](const std::string& m) { ctx.err << m << "\n"; });
      }
      const fs::path placed = placeWithoutReplacing(made, dir, stem, ext);
      ctx.out << "Wrote " << placed.string() << "\n";
    } catch (const Error& e) {
      ctx.err << "zunda-cli report: " << e.what() << "\n";
      return 1;
    }
  }
  return 0;
}

ZUNDA_CLI_COMMAND(
    "report",
    "listing|settlement [extensions|lines|groups] --dir DIR [--format pdf,xlsx,...] "
    "[--period last-month|this-month|yesterday|today|last-year|YYYY|YYYY-MM|YYYY-MM-DD] "
    "[--stored-filter] [FILTER OPTIONS]",
    "write a period's listing or settlement into a folder, named by the period",
    std::string("For a systemd timer or cron (an example timer comes with the program). The report covers\n"
                "every call of the period (--period, default last-month; or --from and --to), further\n"
                "narrowed by the filter options; --stored-filter starts from the filter stored in the\n"
                "configuration instead of from none. The files are named\n"
                "  listing-PERIOD.EXT or settlement-UNITS-PERIOD.EXT  (PERIOD 2025-11, 2025-11-03,\n"
                "  2025, or FROM_TO), text files .txt\n"
                "in DIR (created when missing). An existing file is never replaced: a second report of\n"
                "the same period is written as NAME_2.EXT, NAME_3.EXT, ... A listing is written as\n"
                "text, rtf, html, dbf, xml, csv, xlsx or pdf (the printed listing); a settlement of\n"
                "extensions (default), lines or groups as text, rtf, html, dbf, xml or pdf.\n"
                "--format takes several, separated by commas (default pdf).\n\n") +
        kFilterOptionsHelp,
    runReport);

}  // namespace
}  // namespace zunda::cli
