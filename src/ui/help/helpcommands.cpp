#include "ui/help/helpcommands.h"

#include <filesystem>

#include "engine/tarificator.h"
#include "ui/common/commandcontext.h"
#include "ui/common/commandrouter.h"
#include "ui/shell/hostservices.h"

namespace zunda::ui {

HelpCommands::HelpCommands(CommandContext& context) : ctx_(context) {}

// Routes to come: "actionNavod", "actionInstalace", "actionTipy", "actionZmeny", "actionPruvodce".
void HelpCommands::route(CommandRouter& r) {
  r.route("actionAbout", [this] { about(); });
  // The manual and the installation notes are offered while their files lie in the program folder.
  auto inHome = [this](const char* name) {
    return [this, name] {
      std::error_code ec;
      return std::filesystem::exists(ctx_.engine().files().HomeFolder() / name, ec);
    };
  };
  r.showWhen("actionNavod", inHome("ZUMAN.HLP"));
  r.showWhen("actionInstalace", inHome("ZUINST.HLP"));
}

void HelpCommands::about() { host::showAbout(ctx_.host()); }

}  // namespace zunda::ui
