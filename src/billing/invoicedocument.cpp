/*
 * Builds an InvoiceDocument from a filled invoice page and renders it as a text listing or as a
 * printer page model. invoiceItems lists the body as role-tagged items in reading order, and
 * closingItems appends the amounts, blank lines, signature and footer. invoiceTextLines turns
 * those items into plain lines. printInvoice maps the same items to fonts and splits them into
 * head, body and foot lines for layoutPrintLines. The document kind decides which sections appear
 * and how much spacing there is, and subjectLines, amountLines and datesLine are also used by the
 * HTML and RTF outputs.
 */
#include "billing/invoicedocument.h"

#include "base/config.h"
#include "core/cp1250.h"
#include "core/strutil.h"
#include "core/textfile.h"
#include "output/charpad.h"
#include "output/textlisting.h"

namespace zunda {

InvoiceDocument invoiceDocument(const InvoicePage& page, DocumentKind kind, std::string_view title,
                                std::string_view heading, const TgetDodDataRec& supplier,
                                const TgetOdbDataRec& customer, bool contactLine) {
  InvoiceDocument d;
  d.kind = kind;
  d.title = title;
  d.heading = heading;
  d.number = page.invoiceNumber;
  d.supplier = supplier;
  d.customer = customer;
  d.contactLine = contactLine;
  d.orderDate = page.orderDate;
  d.issueDate = page.issueDate;
  d.dueDate = page.dueDate;
  d.issuedBy = page.issuedBy;
  d.orderNumber = page.orderNumber;
  d.constantSymbol = page.constantSymbol;
  d.variableSymbol = page.variableSymbol;
  d.vat = page.vat;
  // The VAT field is parsed once here, so "21,5" is stored as 21.
  d.vatPercent = vatPercentOf(page.vatPercent);
  d.amount = page.amount;
  d.text = page.text;
  return d;
}

std::vector<std::string> subjectLines(const InvoiceDocument& doc) {
  std::vector<std::string> lines = splitLines(doc.text);
  while (!lines.empty() && trimView(lines.back()).empty()) lines.pop_back();
  if (lines.empty()) lines.emplace_back(invoicemsg::DefaultSubject);
  return lines;
}

std::vector<std::string> amountLines(const InvoiceDocument& doc, const TConfig& config) {
  // The currency label is fiTypeFin.
  return invoiceAmountLines(doc.amount, doc.vat, doc.vatPercent, moneyFormatOf(config), config.fiTypeFin);
}

std::string datesLine(const InvoiceDocument& doc) {
  std::string s;
  // Each present part ends with a space; trimRight removes the last one when no issuer follows.
  if (!doc.orderDate.empty()) s += "Objednáno:" + doc.orderDate + " ";
  if (!doc.issueDate.empty()) s += "Vystaveno:" + doc.issueDate + " ";
  if (!doc.dueDate.empty()) s += "Splatno:" + doc.dueDate + " ";
  if (!doc.issuedBy.empty()) s += "Vystavil(a): " + doc.issuedBy;
  return trimRight(s);
}

namespace {

// One item of the document in reading order; the text listing and the printer render the same
// items, each in its own way.
enum class Role { Heading, Title, Number, Rule, Caption, Data, Text, Amount, Blank, Signature, Footer };
// text is empty for Rule, Blank and Signature items; the renderers build those from the
// configuration.
struct Item {
  Role role;
  std::string text;
};

std::vector<Item> invoiceItems(const InvoiceDocument& d) {
  const bool strip = d.kind == DocumentKind::Strip;
  std::vector<Item> it;
  // data skips empty values, labelled always adds its line even when the value is empty, and
  // labelledIfAny adds it only when there is a value.
  auto data = [&](const std::string& s) {
    if (!s.empty()) it.push_back({Role::Data, s});
  };
  auto labelled = [&](std::string_view label, const std::string& value) {
    it.push_back({Role::Data, std::string(label) + value});
  };
  auto labelledIfAny = [&](std::string_view label, const std::string& value) {
    if (!value.empty()) labelled(label, value);
  };

  if (!d.heading.empty()) it.push_back({Role::Heading, d.heading});
  // A strip receipt has no title item; its number line reads "Účtenka č.".
  if (strip) {
    it.push_back({Role::Number, "Účtenka č. " + d.number});
  } else {
    it.push_back({Role::Title, d.title});
    it.push_back({Role::Number, "Číslo: " + d.number});
  }
  it.push_back({Role::Rule, {}});

  const TgetDodDataRec& s = d.supplier;
  it.push_back({Role::Caption, "Dodavatel:"});
  data(s.name);
  data(s.contact);
  data(s.streetLine);
  data(s.townLine);
  labelled("Tel.: ", s.phone);
  labelled("IČ: ", s.ico);
  labelled("DIČ: ", s.dic);
  labelled("WWW: ", s.web);
  // Only non-strip documents get the bank section.
  if (!strip) {
    it.push_back({Role::Caption, "Peněžní ústav dodavatele:"});
    labelled("Bank.spoj.: ", joinPresent(joinPresent(s.bankName, ", ", s.bankStreetLine), ", ", s.bankTownLine));
    labelled("Č.Ú.: ", s.account);
  }
  it.push_back({Role::Rule, {}});

  const TgetOdbDataRec& c = d.customer;
  it.push_back({Role::Caption, "Odběratel:"});
  data(c.name);
  if (d.contactLine) data(c.contactLine);
  data(c.streetLine);
  data(c.townLine);
  labelledIfAny("Tel.: ", c.phone);
  labelledIfAny("IČ: ", c.ico);
  labelledIfAny("DIČ: ", c.dic);

  it.push_back({Role::Caption, "Dodací a platební podmínky:"});
  if (s.vatPayer) data("Odběratel je plátce DPH");
  data(datesLine(d));
  // The taxable supply date is the issue date.
  if (d.vat) labelled("Datum zdanitelného plnění: ", d.issueDate);
  // This line is always added, even when all three parts are empty.
  labelled("Č.objednávky: ", d.orderNumber + " Konst.sym.: " + d.constantSymbol + " Var.symb.: " + d.variableSymbol);
  it.push_back({Role::Rule, {}});

  it.push_back({Role::Caption, "Předmět plnění:"});
  for (auto& l : subjectLines(d)) it.push_back({Role::Text, std::move(l)});
  it.push_back({Role::Rule, {}});
  it.push_back({Role::Caption, "Úhrada:"});
  // The closing items are appended right after this caption, so the amounts stand under "Úhrada:".
  return it;
}

std::string signatureLine(std::size_t width) {
  const std::string left = "Razítko a podpis odběratele:", right = "Razítko a podpis dodavatele:";
  // Padding makes the right text end at `width`: with width 72 and a 28-character right text the
  // left part is padded to 44; when width is too small the left part only gets one trailing blank.
  const std::size_t pad = width > utf8Length(right) ? width - utf8Length(right) : utf8Length(left) + 1;
  return padRightChars(left, std::max(pad, utf8Length(left) + 1)) + right;
}

// Amount and closing items: appended after the body items.
void closingItems(std::vector<Item>& it, const InvoiceDocument& d, const TConfig& config) {
  for (auto& l : amountLines(d, config)) it.push_back({Role::Amount, std::move(l)});
  if (d.kind != DocumentKind::Strip) {
    // An A4 invoice leaves 4 blank lines above the signature, other non-strip kinds leave 2, and a
    // strip gets no signature.
    const int blanks = d.kind == DocumentKind::Invoice ? 4 : 2;
    for (int i = 0; i < blanks; ++i) it.push_back({Role::Blank, {}});
    it.push_back({Role::Signature, {}});
  }
  if (!d.footer.empty()) {
    it.push_back({Role::Blank, {}});
    it.push_back({Role::Footer, d.footer});
  }
}

// 72 is used when no right margin is configured.
std::size_t ruleWidth(const TConfig& config) { return config.tiLptRightMargin > 0 ? config.tiLptRightMargin : 72; }

}  // namespace

std::vector<std::string> invoiceTextLines(const InvoiceDocument& d, const TConfig& config) {
  std::vector<Item> items = invoiceItems(d);
  closingItems(items, d, config);
  // padLeftChars right-aligns the title and number within fiPadding characters.
  const std::size_t padding = config.fiPadding;
  const std::size_t rule = ruleWidth(config);
  const int headingGap = d.kind == DocumentKind::Invoice ? 2 : 1;
  std::vector<std::string> out;
  for (const auto& i : items) {
    switch (i.role) {
      case Role::Heading:
        out.push_back(i.text);
        // An A4 invoice has two empty lines after the heading; other kinds have one.
        for (int g = 0; g < headingGap; ++g) out.emplace_back();
        break;
      case Role::Title:
      case Role::Number: out.push_back(padLeftChars(i.text, padding)); break;
      case Role::Rule: out.emplace_back(rule, '-'); break;
      case Role::Blank: out.emplace_back(); break;
      case Role::Signature: out.push_back(signatureLine(rule)); break;
      // Caption, Data, Text, Amount and Footer items are written as they are.
      default: out.push_back(i.text);
    }
  }
  return out;
}

std::vector<std::string> writeInvoiceText(const InvoiceDocument& doc, const TConfig& config, const fs::path& path) {
  std::vector<std::string> lines = invoiceTextLines(doc, config);
  // The same lines are also returned so the preview shows exactly what was written.
  saveTextListing(path, lines, config.tiLstOverWrite);
  return lines;
}

PrintJob printInvoice(const InvoiceDocument& d, const TConfig& config, const PrintMetrics& metrics, int copies) {
  const PrintFont title{14, true}, number{10}, caption{12, true}, data{10}, text{8}, amount{11, true};
  std::vector<Item> items = invoiceItems(d);
  closingItems(items, d, config);
  const bool a4 = d.kind == DocumentKind::Invoice;
  std::vector<PrintLine> head, body, foot;
  for (const auto& i : items) {
    switch (i.role) {
      case Role::Heading: head.push_back({data, i.text, a4 ? 3 : 1}); break;
      case Role::Title: body.push_back({title, i.text}); break;
      case Role::Number: body.push_back({number, i.text, a4 ? 2 : 1}); break;
      case Role::Rule: body.push_back({data, std::string(ruleWidth(config), '-')}); break;
      case Role::Caption: body.push_back({caption, i.text}); break;
      case Role::Text: body.push_back({text, i.text}); break;
      case Role::Amount: body.push_back({amount, i.text}); break;
      case Role::Blank: body.push_back({data, {}}); break;
      case Role::Signature: body.push_back({data, signatureLine(ruleWidth(config))}); break;
      case Role::Footer: foot.push_back({data, i.text}); break;
      case Role::Data: body.push_back({data, i.text}); break;
    }
  }
  // The footer is repeated on every page, so it is not also printed as a body line.
  if (!foot.empty() && !body.empty() && body.back().text.empty()) body.pop_back();
  PrintJob job;
  // Any count below 1 prints one copy.
  job.copies = copies < 1 ? 1 : copies;
  job.pages = layoutPrintLines(head, body, foot, metrics);
  return job;
}

}  // namespace zunda
