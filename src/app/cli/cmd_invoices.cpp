// zunda-cli invoices: the issued invoices, and the invoice list's files.
#include <ostream>

#include "app/cli/billingcli.h"
#include "app/cli/command.h"
#include "billing/invoiceamounts.h"
#include "billing/invoicelist.h"
#include "core/picture.h"
#include "output/charpad.h"

namespace zunda::cli {
namespace {

int runInvoices(Context& ctx) {
  const std::string format = ctx.args.option("--format").value_or("text");
  if (format != "text" && format != "tsv") throw UsageError("--format must be text or tsv");
  const auto customer = ctx.args.option("--customer");
  const bool withText = ctx.args.flag("--with-text");
  FileTargets targets = fileTargets(ctx.args, "text,html,rtf,dbf,xml", setInvoiceListFiles);
  if (!ctx.args.positional().empty()) throw UsageError("no arguments expected");

  InvoiceStore store = invoiceStore(ctx);
  std::vector<InvoiceRecord> invoices;
  for (auto& i : store.invoices())
    if (isIssuedInvoice(i) && (!customer || i.customer == *customer)) invoices.push_back(std::move(i));

  if (targets.any) {
    Workspace ws = Workspace::open();
    reportWritten(ctx, writeInvoiceList(invoices, targets.rec, billingOutput(ws.config)));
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

ZUNDA_CLI_COMMAND("invoices", "[--customer NAME] [--format text|tsv] [--with-text] [--text|--html|--rtf|--dbf|--xml FILE] [--write DIR]",
                  "list the issued invoices, or write the invoice list's files",
                  "The invoices of the work folder's invoice file (.zfk), all or those of one customer.\n"
                  "text (the default) shows number, issue, due and payment date, customer and amount; tsv\n"
                  "prints record, number, issued, due, ordered, paid (YYYY-MM-DD, empty when not set),\n"
                  "customer, amount, vat, document, variable_symbol (and text with --with-text).\n"
                  "With file options the list is written as the program prints it: --text FILE (the list\n"
                  "\"Faktury.spo\"), --html, --rtf, --dbf (cisfakt, vystaveno, splatno, zaplaceno, odberatel),\n"
                  "--xml; --write DIR writes all five as Faktury.spo, .htm, .rtf, .dbf, .xml in DIR.",
                  runInvoices);

}  // namespace
}  // namespace zunda::cli
