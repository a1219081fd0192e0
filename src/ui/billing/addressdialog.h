#pragma once
// TNewAddressDlg ("Nová adresa pro: " + customer): one address of a customer, new or edited ("Oprav").
#include <QDialog>
#include <cstdint>
#include <memory>
#include <string>

#include "billing/billingrecords.h"

namespace Ui {
class AddressDialog;
}

namespace zunda {
class InvoiceStore;
}

namespace zunda::ui {

class AddressDialog : public QDialog {
  Q_OBJECT
 public:
  // recordNumber -1: a new address of `customer`.
  AddressDialog(InvoiceStore& store, std::int32_t recordNumber, const std::string& customer,
                QWidget* parent = nullptr);
  ~AddressDialog() override;

  // "&Ulož"/"Oprav": refused with the message while a required field is empty; else written.
  bool save();

 private:
  std::unique_ptr<Ui::AddressDialog> ui_;
  InvoiceStore& store_;
  std::int32_t recordNumber_;
  AddressRecord address_;
};

bool RunAddressDialog(InvoiceStore& store, std::int32_t recordNumber, const std::string& customer,
                      QWidget* parent = nullptr);

}  // namespace zunda::ui
