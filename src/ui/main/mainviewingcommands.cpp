// The main window's commands that open the viewing windows: the selection filter (before a file
// opens and from its tool button), the listing columns and the print command of the active view.
#include <QLabel>

#include "engine/tarificator.h"
#include "engine/tarificatormobile.h"
#include "output/layoutform.h"
#include "output/listinglayout.h"
#include "tariffs/mobiletable.h"
#include "ui/common/dialogs.h"
#include "ui/filter/filterdialog.h"
#include "ui/main/listframe.h"
#include "ui/marks/checkcommands.h"
#include "ui/marks/subsetdialog.h"
#include "ui/main/mainwindow.h"
#include "ui/output/layoutdialog.h"
#include "ui/output/printcommand.h"
#include "ui/workfile/daterepairdialog.h"
#include "ui/workfile/pexamergedialog.h"
#include "views/filterform.h"

namespace zunda::ui {

bool MainWindow::askSelectionFilter() {
  FilterDialog dialog(engine_.config(), engine_.data(), engine_.mobile().table().names(), this);
  if (runDialog(dialog) != QDialog::Accepted) return false;
  applyFilterForm(dialog.form(), engine_.config());
  return true;
}

void MainWindow::commandFilter() {
  if (loading_) return;
  if (askSelectionFilter() && viewOpen_) Refilter();
}

void MainWindow::commandLayout() {
  if (loading_) return;
  LayoutDialog dialog(engine_.config(), this);
  if (runDialog(dialog) != QDialog::Accepted) return;
  applyLayoutForm(dialog.form(), engine_.config());
  // The views draw their rows by the new columns.
  if (viewOpen_) Refilter();
  else rebuildLayout();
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

}  // namespace zunda::ui
