/*
 * Runs a four-page invoice wizard: page 0 picks a customer, page 1 one of its addresses, page 2
 * holds the invoice data, and page 3 the document kind and printing. next checks the current page
 * before moving on, while back moves one page without checks. customer_ and flatFee_ are the
 * shared state, set whenever a customer is chosen or loaded; addresses_ holds that customer's
 * address records, indexed by each address row's UserRole. issue reads the invoice page again, may
 * renumber it, builds the document, prints it to the chosen targets and, when "store" is ticked,
 * appends the invoice to the store. The delivery and issuer histories come from files derived from
 * the invoice file's path.
 */
#include "ui/billing/invoicewizarddialog.h"

#include <QTreeWidget>
#include <cmath>

#include "base/config.h"
#include "base/configdata.h"
#include "billing/invoiceissue.h"
#include "billing/invoicestore.h"
#include "billing/supplier.h"
#include "core/strutil.h"
#include "output/printselection.h"
#include "ui/billing/addressdialog.h"
#include "ui/billing/customerdialog.h"
#include "ui/billing/invoicelistdialog.h"
#include "ui/common/dialogs.h"
#include "ui/filter/fieldaids.h"
#include "ui/output/documentoutput.h"
#include "ui/output/targetdialog.h"
#include "ui_invoicewizarddialog.h"

namespace zunda::ui {

namespace {

// The index is the page index; showPage looks up the caption by page number, so only pages 0 to 3
// are valid.
constexpr const char* kStepCaptions[] = {"Krok 1 ze 4: odběratel", "Krok 2 ze 4: adresa odběratele",
                                         "Krok 3 ze 4: údaje faktury", "Krok 4 ze 4: typ dokladu a tisk"};

// The text box shows lines separated by LF; invoices keep CR LF.
QString shownText(const std::string& text) {
  QString t = qs(text);
  // Only CR LF pairs become LF; a lone CR is kept.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return t;
}
std::string storedText(const QString& shown) {
  QString t = shown;
  // Turning CR LF into LF first keeps an existing CR LF from becoming CR CR LF. For example,
  // "a\r\nb\nc" becomes "a\r\nb\r\nc".
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return ss(t);
}

std::vector<std::string> textLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Splits on CR LF. A trailing CR LF gives no empty last line, and an empty text gives no lines
  // at all. For example, "a\r\n\r\nb" gives "a", "" and "b", and "a\r\n" gives only "a".
  while (start <= text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      if (start < text.size()) lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  // Puts CR LF only between lines. joinLines(textLines(t)) drops one trailing CR LF: "a\r\n" comes
  // back as "a".
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
  return text;
}

// An amount as typed: blanks left out, "," read as the decimal point; nothing when unreadable or
// not a finite number.
std::optional<double> readAmount(const QString& text) {
  QString t = text;
  // Only ASCII spaces are removed, so "1 234,50" reads as 1234.5. An empty text counts as 0, not
  // as unreadable.
  t.remove(QLatin1Char(' '));
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  if (t.isEmpty()) return 0.0;
  auto v = toDouble(ss(t));
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

QString amountText(double amount) { return qs(formatFixed(amount, 2)); }

}  // namespace

InvoiceWizardDialog::InvoiceWizardDialog(const InvoiceWizardSetup& setup, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::InvoiceWizardDialog>()), setup_(setup) {
  ui_->setupUi(this);
  ui_->lvCustomers->setHeaderLabels(
      {QStringLiteral("Odběratel (firma/ident.)"), QStringLiteral("Adresy"), QStringLiteral("Faktury")});
  ui_->lvAddresses->setHeaderLabels({QStringLiteral("Ulice"), QStringLiteral("Čp"), QStringLiteral("Město/Sídlo"),
                                     QStringLiteral("PSČ"), QStringLiteral("Kontaktní osoba")});
  ui_->lvCustomers->setColumnWidth(0, 320);
  // The "leave bulk" box is shown only when the caller offers it. leaveBulk also checks the offer,
  // so a hidden tick is never reported.
  ui_->chkLeaveBulk->setVisible(setup.offerLeaveBulk);
  ui_->editTitle->setText(qs(documentTitle(DocumentKind::Invoice)));
  ui_->editHeading->setText(qs(defaultInvoiceHeading()));
  ui_->editCopies->setText(qs(kDefaultCopyCount));
  ui_->memoText->setLineWrapMode(QPlainTextEdit::NoWrap);
  ui_->memoText->setFont(QFont(QStringLiteral("Monospace"), 9));

  const fs::path invoiceFile = setup_.store.invoiceFile();
  // Both histories are loaded once, here; rememberBox then extends the lists in memory and the
  // files together.
  delivery_ = loadRemembered(rememberedFile(invoiceFile, RememberedBox::DeliveryMethod), RememberedBox::DeliveryMethod);
  issuers_ = loadRemembered(rememberedFile(invoiceFile, RememberedBox::IssuedBy), RememberedBox::IssuedBy);
  for (const auto& d : delivery_) ui_->cbDelivery->addItem(qs(d));
  for (const auto& i : issuers_) ui_->cbIssuedBy->addItem(qs(i));

  // openInvoiceWizard supplies the starting page values, the breakdown mode and possibly a
  // customer to select. The issuer from the setup is used only when the page has none.
  const WizardStart start = openInvoiceWizard(setup_.store, setup_.config, setup_.customer, setup_.prefilled);
  InvoicePage page = start.page;
  if (page.issuedBy.empty()) page.issuedBy = setup_.issuer;
  setPage(page);
  // breakdownMode_ is needed later by flatFeeToggled, and loading an issued invoice replaces it.
  breakdownMode_ = start.breakdownMode;

  connect(ui_->btnNext, &QPushButton::clicked, this, &InvoiceWizardDialog::next);
  connect(ui_->btnBack, &QPushButton::clicked, this, &InvoiceWizardDialog::back);
  connect(ui_->btnClose, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->btnPrint, &QPushButton::clicked, this, [this] { issue(); });
  connect(ui_->chkStore, &QCheckBox::toggled, this, &InvoiceWizardDialog::updatePrintCaption);
  connect(ui_->memoText, &QPlainTextEdit::textChanged, this, &InvoiceWizardDialog::updateTextCaption);
  connect(ui_->chkFlatFee, &QCheckBox::toggled, this, &InvoiceWizardDialog::flatFeeToggled);
  // Each radio button signals both when it is switched off and when it is switched on. Reacting
  // only to "on" runs documentKindChanged once per switch.
  for (QRadioButton* rb : {ui_->rbInvoice, ui_->rbSimplified, ui_->rbStrip})
    connect(rb, &QRadioButton::toggled, this, [this](bool on) {
      if (on) documentKindChanged();
    });
  connect(ui_->btnNewCustomer, &QPushButton::clicked, this, &InvoiceWizardDialog::newCustomer);
  connect(ui_->btnEditCustomer, &QPushButton::clicked, this, &InvoiceWizardDialog::editCustomer);
  connect(ui_->btnRenameCustomer, &QPushButton::clicked, this, &InvoiceWizardDialog::renameCustomer);
  connect(ui_->btnDeleteCustomer, &QPushButton::clicked, this, &InvoiceWizardDialog::deleteCustomer);
  connect(ui_->btnLoadInvoice, &QPushButton::clicked, this, &InvoiceWizardDialog::loadIssuedInvoice);
  connect(ui_->btnEditAddress, &QPushButton::clicked, this, &InvoiceWizardDialog::editAddress);
  connect(ui_->btnAddAddress, &QPushButton::clicked, this, &InvoiceWizardDialog::addAddress);
  connect(ui_->btnDeleteAddress, &QPushButton::clicked, this, &InvoiceWizardDialog::deleteAddress);
  connect(ui_->btnClear, &QPushButton::clicked, this, &InvoiceWizardDialog::clearInvoice);
  connect(ui_->btnCalculator, &QPushButton::clicked, this, &InvoiceWizardDialog::calculator);
  connect(ui_->btnLoadOld, &QPushButton::clicked, this, &InvoiceWizardDialog::loadOlderInvoice);
  connect(ui_->lvCustomers, &QTreeWidget::itemDoubleClicked, this, &InvoiceWizardDialog::next);
  connect(ui_->lvAddresses, &QTreeWidget::itemDoubleClicked, this, &InvoiceWizardDialog::next);
  // The histories are updated whenever editing ends in the combo box's own line edit.
  connect(ui_->cbDelivery->lineEdit(), &QLineEdit::editingFinished, this,
          [this] { rememberBox(ui_->cbDelivery, RememberedBox::DeliveryMethod); });
  connect(ui_->cbIssuedBy->lineEdit(), &QLineEdit::editingFinished, this,
          [this] { rememberBox(ui_->cbIssuedBy, RememberedBox::IssuedBy); });

  // fillCustomers must run before selectCustomer so the starting customer's row exists. A customer
  // missing from the list is not selected, and customer_ keeps its value.
  fillCustomers();
  updatePrintCaption();
  updateTextCaption();
  showPage(0);
  if (!start.customer.empty()) {
    selectCustomer(start.customer);
    // With jumpToInvoicePage the customer's addresses are loaded and the first one chosen, so the
    // wizard opens on page 2 with pages 0 and 1 already answered.
    if (start.jumpToInvoicePage) {
      fillAddresses();
      selectFirstAddress();
      showPage(2);
    }
  }
  // A reprint setup loads its invoice last, so it overrides the starting page and opens on page 3
  // with storing switched off.
  if (setup_.reprint) loadForReprint(*setup_.reprint);
}

InvoiceWizardDialog::~InvoiceWizardDialog() = default;

int InvoiceWizardDialog::page() const { return ui_->pages->currentIndex(); }

void InvoiceWizardDialog::showPage(int page) {
  ui_->pages->setCurrentIndex(page);
  // The captions are UTF-8 literals, hence fromUtf8.
  ui_->lblStep->setText(QString::fromUtf8(kStepCaptions[page]));
  ui_->btnBack->setEnabled(page > 0);
  ui_->btnNext->setEnabled(page < 3);
  // On the last page, Enter triggers the print button.
  if (page == 3) ui_->btnPrint->setDefault(true);
}

void InvoiceWizardDialog::next() {
  switch (page()) {
    case 0: {
      // Page 0 needs a current customer row. The flat fee is read again so that flatFeeToggled
      // works with this customer's fee.
      const std::string name = checkedCustomer();
      if (name.empty()) return;
      customer_ = name;
      flatFee_ = setup_.store.customerFlatFee(name);
      fillAddresses();
      selectFirstAddress();
      showPage(1);
      break;
    }
    case 1:
      // Page 1 needs a current address row whose index is valid in addresses_.
      if (!checkedAddress()) return;
      showPage(2);
      break;
    case 2:
      // invoicePage may warn, or ask about a negative amount; a refusal keeps the wizard on page
      // 2. Its values are not kept here, and issue reads the boxes again.
      if (!invoicePage()) return;
      showPage(3);
      break;
    default: break;
  }
}

void InvoiceWizardDialog::back() {
  if (page() > 0) showPage(page() - 1);
}

void InvoiceWizardDialog::fillCustomers() {
  // The current customer is remembered by name and selected again after the refill, which also
  // refreshes customer_ and flatFee_.
  const std::string keep = checkedCustomer();
  ui_->lvCustomers->clear();
  // Each row from the store is a TAB-separated line. Fields 1 to 3 fill the columns, and field 1,
  // the name, is also the row's key. Field 0 is not used, and lines with fewer than four fields
  // are skipped.
  for (const std::string& row : setup_.store.customerListRows()) {
    const auto fields = split(row, '\t');
    if (fields.size() < 4) continue;
    auto* item = new QTreeWidgetItem(ui_->lvCustomers, {qs(fields[1]), qs(fields[2]), qs(fields[3])});
    item->setData(0, Qt::UserRole, qs(fields[1]));
  }
  if (!keep.empty()) selectCustomer(keep);
}

void InvoiceWizardDialog::selectCustomer(const std::string& name) {
  for (int i = 0; i < ui_->lvCustomers->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = ui_->lvCustomers->topLevelItem(i);
    // Matches by the key in UserRole rather than the shown text. customer_ and flatFee_ change
    // only when a row matches.
    if (ss(item->data(0, Qt::UserRole).toString()) == name) {
      ui_->lvCustomers->setCurrentItem(item);
      customer_ = name;
      flatFee_ = setup_.store.customerFlatFee(name);
      return;
    }
  }
}

std::string InvoiceWizardDialog::checkedCustomer() const {
  QTreeWidgetItem* item = ui_->lvCustomers->currentItem();
  return item ? ss(item->data(0, Qt::UserRole).toString()) : std::string();
}

void InvoiceWizardDialog::fillAddresses() {
  ui_->lvAddresses->clear();
  addresses_.clear();
  CustomerRecord customer;
  // The customer record read here is thrown away; only the addresses are used.
  setup_.store.readCustomer(customer_, customer, addresses_);
  for (std::size_t i = 0; i < addresses_.size(); ++i) {
    const AddressRecord& a = addresses_[i];
    auto* item = new QTreeWidgetItem(ui_->lvAddresses, {qs(a.street), qs(a.houseNumber), qs(a.town),
                                                        qs(a.postalCode), qs(a.contactPerson)});
    // The row keeps its index into addresses_. checkedAddress checks it against the size, since
    // fillAddresses rebuilds both the rows and the vector.
    item->setData(0, Qt::UserRole, static_cast<int>(i));
  }
  ui_->lblAddresses->setText(QStringLiteral("Adresy odběratele %1 (zatrhněte):").arg(qs(customer_)));
}

void InvoiceWizardDialog::selectFirstAddress() {
  if (ui_->lvAddresses->topLevelItemCount() > 0) ui_->lvAddresses->setCurrentItem(ui_->lvAddresses->topLevelItem(0));
}

std::optional<AddressRecord> InvoiceWizardDialog::checkedAddress() const {
  QTreeWidgetItem* item = ui_->lvAddresses->currentItem();
  if (!item) return std::nullopt;
  const int i = item->data(0, Qt::UserRole).toInt();
  if (i < 0 || i >= static_cast<int>(addresses_.size())) return std::nullopt;
  return addresses_[static_cast<std::size_t>(i)];
}

void InvoiceWizardDialog::setPage(const InvoicePage& p) {
  ui_->editOrderDate->setText(qs(p.orderDate));
  ui_->editIssueDate->setText(qs(p.issueDate));
  ui_->editDueDate->setText(qs(p.dueDate));
  ui_->cbIssuedBy->setCurrentText(qs(p.issuedBy));
  ui_->editSheets->setText(qs(p.attachmentSheets));
  ui_->cbDelivery->setCurrentText(qs(p.deliveryMethod));
  ui_->editOrderNumber->setText(qs(p.orderNumber));
  ui_->chkVat->setChecked(p.vat);
  ui_->editVatPercent->setText(qs(p.vatPercent));
  ui_->editConstant->setText(qs(p.constantSymbol));
  ui_->editNumber->setText(qs(p.invoiceNumber));
  ui_->editVariable->setText(qs(p.variableSymbol));
  ui_->editAmount->setText(amountText(p.amount));
  // The text is stored with CR LF and shown with LF line breaks.
  ui_->memoText->setPlainText(shownText(p.text));
}

std::optional<InvoicePage> InvoiceWizardDialog::invoicePage() {
  InvoicePage p;
  p.orderDate = ss(ui_->editOrderDate->text().trimmed());
  p.issueDate = ss(ui_->editIssueDate->text().trimmed());
  p.dueDate = ss(ui_->editDueDate->text().trimmed());
  // Unlike the three dates, the combo box texts are taken untrimmed.
  p.issuedBy = ss(ui_->cbIssuedBy->currentText());
  p.attachmentSheets = ss(ui_->editSheets->text());
  p.deliveryMethod = ss(ui_->cbDelivery->currentText());
  p.orderNumber = ss(ui_->editOrderNumber->text());
  p.vat = ui_->chkVat->isChecked();
  p.vatPercent = ss(ui_->editVatPercent->text());
  p.constantSymbol = ss(ui_->editConstant->text());
  p.invoiceNumber = ss(ui_->editNumber->text());
  p.variableSymbol = ss(ui_->editVariable->text());
  p.text = storedText(ui_->memoText->toPlainText());
  // An unreadable amount gives a warning and moves the focus to the amount box.
  const auto amount = readAmount(ui_->editAmount->text());
  if (!amount) {
    showMessageBox(this, {MessageRequest::Type::Warning, windowTitle(),
                          QStringLiteral("Fakturovanou částku nelze přečíst: ") + ui_->editAmount->text()});
    ui_->editAmount->setFocus();
    return std::nullopt;
  }
  // A negative amount is only a credit note, and only when the user says so.
  if (*amount < 0 && !askYesNo(this, QStringLiteral("Fakturovaná částka je záporná. Jde o dobropis?"), windowTitle()))
    return std::nullopt;
  p.amount = *amount;
  return p;
}

void InvoiceWizardDialog::updateTextCaption() {
  // The caption is worked out from the text in the form it will be stored, with CR LF.
  ui_->lblText->setText(qs(invoicemsg::textCaption(storedText(ui_->memoText->toPlainText()))));
}

void InvoiceWizardDialog::updatePrintCaption() {
  ui_->btnPrint->setText(qs(ui_->chkStore->isChecked() ? invoicemsg::PrintAndStore : invoicemsg::PrintOnly));
}

void InvoiceWizardDialog::documentKindChanged() {
  // Strip takes precedence over simplified, and invoice is used when neither of the other two is
  // checked.
  const DocumentKind kind = ui_->rbStrip->isChecked()        ? DocumentKind::Strip
                            : ui_->rbSimplified->isChecked() ? DocumentKind::Simplified
                                                             : DocumentKind::Invoice;
  // Changing the kind replaces any title the user typed.
  ui_->editTitle->setText(qs(documentTitle(kind)));
}

void InvoiceWizardDialog::flatFeeToggled(bool on) {
  // When the customer's flat fee is exactly 0, toggling the box leaves the amount and the text
  // untouched.
  if (flatFee_ == 0) return;
  const auto amount = readAmount(ui_->editAmount->text());
  // applyFlatFee gets the current amount (an unreadable one counts as 0), the text as CR LF lines,
  // the money format and the currency. Its result replaces both the amount box and the text.
  const FlatFeeChange change =
      applyFlatFee(on, breakdownMode_, flatFee_, amount.value_or(0), textLines(storedText(ui_->memoText->toPlainText())),
                   moneyFormatOf(setup_.config), setup_.config.fiTypeFin);
  ui_->editAmount->setText(amountText(change.amount));
  ui_->memoText->setPlainText(shownText(joinLines(change.lines)));
}

void InvoiceWizardDialog::rememberBox(QComboBox* box, RememberedBox kind) {
  // The kind selects which list in memory is extended.
  auto& items = kind == RememberedBox::DeliveryMethod ? delivery_ : issuers_;
  const std::string value = ss(box->currentText().trimmed());
  try {
    // The value is added to the box only when rememberEntry returns true.
    if (rememberEntry(rememberedFile(setup_.store.invoiceFile(), kind), items, value)) box->addItem(qs(value));
  } catch (const std::exception&) {
    // The history is a convenience: a file that cannot be written keeps the entry for this run.
  }
}

void InvoiceWizardDialog::newCustomer() {
  std::string name;
  // A cancelled new-customer dialog informs the user only if customers already exist; with an
  // empty list it returns silently.
  if (!RunCustomerDialog(setup_.store, name, false, this)) {
    if (ui_->lvCustomers->topLevelItemCount() > 0)
      showMessageBox(this, {MessageRequest::Type::Information, windowTitle(), qs(invoicemsg::NoNewCustomer)});
    return;
  }
  // The list is refilled so the new customer's row exists before selectCustomer looks for it.
  fillCustomers();
  selectCustomer(name);
}

void InvoiceWizardDialog::editCustomer() {
  std::string name = checkedCustomer();
  if (name.empty()) return;
  // RunCustomerDialog hands back the saved name, and selecting by it keeps that row current after
  // the refill.
  if (RunCustomerDialog(setup_.store, name, true, this)) {
    fillCustomers();
    selectCustomer(name);
  }
}

void InvoiceWizardDialog::renameCustomer() {
  const std::string old = checkedCustomer();
  if (old.empty()) return;
  auto typed = askText(this, {QStringLiteral("Jméno odběratele"), QStringLiteral("Nové jméno/identifikátor:"), qs(old)});
  if (!typed) return;
  const std::string name = trim(ss(*typed));
  // A blank or unchanged name is ignored, and a name already in use is refused before anything is
  // renamed.
  if (name.empty() || name == old) return;
  if (setup_.store.customerExists(name)) {
    showMessageBox(this, {MessageRequest::Type::Warning, windowTitle(), qs(invoicemsg::CustomerExists)});
    return;
  }
  // The question is asked before the store rename, so both renames follow one answer.
  // RenameGroupOrName gets the new name first, then the old one.
  const bool extensionsToo = askYesNo(this, qs(invoicemsg::RenameExtensionsQuestion), windowTitle());
  setup_.store.renameCustomer(old, name);
  if (extensionsToo) setup_.data.RenameGroupOrName(name, old);
  fillCustomers();
  selectCustomer(name);
}

void InvoiceWizardDialog::deleteCustomer() {
  const std::string name = checkedCustomer();
  if (name.empty()) return;
  if (!askYesNo(this, qs(invoicemsg::DeleteCustomerQuestion), windowTitle())) return;
  setup_.store.deleteCustomer(name);
  // If the deleted customer was the chosen one, customer_ is cleared, so issue refuses to store an
  // invoice for it.
  if (customer_ == name) customer_.clear();
  fillCustomers();
}

std::optional<InvoiceRecord> InvoiceWizardDialog::pickInvoice() {
  // Without the invoice file, the user is told its file name and no list opens.
  if (!setup_.store.invoiceFileExists()) {
    showMessageBox(this, {MessageRequest::Type::Warning, windowTitle(),
                          qs(invoicemsg::invoiceFileMissing(setup_.store.invoiceFile().filename().string()))});
    return std::nullopt;
  }
  return PickInvoice(setup_.store, setup_.config, this);
}

void InvoiceWizardDialog::loadIssuedInvoice() {
  if (auto invoice = pickInvoice()) loadForReprint(*invoice);
}

void InvoiceWizardDialog::loadForReprint(const InvoiceRecord& invoice) {
  // The page starts from newInvoicePage with the store's highest number, and fillInvoicePage then
  // fills it from the invoice. The final `true`, absent in loadOlderInvoice, is the only
  // difference between the two loads.
  InvoicePage p = newInvoicePage(setup_.config, setup_.store.highestInvoiceNumber());
  breakdownMode_ = fillInvoicePage(p, invoice, setup_.config, true);
  setPage(p);
  // selectCustomer sets customer_ only when the customer is in the list. The assignment after it
  // sets customer_ anyway, and flatFee_ follows.
  selectCustomer(invoice.customer);
  customer_ = invoice.customer;
  flatFee_ = setup_.store.customerFlatFee(customer_);
  // Reprinting never stores a copy.
  ui_->chkStore->setChecked(false);
  // Disabling the box as well keeps it off for the rest of this dialog.
  ui_->chkStore->setEnabled(false);
  fillAddresses();
  selectFirstAddress();
  showPage(3);
}

void InvoiceWizardDialog::editAddress() {
  auto address = checkedAddress();
  if (!address) return;
  // The address dialog works on the record number, and the address list is read again only after a
  // successful edit.
  if (RunAddressDialog(setup_.store, address->recordNumber, customer_, this)) fillAddresses();
}

void InvoiceWizardDialog::addAddress() {
  // Adding needs a chosen customer; record number -1 asks for a new address.
  if (customer_.empty()) return;
  if (RunAddressDialog(setup_.store, -1, customer_, this)) {
    fillAddresses();
    selectFirstAddress();
  }
}

void InvoiceWizardDialog::deleteAddress() {
  auto address = checkedAddress();
  if (!address) return;
  if (!askYesNo(this, qs(invoicemsg::DeleteAddressQuestion), windowTitle())) return;
  // The record number comes from addresses_ through the row's index.
  setup_.store.deleteAddress(address->recordNumber);
  fillAddresses();
}

void InvoiceWizardDialog::clearInvoice() {
  // The document kind, title, heading, copies and the store and contact boxes are left as they
  // are.
  for (QLineEdit* e : {ui_->editOrderDate, ui_->editIssueDate, ui_->editDueDate, ui_->editSheets, ui_->editOrderNumber,
                       ui_->editVatPercent, ui_->editConstant, ui_->editNumber, ui_->editVariable, ui_->editAmount})
    e->clear();
  ui_->cbIssuedBy->setCurrentText(QString());
  ui_->cbDelivery->setCurrentText(QString());
  ui_->chkVat->setChecked(false);
  ui_->memoText->clear();
}

void InvoiceWizardDialog::calculator() {
  auto typed = askText(this, {QStringLiteral("Počítačka"), QStringLiteral("Fakturovaná částka:"), ui_->editAmount->text()});
  if (!typed) return;
  // Read in the same way as the amount box, so "1 000,5" is taken as 1000.5 and shown again with
  // two decimals.
  const auto amount = readAmount(*typed);
  if (!amount) {
    showMessageBox(this, {MessageRequest::Type::Warning, windowTitle(),
                          QStringLiteral("Fakturovanou částku nelze přečíst: ") + *typed});
    return;
  }
  ui_->editAmount->setText(amountText(*amount));
}

void InvoiceWizardDialog::loadOlderInvoice() {
  auto invoice = pickInvoice();
  if (!invoice) return;
  InvoicePage p = newInvoicePage(setup_.config, setup_.store.highestInvoiceNumber());
  // Without the reprint flag the store box stays as it was, so the older invoice's content can be
  // issued as a new invoice.
  breakdownMode_ = fillInvoicePage(p, *invoice, setup_.config);
  setPage(p);
}

bool InvoiceWizardDialog::issue() {
  // The page is read and checked again, because the boxes may have changed since page 2.
  auto page = invoicePage();
  if (!page) return false;
  const bool store = ui_->chkStore->isChecked();
  if (store && customer_.empty()) {
    showMessageBox(this, {MessageRequest::Type::Warning, windowTitle(),
                          QStringLiteral("Faktura bez odběratele nemůže být uložena; vyberte odběratele.")});
    return false;
  }
  // A number stored already (another program may have issued it since the wizard opened) gets the
  // next free number, so that no invoice number is issued twice.
  if (store) {
    // The first issued invoice with the same trimmed number triggers the question. "No" cancels
    // the whole issue. "Yes" takes nextInvoiceNumber from the highest stored number and the
    // current year, and puts it in the number box too.
    const int highest = setup_.store.highestInvoiceNumber();
    for (const InvoiceRecord& r : setup_.store.invoices()) {
      if (!isIssuedInvoice(r) || trim(r.invoiceNumber) != trim(page->invoiceNumber)) continue;
      const std::string fresh = nextInvoiceNumber(highest, civilDate(today()).year);
      if (!askYesNo(this,
                    QStringLiteral("Faktura číslo %1 již byla vystavena. Přejete si ji vystavit pod číslem %2 ?")
                        .arg(qs(page->invoiceNumber), qs(fresh)),
                    windowTitle()))
        return false;
      page->invoiceNumber = fresh;
      ui_->editNumber->setText(qs(fresh));
      break;
    }
  }
  CustomerRecord customer;
  std::vector<AddressRecord> addresses;
  // The customer is read from the store again at issue time. Its name is set to customer_, so an
  // empty or missing record still carries the chosen name.
  setup_.store.readCustomer(customer_, customer, addresses);
  customer.name = customer_;
  // Without a current address row, the customer block gets an empty address.
  AddressRecord address = checkedAddress().value_or(AddressRecord{});
  const DocumentKind kind = ui_->rbStrip->isChecked()        ? DocumentKind::Strip
                            : ui_->rbSimplified->isChecked() ? DocumentKind::Simplified
                                                             : DocumentKind::Invoice;
  const InvoiceDocument doc = invoiceDocument(*page, kind, ss(ui_->editTitle->text()), ss(ui_->editHeading->text()),
                                              supplierBlock(supplierFromUsr(setup_.data.USR)),
                                              customerBlock(customer, address), ui_->chkContact->isChecked());
  // The targets start from the config, and only cleared DBF and RTF are offered. With doNotShow
  // the target dialog is skipped. The chosen targets go back into the config before printing, even
  // if printing then fails.
  TTargetOfPrintRec targets = targetsFromConfig(setup_.config);
  targets.offered = offer::ClearDbf | offer::Rtf;
  prepareTargets(targets);
  if (!targets.doNotShow && !ShowTargetDialog(targets, this)) return false;
  targetsToConfig(targets, setup_.config);
  try {
    writeInvoice(doc, invoiceCopies(ss(ui_->editCopies->text())), targets,
                 documentOutput(this, setup_.config, DocumentPrinting::Preview));
    // The invoice is stored only after writeInvoice returns without an exception. The store box is
    // then unticked so a second print stores no second copy, and the customer list is refilled.
    if (store) {
      setup_.store.appendInvoice(invoiceFromPage(*page, customer_, setup_.config));
      ui_->chkStore->setChecked(false);
      fillCustomers();
    }
  } catch (const std::exception& e) {
    // An exception from printing or storing is shown and issue returns false.
    showMessageBox(this, {MessageRequest::Type::Error, windowTitle(), qs(e.what())});
    return false;
  }
  return true;
}

bool InvoiceWizardDialog::leaveBulk() const { return setup_.offerLeaveBulk && ui_->chkLeaveBulk->isChecked(); }

bool RunInvoiceWizard(const InvoiceWizardSetup& setup, QWidget* parent) {
  InvoiceWizardDialog dialog(setup, parent);
  runDialog(dialog);
  // The wizard's result is true only when leaving bulk was offered and ticked. The dialog's own
  // result is not used, since Close accepts.
  return setup.offerLeaveBulk && dialog.leaveBulk();
}

}  // namespace zunda::ui
