/*
 * Builds the pick list of bulk accounting as a checkable tree with one top-level item per UnitRow,
 * in the same order as rows_, so an item's index and its row's index are the same. The constructor
 * fills the tree and connects three things: the pop-up menu actions to tickAll, the print button
 * to the PrintSettlement callback, and OK and cancel to accept and reject. rows() copies rows_ and
 * overwrites only each row's ticked flag from the column-0 check state. PickBulkUnits runs the
 * dialog and copies the ticks and the listings box back to the caller only on acceptance.
 */
#include "ui/billing/bulkpickdialog.h"

#include <QAction>
#include <QHeaderView>

#include "core/strutil.h"
#include "ui/common/dialogs.h"
#include "ui/filter/fieldaids.h"
#include "ui_bulkpickdialog.h"

namespace zunda::ui {

BulkPickDialog::BulkPickDialog(UnitKind kind, std::vector<UnitRow> rows, bool listingsOnly,
                               PrintSettlement printSettlement, QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::BulkPickDialog>()),
      kind_(kind),
      rows_(std::move(rows)),
      printSettlement_(std::move(printSettlement)) {
  ui_->setupUi(this);
  setWindowTitle(qs(pickListTitle(kind)));
  const auto columns = pickColumns(kind);
  QStringList captions;
  for (const auto& c : columns) captions << qs(c.caption);
  ui_->lvUnits->setHeaderLabels(captions);
  // The widths are the original's at its font; a little more room keeps the texts readable here.
  for (int i = 0; i < static_cast<int>(columns.size()); ++i)
    ui_->lvUnits->header()->resizeSection(i, columns[static_cast<std::size_t>(i)].width * 3 / 2);
  // Each row is turned into cells by splitting unitRowText on TAB, so the number of cells follows
  // that text and not the column list.
  for (const UnitRow& r : rows_) {
    QStringList cells;
    for (const auto& f : split(unitRowText(r, kind), '\t')) cells << qs(f);
    auto* item = new QTreeWidgetItem(ui_->lvUnits, cells);
    // The check box sits in column 0 only, and rows() and tickAll read and write that column
    // alone.
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, r.ticked ? Qt::Checked : Qt::Unchecked);
    // Only the last two cells are right-aligned, and column 0 never is. With 5 cells, columns 3
    // and 4 are right-aligned; with 2 cells, only column 1.
    for (int c = 1; c < cells.size(); ++c)
      if (c >= cells.size() - 2) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
  }
  ui_->cbJenVypisy->setChecked(listingsOnly);
  resize(640, 440);
  const struct {
    const char* name;
    const char* caption;
    int how;
  } menu[] = {{"popOznacitVse", "&Označit vše", 1},
              {"popVymazatZnacky", "&Vymazat značky", 0},
              {"popProhoditVyber", "&Prohodit výběr", -1}};
  // Each action is added to the tree widget itself. `how` is captured by value, so each lambda
  // keeps its own 1, 0 or -1.
  for (const auto& m : menu) {
    auto* a = new QAction(QString::fromUtf8(m.caption), ui_->lvUnits);
    a->setObjectName(QString::fromLatin1(m.name));
    ui_->lvUnits->addAction(a);
    connect(a, &QAction::triggered, this, [this, how = m.how] { tickAll(how); });
  }
  // An empty std::function converts to false, so the print button stays disabled when no callback
  // was given.
  ui_->btnTisk->setEnabled(static_cast<bool>(printSettlement_));
  connect(ui_->btnTisk, &QPushButton::clicked, this, [this] {
    // The callback gets the rows with their ticks as they are now, not as the dialog opened, plus
    // the two boxes in the order of the filter's aggregate initialisation.
    printSettlement_(this->rows(), {ui_->cbNeprazdne->isChecked(), ui_->cbZatrzene->isChecked()});
  });
  connect(ui_->btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

BulkPickDialog::~BulkPickDialog() = default;

// Relies on the tree holding exactly one top-level item per entry of rows_, in the same order, as
// the constructor built it. Every other field of a row comes unchanged from rows_.
std::vector<UnitRow> BulkPickDialog::rows() const {
  std::vector<UnitRow> out = rows_;
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i].ticked = ui_->lvUnits->topLevelItem(static_cast<int>(i))->checkState(0) == Qt::Checked;
  return out;
}

bool BulkPickDialog::listingsOnly() const {
  return ui_->cbJenVypisy->isChecked();
}

void BulkPickDialog::tickAll(int how) {
  for (int i = 0; i < ui_->lvUnits->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = ui_->lvUnits->topLevelItem(i);
    // Any negative `how` inverts each item's own state. Otherwise `how > 0` decides for all items:
    // 1 ticks them, 0 unticks them.
    const bool on = how < 0 ? item->checkState(0) != Qt::Checked : how > 0;
    item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
  }
}

void BulkPickDialog::tick(int row, bool on) {
  // topLevelItem returns null for a row out of range, and then nothing is changed.
  if (QTreeWidgetItem* item = ui_->lvUnits->topLevelItem(row)) item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

bool PickBulkUnits(UnitKind kind, bool& listingsOnly, std::vector<UnitRow>& rows,
                   const BulkPickDialog::PrintSettlement& printSettlement, QWidget* parent) {
  // The dialog works on a copy of `rows`, so `rows` and `listingsOnly` stay untouched when the
  // dialog is cancelled.
  BulkPickDialog dialog(kind, rows, listingsOnly, printSettlement, parent);
  if (runDialog(dialog) != QDialog::Accepted) return false;
  rows = dialog.rows();
  listingsOnly = dialog.listingsOnly();
  return true;
}

}  // namespace zunda::ui
