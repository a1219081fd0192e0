// The main window's commands that open the viewing windows: the selection filter (before a file
// opens and from its tool button), the listing columns, the print command of the active view,
// marking a subset, the notes of the numbers and a row's own mark, the highlighted word, and the
// working-file and raw-file tools.
#include <QLabel>
#include <set>

#include "base/workingfile.h"
#include "engine/tarificator.h"
#include "engine/tarificatormobile.h"
#include "output/layoutform.h"
#include "output/listinglayout.h"
#include "tariffs/mobiletable.h"
#include "ui/common/dialogs.h"
#include "ui/filter/filterdialog.h"
#include "ui/main/listframe.h"
#include "ui/main/mainwindow.h"
#include "ui/main/recordtablemodel.h"
#include "ui/main/recordtableview.h"
#include "ui/main/rowdelegate.h"
#include "ui/marks/checkcommands.h"
#include "ui/marks/highlightdialog.h"
#include "ui/marks/notelistdialog.h"
#include "ui/marks/noteonedialog.h"
#include "ui/marks/subsetdialog.h"
#include "ui/output/layoutdialog.h"
#include "ui/output/printcommand.h"
#include "ui/workfile/archiveuptodialog.h"
#include "ui/workfile/daterepairdialog.h"
#include "ui/workfile/pexamergedialog.h"
#include "views/filterform.h"
#include "views/recordmark.h"

namespace zunda::ui {

bool MainWindow::askSelectionFilter() {
  FilterDialog dialog(engine_.config(), engine_.data(), engine_.mobile().table().names(), this);
  if (runDialog(dialog) != QDialog::Accepted) return false;
  applyFilterForm(dialog.form(), engine_.config());
  return true;
}

void MainWindow::commandFilter() {
  if (loading_ || !askSelectionFilter() || !viewOpen_) return;
  Refilter();
  if (views_.general().empty())
    message(QStringLiteral("WAVESND23"), QStringLiteral("Nebyl nalezen žádný vyhovující záznam."),
            MessageKind::Information);
}

void MainWindow::commandLayout() {
  if (loading_) return;
  LayoutDialog dialog(engine_.config(), this);
  if (runDialog(dialog) != QDialog::Accepted) return;
  applyLayoutForm(dialog.form(), engine_.config());
  // The views take the new columns and headers and keep their lists and checks.
  rebuildLayout();
  if (!viewOpen_) return;
  for (int v = 0; v < 4; ++v) {
    RecordTableModel* model = (v == 0 ? general_ : frame(v)->table())->recordModel();
    if (model->attached()) model->attach(model->list(), &views_.store(), layout_.get());
  }
  applyHeaderWidths();
}

void MainWindow::commandPrint(bool fromToolButton) {
  if (loading_) return;
  CheckList* list = ActiveCheckList();
  if (!list) return;
  const int view = ActiveView();
  std::string name;
  if (view > 0) {
    ListFrame* f = frame(view);
    const int tab = f->currentTab();
    name = tab >= 0 ? f->tabCaption(tab).toStdString() : std::string();
    const std::string entryName = f->nameLabel()->text().trimmed().toStdString();
    if (!entryName.empty() && view != 3) name += " " + entryName;
  }
  const ViewKind kind = view == 1   ? ViewKind::Extension
                        : view == 2 ? ViewKind::Line
                        : view == 3 ? ViewKind::Group
                                    : ViewKind::General;
  PrintCheckedCalls(this, *list, views_.store(), ListTitle(kind, name, engine_.config()), engine_.config(),
                    engine_.lists(), fromToolButton);
  // Printing takes the check marks off the printed rows.
  (view == 0 ? general_ : frame(view)->table())->recordModel()->refreshChecks();
  updateCheckSummary();
}

void MainWindow::commandCheckSubset() {
  if (loading_) return;
  const ViewStatistics& st = views_.statistics();
  SubsetStart start;
  start.dateFrom = st.dateFrom;
  start.dateTo = st.dateTo;
  start.timeFrom = st.timeFrom;
  start.timeTo = st.timeTo;
  start.extensions = st.foundExtensions;
  start.lines = st.foundLines;
  if (RunCheckSubset(views_.general(), views_.store(), start, dateFormatOf(engine_.config()),
                     timeFormatOf(engine_.config()), this) >= 0)
    general_->recordModel()->refreshChecks();
}

// The two tools of the raw data file of some exchange families; they rewrite the default data
// file, so no load may be running.
void MainWindow::commandDateRepair() {
  if (loading_) return;
  RunDateRepair(engine_.files().FileOfKind("zu"), this);
}

void MainWindow::commandDataMerge() {
  if (loading_) return;
  RunPexaMerge(engine_.files().FileOfKind("zu"), this);
}

void MainWindow::commandNoteList() {
  if (loading_ || !viewOpen_) return;
  // The distinct numbers: of the frame's list on a lower tab, of the whole working file on the
  // general tab (of the store when the view came from an archive).
  std::set<std::string> distinct;
  const int view = ActiveView();
  if (view > 0) {
    const CheckList& list = frame(view)->list();
    for (std::size_t i = 0; i < list.size(); ++i) distinct.insert(views_.store()[list.recordIndex(i)].number());
  } else if (fromArchive_) {
    for (const TPhoneX& r : views_.store()) distinct.insert(r.number());
  } else {
    try {
      for (const TPhoneX& r : readWorkingFile(engine_.workingFile())) distinct.insert(r.number());
    } catch (const std::exception& e) {
      message(QStringLiteral("WAVESND37"), QString::fromUtf8(e.what()), MessageKind::Error);
      return;
    }
  }
  const std::vector<std::string> numbers(distinct.begin(), distinct.end());
  if (EditNoteList(engine_.data().SC, numbers, this)) {
    engine_.rebuildLists();
    RefreshNames();
  }
}

void MainWindow::commandNumberNote(int view, int row) {
  if (loading_ || !viewOpen_) return;
  CheckList& list = view == 0 ? views_.general() : frame(view)->list();
  if (row < 0 || static_cast<std::size_t>(row) >= list.size()) return;
  const std::size_t index = list.recordIndex(static_cast<std::size_t>(row));
  TPhoneX& record = views_.store()[index];
  const auto result = EditNumberNote(engine_.data().SC, record.number(), record.mark(), this);
  if (!result || !result->changed()) return;
  if (result->listChanged) engine_.rebuildLists();
  if (result->markChanged) {
    record.setMark(result->mark);
    // The working file keeps the mark too (a view of archived calls has no working file).
    if (!fromArchive_) {
      try {
        writeStoreRecordMark(engine_.workingFile(), views_.store(), index, result->mark);
      } catch (const std::exception& e) {
        message(QStringLiteral("WAVESND37"), QString::fromUtf8(e.what()), MessageKind::Error);
      }
    }
  }
  RefreshNames();
}

void MainWindow::commandHighlight() {
  const auto chosen = ChooseHighlight(highlight_, this);
  if (!chosen) return;
  highlight_ = *chosen;
  for (int v = 0; v < 4; ++v) {
    RecordTableView* table = v == 0 ? general_ : frame(v)->table();
    table->rowDelegate()->setHighlight(highlight_);
    table->viewport()->update();
  }
}

// "Odmazání dat": archiving a working file up to a date; the view closes first, as the file may
// be rewritten under it.
void MainWindow::commandArchiveUpTo() {
  if (loading_) return;
  CloseView();
  RunArchiveUpTo(engine_.workingFile(), this);
}

}  // namespace zunda::ui
