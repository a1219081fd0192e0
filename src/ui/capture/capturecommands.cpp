#include "ui/capture/capturecommands.h"

#include <QApplication>

#include "base/startsettings.h"
#include "engine/tarificator.h"
#include "ui/common/commandcontext.h"
#include "ui/common/commandrouter.h"
#include "ui/common/loadaccess.h"
#include "ui/common/viewaccess.h"
#include "ui/shell/hostservices.h"
#include "ui/shell/shellcontext.h"
#include "views/datafileops.h"

namespace zunda::ui {

CaptureCommands::CaptureCommands(CommandContext& context, ViewAccess& views, LoadAccess& loads)
    : ctx_(context), views_(views), loads_(loads) {}

// Routes to come: "actionUstredna" and "spiLoad" (rule: captureAllowed()), "actionEditor",
// "spiEditor", "actionProhlizec", "actionPrevody", "spiTextUtils", "actionZnovusestaveni".
void CaptureCommands::route(CommandRouter&) {}

void CaptureCommands::runOverflowImport() {
  ShellHost* host = ctx_.host();
  if (ctx_.busy() ||
      !host::readBoolSetting(host, std::string(startkey::Section), std::string(startkey::OvBuff), false))
    return;
  const std::string name =
      host::readSetting(host, std::string(startkey::Section), std::string(startkey::OvBName), "Zunda.Rs");
  const ProgramFiles& files = ctx_.engine().files();
  fs::path buffer = name;
  if (buffer.is_relative()) buffer = files.WorkFolder() / buffer;
  std::error_code ec;
  if (!fs::exists(buffer, ec) && !fs::exists(pendingOverflowName(buffer), ec)) return;
  try {
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const auto bytes = importOverflowBuffer(buffer, files.FileOfKind("sav"), files.FileOfKind("zu"));
    QApplication::restoreOverrideCursor();
    if (bytes > 0) QApplication::beep();
  } catch (const std::exception& e) {
    QApplication::restoreOverrideCursor();
    // Told once: the ".RS$" file stays for the next start instead of a message at every idle moment.
    importFailed_ = true;
    if (auto* ctx = ShellContext::current()) ctx->handleException(QString::fromUtf8(e.what()));
  }
}

void CaptureCommands::idleImport() {
  if (!importFailed_) runOverflowImport();
}

}  // namespace zunda::ui
