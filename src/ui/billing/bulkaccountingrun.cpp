/*
 * Connects the desktop to the bulk accounting run. It copies the calls of the general view, builds
 * unit rows priced by the tariff and the customers' flat fees, and hands runBulkAccounting a host
 * of callbacks for logging, the pick list, per-unit listings and invoices. Exceptions from
 * settlement and invoicing are caught and passed to the error callback when one is set.
 */
#include "ui/billing/bulkaccountingrun.h"

#include "billing/invoicestore.h"
#include "billing/invoicewizard.h"
#include "engine/tarificator.h"
#include "output/listingprices.h"
#include "ui/billing/bulkpickdialog.h"
#include "ui/billing/invoicewizarddialog.h"
#include "ui/filter/fieldaids.h"
#include "ui/output/documentoutput.h"
#include "ui/output/printcommand.h"
#include "ui/output/targetdialog.h"
#include "views/recordviews.h"

namespace zunda::ui {

namespace {

// One unit's invoice in the invoice wizard, pre-filled and with the customer pre-selected; the
// run goes on unless the user ticked "Při hromad. zprac. opustit" (a cancelled wizard goes on).
bool invoiceInWizard(const InvoiceRecord& invoice, const std::string& preselect, const BulkRunServices& s) {
  InvoiceStore store = InvoiceStore::ofProgram(s.engine.files());
  InvoiceWizardSetup setup{store, s.engine.config(), s.engine.data()};
  setup.issuer = s.issuer;
  setup.customer = preselect;
  setup.prefilled = &invoice;
  setup.offerLeaveBulk = true;
  // The wizard's result is negated: a true result from the wizard ends the run, and a false one
  // lets it go on.
  return !RunInvoiceWizard(setup, s.parent);
}

}  // namespace

int RunBulkAccounting(UnitKind kind, BulkRunServices s) {
  TTarificator& engine = s.engine;
  TConfig& config = engine.config();
  const ListingServices prices = tariffListingServices(config, engine.lists());
  auto price = [&prices](const TPhoneX& r) { return prices.price(r).summedPrice; };

  // The calls of the general view (those that passed the filter); a unit row's positions point
  // into this list, and `storeIndex` back into the store.
  const CheckList& general = s.views.general();
  // Position i in `calls` is the same call as store record storeIndex[i]; unit rows refer to calls
  // by these positions.
  std::vector<TPhoneX> calls;
  std::vector<std::size_t> storeIndex;
  calls.reserve(general.size());
  for (std::size_t i = 0; i < general.size(); ++i) {
    storeIndex.push_back(general.recordIndex(i));
    calls.push_back(s.views.store()[general.recordIndex(i)]);
  }
  const InvoiceStore invoices = InvoiceStore::ofProgram(engine.files());
  std::vector<UnitRow> rows =
      buildUnitRows(kind, calls, engine.data(), config, price,
                    [&invoices](std::string_view name) { return invoices.customerFlatFee(name); });

  // The preliminary settlement from the pick list offers only the DBF and RTF targets, with files
  // set for the unit kind in the output folder. A cancelled target dialog writes nothing, and
  // writer messages go to the error callback.
  auto settle = [&](const std::vector<UnitRow>& picked, SettlementPrintFilter filter) {
    TTargetOfPrintRec targets = targetsFromConfig(config);
    setSettlementFiles(targets, kind, engine.files().OutputFolder());
    targets.offered = offer::Dbf | offer::Rtf;
    if (!ShowTargetDialog(targets, s.parent)) return;
    try {
      const BillingOutput out = documentOutput(s.parent, config, DocumentPrinting::Dialog);
      writeSettlement(picked, kind, targets, out, filter, [&s](const std::string& message) {
        if (s.error) s.error(qs(message));
      });
    } catch (const std::exception& e) {
      if (s.error) s.error(qs(e.what()));
    }
  };

  BulkRunHost host;
  host.log = [&s](std::string_view text) {
    if (s.log) s.log(qs(text));
  };
  host.pick = [&](UnitKind k, bool& listingsOnly, std::vector<UnitRow>& picked) {
    // The pick dialog receives `settle`, so it can print the preliminary settlement before the
    // units are handled.
    return PickBulkUnits(k, listingsOnly, picked, settle, s.parent);
  };
  host.printListing = [&](const UnitRow& row, const std::string& title) {
    CheckList list;
    // The row's positions are mapped back to store indices and added checked; a row with no
    // records prints nothing.
    for (std::size_t p : row.records) list.add(storeIndex[p], true);
    if (list.size() == 0) return;
    PrintCheckedCalls(s.parent, list, s.views.store(), title, config, engine.lists());
  };
  host.invoice = [&](const InvoiceRecord& invoice, const std::string& preselect) {
    try {
      // A set `s.invoice` replaces the wizard. An exception becomes false, which ends the run
      // after the error is shown.
      return s.invoice ? s.invoice(invoice, preselect) : invoiceInWizard(invoice, preselect, s);
    } catch (const std::exception& e) {
      if (s.error) s.error(qs(e.what()));
      return false;
    }
  };
  return runBulkAccounting(
      kind, std::move(rows), config,
      [&engine] { return InvoiceStore::ofProgram(engine.files()).highestInvoiceNumber(); }, host);
}

}  // namespace zunda::ui
