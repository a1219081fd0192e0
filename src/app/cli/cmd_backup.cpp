// zunda-cli backup and service: a dated zip of the program's data on another medium, and the
// diagnostic and repair zips for support.
#include <iostream>

#include "app/cli/command.h"
#include "app/cli/exchangesetup.h"
#include "archive/backup.h"
#include "archive/servicefiles.h"
#include "core/strutil.h"
#include "engine/programfiles.h"

namespace zunda::cli {
namespace {

std::string console(std::string text) { return replaceAll(replaceAll(text, "\r\n", "\n"), "\r", "\n"); }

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
    auto it = std::find_if(backupGroups().begin(), backupGroups().end(), [&](const auto& g) { return g.key == key; });
    if (it == backupGroups().end())
      throw UsageError("unknown group " + key + "; expected data, config, logs, lists, params, folders or all");
    groups.push_back(it->group);
  }
  if (groups.empty()) throw UsageError("--groups names no group");
  return groups;
}

int runBackup(Context& ctx) {
  auto groups = ctx.args.option("--groups");
  std::vector<std::string> others = ctx.args.options("--else");
  bool quiet = ctx.args.flag("--no-protocol");
  auto pos = ctx.args.positional();
  if (pos.size() != 1) throw UsageError("expected the FOLDER to put the backup into");

  const ProgramFiles& files = ProgramFiles::instance();
  BackupRequest request;
  request.folder = pos[0];
  request.groups = groupOption(groups);
  request.showProtocol = !quiet;
  request.programFolder = files.HomeFolder();

  BackupEvents events;
  static_cast<MaintenanceEvents&>(events) = consoleEvents(ctx, false);
  std::size_t next = 0;
  events.chooseFolder = [&](const std::string& caption) -> std::optional<fs::path> {
    if (next >= others.size()) {
      ctx.out << console(caption) << " -> none left (--else)\n";
      return std::nullopt;
    }
    ctx.out << console(caption) << " -> " << others[next] << "\n";
    return fs::path(others[next++]);
  };
  BackupResult r = RunBackup(files, request, events);
  if (r.showProtocol && !r.protocol.empty()) {
    ctx.out << "\n";
    for (const auto& line : r.protocol) ctx.out << line << "\n";
  }
  if (r.done) ctx.out << "\nBackup: " << r.zip.string() << "\nProtocol: " << r.protocolFile.string() << "\n";
  return r.done ? 0 : 1;
}

int runService(Context& ctx) {
  auto mail = ctx.args.option("--mail-to");
  bool sendMail = ctx.args.flag("--mail") || mail.has_value();
  auto pos = ctx.args.positional();
  if (pos.size() != 2 || (pos[0] != "diag" && pos[0] != "repair"))
    throw UsageError("expected diag or repair and the FOLDER to put the zip into");
  ServiceKind kind = pos[0] == "diag" ? ServiceKind::Diagnostic : ServiceKind::Repair;
  const ProgramFiles& files = ProgramFiles::instance();
  std::error_code ec;
  if (!fs::is_directory(pos[1], ec)) {
    ctx.err << "zunda-cli service: " << pos[1] << " is not a folder\n";
    return 1;
  }
  ServiceResult r = MakeServiceFile(kind, files, pos[1], consoleEvents(ctx, false));
  if (!r.ok) return 1;
  bool mailFailed = false;
  if (sendMail) {
    ProgramResult run = RunProgram(serviceMailCommand(kind, r.zip, mail.value_or("")));
    mailFailed = !run.succeeded();
    if (mailFailed) ctx.out << console(std::string(run.started ? servicetext::SendError : servicetext::CreateMailError)) << "\n";
  }
  ctx.out << console(serviceResultMessage(r.zip, mailFailed)) << "\n";
  return mailFailed ? 1 : 0;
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

ZUNDA_CLI_COMMAND("service", "diag|repair FOLDER [--mail | --mail-to ADDRESS]",
                  "pack the diagnostic or repair files for support into a zip",
                  "diag packs *.mjt, *.mob, the logs, the installation info, the configuration data file, the\n"
                  "safety file, the parameter file and the working file into diag-yyyymmdd-hhmmss.zip; repair\n"
                  "packs *.mob, *.mjt, the configuration data file, the working file, the safety file and the\n"
                  "parameter file into repair-yyyymmdd-hhmmss.zip. --mail hands the zip to the desktop's mail\n"
                  "program (xdg-email), addressed to ADDRESS with --mail-to.",
                  runService);

}  // namespace
}  // namespace zunda::cli
