/*
 * Issues one invoice to each chosen target in a fixed order (RTF, printer, HTML, then the text
 * listing with its optional preview) and collects the written file paths and the print result in a
 * WrittenFiles. Also reads the copy count field.
 */
#include "billing/invoiceissue.h"

#include "base/config.h"
#include "core/strutil.h"

namespace zunda {

WrittenFiles writeInvoice(const InvoiceDocument& doc, int copies, const TTargetOfPrintRec& t,
                          const BillingOutput& out) {
  WrittenFiles written;
  if (t.toRtf) {
    writeInvoiceRtf(doc, out.config, out.author, out.today, t.rtfPath);
    written.files.emplace_back(t.rtfPath);
  }
  // The printer callback receives the job's metrics and prints the requested number of copies; its
  // result is stored as the printed outcome.
  if (t.toPrinter)
    written.printed =
        out.printJob(copies, [&](const PrintMetrics& m) { return printInvoice(doc, out.config, m, copies); });
  if (t.toHtml) {
    writeInvoiceHtml(doc, out.config, t.htmlPath);
    written.files.emplace_back(t.htmlPath);
  }
  if (t.toFile) {
    const auto lines = writeInvoiceText(doc, out.config, t.filePath);
    written.files.emplace_back(t.filePath);
    // Preview runs only when the target asks for it and the caller supplied a preview callback,
    // and it gets the same lines that were written.
    if (t.preview && out.preview) out.preview(lines);
  }
  return written;
}

// Only plain digits count: "3" gives 3, "0" or an empty field gives 1, "2a" or "-2" gives 1, and
// "1234" stops at 999 once the running value passes it.
int invoiceCopies(std::string_view field) {
  const std::string text = trim(field);
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 1;
    n = n * 10 + (c - '0');
    if (n > 999) return 999;
  }
  return n < 1 ? 1 : n;
}

}  // namespace zunda
