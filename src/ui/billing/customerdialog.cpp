/*
 * Edits one customer record and its list of address records. The constructor reads the customer
 * when editing, makes sure addresses_ holds at least one entry (a placeholder with record number
 * -1 when none is stored) and fills the boxes. The address boxes show one entry at a time, the one
 * at index shown_. Paging, save and the business card each call keepShownAddress first, so the
 * typed fields are copied back into addresses_. save checks the input, then either creates the
 * customer with the shown address or writes the customer and each address back through the
 * InvoiceStore; customer_ changes only after the writes succeed.
 */
#include "ui/billing/customerdialog.h"

#include <cmath>
#include <ctime>

#include "billing/invoicestore.h"
#include "billing/invoicewizard.h"
#include "billing/vcard.h"
#include "core/strutil.h"
#include "ui/billing/addressfields.h"
#include "ui_customerdialog.h"

namespace zunda::ui {

namespace {

// The account as stored: its digits only.
std::string digitsOf(const QString& text) {
  // Keeps only the characters that QChar counts as digits. For example, "123-456 789" gives
  // "123456789".
  std::string out;
  for (QChar c : text)
    if (c.isDigit()) out += static_cast<char>(c.unicode());
  return out;
}

}  // namespace

CustomerDialog::CustomerDialog(InvoiceStore& store, const std::string& name, bool edit, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::CustomerDialog>()), store_(store), edit_(edit) {
  ui_->setupUi(this);
  setUpAddressFields(this, *ui_);
  ui_->editName->setMaxLength(128);
  for (QLineEdit* e : ui_->leftColumn->findChildren<QLineEdit*>()) e->setMinimumWidth(220);
  digitsOnly(ui_->editIco, 10);
  ui_->editDic->setMaxLength(17);
  ui_->editAccount->setMaxLength(17);
  digitsOnly(ui_->editBankCode, 4);
  digitsOnly(ui_->editBankTrunkPrefix, 3);
  ui_->editBankPostalCode->setMaxLength(6);
  if (edit) {
    store.readCustomer(name, customer_, addresses_);
    setWindowTitle(QStringLiteral("Odběratel ") + qs(name));
    ui_->editName->setReadOnly(true);  // renaming is "&Jméno" of the wizard: it renames every file
  }
  // The name passed by the caller overrides the stored one, so the read-only name box always shows
  // the name the dialog was opened with.
  customer_.name = name;
  // This also covers an existing customer with no stored address. The placeholder keeps
  // addresses_[0] valid for showAddress and keepShownAddress, which index without a check.
  if (addresses_.empty()) {
    AddressRecord first;
    first.name = name;
    first.recordNumber = -1;  // not in the address file yet
    addresses_.push_back(first);
  }
  ui_->editName->setText(qs(customer_.name));
  ui_->editIco->setText(qs(customer_.ico));
  ui_->editDic->setText(qs(customer_.dic));
  ui_->chkVatPayer->setChecked(customer_.vatPayer);
  ui_->editFlatFee->setText(qs(formatFixed(customer_.flatFee, 2)));
  ui_->editAccount->setText(qs(customer_.account));
  ui_->editBankCode->setText(qs(customer_.bankCode));
  ui_->editBankName->setText(qs(customer_.bankName));
  ui_->editBankStreet->setText(qs(customer_.bankStreet));
  ui_->editBankHouseNumber->setText(qs(customer_.bankHouseNumber));
  ui_->editBankTown->setText(qs(customer_.bankTown));
  ui_->editBankPostalCode->setText(qs(customer_.bankPostalCode));
  ui_->editBankTrunkPrefix->setText(qs(customer_.bankTrunkPrefix));
  ui_->editBankPhone->setText(qs(customer_.bankPhone));
  showAddress(0);

  // The bank code is looked up when its box is left. An empty code does nothing, and a known code
  // fills in the bank name. An unknown code only warns and leaves the bank name as it was.
  connect(ui_->editBankCode, &QLineEdit::editingFinished, this, [this] {
    const QString code = ui_->editBankCode->text().trimmed();
    if (code.isEmpty()) return;
    if (auto bank = bankNameOfCode(ss(code))) ui_->editBankName->setText(qs(*bank));
    else showMessageBox(this, {MessageRequest::Type::Warning, windowTitle(), qs(billingmsg::BadBankCode)});
  });
  connect(ui_->editBankPostalCode, &QLineEdit::editingFinished, this,
          [this] { lookUpPostalCode(this, ui_->editBankPostalCode, ui_->editBankTown); });
  // keepShownAddress must run before the index moves; otherwise showAddress overwrites the boxes
  // and the edits to the address being left are lost.
  connect(ui_->btnPrevAddress, &QPushButton::clicked, this, [this] {
    keepShownAddress();
    showAddress(shown_ - 1);
  });
  connect(ui_->btnNextAddress, &QPushButton::clicked, this, [this] {
    keepShownAddress();
    showAddress(shown_ + 1);
  });
  connect(ui_->btnVcf, &QPushButton::clicked, this, &CustomerDialog::writeCard);
  // The dialog closes only when save returns true, so a refused save keeps everything typed on
  // screen.
  connect(ui_->btnSave, &QPushButton::clicked, this, [this] {
    if (save()) accept();
  });
  connect(ui_->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

CustomerDialog::~CustomerDialog() = default;

std::string CustomerDialog::name() const { return customer_.name; }

void CustomerDialog::showAddress(int index) {
  const int count = static_cast<int>(addresses_.size());
  // The index is clamped, so paging past either end stays on the first or last address. With 3
  // addresses, showAddress(3) shows index 2 and the label "3/3". This needs at least one address,
  // which the constructor guarantees.
  shown_ = std::clamp(index, 0, count - 1);
  showAddressFields(*ui_, addresses_[static_cast<std::size_t>(shown_)]);
  ui_->lblAddressPos->setText(QStringLiteral("%1/%2").arg(shown_ + 1).arg(count));
  ui_->btnPrevAddress->setEnabled(shown_ > 0);
  ui_->btnNextAddress->setEnabled(shown_ + 1 < count);
}

void CustomerDialog::keepShownAddress() {
  auto& a = addresses_[static_cast<std::size_t>(shown_)];
  // readAddressFields is given the current record, and its result replaces that entry of
  // addresses_.
  a = readAddressFields(*ui_, a);
}

// Starts from customer_, so fields the dialog does not show keep the values read from the store.
// The account is cut down to digits, while the other texts are only trimmed. The flat fee is not
// read here: save parses it on its own, so writeCard uses the fee as it was read.
CustomerRecord CustomerDialog::typedCustomer() const {
  CustomerRecord c = customer_;
  c.name = trim(ss(ui_->editName->text()));
  c.ico = ss(ui_->editIco->text().trimmed());
  c.dic = ss(ui_->editDic->text().trimmed());
  c.vatPayer = ui_->chkVatPayer->isChecked();
  c.account = digitsOf(ui_->editAccount->text());
  c.bankCode = ss(ui_->editBankCode->text().trimmed());
  c.bankName = ss(ui_->editBankName->text().trimmed());
  c.bankStreet = ss(ui_->editBankStreet->text().trimmed());
  c.bankHouseNumber = ss(ui_->editBankHouseNumber->text().trimmed());
  c.bankTown = ss(ui_->editBankTown->text().trimmed());
  c.bankPostalCode = ss(ui_->editBankPostalCode->text().trimmed());
  c.bankTrunkPrefix = ss(ui_->editBankTrunkPrefix->text().trimmed());
  c.bankPhone = ss(ui_->editBankPhone->text().trimmed());
  return c;
}

bool CustomerDialog::save() {
  keepShownAddress();
  CustomerRecord c = typedCustomer();
  // `first` is the address currently shown, not necessarily index 0. For a new customer there is
  // only one address, so the two are the same.
  AddressRecord& first = addresses_[static_cast<std::size_t>(shown_)];
  if (c.name.empty() || !addressComplete(first)) {
    showMessageBox(this, {MessageRequest::Type::Warning, windowTitle(), qs(invoicemsg::RequiredFields)});
    return false;
  }
  QString feeText = ui_->editFlatFee->text().trimmed();
  feeText.replace(QLatin1Char(','), QLatin1Char('.'));
  // An empty fee counts as 0, and "12,50" is read as 12.5. A failed parse, NaN, infinity or a
  // negative value refuses the save.
  const auto fee = feeText.isEmpty() ? std::optional<double>(0.0) : toDouble(ss(feeText));
  if (!fee || !std::isfinite(*fee) || *fee < 0) {
    showMessageBox(this, {MessageRequest::Type::Warning, windowTitle(),
                          QStringLiteral("Paušální poplatek musí být nezáporné číslo.")});
    return false;
  }
  c.flatFee = *fee;
  try {
    if (!edit_) {
      // Every address takes the typed name, but only the shown one is passed to createCustomer.
      // createCustomer returning false means a customer of that name exists.
      for (auto& a : addresses_) a.name = c.name;
      if (!store_.createCustomer(c, first)) {
        showMessageBox(this, {MessageRequest::Type::Warning, windowTitle(), qs(invoicemsg::CustomerExists)});
        return false;
      }
    } else {
      // saveCustomer(true, c) is tried first; if it returns false, saveCustomer(false, c) follows.
      // What the flag means is up to the store.
      if (!store_.saveCustomer(true, c)) store_.saveCustomer(false, c);
      for (auto& a : addresses_) {
        a.name = c.name;
        // An address already stored (recordNumber >= 0) is rewritten in place. A new one is
        // appended with -1 only when it is complete, so an untouched placeholder is never stored.
        if (a.recordNumber >= 0) store_.writeAddress(a.recordNumber, a);
        else if (addressComplete(a)) store_.writeAddress(-1, a);
      }
    }
  } catch (const std::exception& e) {
    // Any std::exception from the store is shown and the save counts as refused. Writes made
    // before the throw stay done.
    showMessageBox(this, {MessageRequest::Type::Error, windowTitle(), qs(e.what())});
    return false;
  }
  // customer_ is updated only on success, so after acceptance name() returns the typed, trimmed
  // name.
  customer_ = c;
  return true;
}

void CustomerDialog::writeCard() {
  keepShownAddress();
  // The save dialog proposes the first file in cardFiles_. rememberCardFile fills that list after
  // each successful write, and because it is a member it starts empty each time the dialog is
  // created.
  const QString file = chooseFile(this, {FileDialogRequest::Mode::Save, QStringLiteral("Vizitka"),
                                         qs(cardFiles_.empty() ? std::string() : cardFiles_.front()),
                                         qtFileFilter(QStringLiteral("Kartička (*.VCF)|*.vcf|Text (*.TXT)|*.txt"))});
  if (file.isEmpty()) return;
  // The card's timestamp is taken in UTC. The tm year counts from 1900 and the month from 0, hence
  // the +1900 and +1. The time is in seconds since midnight: 13:05:09 gives 46800 + 300 + 9 =
  // 47109.
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  const DayNumber day = dayNumber(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
  const DaySeconds time = utc.tm_hour * 3600 + utc.tm_min * 60 + utc.tm_sec;
  try {
    // The card uses the fields as typed (not customer_) and the address shown; the home box is
    // passed straight to businessCardLines.
    writeBusinessCard(ss(file), businessCardLines(typedCustomer(), addresses_[static_cast<std::size_t>(shown_)],
                                                  ui_->chkHome->isChecked(), day, time));
    rememberCardFile(cardFiles_, ss(file));
  } catch (const std::exception& e) {
    showMessageBox(this, {MessageRequest::Type::Error, windowTitle(), qs(e.what())});
  }
}

// `name` is overwritten only when the dialog was accepted.
bool RunCustomerDialog(InvoiceStore& store, std::string& name, bool edit, QWidget* parent) {
  CustomerDialog dialog(store, name, edit, parent);
  if (runDialog(dialog) != QDialog::Accepted) return false;
  name = dialog.name();
  return true;
}

}  // namespace zunda::ui
