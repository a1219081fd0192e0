// zunda-cli backup: a dated zip of the program's data on another medium.
#include <iostream>

#include "app/cli/command.h"
#include "app/cli/exchangesetup.h"
#include "archive/backup.h"
#include "base/programfiles.h"
#include "core/strutil.h"

namespace zunda::cli {
namespace {

// Without --groups, the groups checked by default are used. Otherwise the comma-separated keys are
// trimmed and empty ones skipped. "all" replaces whatever was collected so far with every group,
// so "data,all" gives each group once.
std::vector<BackupGroup> groupOption(const std::optional<std::string>& text) {
  std::vector<BackupGroup> groups;
  if (!text) {
    for (const auto& g : backupGroups())
      if (g.checkedByDefault) groups.push_back(g.group);
    return groups;
  }
  for (const auto& raw : split(*text, ',')) {
    std::string key = trim(raw);
    if (key.empty()) continue;
    if (key == "all") {
      groups.clear();
      for (const auto& g : backupGroups()) groups.push_back(g.group);
      continue;
    }
    // Looks up the key among the known groups; an unknown key fails with the list of valid ones.
    auto it = std::find_if(backupGroups().begin(), backupGroups().end(), [&](const auto& g) { return g.key == key; });
    if (it == backupGroups().end())
      throw UsageError("unknown group " + key + "; expected data, config, logs, lists, params, folders or all");
    groups.push_back(it->group);
  }
  // A list with no names, such as "--groups ,", is refused rather than backing up nothing.
  if (groups.empty()) throw UsageError("--groups names no group");
  return groups;
}

// Builds a BackupRequest from the folder and options and runs it. Questions go to the console, and
// further folders come from --else; the exit code is 0 only when the backup is done.
int runBackup(Context& ctx) {
  auto groups = ctx.args.option("--groups");
  std::vector<std::string> others = ctx.args.options("--else");
  bool quiet = ctx.args.flag("--no-protocol");
  auto pos = ctx.args.positional();
  // The one positional argument is the target folder.
  if (pos.size() != 1) throw UsageError("expected the FOLDER to put the backup into");

  const ProgramFiles& files = ProgramFiles::instance();
  BackupRequest request;
  request.folder = pos[0];
  request.groups = groupOption(groups);
  request.showProtocol = !quiet;
  request.programFolder = files.HomeFolder();

  BackupEvents events;
  // The console's maintenance callbacks are copied into the MaintenanceEvents part of
  // BackupEvents, with no --yes, so questions default to no. chooseFolder is then added on top.
  static_cast<MaintenanceEvents&>(events) = consoleEvents(ctx, false);
  std::size_t next = 0;
  // Each request for another medium hands out the next --else folder in the order given. Once they
  // are used up it returns nullopt, and the help text says the zip is then removed. next lives on
  // the stack for the whole RunBackup call.
  events.chooseFolder = [&](const std::string& caption) -> std::optional<fs::path> {
    if (next >= others.size()) {
      ctx.out << consoleText(caption) << " -> none left (--else)\n";
      return std::nullopt;
    }
    ctx.out << consoleText(caption) << " -> " << others[next] << "\n";
    return fs::path(others[next++]);
  };
  BackupResult r = RunBackup(files, request, events);
  // The protocol lines are printed only when asked for and when there are any.
  if (r.showProtocol && !r.protocol.empty()) {
    ctx.out << "\n";
    for (const auto& line : r.protocol) ctx.out << line << "\n";
  }
  if (r.done) ctx.out << "\nBackup: " << r.zip.string() << "\nProtocol: " << r.protocolFile.string() << "\n";
  return r.done ? 0 : 1;
}

ZUNDA_CLI_COMMAND("backup", "FOLDER [--groups data,config,logs,lists,params,folders|all] [--else FOLDER]... [--no-protocol]",
                  "back the program's data up into a dated zip on another medium",
                  "The groups (default data,config): data = working file and safety file; config = configuration\n"
                  "data file, user data file, *.mjt and *.mob; logs = error and activity logs; lists = invoice,\n"
                  "address and customer files; params = parameter file and installation info; folders = every\n"
                  "file of the BCKP, WORK and DATA folders.\n"
                  "The zip zal-yyyymmdd-hhmmss.zip is built in the temporary folder and moved into FOLDER only\n"
                  "when FOLDER is a lasting, writable medium with room for it. When it has no room, the next\n"
                  "--else FOLDER is tried; with none left the zip is removed. A failed move leaves the zip in\n"
                  "the temporary folder and says where. The protocol is printed (not with --no-protocol) and\n"
                  "saved beside the zip as .txt. Exit code 1 when the backup is not on the medium.",
                  runBackup);

}  // namespace
}  // namespace zunda::cli
