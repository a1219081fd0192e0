#pragma once
// The logic of the invoice wizard: the defaults of a new invoice, the invoice pre-filled from the
// selected calls, filling the invoice page from a record, the record stored from the page, the
// document kinds, and the remembered entries of the "Dodáno jak" and "Vystavil" boxes. The window
// only shows these values and calls these functions.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "billing/billingrecords.h"
#include "billing/invoiceamounts.h"
#include "core/safefile.h"
#include "output/listinglayout.h"

namespace zunda {

struct TConfig;
class InvoiceStore;

// The texts of the wizard and its dialogs.
namespace invoicemsg {
inline constexpr std::string_view WizardCaption = "Průvodce pro vyplnění faktury";
inline constexpr std::string_view ReceiptOnlyQuestion = "Přejete si vystavit pouze účtenku ?\r\n(jinak bude sestavována faktura)";
inline constexpr std::string_view InvoiceQuestion = "Opravdu si přejete fakturovat ?";
inline constexpr std::string_view LogReceiptClosed = "Uzavřena účtenka";
inline constexpr std::string_view LogInvoicingOpened = "Otevřena fakturace";
inline constexpr std::string_view LogInvoicingClosed = "Uzavřena fakturace";
inline constexpr std::string_view NoNewCustomer = "Nebyl založen nový odběratel,\rvyberte ze seznamu stávajícího.";
inline constexpr std::string_view RenameExtensionsQuestion = "Přejete si případně opravit i seznam poboček ?";
inline constexpr std::string_view DeleteCustomerQuestion = "Přejete si odstranit odběratele i s jeho fakturami ?";
inline constexpr std::string_view DeleteAddressQuestion = "Opravdu si přejete zatrženou adresu odstranit ?";
inline constexpr std::string_view AddressFileCreated = "Soubor adres neexistuje, bude založen";
inline constexpr std::string_view RequiredFields = "Pro identifikaci je nezbytné vyplnit označené položky.";
inline constexpr std::string_view CustomerExists = "Odběratel stejného jména/identifikátoru již existuje.";
inline constexpr std::string_view StoreCheckBox = "Fakturu uložit do souboru faktur.";
inline constexpr std::string_view PrintAndStore = "&Vytištění a uložení faktury";
inline constexpr std::string_view PrintOnly = "&Vytištění faktury";
inline constexpr std::string_view DefaultSubject = "Úhrada za poskytnuté služby.";
// "Soubor %s nebyl nalezen v aktuálním adresáři"
std::string invoiceFileMissing(std::string_view fileName);
// "Text faktury (%d z 4096 zn.):"
std::string textCaption(std::string_view text);
}  // namespace invoicemsg

// Document kinds of the radio group "Typ účetního dokladu".
enum class DocumentKind { Invoice, Simplified, Strip };
std::string_view documentKindCaption(DocumentKind kind);  // "Faktura (A4)", ...
std::string_view documentTitle(DocumentKind kind);        // "Faktura a daňový doklad", ...
// The default page heading: "Tarifikační program Zunda V" + version.
std::string defaultInvoiceHeading();
inline constexpr std::string_view kDefaultCopyCount = "2";
inline constexpr std::string_view kDefaultConstantSymbol = "0308";

// The fields of the invoice page as the window holds them.
struct InvoicePage {
  std::string orderDate, issueDate, dueDate;  // in the configured date format; empty for none
  std::string issuedBy, attachmentSheets, deliveryMethod, orderNumber;
  bool vat = false;
  std::string vatPercent;
  std::string constantSymbol, invoiceNumber, variableSymbol;
  double amount = 0;
  std::string text;  // lines separated by CR LF
};

// A new invoice: issue date today, due date today + 14, attachment sheets "0", constant symbol
// "0308", the proposed number (highest + 1 "/" year), VAT off, amount 0.
InvoicePage newInvoicePage(const TConfig& config, int highestInvoiceNumber);

// Fills the page from a record (a pre-filled invoice or one loaded from the list): dates (a day
// number below 1 leaves the date empty), issued by, attachment sheets, delivery method, order
// number, VAT, constant and variable symbol, amount and text; the invoice number only with
// `takeNumber`. When the text holds the breakdown marker line, that line is removed and the result
// is true (breakdown mode).
bool fillInvoicePage(InvoicePage& page, const InvoiceRecord& record, const TConfig& config, bool takeNumber = false);
// Removes the marker line from a text; true when it was there.
bool takeBreakdownMarker(std::string& text);

// The record stored after printing: customer, stored date today, the page's dates (-1 when empty
// or invalid), payment date -1, the string fields (cut to their fields when encoded), VAT, amount
// and text.
InvoiceRecord invoiceFromPage(const InvoicePage& page, std::string_view customer, const TConfig& config);

// The selected calls of a view as the invoice and the receipt collect them.
struct SelectionTotals {
  ViewKind view = ViewKind::General;
  std::string ident;  // extension, outside line or group
  std::string name;   // the extension's user name
  long count = 0;
  double price = 0;
  GroupBreakdown breakdown;  // a group's
};

// The Czech plural ending of "hovor": "" for 1, "y" for 2 to 4, "ů" otherwise.
std::string_view hovorEnding(long count);
// The period " od %s %s do %s %s" parts: fiDateFrom, fiTimeFrom, fiDateTo and the filter's end
// time (filterTimeTo) in the configured date and time formats.
struct PeriodTexts {
  std::string fromDate, fromTime, toDate, toTime;
};
PeriodTexts periodTexts(const TConfig& config);
// A price in the configured price format, " ", the currency label, trimmed.
std::string priceWithCurrency(double price, const TConfig& config);

// The text of an invoice from selected calls ("Úhrada hovorného ..."), with the group breakdown.
std::string prefilledInvoiceText(const SelectionTotals& selection, const TConfig& config);
// The invoice from selected calls: empty customer, order and issue date today, due today + 14,
// sheets "1", constant symbol "0308", the proposed number, VAT off, amount = the total price (a
// group: the breakdown's grand total), and the text above.
InvoiceRecord prefilledInvoice(const SelectionTotals& selection, const TConfig& config, int highestInvoiceNumber);

// How the wizard opens: the page, the breakdown mode, the customer to pre-select and whether to
// jump to the invoice page with that customer's first address checked.
struct WizardStart {
  InvoicePage page;
  bool breakdownMode = false;
  std::string customer;
  double flatFee = 0;
  std::optional<AddressRecord> address;
  bool jumpToInvoicePage = false;
};
WizardStart openInvoiceWizard(const InvoiceStore& store, const TConfig& config, std::string_view customer,
                              const InvoiceRecord* prefilled);

// Remembered entries of the "Dodáno jak" and "Vystavil" boxes: files named like the invoice file
// with the extension ".Dodano.txt" and ".Vystaveno.txt", one entry per line.
enum class RememberedBox { DeliveryMethod, IssuedBy };
fs::path rememberedFile(const fs::path& invoiceFile, RememberedBox box);
// The box's items: the file's lines when it exists, else the presets ("E-mail", "Letecky",
// "Osobně", "Poštou", "Vl.dopravou" for the delivery method, none for issued by).
std::vector<std::string> loadRemembered(const fs::path& file, RememberedBox box);
// Leaving the box: a typed value not yet among the items (exact comparison) is added and the
// items are saved. Returns whether it was added.
bool rememberEntry(const fs::path& file, std::vector<std::string>& items, std::string_view value);

}  // namespace zunda
