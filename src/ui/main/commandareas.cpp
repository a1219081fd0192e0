/*
 * Builds the ten per-area command objects from the shared context, view and load interfaces, then
 * routes each area's actions into one CommandRouter. After that, route() gives the help area's
 * start guide three steps. Two belong to other areas (the settings lists and the view filter), and
 * one is the router's "actionUstredna" action, so the guide crosses areas only through these
 * callbacks.
 */
#include "ui/main/commandareas.h"

#include <QAction>

#include "ui/archive/archivecommands.h"
#include "ui/billing/billingcommands.h"
#include "ui/capture/capturecommands.h"
#include "ui/common/commandrouter.h"
#include "ui/help/helpcommands.h"
#include "ui/lists/listsdialog.h"
#include "ui/marks/viewcommands.h"
#include "ui/options/settingscommands.h"
#include "ui/output/outputcommands.h"
#include "ui/reception/receptioncommands.h"
#include "ui/tools/toolcommands.h"
#include "ui/workfile/filecommands.h"

namespace zunda::ui {

CommandAreas::CommandAreas(CommandContext& context, ViewAccess& views, LoadAccess& loads)
    : file(std::make_unique<FileCommands>(context, views, loads)),
      view(std::make_unique<ViewCommands>(context, views, loads)),
      output(std::make_unique<OutputCommands>(context, views)),
      settings(std::make_unique<SettingsCommands>(context, loads)),
      billing(std::make_unique<BillingCommands>(context, views)),
      reception(std::make_unique<ReceptionCommands>(context, views, loads)),
      archive(std::make_unique<ArchiveCommands>(context, views, loads)),
      capture(std::make_unique<CaptureCommands>(context, views, loads)),
      tools(std::make_unique<ToolCommands>(context, views)),
      help(std::make_unique<HelpCommands>(context, views, loads)) {}

CommandAreas::~CommandAreas() = default;

// Each area registers its own actions. The guide is built last because its steps call the settings
// and view objects and the router.
void CommandAreas::route(CommandRouter& router) {
  file->route(router);
  view->route(router);
  output->route(router);
  settings->route(router);
  billing->route(router);
  reception->route(router);
  archive->route(router);
  capture->route(router);
  tools->route(router);
  help->route(router);
  // The start guide runs commands of other areas.
  GuideActions guide;
  // The guide lambdas capture this and the router by reference, so both must outlive the help
  // object's guide actions.
  guide.extensionUsers = [this] { settings->lists(ListsDialog::Extensions); };
  guide.download = [&router] {
    // The action is triggered only when the router knows it and it is enabled; otherwise the step
    // does nothing.
    if (QAction* a = router.action(QStringLiteral("actionUstredna")); a && a->isEnabled()) a->trigger();
  };
  guide.filter = [this] { view->filter(); };
  help->setGuideActions(std::move(guide));
}

}  // namespace zunda::ui
