#include "ui/reception/receptioncommands.h"

#include "ui/common/commandcontext.h"
#include "ui/common/commandrouter.h"
#include "ui/common/loadaccess.h"
#include "ui/common/viewaccess.h"

namespace zunda::ui {

ReceptionCommands::ReceptionCommands(CommandContext& context, ViewAccess& views, LoadAccess& loads)
    : ctx_(context), views_(views), loads_(loads) {}

// Route to come: "actionRecepce".
void ReceptionCommands::route(CommandRouter&) {}

}  // namespace zunda::ui
