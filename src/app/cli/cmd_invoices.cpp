// zunda-cli invoices: the issued invoices, the invoice list's files, and the document of one
// issued invoice printed again.
#include <ostream>

#include "app/cli/billingcli.h"
#include "app/cli/command.h"
#include "billing/invoiceamounts.h"
#include "billing/invoicedocument.h"
#include "billing/invoicelist.h"
#include "core/picture.h"
#include "core/strutil.h"
#include "output/charpad.h"

namespace zunda::cli {
namespace {

DocumentKind kindOption(const std::optional<std::string>& v) {
  if (!v || *v == "invoice" || *v == "a4") return DocumentKind::Invoice;
  if (*v == "simplified" || *v == "a5") return DocumentKind::Simplified;
  if (*v == "strip") return DocumentKind::Strip;
  throw UsageError("--kind must be invoice, simplified or strip");
}

// The document of an issued invoice as "Načti &Fa" reprints it: the stored fields, the customer
// with its first address, the supplier of the work folder. Nothing is stored again.
int reprintInvoice(Context& ctx, const InvoiceStore& store, const std::vector<InvoiceRecord>& found,
                   const std::string& number, DocumentKind kind, FileTargets& targets,
                   const std::optional<fs::path>& pdf) {
  const InvoiceRecord* invoice = nullptr;
  for (const auto& i : found)
    if (trimView(i.invoiceNumber) == trimView(number)) invoice = &i;
  if (!invoice) {
    ctx.err << "zunda-cli invoices: no issued invoice numbered " << number << "\n";
    return 1;
  }
  Workspace ws = Workspace::open();
  const TConfig& c = ws.config;
  InvoicePage page = newInvoicePage(c, 0);
  fillInvoicePage(page, *invoice, c, true);
  CustomerRecord customer;
  std::vector<AddressRecord> addresses;
  if (!store.readCustomer(invoice->customer, customer, addresses)) customer.name = invoice->customer;
  const AddressRecord address = addresses.empty() ? AddressRecord{} : addresses.front();
  const InvoiceDocument doc = invoiceDocument(page, kind, documentTitle(kind), defaultInvoiceHeading(), supplierOf(ws),
                                              customerBlock(customer, address), false);
  BillingOutput out = billingOutput(c);
  if (pdf) printToPdf(out, *pdf);
  WrittenFiles written;
  const TTargetOfPrintRec& t = targets.rec;
  if (t.toRtf) {
    writeInvoiceRtf(doc, c, out.author, out.today, t.rtfPath);
    written.files.emplace_back(t.rtfPath);
  }
  if (pdf) written.printed = out.printJob(1, [&](const PrintMetrics& m) { return printInvoice(doc, c, m, 1); });
  if (t.toHtml) {
    writeInvoiceHtml(doc, c, t.htmlPath);
    written.files.emplace_back(t.htmlPath);
  }
  if (t.toFile) {
    writeInvoiceText(doc, c, t.filePath);
    written.files.emplace_back(t.filePath);
  }
  if (!targets.any && !pdf) {
    for (const auto& line : invoiceTextLines(doc, c)) ctx.out << line << "\n";
    return 0;
  }
  reportWritten(ctx, written, pdf);
  return 0;
}

int runInvoices(Context& ctx) {
  const std::string format = ctx.args.option("--format").value_or("text");
  if (format != "text" && format != "tsv") throw UsageError("--format must be text or tsv");
  const auto customer = ctx.args.option("--customer");
  const bool withText = ctx.args.flag("--with-text");
  const auto number = ctx.args.option("--number");
  const DocumentKind kind = kindOption(ctx.args.option("--kind"));
  FileTargets targets = fileTargets(ctx.args, number ? "text,html,rtf" : "text,html,rtf,dbf,xml",
                                    number ? std::function<void(TTargetOfPrintRec&, const fs::path&)>()
                                           : setInvoiceListFiles);
  const auto pdf = pdfOption(ctx.args);
  if (!ctx.args.positional().empty()) throw UsageError("no arguments expected");

  InvoiceStore store = invoiceStore(ctx);
  std::vector<InvoiceRecord> invoices;
  for (auto& i : store.invoices())
    if (isIssuedInvoice(i) && (!customer || i.customer == *customer)) invoices.push_back(std::move(i));

  if (number) return reprintInvoice(ctx, store, invoices, *number, kind, targets, pdf);
  if (targets.any || pdf) {
    Workspace ws = Workspace::open();
    BillingOutput out = billingOutput(ws.config);
    if (pdf) {
      printToPdf(out, *pdf);
      targets.rec.toPrinter = true;
    }
    reportWritten(ctx, writeInvoiceList(invoices, targets.rec, out), pdf);
    return 0;
  }
  if (format == "tsv") {
    ctx.out << "record\tnumber\tissued\tdue\tordered\tpaid\tcustomer\tamount\tvat\tdocument\tvariable_symbol";
    ctx.out << (withText ? "\ttext\n" : "\n");
    for (const auto& i : invoices) {
      ctx.out << i.recordNumber << '\t' << tsvField(i.invoiceNumber) << '\t' << isoDate(i.issueDate) << '\t'
              << isoDate(i.dueDate) << '\t' << isoDate(i.orderDate) << '\t' << isoDate(i.paymentDate) << '\t'
              << tsvField(i.customer) << '\t' << fixed2(i.amount) << '\t' << (i.vat ? 1 : 0) << '\t'
              << tsvField(i.paymentDocument) << '\t' << tsvField(i.variableSymbol);
      if (withText) ctx.out << '\t' << tsvField(i.text);
      ctx.out << '\n';
    }
    return 0;
  }
  if (invoices.empty()) {
    ctx.out << "No invoices in " << store.invoiceFile().string() << "\n";
    return 0;
  }
  Workspace ws = Workspace::open();
  const auto lines = invoiceListText(invoices, ws.config, today(), timeOfDayNow());
  ctx.out << padRightChars(lines[2], 70) << "     Částka\n";
  for (std::size_t k = 0; k < invoices.size(); ++k)
    ctx.out << padRightChars(lines[3 + k], 70) << ' ' << padLeftChars(fixed2(invoices[k].amount), 10) << '\n';
  return 0;
}

ZUNDA_CLI_COMMAND("invoices",
                  "[--customer NAME] [--format text|tsv] [--with-text] [--text|--html|--rtf|--dbf|--xml|--pdf FILE] "
                  "[--write DIR] | --number NUMBER [--kind invoice|simplified|strip] [--text|--html|--rtf|--pdf FILE]",
                  "list the issued invoices, or write the invoice list's files",
                  "The invoices of the work folder's invoice file (.zfk), all or those of one customer.\n"
                  "text (the default) shows number, issue, due and payment date, customer and amount; tsv\n"
                  "prints record, number, issued, due, ordered, paid (YYYY-MM-DD, empty when not set),\n"
                  "customer, amount, vat, document, variable_symbol (and text with --with-text).\n"
                  "With file options the list is written as the program prints it: --text FILE (the list\n"
                  "\"Faktury.spo\"), --html, --rtf, --dbf (cisfakt, vystaveno, splatno, zaplaceno, odberatel),\n"
                  "--xml, --pdf (the printed list \"Vystavené faktury\"); --write DIR writes the first five as\n"
                  "Faktury.spo, .htm, .rtf, .dbf, .xml in DIR.\n"
                  "--number NUMBER takes the issued invoice of that number and prints its document again, as the\n"
                  "wizard's \"Načti Fa\" does (nothing is stored): its text without file options, else --text,\n"
                  "--html, --rtf or --pdf FILE; --kind chooses the A4 invoice (default), the simplified A5 one\n"
                  "or the strip receipt.",
                  runInvoices);

}  // namespace
}  // namespace zunda::cli
