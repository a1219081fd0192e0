#pragma once
// The address fields shared by the customer dialog (TNewOdbDlg) and the address dialog
// (TNewAddressDlg): showing a record, reading it back, the field limits and the look-ups of the
// built-in lists when the postal code or the country code is left. Both forms name their fields
// alike (editStreet, editPostalCode, ...), so one template serves both.
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "billing/billingrecords.h"
#include "billing/builtinlists.h"
#include "ui/common/dialogs.h"
#include "ui/filter/fieldaids.h"

namespace zunda::ui {

// Limits digits-only fields to `length` digits.
inline void digitsOnly(QLineEdit* edit, int length) {
  edit->setMaxLength(length);
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

// Leaving the postal-code box fills the town from the built-in list, or warns.
inline void lookUpPostalCode(QWidget* dialog, QLineEdit* postalCode, QLineEdit* town) {
  const QString code = postalCode->text().trimmed();
  if (code.isEmpty()) return;
  if (auto office = postOfficeOfPostalCode(ss(code))) {
    if (town->text().trimmed().isEmpty()) town->setText(qs(*office));
  } else {
    showMessageBox(dialog, {MessageRequest::Type::Warning, dialog->windowTitle(), qs(billingmsg::BadPostalCode)});
  }
}

template <class Form>
void setUpAddressFields(QWidget* dialog, Form& f) {
  f.editPostalCode->setMaxLength(6);
  f.editCountryCode->setMaxLength(3);
  digitsOnly(f.editTrunkPrefix, 3);
  f.editPhone->setMaxLength(11);
  f.editStreet->setMaxLength(64);
  f.editTown->setMaxLength(64);
  f.editEmail->setMaxLength(240);
  QObject::connect(f.editPostalCode, &QLineEdit::editingFinished, dialog,
                   [dialog, &f] { lookUpPostalCode(dialog, f.editPostalCode, f.editTown); });
  QObject::connect(f.editCountryCode, &QLineEdit::editingFinished, dialog, [&f] {
    f.editCountryName->setText(qs(countryNameOfCode(ss(f.editCountryCode->text().trimmed().toUpper())).value_or("")));
  });
}

template <class Form>
void showAddressFields(Form& f, const AddressRecord& a) {
  f.editStreet->setText(qs(a.street));
  f.editHouseNumber->setText(qs(a.houseNumber));
  f.editQuarter->setText(qs(a.quarter));
  f.editPostalCode->setText(qs(a.postalCode));
  f.editTown->setText(qs(a.town));
  f.editCountryCode->setText(qs(a.countryCode));
  f.editCountryName->setText(qs(a.countryName));
  f.editTrunkPrefix->setText(qs(a.trunkPrefix));
  f.editPhone->setText(qs(a.phone));
  f.editEmail->setText(qs(a.email));
  f.editContact->setText(qs(a.contactPerson));
  f.editTitle->setText(qs(a.title));
}

// The record as typed over `base` (its record number and customer kept); the country name looked
// up from the code.
template <class Form>
AddressRecord readAddressFields(const Form& f, AddressRecord base) {
  base.street = ss(f.editStreet->text().trimmed());
  base.houseNumber = ss(f.editHouseNumber->text().trimmed());
  base.quarter = ss(f.editQuarter->text().trimmed());
  base.postalCode = ss(f.editPostalCode->text().trimmed());
  base.town = ss(f.editTown->text().trimmed());
  base.countryCode = ss(f.editCountryCode->text().trimmed().toUpper());
  if (base.countryCode.empty()) base.countryCode = "CZE";
  base.countryName = countryNameOfCode(base.countryCode).value_or(ss(f.editCountryName->text().trimmed()));
  base.trunkPrefix = ss(f.editTrunkPrefix->text().trimmed());
  base.phone = ss(f.editPhone->text().trimmed());
  base.email = ss(f.editEmail->text().trimmed());
  base.contactPerson = ss(f.editContact->text().trimmed());
  base.title = ss(f.editTitle->text().trimmed());
  return base;
}

// The required fields of an address: street, town and postal code.
inline bool addressComplete(const AddressRecord& a) {
  return !a.street.empty() && !a.town.empty() && !a.postalCode.empty();
}

}  // namespace zunda::ui
