// zunda-cli service: the diagnostic and repair zips for support, handed to the desktop's mail
// program on request.
#include <iostream>

#include "app/cli/command.h"
#include "app/cli/exchangesetup.h"
#include "archive/servicefiles.h"
#include "base/programfiles.h"
#include "core/strutil.h"

namespace zunda::cli {
namespace {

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
    if (mailFailed) ctx.out << consoleText(std::string(run.started ? servicetext::SendError : servicetext::CreateMailError)) << "\n";
  }
  ctx.out << consoleText(serviceResultMessage(r.zip, mailFailed)) << "\n";
  return mailFailed ? 1 : 0;
}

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
