/*
 * Connects the tool commands to the router and runs each one as a modal dialog built over the
 * engine and the open views. Graphs and recordings need an open view, so their routes carry the
 * viewOpen check, while the dialer always runs. Each command logs its name, builds its inputs and
 * runs the dialog. It then copies settings or results back into the engine, the host settings or
 * the views.
 */
#include "ui/tools/toolcommands.h"

#include <QApplication>
#include <vector>

#include "dialer/dialersession.h"
#include "engine/tarificator.h"
#include "graphs/loadgraph.h"
#include "recordings/callmatch.h"
#include "tariffs/pricing.h"
#include "ui/common/commandcontext.h"
#include "ui/common/commandrouter.h"
#include "ui/common/dialogs.h"
#include "ui/common/viewaccess.h"
#include "ui/shell/hostservices.h"
#include "ui/shell/shellcontext.h"
#include "ui/tools/dialerdialog.h"
#include "ui/tools/graphdialog.h"
#include "ui/tools/recordingsdialog.h"

namespace zunda::ui {

namespace {

void playWave(const char* name) {
  if (ShellContext* ctx = ShellContext::current()) ctx->sounds.PlayWave(QString::fromLatin1(name));
}

}  // namespace

ToolCommands::ToolCommands(CommandContext& context, ViewAccess& views) : ctx_(context), views_(views) {}

void ToolCommands::route(CommandRouter& r) {
  // The same check guards both the menu action and the tool-button id of graphs and of recordings.
  auto viewOpen = [this] { return views_.isViewOpen(); };
  r.route("actionGrafy", [this] { graphs(); }, viewOpen);
  r.route("spiGraphs", [this] { graphs(true); }, viewOpen);
  r.route("actionLinka", [this] { dialer(); });
  r.route("spiModem", [this] { dialer(true); });
  r.route("actionNahravky", [this] { recordings(); }, viewOpen);
  r.route("spiWavePlayer", [this] { recordings(); }, viewOpen);
}

void ToolCommands::graphs(bool fromToolButton) {
  // Only the tool-button variants play the sound.
  if (fromToolButton) playWave("WAVESND04");
  ctx_.log(QStringLiteral("Graf zatížení a provozu"));
  CheckList* list = views_.isViewOpen() ? views_.ActiveCheckList() : nullptr;
  // A missing or empty list opens no dialog, although the log line has already been written.
  if (!list || list->empty()) return;
  // Every row of the list, checked or not, in list order.
  std::vector<std::size_t> positions(list->size());
  for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = list->recordIndex(i);
  TTarificator& engine = ctx_.engine();
  // The wait cursor covers preparing the day rows and building the dialog. It is restored before
  // the modal loop, so the dialog itself shows a normal cursor.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  DayRows rows = prepareDayRows(views_.views().store(), positions, [&](const TPhoneX& stored) {
    TPhoneX fresh = stored;  // the listing price discounts a copy once
    return ListingPrice(fresh, engine.config(), engine.lists());
  });
  GraphDialog dialog(std::move(rows), ctx_.dialogParent());
  QApplication::restoreOverrideCursor();
  runDialog(dialog);
}

void ToolCommands::dialer(bool fromToolButton) {
  if (fromToolButton) playWave("WAVESND04");
  ctx_.log(QStringLiteral("Vytáčení čísel modemem"));
  TTarificator& engine = ctx_.engine();
  // The session is built from the engine's SC and SLZ lists. Only numbersToKeep later writes back
  // into SC.
  DialerSession session(engine.data().SC, engine.data().SLZ);
  DialerDialog dialog(
      engine.config(), session, [&engine](TPhoneX& r) { engine.classifier().ClassifyRecord(r); }, ctx_.dialogParent());
  // The widths of the three list headers, kept in the dialog's placement section.
  static const char* const kWidthKeys[] = {"HeaderSeznamSections", "HeaderSluzbySections", "HeaderModemlogSections"};
  ShellHost* host = ctx_.host();
  QStringList widths;
  // Each width is read as text from the "Vytacec" section in kWidthKeys order, and written back in
  // the same order after the dialog closes.
  for (const char* key : kWidthKeys) widths << QString::fromStdString(host::readSetting(host, "Vytacec", key));
  dialog.setHeaderWidths(widths);
  runDialog(dialog);
  dialog.storeSettings();
  widths = dialog.headerWidths();
  for (int i = 0; i < 3; ++i) host::writeSetting(host, "Vytacec", kWidthKeys[i], widths[i].toStdString());
  // An empty optional leaves the engine's number list untouched, and the lists are rebuilt only
  // when it changes.
  if (auto numbers = session.numbersToKeep()) {
    engine.data().SC = std::move(*numbers);
    engine.rebuildLists();  // the notes of the views read the number list
  }
}

void ToolCommands::recordings() {
  ctx_.log(QStringLiteral("Přehrávač zvukových záznamů"));
  if (!views_.isViewOpen()) return;
  TTarificator& engine = ctx_.engine();
  const RecordViews& v = views_.views();
  // The monitored line comes from the settings. Only general-view rows on that line are passed,
  // each with its store index, so callToShow can point back into the store.
  const std::string& line = engine.config().wiWavesLookForSx;
  // The calls of the general view on the monitored line, with their places in the store.
  std::vector<TPhoneX> records;
  std::vector<std::size_t> positions;
  for (std::size_t i = 0; i < v.general().size(); ++i) {
    const TPhoneX& r = v.store()[v.general().recordIndex(i)];
    if (r.line() != line) continue;
    records.push_back(r);
    positions.push_back(v.general().recordIndex(i));
  }
  // With no call on that line the browser is not opened, and an information message is shown
  // instead.
  if (records.empty()) {
    ctx_.message(QStringLiteral("WAVESND23"),
                 QString::fromUtf8(kNoMonitoredLineMessage.data(), static_cast<int>(kNoMonitoredLineMessage.size())),
                 MessageKind::Information);
    return;
  }
  RecordingsDialog dialog(
      std::move(records), std::move(positions), engine.config(),
      [&engine](const TPhoneX& stored) {
        TPhoneX fresh = stored;
        return ListingPrice(fresh, engine.config(), engine.lists());
      },
      ctx_.dialogParent());
  runDialog(dialog);
  dialog.storeSettings();
  // A chosen call is shown in the views only after the settings have been stored.
  if (auto position = dialog.callToShow()) views_.showRecord(*position);
}

}  // namespace zunda::ui
