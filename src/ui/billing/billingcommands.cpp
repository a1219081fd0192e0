#include "ui/billing/billingcommands.h"

#include "ui/common/commandcontext.h"
#include "ui/common/commandrouter.h"
#include "ui/common/viewaccess.h"

namespace zunda::ui {

BillingCommands::BillingCommands(CommandContext& context, ViewAccess& views) : ctx_(context), views_(views) {}

// Routes to come: "popUctenka", "fpopUctenka", "spiAccount" (the checked calls of the active
// view), "actionFaktury", "spiFinalAccountList", "actionOvereni", "actionDatUzivatele";
// "actionHromadne", "fpopHromadne" and "spiHrZpr" are enabled on the lower tabs only
// (views_.isViewOpen() && views_.ActiveView() > 0).
void BillingCommands::route(CommandRouter&) {}

}  // namespace zunda::ui
