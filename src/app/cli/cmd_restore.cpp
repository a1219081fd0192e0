// zunda-cli restore: unpacks a backup into the program folder.
#include <ostream>

#include "app/cli/command.h"
#include "app/cli/exchangesetup.h"
#include "archive/backup.h"
#include "base/programfiles.h"

namespace zunda::cli {
namespace {

int runRestore(Context& ctx) {
  bool yes = ctx.args.flag("--yes");
  auto to = ctx.args.option("--to");
  auto pos = ctx.args.positional();
  if (pos.size() != 1) throw UsageError("expected the BACKUP zip");
  fs::path folder = to ? fs::path(*to) : ProgramFiles::instance().HomeFolder();
  if (!fs::exists(pos[0])) {
    ctx.err << "zunda-cli restore: " << pos[0] << " does not exist\n";
    return 1;
  }
  MaintenanceEvents events = consoleEvents(ctx, yes);
  if (!events.confirm(std::string(backuptext::RestoreQuestion))) return 1;
  RestoreResult r = RestoreBackup(pos[0], folder, events);
  for (const auto& name : r.restored) ctx.out << "restored " << name << "\n";
  for (const auto& name : r.refused) ctx.err << "zunda-cli restore: refused " << name << "\n";
  return r.done ? 0 : 1;
}

ZUNDA_CLI_COMMAND("restore", "BACKUP [--yes] [--to FOLDER]",
                  "unpack a backup into the program folder, replacing files of the same name",
                  "Every member of BACKUP (a zip made by zunda-cli backup or the program) is written into the\n"
                  "program folder (--to another), replacing a file of the same name. A member whose name leads\n"
                  "outside the folder, or whose CRC is wrong, is refused (exit code 1); the others are restored.\n"
                  "The question is answered by --yes (default no: exit code 1).",
                  runRestore);

}  // namespace
}  // namespace zunda::cli
