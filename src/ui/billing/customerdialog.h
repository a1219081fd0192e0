#pragma once
// TNewOdbDlg ("Nový odběratel"): a customer with its bank data and flat fee, and its addresses
// (a new customer is stored with its first address; an existing one pages through its addresses
// and writes them all back). "&Vcf" writes the shown address as a business card.
#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "billing/billingrecords.h"

namespace Ui {
class CustomerDialog;
}

namespace zunda {
class InvoiceStore;
}

namespace zunda::ui {

class CustomerDialog : public QDialog {
  Q_OBJECT
 public:
  // With `edit`, the customer `name` is read and edited; else a new customer is made.
  CustomerDialog(InvoiceStore& store, const std::string& name, bool edit, QWidget* parent = nullptr);
  ~CustomerDialog() override;

  // "&Ulož": the checks, then the records written; false (the dialog stays open) when refused.
  bool save();
  // "&Vcf": the shown address as a vCard file chosen by the user.
  void writeCard();
  std::string name() const;

 private:
  void showAddress(int index);
  void keepShownAddress();
  CustomerRecord typedCustomer() const;

  std::unique_ptr<Ui::CustomerDialog> ui_;
  InvoiceStore& store_;
  bool edit_;
  CustomerRecord customer_;
  std::vector<AddressRecord> addresses_;
  int shown_ = 0;
  std::vector<std::string> cardFiles_;
};

// The customer dialog; on save `name` is the customer's name and the result true.
bool RunCustomerDialog(InvoiceStore& store, std::string& name, bool edit, QWidget* parent = nullptr);

}  // namespace zunda::ui
