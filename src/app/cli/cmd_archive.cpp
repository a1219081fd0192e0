// zunda-cli archive and delete-records: moving calls of the working file into the program's zip
// archive, or deleting them, by load batch or for the whole file.
#include <ostream>

#include "app/cli/command.h"
#include "app/cli/exchangesetup.h"
#include "archive/recordarchive.h"
#include "core/strutil.h"
#include "engine/programfiles.h"
#include "engine/workingfile.h"

namespace zunda::cli {
namespace {

RecordArchiveFiles archiveFiles(Context& ctx) {
  RecordArchiveFiles files = RecordArchiveFiles::of(ProgramFiles::instance());
  if (auto f = ctx.args.option("--file")) files.workingFile = *f;
  if (auto a = ctx.args.option("--archive")) files.archive = *a;
  return files;
}

std::vector<std::string> stampOptions(Context& ctx) {
  std::vector<std::string> stamps = ctx.args.options("--stamp");
  for (const auto& s : stamps)
    if (!parseLoadStamp(s)) throw UsageError("a load stamp is yyyymmddhhmmss (see --stamps): " + s);
  return stamps;
}

// The live records' load stamps, with the number of records of each.
int printStamps(Context& ctx, const RecordArchiveFiles& files) {
  std::vector<TPhoneX> live;
  for (const auto& r : readWorkingFile(files.workingFile))
    if (r.status() != TPhoneX::kStatusDeleted && r.status() != TPhoneX::kStatusArchived) live.push_back(r);
  for (const auto& stamp : LoadStamps(live)) {
    std::size_t n = 0;
    for (const auto& r : live) n += loadStampOf(r) == stamp;
    ctx.out << stamp << "\t" << n << "\n";
  }
  return 0;
}

void summary(Context& ctx, const char* verb, const RecordOperationResult& r, const RecordArchiveFiles& files) {
  ctx.out << verb << " " << r.records << " record" << (r.records == 1 ? "" : "s");
  if (!r.members.empty()) ctx.out << " into " << files.archive.string() << ": " << join(r.members, ", ");
  ctx.out << "\n";
}

int runArchive(Context& ctx) {
  RecordArchiveFiles files = archiveFiles(ctx);
  bool listStamps = ctx.args.flag("--stamps");
  bool all = ctx.args.flag("--all");
  bool split = ctx.args.flag("--split");
  bool yes = ctx.args.flag("--yes");
  std::vector<std::string> stamps = stampOptions(ctx);
  if (!ctx.args.positional().empty()) throw UsageError("no arguments expected");
  if (listStamps) return printStamps(ctx, files);
  if (all == !stamps.empty()) throw UsageError("choose --all or one or more --stamp");

  MaintenanceEvents events = consoleEvents(ctx, yes);
  if (!events.confirm(std::string(archivetext::ConfirmArchive))) return 1;
  RecordChoice choice;
  choice.by = all ? RecordChoice::By::AllData : RecordChoice::By::LoadStamps;
  choice.stamps = stamps;
  RecordOperationResult r = ArchiveRecords(files, choice, split, events);
  if (!r.ok) return 1;
  summary(ctx, "Archived", r, files);
  return 0;
}

int runDelete(Context& ctx) {
  RecordArchiveFiles files = archiveFiles(ctx);
  bool yes = ctx.args.flag("--yes");
  std::vector<std::string> stamps = stampOptions(ctx);
  if (!ctx.args.positional().empty()) throw UsageError("no arguments expected");
  if (stamps.empty()) throw UsageError("choose one or more --stamp (see archive --stamps)");

  MaintenanceEvents events = consoleEvents(ctx, yes);
  if (!events.confirm(std::string(archivetext::ConfirmDelete))) return 1;
  RecordChoice choice;
  choice.by = RecordChoice::By::LoadStamps;
  choice.stamps = stamps;
  RecordOperationResult r = DeleteRecords(files, choice, events);
  if (!r.ok) return 1;
  summary(ctx, "Deleted", r, files);
  return 0;
}

ZUNDA_CLI_COMMAND("archive", "--stamps | (--all | --stamp STAMP...) [--split] [--yes] [--file WORKINGFILE] [--archive ZIP]",
                  "move calls of the working file into the program's zip archive",
                  "--stamps lists the load stamps (yyyymmddhhmmss, the moment a batch entered the working file)\n"
                  "with the number of calls of each.\n"
                  "--all archives every call: without --split the working file itself becomes one member and is\n"
                  "removed; --stamp archives the calls of the chosen batches (repeat it for several) into one\n"
                  "member Arc-yyyymmdd-hhmmss.tf, after which the working file is packed.\n"
                  "--split writes one member per extension and month instead: pob-EXT-dat-MONTHmYEARy.tf\n"
                  "(pob-21-dat-3m2003y.tf); a member that exists already keeps its calls and gets the new ones.\n"
                  "The archive is the work folder's <base>.zip (--archive another); it is written completely\n"
                  "before any call leaves the working file. The question is answered by --yes (default no:\n"
                  "exit code 1).",
                  runArchive);

ZUNDA_CLI_COMMAND("delete-records", "--stamp STAMP... [--yes] [--file WORKINGFILE]",
                  "delete the calls of chosen load batches from the working file",
                  "The calls of each --stamp (see archive --stamps) are marked deleted and the working file is\n"
                  "packed: they move to the \"del\" file. The question is answered by --yes (default no).",
                  runDelete);

}  // namespace
}  // namespace zunda::cli
