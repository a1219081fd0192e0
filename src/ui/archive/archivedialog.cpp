/*
 * Lets the user pick which records go into an archive: all data, the current selection, or the
 * records of ticked load batches. The constructor fills a checkable list with the batch stamps.
 * The raw stamp is kept in each item's data, and only the display text is made readable. One radio
 * button switches the list on and off. Callers read the choice back through by(), chosenStamps()
 * and split() once the dialog is accepted.
 */
#include "ui/archive/archivedialog.h"

#include "ui_archivedialog.h"

namespace zunda::ui {

namespace {
// "20240315143000" shown also as "15.03.2024 14:30:00" for the reader.
QString readable(const QString& stamp) {
  // Any stamp that is not exactly 14 characters is shown as it stands. Otherwise the digits are
  // regrouped by position: mid(6,2) is the day, mid(4,2) the month and left(4) the year. For
  // example, "20240315143000" becomes "20240315143000   (15.03.2024 14:30:00)".
  if (stamp.size() != 14) return stamp;
  return QStringLiteral("%1   (%2.%3.%4 %5:%6:%7)")
      .arg(stamp, stamp.mid(6, 2), stamp.mid(4, 2), stamp.left(4), stamp.mid(8, 2), stamp.mid(10, 2), stamp.mid(12, 2));
}
}  // namespace

ArchiveDialog::ArchiveDialog(const QStringList& stamps, bool selectionPreset, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::ArchiveDialog>()) {
  ui_->setupUi(this);
  for (const auto& s : stamps) {
    auto* item = new QListWidgetItem(readable(s), ui_->listStamps);
    // chosenStamps() returns this raw stamp, never the display text.
    item->setData(Qt::UserRole, s);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  // The stamp list is usable only while the load-batch radio button is checked.
  connect(ui_->rbDleDatumu, &QRadioButton::toggled, ui_->listStamps, &QWidget::setEnabled);
  connect(ui_->btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  setBy(selectionPreset ? RecordChoice::By::Selection : RecordChoice::By::LoadStamps);
  // Sets the list's state directly rather than relying on the toggled signal from setBy above,
  // which fires only if the check actually changed.
  ui_->listStamps->setEnabled(!selectionPreset);
}

ArchiveDialog::~ArchiveDialog() = default;

RecordChoice::By ArchiveDialog::by() const {
  if (ui_->rbVsechnaData->isChecked()) return RecordChoice::By::AllData;
  if (ui_->rbDleVyberu->isChecked()) return RecordChoice::By::Selection;
  // This is the fallback when neither of the other two buttons is checked.
  return RecordChoice::By::LoadStamps;
}

void ArchiveDialog::setBy(RecordChoice::By by) {
  (by == RecordChoice::By::AllData     ? ui_->rbVsechnaData
   : by == RecordChoice::By::Selection ? ui_->rbDleVyberu
                                       : ui_->rbDleDatumu)
      ->setChecked(true);
}

QStringList ArchiveDialog::chosenStamps() const {
  QStringList out;
  // Stamps are returned in list order, and an empty list means nothing was ticked.
  for (int i = 0; i < ui_->listStamps->count(); ++i)
    if (ui_->listStamps->item(i)->checkState() == Qt::Checked)
      out << ui_->listStamps->item(i)->data(Qt::UserRole).toString();
  return out;
}

void ArchiveDialog::tickStamp(int row, bool on) {
  // item() returns null for a row out of range, so such a row is ignored.
  if (QListWidgetItem* item = ui_->listStamps->item(row)) item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

bool ArchiveDialog::split() const {
  return ui_->cbRozhodit->isChecked();
}

}  // namespace zunda::ui
