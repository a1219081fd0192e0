// zunda-cli archive and delete-records: moving calls of the working file into the program's zip
// archive, or deleting them, by load batch or for the whole file.
#include <ostream>

#include "app/cli/callselection.h"
#include "app/cli/command.h"
#include "app/cli/enginehost.h"
#include "app/cli/exchangesetup.h"
#include "archive/recordarchive.h"
#include "base/programfiles.h"
#include "base/workingfile.h"
#include "core/strutil.h"

namespace zunda::cli {
namespace {

// Starts from the program's own working file and zip archive; --file replaces the working file and
// --archive the zip. With --select the calls are picked by selectCalls from the work folder's
// working file, so --file is refused rather than mixed with it.
RecordArchiveFiles archiveFiles(Context& ctx, bool select) {
  RecordArchiveFiles files = RecordArchiveFiles::of(ProgramFiles::instance());
  if (auto f = ctx.args.option("--file")) {
    // A selection is made over the stored calls of the work folder's working file.
    if (select) throw UsageError("--select works on the work folder's working file; --file cannot be given");
    files.workingFile = *f;
  }
  if (auto a = ctx.args.option("--archive")) files.archive = *a;
  return files;
}

// The working-file record numbers of the calls that pass the selection filter of the options.
std::vector<std::int64_t> selectedSlots(Context& ctx, const RecordArchiveFiles& files) {
  // selectCalls takes the filter options out of the arguments and reads the working file;
  // sel.selected holds indexes into sel.records, in file order.
  CallSelection sel = selectCalls(ctx);
  std::vector<TPhoneX> chosen;
  for (std::size_t i : sel.selected) chosen.push_back(sel.records[i]);
  // slotsOfRecords turns the copies of the chosen records back into their record numbers within
  // files.workingFile, which is what RecordChoice::recordSlots carries.
  return slotsOfRecords(files.workingFile, chosen);
}

// Every --stamp given, in order; each must parse as a load stamp, or a UsageError names the first
// one that does not. None given yields an empty vector, which the callers read as "no stamp mode".
std::vector<std::string> stampOptions(Context& ctx) {
  std::vector<std::string> stamps = ctx.args.options("--stamp");
  for (const auto& s : stamps)
    if (!parseLoadStamp(s)) throw UsageError("a load stamp is yyyymmddhhmmss (see --stamps): " + s);
  return stamps;
}

// The live records' load stamps, with the number of records of each.
int printStamps(Context& ctx, const RecordArchiveFiles& files) {
  // Live records are those neither deleted nor archived, the same rule CallSelection uses for its
  // records.
  std::vector<TPhoneX> live;
  for (const auto& r : readWorkingFile(files.workingFile))
    if (r.status() != TPhoneX::kStatusDeleted && r.status() != TPhoneX::kStatusArchived) live.push_back(r);
  // One line per distinct stamp, "stamp TAB count"; each count is a full scan of the live records,
  // so two stamps over 1000 records cost 2000 comparisons.
  for (const auto& stamp : LoadStamps(live)) {
    std::size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& r : live) n += loadStampOf(r) == stamp;
    ctx.out << stamp << "\t" << n << "\n";
  }
  return 0;
}

// One summary line such as "Archived 1 record" or "Archived 3 records"; the archive path and the
// member names follow only when the operation reports members.
void summary(Context& ctx, const char* verb, const RecordOperationResult& r, const RecordArchiveFiles& files) {
  ctx.out << verb << " " << r.records << " record" << (r.records == 1 ? "" : "s");
  if (!r.members.empty()) ctx.out << " into " << files.archive.string() << ": " << join(r.members, ", ");
  ctx.out << "\n";
}

// --stamps only lists; --all, --stamp and --select confirm, then archive, and print a summary.
// Every option is read before the positional check, so nothing consumed as an option is mistaken
// for an argument.
int runArchive(Context& ctx) {
  bool select = ctx.args.flag("--select");
  RecordArchiveFiles files = archiveFiles(ctx, select);
  bool listStamps = ctx.args.flag("--stamps");
  bool all = ctx.args.flag("--all");
  bool split = ctx.args.flag("--split");
  bool yes = ctx.args.flag("--yes");
  std::vector<std::string> stamps = stampOptions(ctx);
  // Exactly one mode: --all together with --stamp sums to 2 and fails, and no mode at all sums to
  // 0 and fails. --split and --yes do not count.
  if (int(all) + int(!stamps.empty()) + int(select) + int(listStamps) != 1)
    throw UsageError("choose one of --stamps, --all, --stamp or --select");
  RecordChoice choice;
  // Only the modes that change the file first complete an interrupted load. This runs before
  // selectedSlots, so the record numbers come from the file as the archive step will find it.
  if (!listStamps) finishInterruptedLoad(ctx, files.workingFile);
  if (select) choice.recordSlots = selectedSlots(ctx, files);
  // This check comes after selectCalls has taken the filter options out of the arguments.
  if (!ctx.args.positional().empty()) throw UsageError("no arguments expected");
  if (listStamps) return printStamps(ctx, files);

  MaintenanceEvents events = consoleEvents(ctx, yes);
  // With --yes the question is answered yes; otherwise the default answer is no, and the command
  // ends with exit code 1 without touching anything.
  if (!events.confirm(std::string(archivetext::ConfirmArchive))) return 1;
  // The stamp mode is the one left when neither --all nor --select was given.
  choice.by = all ? RecordChoice::By::AllData : select ? RecordChoice::By::Selection : RecordChoice::By::LoadStamps;
  choice.stamps = stamps;
  RecordOperationResult r = ArchiveRecords(files, choice, split, events);
  // A failed operation returns 1 without a summary.
  if (!r.ok) return 1;
  summary(ctx, "Archived", r, files);
  return 0;
}

// Delete has only two modes, by stamps or by selection, and otherwise follows the same order as
// runArchive: options, load completion, slots, positional check, question.
int runDelete(Context& ctx) {
  bool select = ctx.args.flag("--select");
  RecordArchiveFiles files = archiveFiles(ctx, select);
  bool yes = ctx.args.flag("--yes");
  std::vector<std::string> stamps = stampOptions(ctx);
  // The two sides are equal when both or neither are given. For example, --stamp with --select
  // gives false == false, and nothing gives true == true; both cases are refused.
  if (stamps.empty() == !select) throw UsageError("choose one or more --stamp (see archive --stamps) or --select");
  RecordChoice choice;
  finishInterruptedLoad(ctx, files.workingFile);
  if (select) choice.recordSlots = selectedSlots(ctx, files);
  if (!ctx.args.positional().empty()) throw UsageError("no arguments expected");

  MaintenanceEvents events = consoleEvents(ctx, yes);
  if (!events.confirm(std::string(archivetext::ConfirmDelete))) return 1;
  choice.by = select ? RecordChoice::By::Selection : RecordChoice::By::LoadStamps;
  choice.stamps = stamps;
  RecordOperationResult r = DeleteRecords(files, choice, events);
  if (!r.ok) return 1;
  summary(ctx, "Deleted", r, files);
  return 0;
}

// Registers the command with its name, usage line, one-line summary, help text and handler. The
// std::string start lets + append kFilterOptionsHelp, a plain C string.
ZUNDA_CLI_COMMAND("archive",
                  "--stamps | (--all | --stamp STAMP... | --select [FILTER OPTIONS]) [--split] [--yes] [--file WORKINGFILE] "
                  "[--archive ZIP]",
                  "move calls of the working file into the program's zip archive",
                  std::string("--stamps lists the load stamps (yyyymmddhhmmss, the moment a batch entered the working file)\n"
                  "with the number of calls of each.\n"
                  "--all archives every call: without --split the working file itself becomes one member and is\n"
                  "removed; --stamp archives the calls of the chosen batches (repeat it for several) into one\n"
                  "member Arc-yyyymmdd-hhmmss.tf, after which the working file is packed; --select archives\n"
                  "the calls that pass the selection filter (the options below; --all here means every call of\n"
                  "the file, not the filter's --all) the same way.\n"
                  "--split writes one member per extension and month instead: pob-EXT-dat-MONTHmYEARy.tf\n"
                  "(pob-21-dat-3m2003y.tf); a member that exists already keeps its calls and gets the new ones.\n"
                  "The archive is the work folder's <base>.zip (--archive another); it is written completely\n"
                  "before any call leaves the working file. The question is answered by --yes (default no:\n"
                  "exit code 1).\n\n") + kFilterOptionsHelp,
                  runArchive);

ZUNDA_CLI_COMMAND("delete-records", "(--stamp STAMP... | --select [FILTER OPTIONS]) [--yes] [--file WORKINGFILE]",
                  "delete the calls of chosen load batches, or the selected calls, from the working file",
                  std::string("The calls of each --stamp (see archive --stamps), or with --select those that pass\n"
                              "the selection filter, are marked deleted and the working file is packed: they move to\n"
                              "the \"del\" file. The question is answered by --yes (default no).\n\n") +
                      kFilterOptionsHelp,
                  runDelete);

}  // namespace
}  // namespace zunda::cli
