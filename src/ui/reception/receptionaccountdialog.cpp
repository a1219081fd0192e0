/*
 * Shows a guest's reception account for a set of rooms and returns it edited. The constructor
 * fills the boxes from the starting account, and each edit of the rooms box recomputes the calls,
 * impulses and price from the guest book before showing them again. account() reads all boxes
 * back, accepting a decimal comma in the price, and passes the result through
 * acceptReceptionAccount. The guest book is held by reference, so it must outlive the dialog.
 */
#include "ui/reception/receptionaccountdialog.h"

#include "billing/invoiceamounts.h"
#include "core/strutil.h"
#include "ui/common/dialogs.h"
#include "ui/filter/fieldaids.h"
#include "ui_receptionaccountdialog.h"

namespace zunda::ui {

ReceptionAccountDialog::ReceptionAccountDialog(const GuestBook& book, const ReceptionAccount& start, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::ReceptionAccountDialog>()), book_(book), account_(start) {
  ui_->setupUi(this);
  ui_->eRooms->setText(qs(account_.rooms));
  ui_->eGuest->setText(qs(account_.guest));
  ui_->cbSmallFont->setChecked(account_.smallFont);
  ui_->cbGeneralUser->setChecked(account_.generalUser);
  showSums();
  // textEdited fires only for typing, so the setText calls in the constructor do not trigger a
  // recomputation.
  connect(ui_->eRooms, &QLineEdit::textEdited, this, [this](const QString& text) {
    account_.rooms = ss(text);
    // The sums are recomputed from the raw text before trimming; account() trims it later.
    recomputeReceptionAccount(book_, account_);
    showSums();
  });
  connect(ui_->btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

ReceptionAccountDialog::~ReceptionAccountDialog() = default;

void ReceptionAccountDialog::showSums() {
  ui_->eCalls->setText(QString::number(account_.calls));
  ui_->ePrice->setText(qs(fixed2(account_.price)));
  ui_->eImpulses->setText(QString::number(account_.impulses));
}

ReceptionAccount ReceptionAccountDialog::account() const {
  ReceptionAccount a = account_;
  a.rooms = trim(ss(ui_->eRooms->text()));
  a.guest = trim(ss(ui_->eGuest->text()));
  // The calls box may have been edited by hand, so it is read back instead of taken from account_.
  a.calls = truncatedCount(ss(ui_->eCalls->text()));
  // A price typed with a decimal comma reads as well; one that does not read keeps the sum.
  std::string price = trim(ss(ui_->ePrice->text()));
  // For example "125,50" becomes "125.50" before it is parsed.
  for (char& c : price)
    if (c == ',') c = '.';
  // A price that does not parse leaves the sum from account_, which is the last recomputed value.
  if (auto p = toDouble(price)) a.price = *p;
  a.smallFont = ui_->cbSmallFont->isChecked();
  a.generalUser = ui_->cbGeneralUser->isChecked();
  return acceptReceptionAccount(a);
}

std::optional<ReceptionAccount> AskReceptionAccount(const GuestBook& book, const ReceptionAccount& start,
                                                    QWidget* parent) {
  ReceptionAccountDialog dialog(book, start, parent);
  // Rejection returns no account, and the caller then leaves its data unchanged.
  if (runDialog(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.account();
}

}  // namespace zunda::ui
