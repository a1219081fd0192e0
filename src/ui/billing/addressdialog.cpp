/*
 * Edits one customer address record and writes it through an InvoiceStore. A negative record
 * number means a new address; otherwise the stored record is loaded and the button reads "Oprav".
 * The customer name always overrides the loaded name. save() validates the fields, writes the
 * record and keeps the result as the current address. The dialog is accepted only when save()
 * succeeds.
 */
#include "ui/billing/addressdialog.h"

#include "billing/invoicestore.h"
#include "billing/invoicewizard.h"
#include "ui/billing/addressfields.h"
#include "ui_addressdialog.h"

namespace zunda::ui {

AddressDialog::AddressDialog(InvoiceStore& store, std::int32_t recordNumber, const std::string& customer,
                             QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::AddressDialog>()), store_(store), recordNumber_(recordNumber) {
  ui_->setupUi(this);
  setWindowTitle(QStringLiteral("Nová adresa pro: ") + qs(customer));
  setUpAddressFields(this, *ui_);
  if (recordNumber >= 0) {
    // If the record cannot be read, the fields start from a default address.
    if (auto a = store.readAddress(recordNumber)) address_ = *a;
    ui_->btnSave->setText(QStringLiteral("Oprav"));
  }
  address_.name = customer;
  showAddressFields(*ui_, address_);
  connect(ui_->btnSave, &QPushButton::clicked, this, [this] {
    if (save()) accept();
  });
  connect(ui_->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

AddressDialog::~AddressDialog() = default;

bool AddressDialog::save() {
  // The form is read on top of address_, so the address's other values are kept.
  const AddressRecord a = readAddressFields(*ui_, address_);
  if (!addressComplete(a)) {
    showMessageBox(this, {MessageRequest::Type::Warning, windowTitle(), qs(invoicemsg::RequiredFields)});
    return false;
  }
  // For a new address with no address file yet, the user is told the file will be created before
  // it is written.
  if (recordNumber_ < 0 && !store_.addressFileExists())
    showMessageBox(this, {MessageRequest::Type::Information, windowTitle(), qs(invoicemsg::AddressFileCreated)});
  try {
    store_.writeAddress(recordNumber_, a);
  } catch (const std::exception& e) {
    showMessageBox(this, {MessageRequest::Type::Error, windowTitle(), qs(e.what())});
    return false;
  }
  // address_ is updated only after a successful write.
  address_ = a;
  return true;
}

bool RunAddressDialog(InvoiceStore& store, std::int32_t recordNumber, const std::string& customer, QWidget* parent) {
  AddressDialog dialog(store, recordNumber, customer, parent);
  // This returns true only when the address was saved.
  return runDialog(dialog) == QDialog::Accepted;
}

}  // namespace zunda::ui
