#include "ui/archive/archivecommands.h"

#include "engine/tarificator.h"
#include "ui/common/commandcontext.h"
#include "ui/common/commandrouter.h"
#include "ui/common/loadaccess.h"
#include "ui/common/viewaccess.h"

namespace zunda::ui {

ArchiveCommands::ArchiveCommands(CommandContext& context, ViewAccess& views, LoadAccess& loads)
    : ctx_(context), views_(views), loads_(loads) {}

bool ArchiveCommands::offered() const { return !ctx_.engine().config().syTypeLoading; }

// Routes to come: "actionArchivace" and "spiCompress" (on the general tab only, and offered()),
// "popArchivovat", "actionDearchivace" and "spiDecompress", "actionManazer" and "spiManager"
// (offered()), "actionZalohy".
void ArchiveCommands::route(CommandRouter&) {}

}  // namespace zunda::ui
