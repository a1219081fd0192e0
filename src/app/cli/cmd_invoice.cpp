// zunda-cli invoice: issuing an invoice (for the calls that pass the selection filter, or for an
// amount typed by hand) with its outputs and its record in the invoice file, recording a payment
// and cancelling an invoice.
#include <cmath>
#include <ostream>

#include "app/cli/billingcli.h"
#include "app/cli/callselection.h"
#include "app/cli/command.h"
#include "billing/invoiceissue.h"
#include "billing/invoicewizard.h"
#include "core/picture.h"
#include "core/strutil.h"
#include "output/listingprices.h"
#include "views/filterform.h"

namespace zunda::cli {
namespace {

DayNumber parseDay(const std::string& text, const TConfig& config, const char* option) {
  auto day = text.find('-') != std::string::npos ? parseDatePicture(text, "yyyy-mm-dd")
                                                  : parseDatePicture(text, dateFormatOf(config));
  if (!day || *day == kNoDate) throw UsageError(std::string(option) + ": not a date: " + text);
  return *day;
}

double parseAmount(const std::string& text, bool credit) {
  std::string t = text;
  for (char& c : t)
    if (c == ',') c = '.';
  auto v = toDouble(trim(t));
  if (!v || !std::isfinite(*v)) throw UsageError("--amount: not a number: " + text);
  if (*v < 0 && !credit) throw UsageError("--amount is negative: give --credit for a credit note");
  return *v;
}

// The record of an issued invoice by its number; the number must name exactly one.
InvoiceRecord invoiceByNumber(const InvoiceStore& store, const std::string& number) {
  std::optional<InvoiceRecord> found;
  for (const auto& r : store.invoices()) {
    if (!isIssuedInvoice(r) || trim(r.invoiceNumber) != trim(number)) continue;
    if (found) throw UsageError("invoice number " + number + " is stored more than once; give --record N");
    found = r;
  }
  if (!found) throw UsageError("no invoice numbered " + number);
  return *found;
}

InvoiceRecord invoiceToChange(Context& ctx, const InvoiceStore& store, const std::vector<std::string>& words) {
  const auto rec = ctx.args.option("--record");
  if (!ctx.args.positional().empty()) throw UsageError("unexpected argument " + ctx.args.positional().front());
  if (rec) {
    auto n = toInt(*rec);
    if (!n) throw UsageError("--record expects a record number");
    auto r = store.readInvoice(*n);
    if (!r || !isIssuedInvoice(*r)) throw UsageError("no invoice in record " + *rec);
    return *r;
  }
  if (words.size() != 2) throw UsageError("give the invoice number (or --record N)");
  return invoiceByNumber(store, words[1]);
}

int runIssue(Context& ctx) {
  const auto customerName = ctx.args.option("--customer");
  const auto amountText = ctx.args.option("--amount");
  const auto subject = ctx.args.option("--subject");
  const auto vat = ctx.args.option("--vat");
  const auto number = ctx.args.option("--number");
  const std::string kindText = ctx.args.option("--kind").value_or("a4");
  const auto title = ctx.args.option("--title");
  const auto heading = ctx.args.option("--heading");
  const auto addressIndex = ctx.args.option("--address");
  const bool contact = ctx.args.flag("--contact");
  const bool credit = ctx.args.flag("--credit");
  const bool noStore = ctx.args.flag("--no-store");
  const bool withCalls = ctx.args.flag("--calls");
  const std::string by = issuedBy(ctx.args);
  FileTargets targets = fileTargets(ctx.args, "text,html,rtf");
  if (!customerName) throw UsageError("--customer NAME is required");
  DocumentKind kind = DocumentKind::Invoice;
  if (kindText == "a5") kind = DocumentKind::Simplified;
  else if (kindText == "strip") kind = DocumentKind::Strip;
  else if (kindText != "a4") throw UsageError("--kind must be a4, a5 or strip");

  InvoiceStore store = invoiceStore(ctx);
  CustomerRecord customer;
  std::vector<AddressRecord> addresses;
  if (!store.readCustomer(*customerName, customer, addresses))
    throw UsageError("no customer named " + *customerName + " (create it with: zunda-cli customer add)");
  AddressRecord address;
  if (!addresses.empty()) {
    const int i = addressIndex ? toInt(*addressIndex).value_or(0) : 1;
    if (i < 1 || i > static_cast<int>(addresses.size())) throw UsageError("--address expects 1.." + std::to_string(addresses.size()));
    address = addresses[static_cast<std::size_t>(i - 1)];
  }

  // The page: pre-filled from the selected calls, or a new invoice for the amount given.
  std::optional<CallSelection> sel;
  if (withCalls) sel = selectCalls(ctx);
  if (!ctx.args.positional().empty()) throw UsageError("unexpected argument " + ctx.args.positional().front());
  Workspace ws = sel ? std::move(sel->ws) : Workspace::open();
  const TConfig& c = ws.config;
  const int highest = store.highestInvoiceNumber();
  InvoicePage page = newInvoicePage(c, highest);
  if (sel) {
    if (sel->selected.empty()) {
      ctx.err << kNoCheckedRecordsMessage << "\n";
      return 1;
    }
    const ListingServices services = tariffListingServices(c, sel->lists);
    SelectionTotals totals;
    totals.count = static_cast<long>(sel->selected.size());
    std::string extension = sel->records[sel->selected.front()].extension();
    for (std::size_t i : sel->selected) {
      totals.price += services.price(sel->records[i]).summedPrice;
      if (sel->records[i].extension() != extension) extension.clear();
    }
    if (!extension.empty()) {
      totals.view = ViewKind::Extension;
      totals.ident = extension;
      totals.name = ws.data.ExtensionName(extension);
    }
    fillInvoicePage(page, prefilledInvoice(totals, c, highest), c);
  }
  if (amountText) page.amount = parseAmount(*amountText, credit);
  if (subject) page.text = *subject;
  if (vat) {
    page.vat = true;
    page.vatPercent = *vat;
  }
  if (page.issuedBy.empty()) page.issuedBy = by;
  if (number) page.invoiceNumber = *number;
  if (!noStore) {
    // No number is stored twice: a number given by hand that is taken is refused.
    for (const auto& r : store.invoices())
      if (isIssuedInvoice(r) && trim(r.invoiceNumber) == trim(page.invoiceNumber))
        throw UsageError("invoice number " + page.invoiceNumber + " is issued already");
  }
  const InvoiceDocument doc =
      invoiceDocument(page, kind, title.value_or(std::string(documentTitle(kind))), heading.value_or(defaultInvoiceHeading()),
                      supplierOf(ws), customerBlock(customer, address), contact);
  if (targets.any) reportWritten(ctx, writeInvoice(doc, 1, targets.rec, billingOutput(c)));
  else
    for (const auto& line : invoiceTextLines(doc, c)) ctx.out << line << "\n";
  if (!noStore) {
    store.appendInvoice(invoiceFromPage(page, customer.name, c));
    ctx.err << "Stored invoice " << page.invoiceNumber << " for " << customer.name << " in "
            << store.invoiceFile().string() << "\n";
  }
  return 0;
}

int runPay(Context& ctx, const std::vector<std::string>& words) {
  const auto date = ctx.args.option("--date");
  const auto document = ctx.args.option("--document");
  if (!date || !document || trim(*document).empty()) throw UsageError("--date DATE and --document DOC are required");
  InvoiceStore store = invoiceStore(ctx);
  const InvoiceRecord r = invoiceToChange(ctx, store, words);
  Workspace ws = Workspace::open();
  if (!store.recordPayment(r.recordNumber, parseDay(*date, ws.config, "--date"), trim(*document)))
    throw UsageError("the payment was not recorded");
  ctx.out << "Invoice " << r.invoiceNumber << " paid " << isoDate(parseDay(*date, ws.config, "--date")) << "\n";
  return 0;
}

int runCancel(Context& ctx, const std::vector<std::string>& words) {
  InvoiceStore store = invoiceStore(ctx);
  const InvoiceRecord r = invoiceToChange(ctx, store, words);
  if (!store.cancelInvoice(r.recordNumber)) throw UsageError("the invoice was not cancelled");
  ctx.out << "Cancelled invoice " << r.invoiceNumber << "; the previous file is kept as "
          << store.invoiceBackupFile().string() << "\n";
  return 0;
}

int runInvoice(Context& ctx) {
  const std::vector<std::string> rest = ctx.args.remaining();
  if (rest.empty()) throw UsageError("expected: issue, pay or cancel");
  const std::string& sub = rest.front();
  // pay and cancel take the invoice number right after the subcommand.
  std::vector<std::string> words{sub};
  std::size_t first = 1;
  if (sub != "issue" && rest.size() > 1 && rest[1].rfind("--", 0) != 0) {
    words.push_back(rest[1]);
    first = 2;
  }
  ctx.args = Args(std::vector<std::string>(rest.begin() + static_cast<long>(first), rest.end()));
  int code = 0;
  if (sub == "issue") code = runIssue(ctx);
  else if (sub == "pay") code = runPay(ctx, words);
  else if (sub == "cancel") code = runCancel(ctx, words);
  else throw UsageError("unknown subcommand " + sub + " (expected: issue, pay or cancel)");
  return code;
}

ZUNDA_CLI_COMMAND("invoice",
                  "issue --customer NAME [--calls [FILTER OPTIONS]] [--amount X [--credit]] [--subject TEXT] "
                  "[--vat PCT] [--number N] [--kind a4|a5|strip] [--address N] [--contact] [--no-store] "
                  "[--text|--html|--rtf FILE] | pay NUMBER --date DATE --document DOC | cancel NUMBER",
                  "issue an invoice, record its payment, or cancel it",
                  std::string("issue: the invoice of the customer (created with `zunda-cli customer add`) for the calls\n"
                              "that pass the selection filter (--calls with the filter options, e.g. --extensions 21:\n"
                              "the amount and text as the window pre-fills them) or for --amount with --subject.\n"
                              "The number is the next free one (--number to choose; a stored number is refused).\n"
                              "Without file options the text of the invoice is printed. The record is appended to\n"
                              "the invoice file unless --no-store. A negative amount needs --credit.\n"
                              "  --vat PCT          the amount includes PCT % VAT (base and VAT lines are printed)\n"
                              "  --kind             a4 \"Faktura a daňový doklad\", a5 \"Faktura a dodací list\", strip\n"
                              "  --address N        the customer's N-th address (default the first)\n"
                              "pay: records the payment date and document of an invoice (by number or --record N).\n"
                              "cancel: removes an invoice; the previous invoice file is kept as .~zfk.\n"
                              "DATE as YYYY-MM-DD or in the configured date format.\n\n") +
                      kFilterOptionsHelp,
                  runInvoice);

}  // namespace
}  // namespace zunda::cli
