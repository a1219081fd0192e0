// zunda-cli archive-upto: removes a working file's records up to a date, after a full backup.
#include <ostream>

#include "app/cli/command.h"
#include "app/cli/enginehost.h"
#include "app/cli/exchangesetup.h"
#include "base/programfiles.h"
#include "base/workingfile.h"
#include "core/picture.h"
#include "exchange/archiveupto.h"

namespace zunda::cli {
namespace {

// Accepts exactly two spellings. Beyond the picture parse, the text must be 10 characters long
// with its separator at the format's position. A date written with a one-digit month is shorter,
// so it fails both tests and ends in the UsageError.
DayNumber parseDayArg(const std::string& text) {
  if (auto d = parseDatePicture(text, "yyyy-mm-dd"); d && text.size() == 10 && text[4] == '-') return *d;
  if (auto d = parseDatePicture(text, "dd.mm.yyyy"); d && text.size() == 10 && text[2] == '.') return *d;
  throw UsageError("a date is YYYY-MM-DD or DD.MM.YYYY: " + text);
}

int runArchiveUpTo(Context& ctx) {
  auto file = ctx.args.option("--file");
  bool list = ctx.args.flag("--list");
  bool yes = ctx.args.flag("--yes");
  auto pos = ctx.args.positional();
  // Without --file, the program's "tf" file is used.
  fs::path tf = file ? fs::path(*file) : ProgramFiles::instance().FileOfKind("tf");
  if (list) {
    if (!pos.empty()) throw UsageError("--list takes no date");
    // --list only reads the file and prints each date it holds in ISO form.
    for (DayNumber d : datesOfRecords(readWorkingFile(tf))) ctx.out << isoDate(d) << "\n";
    return 0;
  }
  if (pos.size() != 1) throw UsageError("expected the DATE up to which records are archived");
  DayNumber upTo = parseDayArg(pos[0]);
  // The date is parsed first, so a malformed date is reported as a usage error even when the file
  // is missing.
  if (!fs::exists(tf)) {
    ctx.err << "zunda-cli archive-upto: " << tf.string() << " does not exist\n";
    return 1;
  }
  // An interrupted load is completed before records are removed.
  finishInterruptedLoad(ctx, tf);
  ArchiveResult r = archiveUpToDate(tf, upTo, consoleEvents(ctx, yes));
  // Exit code 1 needs all three: nothing done, no backup path, and --yes given. Without --yes, a
  // question answered no by default also leaves nothing done but returns 0.
  if (!r.done && r.backup.empty() && yes) return 1;  // the backup failed
  return 0;
}

ZUNDA_CLI_COMMAND("archive-upto", "DATE [--file WORKINGFILE] [--yes] | --list [--file WORKINGFILE]",
                  "remove the working file's records dated up to DATE, keeping a full backup",
                  "The working file is first kept whole as <name>.tf.zaloha_N.tfz (the first free N); then only\n"
                  "the records dated after DATE stay. The two questions are answered by --yes (default no).\n"
                  "--list prints the dates the file holds.",
                  runArchiveUpTo);

}  // namespace
}  // namespace zunda::cli
