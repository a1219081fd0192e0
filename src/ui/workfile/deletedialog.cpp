/*
 * Builds the deletion dialog in code: a radio choice between deleting by load stamps and by the
 * current selection, and a checkable list with one row per stamp. Each row shows the stamp in
 * readable form but keeps the raw stamp under Qt::UserRole, and chosenStamps returns those raw
 * stamps for the ticked rows in list order. The stamp list is enabled only while the by-stamps
 * choice is on.
 */
#include "ui/workfile/deletedialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zunda::ui {

namespace {
// "20240315143000" shown also as "15.03.2024 14:30:00" for the reader.
QString readable(const QString& stamp) {
  // A stamp that is not exactly 14 characters is shown unchanged, and the characters are not
  // checked to be digits. For example, "20231201080509" shows as "20231201080509   (01.12.2023
  // 08:05:09)".
  if (stamp.size() != 14) return stamp;
  return QStringLiteral("%1   (%2.%3.%4 %5:%6:%7)")
      .arg(stamp, stamp.mid(6, 2), stamp.mid(4, 2), stamp.left(4), stamp.mid(8, 2), stamp.mid(10, 2), stamp.mid(12, 2));
}
}  // namespace

DeleteDialog::DeleteDialog(const QStringList& stamps, bool selectionPreset, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DeleteDialog"));
  setWindowTitle(QStringLiteral("Výmazy dat"));
  auto* layout = new QVBoxLayout(this);
  byStamps_ = new QRadioButton(QStringLiteral("Dle datumu vložení"), this);
  byStamps_->setObjectName(QStringLiteral("rbDleDatumu"));
  stamps_ = new QListWidget(this);
  stamps_->setObjectName(QStringLiteral("listStamps"));
  for (const auto& s : stamps) {
    auto* item = new QListWidgetItem(readable(s), stamps_);
    // The raw stamp is kept apart from the display text, so chosenStamps returns it without
    // parsing the readable form back.
    item->setData(Qt::UserRole, s);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  stamps_->setMinimumSize(300, 160);
  bySelection_ = new QRadioButton(QStringLiteral("Dle aktuálního výběru"), this);
  bySelection_->setObjectName(QStringLiteral("rbDleVyberu"));
  layout->addWidget(byStamps_);
  layout->addWidget(stamps_);
  layout->addWidget(bySelection_);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("btnOK"));
  buttons->addButton(QStringLiteral("Zrušit"), QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Toggling byStamps_ enables or disables the list. The two radio buttons share this parent, so
  // Qt's auto-exclusivity lets only one be on.
  connect(byStamps_, &QRadioButton::toggled, stamps_, &QWidget::setEnabled);
  setBySelection(selectionPreset);
  // This line covers the preset case. Checking bySelection_ while byStamps_ was never checked
  // emits no toggled from byStamps_, so without this line the list would stay enabled.
  stamps_->setEnabled(!selectionPreset);
}

bool DeleteDialog::bySelection() const { return bySelection_->isChecked(); }

void DeleteDialog::setBySelection(bool on) {
  if (on) bySelection_->setChecked(true);
  else byStamps_->setChecked(true);
}

// Rows out of range are ignored, because item() returns null for them.
void DeleteDialog::tickStamp(int row, bool on) {
  if (QListWidgetItem* item = stamps_->item(row)) item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// Ticked stamps are returned whichever radio button is chosen.
QStringList DeleteDialog::chosenStamps() const {
  QStringList out;
  for (int i = 0; i < stamps_->count(); ++i)
    if (stamps_->item(i)->checkState() == Qt::Checked) out << stamps_->item(i)->data(Qt::UserRole).toString();
  return out;
}

}  // namespace zunda::ui
