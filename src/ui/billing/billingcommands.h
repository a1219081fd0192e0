#pragma once
// The billing commands: receipts and invoices from the checked calls ("Účtenka, &faktura" in the
// pop-ups, the "Účtenka" tool button), the invoice wizard and the issued invoices ("&Faktury",
// the "Faktury" tool button), the direct account ("&Ověření"), the supplier's data ("Dat
// uživatele") and bulk accounting ("&Hromadné účtování", "&Hromadně zúčtovat", "Hromadně").
#include <cstddef>
#include <string>
#include <vector>

namespace zunda {
class InvoiceStore;
struct SelectionTotals;
}  // namespace zunda

namespace zunda::ui {

class CommandContext;
class CommandRouter;
class ViewAccess;

class BillingCommands {
 public:
  BillingCommands(CommandContext& context, ViewAccess& views);

  void route(CommandRouter& router);

  // "Účtenka, &faktura": the checked calls of the active view (every row when none is checked)
  // billed by a receipt or an invoice.
  void receiptOrInvoice();
  // The receipt of the checked calls of the active view.
  void receipt();
  // "&Faktury": the invoice wizard, pre-filled from the checked calls while a view is open.
  void invoices();
  // The list of issued invoices ("Vystavené faktury").
  void invoiceList();
  // "&Ověření": the direct account of one call.
  void directAccount();
  // "Dat uživatele": the supplier's data.
  void supplierData();
  // "&Hromadné účtování" over the units of the active lower tab (ui/billing/bulkaccountingrun.h).
  void bulkAccounting();

 private:
  // The checked calls of the active view, or nothing (after the message) when there are none.
  bool takeSelection(SelectionTotals& totals, std::vector<std::size_t>& selected);
  void issueReceipt(const std::vector<std::size_t>& selected, const SelectionTotals& totals);
  void issueInvoice(const SelectionTotals& totals);
  InvoiceStore invoiceStore();

  CommandContext& ctx_;
  ViewAccess& views_;
};

}  // namespace zunda::ui
