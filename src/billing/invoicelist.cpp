/*
 * Builds the list of issued invoices and writes it to any mix of RTF, printer, HTML, dBase, text
 * and XML targets. Every output first drops records that isIssuedInvoice rejects. The RTF and
 * printed forms share one BillingList made by listOf from fixed-width rows. The text form comes
 * from invoiceListText, and its lines are also what the preview receives. The remaining targets
 * write their own columns straight from each record.
 */
#include "billing/invoicelist.h"

#include <algorithm>
#include <iterator>

#include "base/config.h"
#include "billing/billinglist.h"
#include "core/picture.h"
#include "core/textfile.h"
#include "output/charpad.h"
#include "output/dbase3.h"
#include "output/htmltable.h"
#include "output/markupescape.h"
#include "output/textsink.h"
#include "views/filterform.h"

namespace zunda {

namespace {

// Negative day numbers mean "not set" and show as an empty string, so an unpaid invoice has an
// empty payment column.
std::string shownDate(DayNumber day, const TConfig& config) {
  return day < 0 ? std::string() : formatDate(day, dateFormatOf(config));
}

// The widths 12, 11, 11 and 11 match the column starts of kInvoiceListHeading, so each row lines
// up under its heading; the customer takes the rest of the line.
std::string fixedRow(const InvoiceRecord& i, const TConfig& config) {
  return padRightChars(i.invoiceNumber, 12) + padRightChars(shownDate(i.issueDate, config), 11) +
         padRightChars(shownDate(i.dueDate, config), 11) + padRightChars(shownDate(i.paymentDate, config), 11) +
         i.customer;
}

// An empty value becomes a self-closing element, for example "<zaplaceno/>" for an invoice that
// has no payment date.
std::string xmlElement(std::string_view name, const std::string& value) {
  if (value.empty()) return "<" + std::string(name) + "/>";
  return "<" + std::string(name) + ">" + xmlEscape(value) + "</" + std::string(name) + ">";
}

std::vector<InvoiceRecord> issuedOnly(const std::vector<InvoiceRecord>& records) {
  std::vector<InvoiceRecord> out;
  std::copy_if(records.begin(), records.end(), std::back_inserter(out), isIssuedInvoice);
  return out;
}

// The header title is used only when the configuration asks for a header. The closing lines hold
// the row count and the printed-on line.
BillingList listOf(const std::vector<InvoiceRecord>& invoices, const BillingOutput& out) {
  BillingList l;
  l.fileTitle = kInvoiceListTitle;
  l.headerTitle = out.config.tiWriteHeader ? out.config.tiPrintHeaderTitle : std::string();
  l.title = kInvoiceListTitle;
  l.columnHeading = kInvoiceListHeading;
  for (const auto& i : invoices) l.rows.push_back(fixedRow(i, out.config));
  l.closing = {"Počet řádků sestavy: " + std::to_string(invoices.size()), printedOnLine(out.config, out.today, out.now)};
  return l;
}

}  // namespace

// Tab-separated row for each issued invoice. Unlike the other outputs, it starts with the record
// number, so a row can be mapped back to its position in the invoice file.
std::vector<std::string> invoiceListRows(const std::vector<InvoiceRecord>& records, const TConfig& config) {
  std::vector<std::string> rows;
  for (const auto& i : records) {
    if (!isIssuedInvoice(i)) continue;
    rows.push_back(std::to_string(i.recordNumber) + "\t" + i.invoiceNumber + "\t" + shownDate(i.issueDate, config) +
                   "\t" + shownDate(i.dueDate, config) + "\t" + shownDate(i.paymentDate, config) + "\t" + i.customer +
                   "\t" + i.paymentDocument);
  }
  return rows;
}

std::vector<std::string> invoiceListText(const std::vector<InvoiceRecord>& records, const TConfig& config,
                                         DayNumber day, DaySeconds time) {
  // Filtering here lets the function take raw records directly. When writeInvoiceList passes lists
  // that are already filtered, the second pass keeps them unchanged.
  const std::vector<InvoiceRecord> invoices = issuedOnly(records);
  std::vector<std::string> lines = {std::string(kInvoiceListTitle), "", std::string(kInvoiceListHeading)};
  for (const auto& i : invoices) lines.push_back(fixedRow(i, config));
  lines.emplace_back();
  lines.push_back("Počet řádků sestavy: " + std::to_string(invoices.size()));
  lines.push_back(printedOnLine(config, day, time));
  return lines;
}

// Every target path is set, whether or not that target is enabled, so switching a target on later
// already has a file name.
void setInvoiceListFiles(TTargetOfPrintRec& t, const fs::path& folder) {
  t.filePath = (folder / "Faktury.spo").string();
  t.htmlPath = (folder / "Faktury.htm").string();
  t.dbfPath = (folder / "Faktury.dbf").string();
  t.rtfPath = (folder / "Faktury.rtf").string();
  t.xmlPath = (folder / "Faktury.xml").string();
}

WrittenFiles writeInvoiceList(const std::vector<InvoiceRecord>& records, const TTargetOfPrintRec& t,
                              const BillingOutput& out) {
  const std::vector<InvoiceRecord> invoices = issuedOnly(records);
  WrittenFiles written;
  const TConfig& config = out.config;
  if (t.toRtf) {
    writeBillingListRtf(listOf(invoices, out), out.author, t.rtfPath);
    written.files.emplace_back(t.rtfPath);
  }
  if (t.toPrinter) {
    // The copy count comes from the configuration, and the list is built inside the callback from
    // the metrics that the print job supplies.
    written.printed = out.printJob(config.tiCopyCount, [&](const PrintMetrics& m) {
      return printBillingList(listOf(invoices, out), config, m);
    });
  }
  if (t.toHtml) {
    HtmlTableWriter html(t.htmlPath, config.tiPrintHeaderTitle, kInvoiceListTitle,
                         {"Číslo fa.", "Vystaveno", "Splatno", "Zaplaceno", "Odběratel"});
    for (const auto& i : invoices) {
      html.row({i.invoiceNumber, shownDate(i.issueDate, config), shownDate(i.dueDate, config),
                shownDate(i.paymentDate, config), i.customer});
    }
    // The footer line carries the same row count as the text and RTF closings.
    html.finish({"<p>Počet řádků sestavy: " + std::to_string(invoices.size()) + "</p>"});
    written.files.emplace_back(t.htmlPath);
  }
  if (t.toDbf) {
    // The record count is given to the writer before any row is posted, so it must equal the
    // number of post() calls below. Date fields are type 'D' with width 8, which fits the yyyymmdd
    // text.
    TDBase3Plus dbf(t.dbfPath,
                    {{"cisfakt", 'C', 32, 0},
                     {"vystaveno", 'D', 8, 0},
                     {"splatno", 'D', 8, 0},
                     {"zaplaceno", 'D', 8, 0},
                     {"odberatel", 'C', 128, 0}},
                    static_cast<std::uint32_t>(invoices.size()), out.today);
    for (const auto& i : invoices) {
      dbf.set(0, i.invoiceNumber);
      // An unset date is never given to the field, so it stays empty in that record instead of
      // holding a placeholder date.
      if (i.issueDate >= 0) dbf.set(1, formatDate(i.issueDate, "yyyymmdd"));
      if (i.dueDate >= 0) dbf.set(2, formatDate(i.dueDate, "yyyymmdd"));
      if (i.paymentDate >= 0) dbf.set(3, formatDate(i.paymentDate, "yyyymmdd"));
      dbf.set(4, i.customer);
      dbf.post();
    }
    // close() finishes the file; only after that is the path reported as written.
    dbf.close();
    written.files.emplace_back(t.dbfPath);
  }
  if (t.toFile) {
    const auto lines = invoiceListText(invoices, config, out.today, out.now);
    writeTextLines(t.filePath, lines);
    written.files.emplace_back(t.filePath);
    if (t.preview && out.preview) out.preview(lines);
  }
  if (t.toXml) {
    TextSink xml(t.xmlPath);
    // The declared windows-1250 encoding must match the bytes that TextSink writes, or readers
    // will misread the Czech characters.
    xml.line("<?xml version=\"1.0\" encoding=\"windows-1250\"?>");
    xml.line("<tisk>");
    xml.line(xmlElement("title", config.tiPrintHeaderTitle));
    xml.line(xmlElement("nazev", std::string(kInvoiceListTitle)));
    xml.line("<faktury>");
    for (const auto& i : invoices) {
      xml.line("<faktura>" + xmlElement("cisfakt", i.invoiceNumber) +
               xmlElement("vystaveno", shownDate(i.issueDate, config)) +
               xmlElement("splatno", shownDate(i.dueDate, config)) +
               xmlElement("zaplaceno", shownDate(i.paymentDate, config)) + xmlElement("odberatel", i.customer) +
               "</faktura>");
    }
    xml.line("</faktury>");
    xml.line("</tisk>");
    // The file counts as written only after commit(), which follows the closing root tag.
    xml.commit();
    written.files.emplace_back(t.xmlPath);
  }
  return written;
}

}  // namespace zunda
