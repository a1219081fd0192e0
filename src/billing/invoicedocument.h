#pragma once
// A finished invoice and every output of it: the text listing (A4 invoice, simplified A5 invoice,
// strip receipt), the HTML page, the RTF document from the template FAKTRTF001 and the printer
// page model. Each output takes the same document, so they never disagree.
#include <string>
#include <string_view>
#include <vector>

#include "base/moneytext.h"
#include "billing/invoicewizard.h"
#include "billing/printlines.h"
#include "billing/supplier.h"
#include "core/safefile.h"
#include "output/callwriters.h"

namespace zunda {

struct TConfig;

struct InvoiceDocument {
  DocumentKind kind = DocumentKind::Invoice;
  std::string title;    // "Název dokladu"
  std::string heading;  // "Záhlaví faktury"; empty for none
  std::string number;
  TgetDodDataRec supplier;
  TgetOdbDataRec customer;
  bool contactLine = false;  // "Kontakt. osoba": the contact line under the customer's name
  std::string orderDate, issueDate, dueDate;  // as shown
  std::string issuedBy, orderNumber, constantSymbol, variableSymbol;
  bool vat = false;
  int vatPercent = 0;
  double amount = 0;
  std::string text;    // CR LF lines
  std::string footer;  // printed last when not empty
};

// The document of a filled invoice page.
InvoiceDocument invoiceDocument(const InvoicePage& page, DocumentKind kind, std::string_view title,
                                std::string_view heading, const TgetDodDataRec& supplier,
                                const TgetOdbDataRec& customer, bool contactLine);

// What the invoice says it is for: the text's lines, or "Úhrada za poskytnuté služby." when empty.
std::vector<std::string> subjectLines(const InvoiceDocument& doc);
// The VAT lines (when VAT applies) and the payable line.
std::vector<std::string> amountLines(const InvoiceDocument& doc, const TConfig& config);
// The dates line: the present parts of "Objednáno:", "Vystaveno:", "Splatno:" and "Vystavil(a): ".
std::string datesLine(const InvoiceDocument& doc);

// The text listing: fiPadding aligns the title and number, tiLptRightMargin is the rule length.
std::vector<std::string> invoiceTextLines(const InvoiceDocument& doc, const TConfig& config);
// Written to the listing file: replacing it (tiLstOverWrite or no file) or appended after the
// separator line. Returns the lines for the preview.
std::vector<std::string> writeInvoiceText(const InvoiceDocument& doc, const TConfig& config, const fs::path& path);

// The HTML page (Windows-1250); every text is escaped.
void writeInvoiceHtml(const InvoiceDocument& doc, const TConfig& config, const fs::path& path);

// The RTF document: FAKTRTF001 filled by the template engine; `today` dates the footer.
std::vector<std::string> invoiceTemplateLines();
void writeInvoiceRtf(const InvoiceDocument& doc, const TConfig& config, const DocumentAuthor& author,
                     DayNumber today, const fs::path& path);

// The printer page model in "Courier New": title 14 pt bold, "Číslo:" 10 pt, section captions
// 12 pt bold, data 10 pt, text 8 pt, amounts 11 pt bold.
PrintJob printInvoice(const InvoiceDocument& doc, const TConfig& config, const PrintMetrics& metrics, int copies);

}  // namespace zunda
