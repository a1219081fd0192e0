/*
 * Binds the billing command names to their handlers and runs each one against the engine, the open
 * views and the program's invoice store. Receipts and invoices start in takeSelection, which takes
 * the checked rows of the active view, sums their prices and fills in who the totals belong to.
 * From there issueReceipt goes through the receipt dialog, the target dialog and the receipt
 * writer, while issueInvoice pre-fills the invoice wizard. Every public command stops at once
 * while the context is busy, and each command builds its own InvoiceStore through invoiceStore().
 */
#include "ui/billing/billingcommands.h"

#include "base/programfiles.h"
#include "billing/bulkaccounting.h"
#include "billing/invoicestore.h"
#include "billing/invoicewizard.h"
#include "billing/receipt.h"
#include "engine/tarificator.h"
#include "output/listingprices.h"
#include "output/printselection.h"
#include "shell/systeminfo.h"
#include "ui/billing/bulkaccountingrun.h"
#include "ui/billing/directaccountdialog.h"
#include "ui/billing/invoicelistdialog.h"
#include "ui/billing/invoicewizarddialog.h"
#include "ui/billing/receiptdialog.h"
#include "ui/billing/supplierdialog.h"
#include "ui/common/commandcontext.h"
#include "ui/common/commandrouter.h"
#include "ui/common/viewaccess.h"
#include "ui/filter/fieldaids.h"
#include "ui/output/documentoutput.h"
#include "ui/output/targetdialog.h"
#include "users/userstore.h"

namespace zunda::ui {

namespace {
// Who issues a document: the program's current user, else the account's login name.
std::string currentIssuer(const TTarificator& engine) {
  std::string name = unshiftName(engine.config().fiUserName);
  // An empty program user name falls back to the login name of the system account.
  if (name.empty()) name = TSystemInfo().UserName;
  return name;
}
}  // namespace

BillingCommands::BillingCommands(CommandContext& context, ViewAccess& views) : ctx_(context), views_(views) {}

// The lambda given as third argument to route decides when a command applies: the receipt commands
// need an open view, and bulk accounting needs a lower tab (view index above 0).
void BillingCommands::route(CommandRouter& r) {
  auto viewOpen = [this] { return views_.isViewOpen(); };
  // Bulk accounting settles the units of a lower tab.
  auto onLowerTab = [this] { return views_.isViewOpen() && views_.ActiveView() > 0; };
  // The three names share one handler, and bulkAccounting() checks the same conditions again.
  for (const char* name : {"actionHromadne", "fpopHromadne", "spiHrZpr"}) r.route(name, [this] { bulkAccounting(); }, onLowerTab);
  r.route("popUctenka", [this] { receiptOrInvoice(); }, viewOpen);
  r.route("fpopUctenka", [this] { receiptOrInvoice(); }, viewOpen);
  r.route("spiAccount", [this] { receiptOrInvoice(); }, viewOpen);
  // invoices() itself turns into receiptOrInvoice() while a view is open, so this name bills the
  // checked calls whenever calls are shown.
  r.route("actionFaktury", [this] { invoices(); });
  r.route("spiFinalAccountList", [this] { invoiceList(); });
  r.route("actionVystaveneFaktury", [this] { invoiceList(); });
  r.route("actionOvereni", [this] { directAccount(); });
  r.route("actionDatUzivatele", [this] { supplierData(); });
}

InvoiceStore BillingCommands::invoiceStore() {
  // Builds a new store over the program's files on every call. The callback logs a record file
  // that ends in a partial record, with the torn size in bytes and the number of whole records
  // read.
  return InvoiceStore::ofProgram(ctx_.engine().files(), [this](const TornRecordFile& t) {
    ctx_.log(QStringLiteral("Soubor %1 končí neúplným záznamem (%2 B); čteno %3 celých záznamů.")
                 .arg(qs(t.file.string()))
                 .arg(t.tornBytes)
                 .arg(t.wholeRecords));
  });
}

bool BillingCommands::takeSelection(SelectionTotals& totals, std::vector<std::size_t>& selected) {
  // Returns false without a message when busy, when no view is open or when the active view has no
  // check list.
  if (ctx_.busy() || !views_.isViewOpen()) return false;
  CheckList* list = views_.ActiveCheckList();
  if (!list) return false;
  const int view = views_.ActiveView();
  selected = takeBillingSelection(*list);
  // The view is told its checks changed right after the take and before the empty case returns, so
  // the display follows even when nothing was checked.
  views_.checksChanged(view);
  if (selected.empty()) {
    ctx_.message(QStringLiteral("WAVESND23"), qs(kNoCheckedRecordsMessage), MessageKind::Warning);
    return false;
  }
  TTarificator& engine = ctx_.engine();
  const TConfig& config = engine.config();
  const RecordStore& store = views_.views().store();
  const ListingServices services = tariffListingServices(config, engine.lists());
  // A view index outside 0..3 becomes the kind with value 0; for example, index 5 gives kind 0.
  totals.view = static_cast<ViewKind>(view < 0 || view > 3 ? 0 : view);
  totals.count = static_cast<long>(selected.size());
  // The total price is the sum of summedPrice over every selected call, using the same tariff
  // services that the receipt uses later.
  for (std::size_t i : selected) totals.price += services.price(store[i]).summedPrice;
  const TPhoneX& first = store[selected.front()];
  // The identity comes from the first selected call: its extension (plus the extension's name) or
  // its line. A group takes the title of the active entry and a breakdown, priced the same way and
  // with each customer's flat fee from a freshly built store. The general view leaves both empty.
  switch (totals.view) {
    case ViewKind::Extension:
      totals.ident = first.extension();
      totals.name = engine.data().ExtensionName(totals.ident);
      break;
    case ViewKind::Line: totals.ident = first.line(); break;
    case ViewKind::Group: {
      totals.ident = views_.activeEntryTitle();
      InvoiceStore invoices = invoiceStore();
      totals.breakdown = groupBreakdownOf(
          totals.ident, store, selected, engine.data(), config,
          [&](const TPhoneX& r) { return services.price(r).summedPrice; },
          [&](std::string_view customer) { return invoices.customerFlatFee(customer); });
      break;
    }
    case ViewKind::General: break;
  }
  return true;
}

void BillingCommands::receiptOrInvoice() {
  SelectionTotals totals;
  std::vector<std::size_t> selected;
  if (!takeSelection(totals, selected)) return;
  // Yes to the first question issues only a receipt. No leads to the invoice question, and no to
  // that ends without output. The closing receipt log line is written even when the receipt dialog
  // was cancelled.
  if (ctx_.ask(qs(invoicemsg::ReceiptOnlyQuestion))) {
    issueReceipt(selected, totals);
    ctx_.log(qs(invoicemsg::LogReceiptClosed));
    return;
  }
  if (!ctx_.ask(qs(invoicemsg::InvoiceQuestion))) return;
  ctx_.log(qs(invoicemsg::LogInvoicingOpened));
  issueInvoice(totals);
  ctx_.log(qs(invoicemsg::LogInvoicingClosed));
}

void BillingCommands::receipt() {
  SelectionTotals totals;
  std::vector<std::size_t> selected;
  // Like receiptOrInvoice() without the questions: the receipt is issued straight from the
  // selection.
  if (takeSelection(totals, selected)) issueReceipt(selected, totals);
}

void BillingCommands::issueReceipt(const std::vector<std::size_t>& selected, const SelectionTotals& totals) {
  TTarificator& engine = ctx_.engine();
  TConfig& config = engine.config();
  const RecordStore& store = views_.views().store();
  const ListingServices services = tariffListingServices(config, engine.lists());
  // The user printed on the receipt is the extension's name in the extension view, the line in the
  // line view, and empty otherwise.
  const std::string user = totals.view == ViewKind::Extension ? totals.name
                           : totals.view == ViewKind::Line    ? totals.ident
                                                              : std::string();
  ReceiptInput input = receiptOfCalls(CallSequence(store, selected), user,
                                      [&](const TPhoneX& r) { return services.price(r).summedPrice; });
  QWidget* parent = ctx_.dialogParent();
  if (!RunReceiptDialog(input, config, parent)) return;
  TTargetOfPrintRec targets = targetsFromConfig(config);
  // Receipts offer only the clear-DBF and RTF targets, whatever the config held.
  targets.offered = offer::ClearDbf | offer::Rtf;
  prepareTargets(targets);
  // The target dialog is skipped when the targets say not to show it. Cancelling it ends the
  // receipt before anything is written, and only an accepted choice is stored back into the
  // config.
  if (!targets.doNotShow && !ShowTargetDialog(targets, parent)) return;
  targetsToConfig(targets, config);
  const BillingOutput out = documentOutput(parent, config, DocumentPrinting::Preview);
  try {
    // Writer failures arrive as exceptions and are shown as an error message; on success, each
    // written file is logged.
    const WrittenFiles written =
        writeReceipt(input, supplierBlock(supplierFromUsr(engine.data().USR)), currentIssuer(engine), targets, out);
    for (const auto& f : written.files) ctx_.log(QStringLiteral("Účtenka zapsána do ") + qs(f.string()));
  } catch (const std::exception& e) {
    ctx_.message(QStringLiteral("WAVESND37"), qs(e.what()), MessageKind::Error);
  }
}

void BillingCommands::issueInvoice(const SelectionTotals& totals) {
  TTarificator& engine = ctx_.engine();
  InvoiceStore store = invoiceStore();
  // prefilledInvoice is given the store's highest invoice number. The setup keeps only a pointer
  // to the result, so `prefilled` must stay alive for the whole RunInvoiceWizard call.
  const InvoiceRecord prefilled = prefilledInvoice(totals, engine.config(), store.highestInvoiceNumber());
  InvoiceWizardSetup setup{store, engine.config(), engine.data()};
  setup.issuer = currentIssuer(engine);
  setup.prefilled = &prefilled;
  RunInvoiceWizard(setup, ctx_.dialogParent());
}

void BillingCommands::invoices() {
  if (ctx_.busy()) return;
  // While calls are shown the command bills the checked ones.
  if (views_.isViewOpen()) {
    receiptOrInvoice();
    return;
  }
  TTarificator& engine = ctx_.engine();
  InvoiceStore store = invoiceStore();
  InvoiceWizardSetup setup{store, engine.config(), engine.data()};
  setup.issuer = currentIssuer(engine);
  RunInvoiceWizard(setup, ctx_.dialogParent());
}

void BillingCommands::invoiceList() {
  if (ctx_.busy()) return;
  TTarificator& engine = ctx_.engine();
  InvoiceStore store = invoiceStore();
  const auto reprint = RunInvoiceList(store, engine.config(), ctx_.dialogParent());
  // Closing the list without picking an invoice to reprint ends here. Otherwise the wizard opens
  // on that invoice through a pointer into `reprint`, which lives until the wizard returns.
  if (!reprint) return;
  InvoiceWizardSetup setup{store, engine.config(), engine.data()};
  setup.issuer = currentIssuer(engine);
  setup.reprint = &*reprint;
  RunInvoiceWizard(setup, ctx_.dialogParent());
}

void BillingCommands::directAccount() {
  if (ctx_.busy()) return;
  RunDirectAccount(ctx_.engine(), ctx_.dialogParent());
}

void BillingCommands::supplierData() {
  if (ctx_.busy()) return;
  // Command states are refreshed only when the supplier dialog returns true.
  if (RunSupplierDialog(ctx_.engine().data(), ctx_.engine().files(), ctx_.host(), ctx_.dialogParent()))
    ctx_.commandStatesChanged();
}

void BillingCommands::bulkAccounting() {
  // The active tab index becomes the unit kind directly, so tab 1 gives the UnitKind with value 1.
  // The empty `.invoice` makes the run use the invoice wizard for each unit.
  if (ctx_.busy() || !views_.isViewOpen() || views_.ActiveView() < 1 || views_.views().store().empty()) return;
  RunBulkAccounting(
      static_cast<UnitKind>(views_.ActiveView()),
      {.parent = ctx_.dialogParent(),
       .engine = ctx_.engine(),
       .views = views_.views(),
       .log = [this](const QString& text) { ctx_.log(text); },
       .ask = [this](const QString& question) { return ctx_.ask(question); },
       .error = [this](const QString& text) { ctx_.message(QStringLiteral("WAVESND37"), text, MessageKind::Error); },
       .issuer = currentIssuer(ctx_.engine()),
       .invoice = {}});
}

}  // namespace zunda::ui
