#pragma once
// TFakturaPruvodceDlg ("Průvodce pro vyplnění faktury"): the customer page (customers with their
// address and invoice counts; new, edit, rename, delete, an issued invoice loaded for reprinting),
// the address page, the invoice page (dates, symbols, text, amount, VAT, flat fee) and the
// document page (kind, title, heading, copies, storing). "Vytištění" issues the invoice to the
// chosen targets through billing/invoiceissue.h and appends it to the invoice file when asked.
#include <QDialog>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "billing/billingrecords.h"
#include "billing/invoicewizard.h"

namespace Ui {
class InvoiceWizardDialog;
}
class QComboBox;

namespace zunda {
class ConfigData;
class InvoiceStore;
}  // namespace zunda

namespace zunda::ui {

struct InvoiceWizardSetup {
  InvoiceWizardSetup(InvoiceStore& s, TConfig& c, ConfigData& d) : store(s), config(c), data(d) {}
  InvoiceStore& store;
  TConfig& config;      // the output targets are remembered here
  ConfigData& data;     // the supplier's [USR] line and the extension list (renaming a customer)
  std::string issuer;   // the program's current user, the default of "Vystavil"
  std::string customer;  // the customer to pre-select
  const InvoiceRecord* prefilled = nullptr;
  const InvoiceRecord* reprint = nullptr;  // an issued invoice loaded for reprinting
  bool offerLeaveBulk = false;  // the box "Při hromad. zprac. opustit" (bulk accounting)
};

class InvoiceWizardDialog : public QDialog {
  Q_OBJECT
 public:
  InvoiceWizardDialog(const InvoiceWizardSetup& setup, QWidget* parent = nullptr);
  ~InvoiceWizardDialog() override;

  int page() const;
  void next();
  void back();
  // "&Vytištění ... faktury": the invoice to the chosen targets, then stored when asked. False when
  // the page's values were refused or the targets cancelled.
  bool issue();
  // The page as typed; nothing (after a message) when the amount cannot be read or is refused.
  std::optional<InvoicePage> invoicePage();
  bool leaveBulk() const;
  const std::string& customer() const { return customer_; }

 private:
  void showPage(int page);
  void fillCustomers();
  void fillAddresses();
  void setPage(const InvoicePage& page);
  void updateTextCaption();
  void updatePrintCaption();
  void documentKindChanged();
  void flatFeeToggled(bool on);
  void newCustomer();
  void editCustomer();
  void renameCustomer();
  void deleteCustomer();
  void loadIssuedInvoice();
  void loadForReprint(const InvoiceRecord& invoice);
  void editAddress();
  void addAddress();
  void deleteAddress();
  void clearInvoice();
  void calculator();
  void loadOlderInvoice();
  void selectCustomer(const std::string& name);
  void selectFirstAddress();
  std::optional<InvoiceRecord> pickInvoice();
  std::string checkedCustomer() const;
  std::optional<AddressRecord> checkedAddress() const;
  void rememberBox(QComboBox* box, RememberedBox kind);

  std::unique_ptr<Ui::InvoiceWizardDialog> ui_;
  InvoiceWizardSetup setup_;
  std::string customer_;
  double flatFee_ = 0;
  bool breakdownMode_ = false;
  std::vector<AddressRecord> addresses_;
  std::vector<std::string> delivery_, issuers_;
};

// Runs the wizard; returns the leave-bulk-run answer (false unless the box was offered and checked).
bool RunInvoiceWizard(const InvoiceWizardSetup& setup, QWidget* parent = nullptr);

}  // namespace zunda::ui
