/*
 * Shows an archive's members in a checkable six-column list and returns the ticked names. The
 * constructor also totals a record count for the summary line. It does this by dividing each
 * member's size by the fixed record size. ChooseArchiveMembers() runs the dialog modally and
 * collects the ticked names only on acceptance.
 */
#include "ui/archive/dearchivedialog.h"

#include <QHeaderView>

#include "ui/common/dialogs.h"
#include "ui/filter/fieldaids.h"
#include "ui_dearchivedialog.h"

namespace zunda::ui {

DearchiveDialog::DearchiveDialog(const std::vector<ArchiveMemberRow>& members, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::DearchiveDialog>()) {
  ui_->setupUi(this);
  std::uint64_t records = 0;
  for (const ArchiveMemberRow& m : members) {
    auto* item = new QTreeWidgetItem(
        ui_->lvMembers,
        {qs(m.name), QString::number(m.size), QString::number(m.packedSize), qs(m.ratio), qs(m.date), qs(m.time)});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    // The three numeric columns (size, packed size, ratio) are right-aligned.
    for (int c = 1; c <= 3; ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    // Integer division counts whole records per member. A size of 3 * kSize + 5 counts 3.
    records += m.size / TPhoneX::kSize;
  }
  const int widths[] = {200, 70, 70, 50, 90, 70};
  for (int c = 0; c < 6; ++c) ui_->lvMembers->header()->resizeSection(c, widths[c]);
  ui_->lcSummary->setText(QStringLiteral("Souborů: %1, záznamů: %2").arg(members.size()).arg(records));
  resize(620, 380);
  connect(ui_->btnOpen, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

DearchiveDialog::~DearchiveDialog() = default;

std::vector<std::string> DearchiveDialog::chosenMembers() const {
  std::vector<std::string> out;
  for (int i = 0; i < ui_->lvMembers->topLevelItemCount(); ++i)
    if (ui_->lvMembers->topLevelItem(i)->checkState(0) == Qt::Checked)
      out.push_back(ss(ui_->lvMembers->topLevelItem(i)->text(0)));
  return out;
}

void DearchiveDialog::tickMember(int row, bool on) {
  if (QTreeWidgetItem* item = ui_->lvMembers->topLevelItem(row))
    item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

std::vector<std::string> ChooseArchiveMembers(const std::vector<ArchiveMemberRow>& members, QWidget* parent) {
  DearchiveDialog dialog(members, parent);
  // Rejection gives an empty list, and so does acceptance with nothing ticked.
  if (runDialog(dialog) != QDialog::Accepted) return {};
  return dialog.chosenMembers();
}

}  // namespace zunda::ui
