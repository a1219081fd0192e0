// zunda-cli dearchive: lists the members of the program's zip archive, or opens chosen members:
// their calls are unpacked into the DATA folder, read in memory only (the working file is not
// touched) and printed, and the unpacked file is removed again.
#include <ostream>

#include "app/cli/command.h"
#include "app/cli/enginehost.h"
#include "app/cli/exchangesetup.h"
#include "app/cli/workspace.h"
#include "archive/dearchive.h"
#include "base/programfiles.h"
#include "core/picture.h"
#include "core/strutil.h"

namespace zunda::cli {
namespace {

// The records as the views would show them: with an installed exchange loaded through the engine
// in memory only (each re-priced by today's settings and lists, deleted ones left out), else as
// stored.
std::vector<TPhoneX> loadInMemory(Context& ctx, const std::vector<TPhoneX>& records) {
  // Without a found workspace, or with an empty DEF, records are returned as stored, with those
  // marked deleted removed.
  Workspace ws = Workspace::open();
  if (!ws.found || ws.data.DEF.empty()) {
    std::vector<TPhoneX> shown;
    for (const auto& r : records)
      if (r.status() != TPhoneX::kStatusDeleted) shown.push_back(r);
    return shown;
  }
  EngineHost host(ctx);
  TTarificator& e = host.engine();
  std::vector<TPhoneX> shown;
  // The engine pulls records one by one from feed through OnGetItem and hands back each record it
  // saves through OnSave. Which records reach shown, and at what price, is decided by the engine.
  RecordFeed feed(records);
  e.OnSave = [&shown](const TPhoneX& r) { shown.push_back(r); };
  e.OnGetItem = [&feed](TPhoneX& data, bool& valid, int& max) { feed(data, valid, max); };
  // Memory-only mode is set before LoadFromData is called, so the load goes into shown and not
  // into the working file.
  e.LoadingMode = TLoadingMode::lmMemoryOnly;
  int count = 0;
  e.LoadFromData(std::string(dearchivetext::SourceName), count, false);
  return shown;
}

// One TSV row per record; the loaded column stays empty when loadDate is 0 or less.
void printRecords(Context& ctx, const std::vector<TPhoneX>& records) {
  ctx.out << "ext\toutline\tnumber\timpulses\tduration\tdate\ttime\tkind\tband\tprice\tdescription\tname\tmark\tloaded\n";
  for (const auto& r : records) {
    ctx.out << tsvField(r.extension()) << '\t' << tsvField(r.line()) << '\t' << r.numberView() << '\t' << r.impulses() << '\t'
            << r.duration() << '\t' << isoDate(r.date()) << '\t' << isoTime(r.time()) << '\t' << int(r.kind()) << '\t'
            << int(r.band()) << '\t' << formatFixed(r.price(), 2) << '\t' << tsvField(r.description()) << '\t'
            << tsvField(r.secondText()) << '\t' << tsvField(r.mark()) << '\t'
            << (r.loadDate() > 0 ? isoDate(r.loadDate()) + " " + isoTime(r.loadTime()) : std::string()) << '\n';
  }
}

int runDearchive(Context& ctx) {
  const ProgramFiles& files = ProgramFiles::instance();
  // Without --archive, the archive is the program's file of kind "zip".
  fs::path archive = ctx.args.option("--archive").value_or(files.FileOfKind("zip").string());
  bool list = ctx.args.flag("--list");
  bool all = ctx.args.flag("--all");
  std::vector<std::string> members = ctx.args.positional();

  // --list cannot be combined with members or --all. Whether the archive exists is checked only
  // here, and a missing one exits with 1.
  if (list) {
    if (!members.empty() || all) throw UsageError("--list takes no members");
    if (!fs::exists(archive)) {
      ctx.err << "zunda-cli dearchive: " << archive.string() << " does not exist\n";
      return 1;
    }
    ctx.out << "name\tsize\tpacked\tratio\tdate\ttime\n";
    for (const auto& m : ArchiveMembers(archive))
      ctx.out << tsvField(m.name) << '\t' << m.size << '\t' << m.packedSize << '\t' << m.ratio << '\t' << m.date << '\t'
              << m.time << '\n';
    return 0;
  }
  // --all takes the member names from the archive listing and cannot be combined with named
  // members.
  if (all) {
    if (!members.empty()) throw UsageError("--all takes no members");
    for (const auto& m : ArchiveMembers(archive)) members.push_back(m.name);
  }
  if (members.empty()) throw UsageError("name the members to open, or --all (see --list)");

  MaintenanceEvents events = consoleEvents(ctx, false);
  // The console message handler is replaced so that every message goes to ctx.err with the command
  // prefix.
  events.message = [&ctx](const std::string& text, MessageKind) { ctx.err << "zunda-cli dearchive: " << text << "\n"; };
  // The members are unpacked into the DATA folder; bytes of cut-short records that were dropped
  // are reported but do not change the exit code.
  DearchiveResult r = Dearchive(archive, members, files.DataFolder(), events);
  if (r.droppedBytes)
    ctx.err << "zunda-cli dearchive: " << r.droppedBytes << " bytes of cut-short records were left out\n";
  // The records of the unpacked file reach the callback, where they are loaded in memory and
  // printed inside the same call.
  LoadDearchived(
      r.recordFile, [&](const std::vector<TPhoneX>& records) { printRecords(ctx, loadInMemory(ctx, records)); },
      events);
  // Exits with 1 when any member failed, even though the records of the other members were
  // printed.
  return r.failed.empty() ? 0 : 1;
}

ZUNDA_CLI_COMMAND("dearchive", "--list | MEMBER... | --all [--archive ZIP]",
                  "list the archive's members or show the calls of chosen members",
                  "--list prints one row per member: name, size, packed size, ratio, date and time.\n"
                  "Naming members (or --all) unpacks them into the DATA folder, joins their calls into\n"
                  "DATA/ZUNDA.TF, loads them in memory only (re-priced by the installed exchange's settings\n"
                  "and lists; as stored when none is installed), prints them as TSV (ext, outline, number,\n"
                  "impulses, duration, date, time, kind, band, price, description, name, mark, loaded) and\n"
                  "removes the file again; the working file is not touched. A member whose name leads outside the DATA folder, or\n"
                  "whose CRC is wrong, is refused (exit code 1). The archive is the work folder's <base>.zip\n"
                  "unless --archive names another.",
                  runDearchive);

}  // namespace
}  // namespace zunda::cli
