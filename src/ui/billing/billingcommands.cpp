#include "ui/billing/billingcommands.h"

#include "ui/billing/bulkaccountingrun.h"
#include "ui/common/commandcontext.h"
#include "ui/common/commandrouter.h"
#include "ui/common/viewaccess.h"

namespace zunda::ui {

BillingCommands::BillingCommands(CommandContext& context, ViewAccess& views) : ctx_(context), views_(views) {}

// Routes to come: "popUctenka", "fpopUctenka", "spiAccount" (the checked calls of the active
// view), "actionFaktury", "spiFinalAccountList", "actionOvereni", "actionDatUzivatele".
void BillingCommands::route(CommandRouter& r) {
  // Bulk accounting settles the units of a lower tab.
  auto onLowerTab = [this] { return views_.isViewOpen() && views_.ActiveView() > 0; };
  for (const char* name : {"actionHromadne", "fpopHromadne", "spiHrZpr"})
    r.route(
        name, [this] { bulkAccounting(); }, onLowerTab);
}

void BillingCommands::bulkAccounting() {
  if (ctx_.busy() || !views_.isViewOpen() || views_.ActiveView() < 1 || views_.views().store().empty()) return;
  RunBulkAccounting(
      static_cast<UnitKind>(views_.ActiveView()),
      {.parent = ctx_.dialogParent(),
       .engine = ctx_.engine(),
       .views = views_.views(),
       .log = [this](const QString& text) { ctx_.log(text); },
       .ask = [this](const QString& question) { return ctx_.ask(question); },
       .error = [this](const QString& text) { ctx_.message(QStringLiteral("WAVESND37"), text, MessageKind::Error); },
       .invoice = {}});
}

}  // namespace zunda::ui
