/*
 * Shows a receipt's values as editable text and, on OK, writes them back into the receipt input.
 * The constructor fills the fields from receiptDialogValues(input, config). confirm() collects
 * them through values() and applies them with applyReceiptDialog to a copy of the input. input_
 * takes that copy only when the apply succeeds, and only then does the dialog close.
 * RunReceiptDialog copies the result back to the caller only after OK.
 */
#include "ui/billing/receiptdialog.h"

#include "ui/common/dialogs.h"
#include "ui/filter/fieldaids.h"
#include "ui_receiptdialog.h"

namespace zunda::ui {

ReceiptDialog::ReceiptDialog(const ReceiptInput& input, const TConfig& config, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::ReceiptDialog>()), config_(config), input_(input) {
  ui_->setupUi(this);
  const ReceiptDialogValues v = receiptDialogValues(input, config);
  ui_->editExtensions->setText(qs(v.extensions));
  ui_->editUser->setText(qs(v.userName));
  ui_->editCalls->setText(qs(v.calls));
  ui_->editPrice->setText(qs(v.price));
  ui_->editImpulses->setText(qs(v.impulses));
  ui_->editArrivalDate->setText(qs(v.arrivalDate));
  ui_->editArrivalTime->setText(qs(v.arrivalTime));
  ui_->chkGeneralUser->setChecked(v.generalUser);
  ui_->chkSmallFont->setChecked(v.smallFont);
  connect(ui_->btnOK, &QPushButton::clicked, this, &ReceiptDialog::confirm);
  connect(ui_->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

ReceiptDialog::~ReceiptDialog() = default;

// Texts are taken exactly as typed, with no trimming; any parsing is left to applyReceiptDialog.
ReceiptDialogValues ReceiptDialog::values() const {
  ReceiptDialogValues v;
  v.extensions = ss(ui_->editExtensions->text());
  v.userName = ss(ui_->editUser->text());
  v.calls = ss(ui_->editCalls->text());
  v.price = ss(ui_->editPrice->text());
  v.impulses = ss(ui_->editImpulses->text());
  v.arrivalDate = ss(ui_->editArrivalDate->text());
  v.arrivalTime = ss(ui_->editArrivalTime->text());
  v.generalUser = ui_->chkGeneralUser->isChecked();
  v.smallFont = ui_->chkSmallFont->isChecked();
  return v;
}

void ReceiptDialog::confirm() {
  // Working on a copy keeps input_ untouched when the values are refused, so a failed attempt
  // leaves nothing half-applied.
  ReceiptInput edited = input_;
  // A false result keeps the dialog open after the warning, so the user can correct the price or
  // the arrival.
  if (!applyReceiptDialog(values(), config_, edited)) {
    showMessageBox(this, {MessageRequest::Type::Warning, windowTitle(),
                          QStringLiteral("Cenu nebo datum a čas příchodu nelze přečíst.")});
    return;
  }
  input_ = edited;
  accept();
}

bool RunReceiptDialog(ReceiptInput& input, const TConfig& config, QWidget* parent) {
  ReceiptDialog dialog(input, config, parent);
  // On cancel the caller's input is left exactly as it was passed in.
  if (runDialog(dialog) != QDialog::Accepted) return false;
  input = dialog.input();
  return true;
}

}  // namespace zunda::ui
