/*
 * Edits a list of note rows in a dialog: the constructor builds one tree row per item, a double
 * click loads an item into the editor fields, and putRow turns the fields back into that item
 * through storeNoteItem and redraws its row. edited_ links the editor to a row; it stays -1 until
 * a row is loaded, and the put button is enabled only with a row loaded and a non-empty name.
 * EditNoteList builds the items from the numbers and the number list, writes them back only on
 * acceptance, and reorders the list in either case.
 */
#include "ui/marks/notelistdialog.h"

#include <QHeaderView>
#include <algorithm>
#include <QTreeWidgetItem>

#include "ui/common/dialogs.h"
#include "ui/filter/fieldaids.h"
#include "ui/marks/noteonedialog.h"
#include "ui/shell/shellcontext.h"
#include "ui_notelistdialog.h"

namespace zunda::ui {

NoteListDialog::NoteListDialog(std::vector<NoteListItem> items, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::NoteListDialog>()), items_(std::move(items)) {
  ui_->setupUi(this);
  ui_->lvNotes->setHeaderLabels({QStringLiteral("Číslo"), QStringLiteral("Ignor.Slev."), QStringLiteral("Poznámka/ident.")});
  ui_->lvNotes->setColumnWidth(0, 78);
  ui_->lvNotes->setColumnWidth(1, 59);
  ui_->lvNotes->setColumnWidth(2, 89);
  ui_->lvNotes->header()->setStretchLastSection(true);
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // Rows are created in the order of items_, so a tree row's index is its item's index in
    // showRow, loadRow and putRow.
    new QTreeWidgetItem(ui_->lvNotes);
    showRow(static_cast<int>(i));
  }
  // The original widths, widened where the numbers or codes need more in this font.
  for (int column : {0, 1}) {
    const int stated = ui_->lvNotes->columnWidth(column);
    ui_->lvNotes->resizeColumnToContents(column);
    // The stated widths act as minimums: stated 78 with contents needing 95 gives 95, contents
    // needing 60 keeps 78; the last column stretches instead.
    ui_->lvNotes->setColumnWidth(column, std::max(stated, ui_->lvNotes->columnWidth(column)));
  }
  guardNoteField(ui_->eName);
  updateEditor();

  connect(ui_->lvNotes, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { loadRow(ui_->lvNotes->indexOfTopLevelItem(item)); });
  connect(ui_->eName, &QLineEdit::textChanged, this, &NoteListDialog::updateEditor);
  connect(ui_->rbReduce, &QRadioButton::toggled, this, &NoteListDialog::updateEditor);
  connect(ui_->btnPut, &QPushButton::clicked, this, &NoteListDialog::putRow);
  connect(ui_->btnOK, &QPushButton::clicked, this, &NoteListDialog::accept);
  connect(ui_->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

NoteListDialog::~NoteListDialog() = default;

void NoteListDialog::showRow(int row) {
  QTreeWidgetItem* item = ui_->lvNotes->topLevelItem(row);
  const NoteListItem& n = items_[static_cast<std::size_t>(row)];
  item->setText(0, qs(n.number));
  item->setText(1, qs(noteReductionText(n.code)));
  item->setText(2, qs(n.name));
}

void NoteListDialog::loadRow(int row) {
  // indexOfTopLevelItem gives -1 for an item it does not hold, and such rows are ignored.
  if (row < 0 || row >= static_cast<int>(items_.size())) return;
  edited_ = row;
  const NoteItemEditor e = loadNoteItem(items_[static_cast<std::size_t>(row)]);
  ui_->eName->setText(qs(e.name));
  ui_->rbNothing->setChecked(e.action == NoteAction::Nothing);
  ui_->rbIgnore->setChecked(e.action == NoteAction::Ignore);
  ui_->rbReduce->setChecked(e.action == NoteAction::Reduce);
  ui_->seStrong->setValue(e.strongPercent);
  ui_->seOther->setValue(e.otherPercent);
  ui_->lvNotes->setCurrentItem(ui_->lvNotes->topLevelItem(row));
  updateEditor();
}

void NoteListDialog::updateEditor() {
  ui_->btnPut->setEnabled(edited_ >= 0 && !ui_->eName->text().isEmpty());
  // The percent boxes can be edited only for the reduce action.
  ui_->seStrong->setEnabled(ui_->rbReduce->isChecked());
  ui_->seOther->setEnabled(ui_->rbReduce->isChecked());
}

void NoteListDialog::putRow() {
  // Repeats the button's enabling rule, so a put without a loaded row or name changes nothing.
  if (edited_ < 0 || ui_->eName->text().isEmpty()) return;
  NoteItemEditor e;
  e.name = ss(ui_->eName->text());
  // Ignore wins over Reduce; with neither checked the action is Nothing.
  e.action = ui_->rbIgnore->isChecked()   ? NoteAction::Ignore
             : ui_->rbReduce->isChecked() ? NoteAction::Reduce
                                          : NoteAction::Nothing;
  e.strongPercent = ui_->seStrong->value();
  e.otherPercent = ui_->seOther->value();
  auto& item = items_[static_cast<std::size_t>(edited_)];
  // The edited item is replaced in items_, so items() returns it after the dialog closes.
  item = storeNoteItem(item, e);
  showRow(edited_);
}

void NoteListDialog::accept() {
  // The sound plays only when a shell context exists; the dialog closes either way.
  if (ShellContext* ctx = ShellContext::current()) ctx->sounds.PlayWave(QStringLiteral("WAVESND40"));
  QDialog::accept();
}

bool EditNoteList(std::vector<std::string>& scLines, const std::vector<std::string>& numbers, QWidget* parent) {
  NoteListDialog dialog(noteListItems(numbers, scLines), parent);
  const bool ok = runDialog(dialog) == QDialog::Accepted;
  if (ok) applyNoteList(scLines, dialog.items());
  // Runs even after a cancel, so the number list is reordered whatever the dialog's outcome.
  reorderByNumberLength(scLines);
  return ok;
}

}  // namespace zunda::ui
