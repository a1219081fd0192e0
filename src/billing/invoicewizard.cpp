/*
 * Holds the pure logic of the invoice wizard: captions, a new page with default dates and the
 * proposed number, and conversions between the page's text fields and an InvoiceRecord. It also
 * builds the invoice prefilled from selection totals and the start state that openInvoiceWizard
 * assembles from the store. The remembered combo box entries live in text files placed beside the
 * invoice file. Dates cross between the two forms through the configured date format, and kNoDate
 * stands for "not set".
 */
#include "billing/invoicewizard.h"

#include <algorithm>

#include "base/config.h"
#include "base/moneytext.h"
#include "billing/invoicestore.h"
#include "core/cp1250.h"
#include "core/picture.h"
#include "core/strutil.h"
#include "core/textfile.h"
#include "views/filterform.h"
#include "views/selectionfilter.h"

namespace zunda {

namespace invoicemsg {
std::string invoiceFileMissing(std::string_view fileName) {
  return "Soubor " + std::string(fileName) + " nebyl nalezen v aktuálním adresáři";
}
std::string textCaption(std::string_view text) {
  // The count is in UTF-8 characters, not bytes, so accented letters count once each toward the
  // 4096 limit.
  return "Text faktury (" + std::to_string(utf8Length(text)) + " z 4096 zn.):";
}
}  // namespace invoicemsg

std::string_view documentKindCaption(DocumentKind kind) {
  switch (kind) {
    case DocumentKind::Simplified: return "Zjednodušená faktura (A5)";
    case DocumentKind::Strip: return "Účtenka (proužek)";
    // Every other kind falls back to the A4 invoice caption.
    default: return "Faktura (A4)";
  }
}

std::string_view documentTitle(DocumentKind kind) {
  switch (kind) {
    case DocumentKind::Simplified: return "Faktura a dodací list";
    case DocumentKind::Strip: return "Účtenka";
    default: return "Faktura a daňový doklad";
  }
}

std::string defaultInvoiceHeading() { return "Tarifikační program Zunda V" + programVersionText(); }

namespace {

std::string dateText(DayNumber day, const TConfig& config) {
  // Day numbers below 1 show as empty. This covers kNoDate as well as zero.
  return day < 1 ? std::string() : formatDate(day, dateFormatOf(config));
}

DayNumber pageDate(std::string_view text, const TConfig& config) {
  const std::string t = trim(text);
  if (t.empty()) return kNoDate;
  // An empty field, or text that does not match the date picture, becomes kNoDate instead of
  // failing.
  return parseDatePicture(t, dateFormatOf(config)).value_or(kNoDate);
}

}  // namespace

InvoicePage newInvoicePage(const TConfig& config, int highestInvoiceNumber) {
  InvoicePage p;
  const DayNumber now = today();
  p.issueDate = dateText(now, config);
  // The default due date is fourteen days after today.
  p.dueDate = dateText(now + 14, config);
  p.attachmentSheets = "0";
  p.constantSymbol = kDefaultConstantSymbol;
  p.invoiceNumber = nextInvoiceNumber(highestInvoiceNumber, civilDate(now).year);
  p.vat = false;
  // The VAT percentage is filled only when the configured rate is positive; otherwise the field
  // keeps its default.
  if (config.fiPayFinalTop > 0) p.vatPercent = formatDouble(config.fiPayFinalTop);
  p.amount = 0;
  return p;
}

// Only the first line that exactly equals the marker is removed. The remaining lines are rejoined
// with CRLF, whatever line ends the text had before.
bool takeBreakdownMarker(std::string& text) {
  std::vector<std::string> lines = splitLines(text);
  auto it = std::find(lines.begin(), lines.end(), kBreakdownMarker);
  if (it == lines.end()) return false;
  lines.erase(it);
  text = join(lines, "\r\n");
  return true;
}

bool fillInvoicePage(InvoicePage& page, const InvoiceRecord& r, const TConfig& config, bool takeNumber) {
  page.orderDate = dateText(r.orderDate, config);
  page.issueDate = dateText(r.issueDate, config);
  page.dueDate = dateText(r.dueDate, config);
  page.issuedBy = r.issuedBy;
  page.attachmentSheets = r.attachmentSheets;
  page.deliveryMethod = r.deliveryMethod;
  page.orderNumber = r.orderNumber;
  page.vat = r.vat;
  page.constantSymbol = r.constantSymbol;
  page.variableSymbol = r.variableSymbol;
  if (takeNumber) page.invoiceNumber = r.invoiceNumber;
  page.amount = r.amount;
  page.text = storableInvoiceText(r.text);
  // Returns true when the stored text carried the breakdown marker, which openInvoiceWizard uses
  // as breakdown mode.
  return takeBreakdownMarker(page.text);
}

InvoiceRecord invoiceFromPage(const InvoicePage& page, std::string_view customer, const TConfig& config) {
  InvoiceRecord r;
  r.customer = customer;
  r.storedDate = today();
  r.dueDate = pageDate(page.dueDate, config);
  r.orderDate = pageDate(page.orderDate, config);
  r.issueDate = pageDate(page.issueDate, config);
  // A newly built invoice is always unpaid; payment is added later through
  // InvoiceStore::recordPayment.
  r.paymentDate = kNoDate;
  r.issuedBy = page.issuedBy;
  r.attachmentSheets = page.attachmentSheets;
  r.deliveryMethod = page.deliveryMethod;
  r.orderNumber = page.orderNumber;
  r.vat = page.vat;
  r.constantSymbol = page.constantSymbol;
  r.invoiceNumber = page.invoiceNumber;
  r.variableSymbol = page.variableSymbol;
  r.amount = page.amount;
  // A blank page text leaves the record's text at its default instead of storing whitespace.
  if (!trimView(page.text).empty()) r.text = storableInvoiceText(page.text);
  return r;
}

// Czech plural ending for "hovor": 1 gives "hovor", 2 to 4 give "hovory", and 0 or 5 and above
// give "hovorů".
std::string_view hovorEnding(long count) {
  if (count == 1) return "";
  if (count >= 2 && count <= 4) return "y";
  return "ů";
}

PeriodTexts periodTexts(const TConfig& config) {
  const std::string df = dateFormatOf(config), tf = timeFormatOf(config);
  return {formatDate(config.fiDateFrom, df), formatTime(config.fiTimeFrom, tf), formatDate(config.fiDateTo, df),
          formatTime(filterTimeTo(config), tf)};
}

std::string priceWithCurrency(double price, const TConfig& config) {
  // Trimming removes the space that is left when the currency is empty.
  return trim(moneyText(price, moneyFormatOf(config)) + " " + config.fiTypeFin);
}

std::string prefilledInvoiceText(const SelectionTotals& s, const TConfig& config) {
  std::string subject;
  switch (s.view) {
    case ViewKind::Extension: subject = "za pobočku " + s.ident + " [" + s.name + "]"; break;
    case ViewKind::Line: subject = "za státní linku " + s.ident; break;
    case ViewKind::Group: subject = "za skupinu " + s.ident; break;
    case ViewKind::General: break;
  }
  // A group invoice bills the breakdown's grand total; every other view bills the selection's
  // price.
  const double price = s.view == ViewKind::Group ? s.breakdown.grandTotal : s.price;
  const PeriodTexts p = periodTexts(config);
  std::string text = "Úhrada hovorného " + subject + " \r\n za " + std::to_string(s.count) + " hovor" +
                     std::string(hovorEnding(s.count)) + " v celkové ceně " + priceWithCurrency(price, config) +
                     "\r\n v období od " + p.fromDate + " " + p.fromTime + " do " + p.toDate + " " + p.toTime + "." +
                     "\r\n";
  // Only a group selection appends its breakdown text, after the period line.
  if (s.view == ViewKind::Group) text += s.breakdown.text;
  return text;
}

InvoiceRecord prefilledInvoice(const SelectionTotals& s, const TConfig& config, int highestInvoiceNumber) {
  InvoiceRecord r;
  const DayNumber now = today();
  r.orderDate = now;
  r.issueDate = now;
  r.dueDate = now + 14;
  // A prefilled invoice proposes one attachment sheet, while a blank page proposes "0".
  r.attachmentSheets = "1";
  r.constantSymbol = kDefaultConstantSymbol;
  r.invoiceNumber = nextInvoiceNumber(highestInvoiceNumber, civilDate(now).year);
  r.vat = false;
  r.amount = s.view == ViewKind::Group ? s.breakdown.grandTotal : s.price;
  r.text = prefilledInvoiceText(s, config);
  return r;
}

WizardStart openInvoiceWizard(const InvoiceStore& store, const TConfig& config, std::string_view customer,
                              const InvoiceRecord* prefilled) {
  WizardStart w;
  // The page always starts from defaults and the next number, so fields that the prefilled record
  // does not fill keep those defaults.
  w.page = newInvoicePage(config, store.highestInvoiceNumber());
  if (prefilled) {
    w.breakdownMode = fillInvoicePage(w.page, *prefilled, config);
  }
  if (!customer.empty()) {
    CustomerRecord c;
    std::vector<AddressRecord> addresses;
    // An unknown customer leaves the wizard without a customer. The jump to the invoice page
    // happens only when the customer also has at least one address, and the first address in file
    // order is preselected.
    if (store.readCustomer(customer, c, addresses)) {
      w.customer = customer;
      w.flatFee = store.customerFlatFee(customer);
      if (!addresses.empty()) {
        w.address = addresses.front();
        w.jumpToInvoicePage = true;
      }
    }
  }
  return w;
}

fs::path rememberedFile(const fs::path& invoiceFile, RememberedBox box) {
  fs::path p = invoiceFile;
  // The remembered lists sit beside the invoice file; "x.zfk" gives "x.Dodano.txt" or
  // "x.Vystaveno.txt".
  p.replace_extension(box == RememberedBox::DeliveryMethod ? ".Dodano.txt" : ".Vystaveno.txt");
  return p;
}

std::vector<std::string> loadRemembered(const fs::path& file, RememberedBox box) {
  if (auto lines = readTextLines(file)) {
    std::vector<std::string> items;
    for (auto& l : *lines)
      if (!l.empty()) items.push_back(std::move(l));
    return items;
  }
  // The built-in delivery methods are used only when the file cannot be read; an existing but
  // empty file gives an empty list.
  if (box == RememberedBox::DeliveryMethod) return {"E-mail", "Letecky", "Osobně", "Poštou", "Vl.dopravou"};
  return {};
}

bool rememberEntry(const fs::path& file, std::vector<std::string>& items, std::string_view value) {
  // Empty or already listed values are ignored; otherwise the whole list, with the new value at
  // the end, is written back to the file.
  if (value.empty() || std::find(items.begin(), items.end(), value) != items.end()) return false;
  items.emplace_back(value);
  writeTextLines(file, items);
  return true;
}

}  // namespace zunda
