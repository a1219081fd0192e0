// The commands of the view pop-up menus: close, copy, check marks, font, and the delete command.
#include <QClipboard>
#include <QFontDialog>
#include <QGuiApplication>
#include <QPlainTextEdit>

#include "ui/common/dialogs.h"
#include "ui/common/logo.h"
#include "ui/main/deletedialog.h"
#include "ui/main/listframe.h"
#include "ui/main/mainwindow.h"
#include "ui/main/recordtableview.h"
#include "ui/output/clipboardcopy.h"
#include "ui/shell/shellcontext.h"
#include "views/recorddeletion.h"

namespace zunda::ui {

namespace {
// Shared by the copy command and the three check commands whenever the active list is missing or
// declines the change.
const QString kNoRecords = QStringLiteral("Soubor neobsahuje žádné záznamy.");
// Shown only by deletion by selection, when the general list has no checked record.
const QString kNoChecked = QStringLiteral("Soubor neobsahuje žádné označené záznamy.");
}  // namespace

void MainWindow::commandClose() {
  if (!viewOpen_) return;
  // Declining the question leaves the view open; after closing, the logo animation starts again.
  if (!ask(QStringLiteral("Přejete si zavřít tento panel ?"))) return;
  CloseView();
  logo_->start();
}

void MainWindow::commandCopy() {
  CheckList* list = ActiveCheckList();
  // Copying needs an active list with rows and a built layout, because the listing text is
  // rendered through the layout's columns.
  if (!list || list->empty() || !layout_) {
    message(QStringLiteral("WAVESND23"), kNoRecords, MessageKind::Information);
    return;
  }
  log(QStringLiteral("Kopie do schránky"));
  QGuiApplication::clipboard()->setText(QString::fromStdString(checkedListingText(*list, views_.store(), *layout_)));
}

void MainWindow::commandCheckAll() {
  CheckList* list = ActiveCheckList();
  // A false return from CheckAll is treated like an empty list, so the model refresh and the
  // summary update are skipped.
  if (!list || !list->CheckAll()) {
    message(QStringLiteral("WAVESND23"), kNoRecords, MessageKind::Information);
    return;
  }
  (ActiveView() == 0 ? general_ : frame(ActiveView())->table())->recordModel()->refreshChecks();
  updateCheckSummary();
}

void MainWindow::commandClearChecks() {
  CheckList* list = ActiveCheckList();
  if (!list || !list->ClearChecks()) {
    message(QStringLiteral("WAVESND23"), kNoRecords, MessageKind::Information);
    return;
  }
  (ActiveView() == 0 ? general_ : frame(ActiveView())->table())->recordModel()->refreshChecks();
  updateCheckSummary();
}

void MainWindow::commandInvertChecks() {
  CheckList* list = ActiveCheckList();
  if (!list || !list->InvertChecks()) {
    message(QStringLiteral("WAVESND23"), kNoRecords, MessageKind::Information);
    return;
  }
  (ActiveView() == 0 ? general_ : frame(ActiveView())->table())->recordModel()->refreshChecks();
  updateCheckSummary();
}

void MainWindow::commandFont() {
  bool ok = false;
  // The dialog starts from the general table's font, which serves as the font all views share.
  const QFont font = QFontDialog::getFont(&ok, general_->font(), this, QStringLiteral("Písmo"));
  if (!ok) return;
  memo_->setFont(font);
  general_->setFont(font);
  // Every frame's table takes the font too, so the memo and all views match before the header
  // widths are reapplied.
  for (ListFrame* f : frames_) f->table()->setFont(font);
  applyHeaderWidths();
}

void MainWindow::commandDelete() {
  // Deletion rewrites the working file, so it is refused without an open view or when the view
  // came from an archive.
  if (!viewOpen_ || fromArchive_) return;
  if (!ask(QStringLiteral("Operace udělá zásah do souboru. Opravdu si přejete odstranit záznamy ?"))) return;
  QStringList stamps;
  for (const auto& s : views_.loadStamps()) stamps << QString::fromStdString(s);
  // The dialog lists the load stamps, and selection mode is offered only when the general list has
  // checked records.
  DeleteDialog dialog(stamps, views_.general().checkedCount() > 0, this);
  if (runDialog(dialog) != QDialog::Accepted) return;

  const fs::path workingFile = engine_.workingFile();
  std::size_t removed = 0;
  bool failed = false;
  // In stamp mode each chosen text is parsed to a day-number and seconds pair; texts that fail to
  // parse are dropped, and if none remain nothing happens.
  if (!dialog.bySelection()) {
    std::vector<std::pair<DayNumber, DaySeconds>> chosen;
    for (const auto& s : dialog.chosenStamps())
      if (auto p = parseStampText(s.toStdString())) chosen.push_back(*p);
    if (chosen.empty()) return;
    try {
      // The file is marked before the store changes, so a throw returns with store and file still
      // matching.
      markStampsDeleted(workingFile, chosen);
    } catch (const std::exception&) {
      message(QStringLiteral("WAVESND37"),
              QStringLiteral("Data na disku se nepodařilo označit. \r\nOperace skončila neúspěšně."), MessageKind::Error);
      return;  // nothing leaves the store: it still matches the file
    }
    // A record leaves the store only when both its load date and its load time equal one chosen
    // pair; for example, the pair (d, 3600) removes the records loaded on day d at 3600 seconds.
    removed = views_.removeRecords([&chosen](const TPhoneX& r) {
      for (const auto& s : chosen)
        if (r.loadDate() == s.first && r.loadTime() == s.second) return true;
      return false;
    });
  } else {
    CheckList& general = views_.general();
    if (general.checkedCount() == 0) {
      message(QStringLiteral("WAVESND23"), kNoChecked, MessageKind::Information);
      return;
    }
    std::vector<std::size_t> positions;
    // The checked rows are mapped to their store positions and sorted ascending before marking.
    for (std::size_t i = 0; i < general.size(); ++i)
      if (general.checked(i)) positions.push_back(general.recordIndex(i));
    std::sort(positions.begin(), positions.end());
    std::vector<std::size_t> marked;
    try {
      marked = markStoreRecordsDeleted(workingFile, views_.store(), positions);
    } catch (const std::exception&) {
      message(QStringLiteral("WAVESND37"),
              QStringLiteral("Data na disku se nepodařilo označit. \r\nOperace skončila neúspěšně."), MessageKind::Error);
      return;
    }
    // Fewer marked than checked records sets failed; the unmarked ones stay in the store.
    failed = marked.size() != positions.size();
    // Only records whose file record was marked leave the store, so store and file stay alike.
    for (std::size_t i = 0; i < general.size(); ++i) general.setChecked(i, false);
    for (std::size_t p : marked) views_.store()[p].setStatus(TPhoneX::kStatusDeleted);
    removed = views_.removeRecords([](const TPhoneX& r) { return r.status() == TPhoneX::kStatusDeleted; });
  }
  log(QStringLiteral("Vymazávání záznamů"));
  // With nothing removed, the cache, the view and the file are left as they were.
  if (removed > 0) {
    priceCache_.clear();
    // If the store is emptied, the view closes instead of being refiltered.
    if (!views_.store().empty()) Refilter();
    else CloseView();
    engine_.Pack();  // a failure tells the user itself; the marked records go at the next packing
  }
  // The final message depends only on failed, so stamp mode reports success whenever it reaches
  // this point.
  if (!failed) message(QStringLiteral("WAVESND23"), QStringLiteral("Vymazávání bylo úspěšně ukončeno."), MessageKind::Information);
  else message(QStringLiteral("WAVESND22"), QStringLiteral("Vymazávání nebylo úspěšně dokončeno."), MessageKind::Warning);
}

}  // namespace zunda::ui
