#include "ui/tools/toolcommands.h"

#include <QApplication>
#include <vector>

#include "engine/tarificator.h"
#include "graphs/loadgraph.h"
#include "tariffs/pricing.h"
#include "ui/common/commandcontext.h"
#include "ui/common/commandrouter.h"
#include "ui/common/dialogs.h"
#include "ui/common/viewaccess.h"
#include "ui/shell/shellcontext.h"
#include "ui/tools/graphdialog.h"

namespace zunda::ui {

namespace {

void playWave(const char* name) {
  if (ShellContext* ctx = ShellContext::current()) ctx->sounds.PlayWave(QString::fromLatin1(name));
}

}  // namespace

ToolCommands::ToolCommands(CommandContext& context, ViewAccess& views) : ctx_(context), views_(views) {}

void ToolCommands::route(CommandRouter& r) {
  auto viewOpen = [this] { return views_.isViewOpen(); };
  r.route("actionGrafy", [this] { graphs(); }, viewOpen);
  r.route("spiGraphs", [this] { graphs(true); }, viewOpen);
}

void ToolCommands::graphs(bool fromToolButton) {
  if (fromToolButton) playWave("WAVESND04");
  ctx_.log(QStringLiteral("Graf zatížení a provozu"));
  CheckList* list = views_.isViewOpen() ? views_.ActiveCheckList() : nullptr;
  if (!list || list->empty()) return;
  // Every row of the list, checked or not, in list order.
  std::vector<std::size_t> positions(list->size());
  for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = list->recordIndex(i);
  TTarificator& engine = ctx_.engine();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  DayRows rows = prepareDayRows(views_.views().store(), positions, [&](const TPhoneX& stored) {
    TPhoneX fresh = stored;  // the listing price discounts a copy once
    return ListingPrice(fresh, engine.config(), engine.lists());
  });
  GraphDialog dialog(std::move(rows), ctx_.dialogParent());
  QApplication::restoreOverrideCursor();
  runDialog(dialog);
}

}  // namespace zunda::ui
