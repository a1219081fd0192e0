#include "ui/tools/toolcommands.h"

#include "ui/common/commandcontext.h"
#include "ui/common/commandrouter.h"
#include "ui/common/viewaccess.h"

namespace zunda::ui {

ToolCommands::ToolCommands(CommandContext& context, ViewAccess& views) : ctx_(context), views_(views) {}

// Routes to come: "actionGrafy" and "spiGraphs", "actionLinka" and "spiModem".
void ToolCommands::route(CommandRouter&) {}

}  // namespace zunda::ui
