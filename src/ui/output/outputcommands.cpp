/*
 * Routes the menu, popup and tool-button actions to the print and layout commands. Both commands
 * do nothing while the context is busy. print derives the list title from the kind of the active
 * view, hands the active check list to PrintCheckedCalls, and then reports the checks as changed.
 * layout runs the layout dialog on the engine's own settings and tells the views to rebuild their
 * columns.
 */
#include "ui/output/outputcommands.h"

#include <QDialog>

#include "engine/tarificator.h"
#include "output/layoutform.h"
#include "ui/common/commandcontext.h"
#include "ui/common/commandrouter.h"
#include "ui/common/dialogs.h"
#include "ui/common/viewaccess.h"
#include "ui/output/layoutdialog.h"
#include "ui/output/printcommand.h"

namespace zunda::ui {

OutputCommands::OutputCommands(CommandContext& context, ViewAccess& views) : ctx_(context), views_(views) {}

void OutputCommands::route(CommandRouter& r) {
  // The three menu and popup entries pass false; only the spiPrint tool button passes true.
  r.route("actionTisk", [this] { print(false); });
  r.route("popTiskVyctu", [this] { print(false); });
  r.route("fpopTisk", [this] { print(false); });
  r.route("spiPrint", [this] { print(true); });
  r.route("actionVzor", [this] { layout(); });
  r.route("popPredpis", [this] { layout(); });
  r.route("fpopPredpis", [this] { layout(); });
}

void OutputCommands::print(bool fromToolButton) {
  if (ctx_.busy()) return;
  // Without an open view there is nothing to tick; the file itself may well hold calls.
  if (!views_.isViewOpen()) {
    ctx_.message(QStringLiteral("WAVESND23"), QString::fromUtf8(kNoViewOpenMessage), MessageKind::Information);
    return;
  }
  CheckList* list = views_.ActiveCheckList();
  // Without an active check list, the command returns silently with no message.
  if (!list) return;
  const int view = views_.ActiveView();
  // Views 1, 2 and 3 map to the extension, line and group kinds; any other number, 0 included,
  // gives the general kind.
  const ViewKind kind = view == 1   ? ViewKind::Extension
                        : view == 2 ? ViewKind::Line
                        : view == 3 ? ViewKind::Group
                                    : ViewKind::General;
  TTarificator& engine = ctx_.engine();
  PrintCheckedCalls(ctx_.dialogParent(), *list, views_.views().store(),
                    ListTitle(kind, views_.activeEntryTitle(), engine.config()), engine.config(), engine.lists(),
                    fromToolButton);
  // This runs after every print attempt, whatever its outcome, and always for the view that was
  // active before printing.
  views_.checksChanged(view);
}

void OutputCommands::layout() {
  if (ctx_.busy()) return;
  TConfig& config = ctx_.engine().config();
  LayoutDialog dialog(config, ctx_.dialogParent());
  if (runDialog(dialog) != QDialog::Accepted) return;
  // The form is written straight into the engine's settings, and then the views are refreshed to
  // show the new layout.
  applyLayoutForm(dialog.form(), config);
  // The views take the new columns and headers and keep their lists and checks.
  views_.layoutChanged();
}

}  // namespace zunda::ui
