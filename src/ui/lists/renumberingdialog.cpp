/*
 * Runs the renumbering dialog: "Spočti" passes the old number to the table's convertOldNumber and
 * shows its result, and "Opustit" closes through accept. Only a reference to the table is kept, so
 * the table must outlive the dialog.
 */
#include "ui/lists/renumberingdialog.h"

#include "ui/shell/shellcontext.h"
#include "ui_renumberingdialog.h"

namespace zunda::ui {

RenumberingDialog::RenumberingDialog(const RenumberingTable& table, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::RenumberingDialog>()), table_(table) {
  ui_->setupUi(this);
  connect(ui_->btnCompute, &QPushButton::clicked, this, &RenumberingDialog::compute);
  connect(ui_->btnLeave, &QPushButton::clicked, this, &RenumberingDialog::accept);
}

RenumberingDialog::~RenumberingDialog() = default;

void RenumberingDialog::compute() {
  std::string result = table_.convertOldNumber(ui_->editOld->text().toStdString());
  ui_->editNew->setText(QString::fromStdString(result));
  // An empty result means the table could not convert the number; the new-number field is then
  // blank and a warning sounds.
  if (result.empty())
    ShowMessageWithSound(TSoundType::sndWarn, QString::fromUtf8(kTextBadOldNumber), MessageKind::Warning, false, this);
}

}  // namespace zunda::ui
