#pragma once
// TFaktSezn ("Vystavené faktury"): the issued invoices, all or those of one customer. In browse
// mode a row's payment date and document are recorded ("&Ulož"), an invoice is cancelled ("&Zruš
// fakturu", the previous file kept as .~zfk), chosen for reprinting, and the list goes to the
// chosen outputs ("&Vytiskni popisek"). In pick mode "&Otevři" or a double click returns the
// invoice.
#include <QDialog>
#include <memory>
#include <optional>
#include <vector>

#include "billing/billingrecords.h"

namespace Ui {
class InvoiceListDialog;
}

namespace zunda {
struct TConfig;
class InvoiceStore;
}  // namespace zunda

namespace zunda::ui {

class InvoiceListDialog : public QDialog {
  Q_OBJECT
 public:
  enum class Mode { Pick = 0, Browse = 1 };
  InvoiceListDialog(InvoiceStore& store, const TConfig& config, Mode mode, QWidget* parent = nullptr);
  ~InvoiceListDialog() override;

  // The invoice of the current row.
  std::optional<InvoiceRecord> current() const;
  // The invoice chosen (pick mode) or chosen for reprinting (browse mode).
  const std::optional<InvoiceRecord>& chosen() const { return chosen_; }

  void recordPayment();  // "&Ulož"
  void cancelInvoice();  // "&Zruš fakturu"
  void printList();      // "&Vytiskni popisek"

 private:
  void reload();
  void fillRows();
  void rowChanged();
  void choose();

  std::unique_ptr<Ui::InvoiceListDialog> ui_;
  InvoiceStore& store_;
  const TConfig& config_;
  Mode mode_;
  std::vector<InvoiceRecord> invoices_;
  std::optional<InvoiceRecord> chosen_;
};

// Browse mode; returns the invoice chosen for reprinting, if any.
std::optional<InvoiceRecord> RunInvoiceList(InvoiceStore& store, const TConfig& config, QWidget* parent = nullptr);
// Pick mode: the invoice chosen, nothing when the list was left.
std::optional<InvoiceRecord> PickInvoice(InvoiceStore& store, const TConfig& config, QWidget* parent = nullptr);

}  // namespace zunda::ui
