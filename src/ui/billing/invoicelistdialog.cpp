/*
 * Lists the issued invoices from the InvoiceStore, filtered by customer and by an "unpaid" box.
 * reload copies the issued records into invoices_, rebuilds the customer combo box and calls
 * fillRows. fillRows rebuilds the tree from invoices_, and rowChanged updates the buttons and the
 * payment boxes for the current row. Each tree item holds its record number under Qt::UserRole,
 * and current() maps that back to a record in invoices_. Each change to the store (payment,
 * cancel) is followed by reload, and choose puts the current record in chosen_ and accepts.
 */
#include "ui/billing/invoicelistdialog.h"

#include <QTreeWidget>
#include <set>

#include "base/config.h"
#include "billing/invoicelist.h"
#include "billing/invoicestore.h"
#include "core/picture.h"
#include "core/strutil.h"
#include "ui/common/dialogs.h"
#include "ui/filter/fieldaids.h"
#include "ui/output/documentoutput.h"
#include "ui/output/targetdialog.h"
#include "ui_invoicelistdialog.h"
#include "views/filterform.h"

namespace zunda::ui {

InvoiceListDialog::InvoiceListDialog(InvoiceStore& store, const TConfig& config, Mode mode, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::InvoiceListDialog>()), store_(store), config_(config), mode_(mode) {
  ui_->setupUi(this);
  ui_->lvInvoices->setHeaderLabels({QStringLiteral("Číslo fa."), QStringLiteral("Vystaveno"), QStringLiteral("Splatno"),
                                    QStringLiteral("Zaplaceno"), QStringLiteral("Odběratel")});
  ui_->lvInvoices->setColumnWidth(0, 90);
  for (int c = 1; c <= 3; ++c) ui_->lvInvoices->setColumnWidth(c, 85);
  resize(640, 420);
  // Browse mode shows the payment group and the cancel, reprint and print-list buttons. Pick mode
  // shows only the open button in their place.
  const bool browse = mode == Mode::Browse;
  ui_->groupPayment->setVisible(browse);
  ui_->btnCancelInvoice->setVisible(browse);
  ui_->btnReprint->setVisible(browse);
  ui_->btnPrintList->setVisible(browse);
  ui_->btnOpen->setVisible(!browse);
  connect(ui_->cbCustomer, &QComboBox::currentIndexChanged, this, &InvoiceListDialog::fillRows);
  connect(ui_->chkUnpaid, &QCheckBox::toggled, this, &InvoiceListDialog::fillRows);
  connect(ui_->lvInvoices, &QTreeWidget::currentItemChanged, this, &InvoiceListDialog::rowChanged);
  // In pick mode a double click returns the invoice. In browse mode it only moves the focus to the
  // document box, ready for entering a payment.
  connect(ui_->lvInvoices, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (mode_ == Mode::Pick) choose();
    else ui_->editDocument->setFocus();
  });
  connect(ui_->btnSave, &QPushButton::clicked, this, &InvoiceListDialog::recordPayment);
  connect(ui_->btnCancelInvoice, &QPushButton::clicked, this, &InvoiceListDialog::cancelInvoice);
  connect(ui_->btnPrintList, &QPushButton::clicked, this, &InvoiceListDialog::printList);
  connect(ui_->btnReprint, &QPushButton::clicked, this, &InvoiceListDialog::choose);
  connect(ui_->btnOpen, &QPushButton::clicked, this, &InvoiceListDialog::choose);
  connect(ui_->btnClose, &QPushButton::clicked, this, &QDialog::reject);
  reload();
}

InvoiceListDialog::~InvoiceListDialog() = default;

void InvoiceListDialog::reload() {
  invoices_.clear();
  // Only records that isIssuedInvoice accepts reach invoices_; the rest are neither listed,
  // printed nor counted as customers.
  for (InvoiceRecord& r : store_.invoices())
    if (isIssuedInvoice(r)) invoices_.push_back(std::move(r));
  // The selected customer is remembered by its text and selected again after the refill. If that
  // customer no longer has an issued invoice, findText fails and index 0 ("all") is selected.
  const QString keep = ui_->cbCustomer->currentText();
  std::set<std::string> names;
  for (const auto& r : invoices_) names.insert(r.customer);
  // The blocker keeps currentIndexChanged from running fillRows on every clear and add; fillRows
  // runs once at the end instead.
  QSignalBlocker block(ui_->cbCustomer);
  ui_->cbCustomer->clear();
  ui_->cbCustomer->addItem(QStringLiteral("(všichni)"));
  // The names come from a std::set, so they are unique and in byte order. Each item's data holds
  // the name that fillRows compares against; index 0 has no data.
  for (const auto& n : names) ui_->cbCustomer->addItem(qs(n), qs(n));
  const int at = ui_->cbCustomer->findText(keep);
  ui_->cbCustomer->setCurrentIndex(at < 0 ? 0 : at);
  fillRows();
}

void InvoiceListDialog::fillRows() {
  // The current row's record number is kept so the same invoice stays current after the refill, as
  // long as it still passes the filters.
  const std::int32_t keep = current() ? current()->recordNumber : -1;
  ui_->lvInvoices->clear();
  // Index 0 ("all") or no selection at all (-1) shows every customer.
  const bool all = ui_->cbCustomer->currentIndex() <= 0;
  const std::string customer = ss(ui_->cbCustomer->currentData().toString());
  std::vector<InvoiceRecord> shown;
  for (const auto& r : invoices_)
    if ((all || r.customer == customer) && !(ui_->chkUnpaid->isChecked() && r.paymentDate != kNoDate)) shown.push_back(r);
  // The columns of invoiceListRows, taken from the records themselves: a typed TAB inside a name
  // cannot shift a column.
  const std::string format = dateFormatOf(config_);
  // Negative day numbers show as an empty cell.
  auto date = [&](DayNumber d) { return d < 0 ? QString() : qs(formatDate(d, format)); };
  for (const InvoiceRecord& r : shown) {
    auto* item = new QTreeWidgetItem(ui_->lvInvoices, {qs(r.invoiceNumber), date(r.issueDate), date(r.dueDate),
                                                       date(r.paymentDate), qs(r.customer)});
    // UserRole holds the record number, the only link from a row back to its record.
    item->setData(0, Qt::UserRole, r.recordNumber);
    if (r.recordNumber == keep) ui_->lvInvoices->setCurrentItem(item);
  }
  // With no kept row, the first row becomes current so the buttons work at once. An empty list
  // leaves no current row, and rowChanged then disables them.
  if (!ui_->lvInvoices->currentItem() && ui_->lvInvoices->topLevelItemCount() > 0)
    ui_->lvInvoices->setCurrentItem(ui_->lvInvoices->topLevelItem(0));
  rowChanged();
}

std::optional<InvoiceRecord> InvoiceListDialog::current() const {
  QTreeWidgetItem* item = ui_->lvInvoices->currentItem();
  if (!item) return std::nullopt;
  // Searches invoices_ linearly and returns nullopt when the number is not there.
  const std::int32_t n = item->data(0, Qt::UserRole).toInt();
  for (const auto& r : invoices_)
    if (r.recordNumber == n) return r;
  return std::nullopt;
}

void InvoiceListDialog::rowChanged() {
  const auto r = current();
  const bool any = r.has_value();
  // Save, cancel, reprint and open are enabled only while a row is current.
  for (QWidget* w : {static_cast<QWidget*>(ui_->btnSave), static_cast<QWidget*>(ui_->btnCancelInvoice),
                     static_cast<QWidget*>(ui_->btnReprint), static_cast<QWidget*>(ui_->btnOpen)})
    w->setEnabled(any);
  ui_->editPaymentDate->setText(any && r->paymentDate != kNoDate ? qs(formatDate(r->paymentDate, dateFormatOf(config_)))
                                                                  : QString());
  ui_->editDocument->setText(any ? qs(r->paymentDocument) : QString());
}

void InvoiceListDialog::recordPayment() {
  const auto r = current();
  if (!r) return;
  const std::string document = trim(ss(ui_->editDocument->text()));
  // The payment date is parsed with the date format from the config, the same one the list uses to
  // show dates.
  const auto date = parseDatePicture(ss(ui_->editPaymentDate->text().trimmed()), dateFormatOf(config_));
  // Nothing happens without a document number or with a date that cannot be read.
  if (document.empty() || !date || *date == kNoDate) return;
  try {
    store_.recordPayment(r->recordNumber, *date, document);
  } catch (const std::exception& e) {
    showMessageBox(this, {MessageRequest::Type::Error, windowTitle(), qs(e.what())});
  }
  // The list is reloaded even after a store error, so it shows what the store holds.
  reload();
}

void InvoiceListDialog::cancelInvoice() {
  const auto r = current();
  if (!r) return;
  // The question names the invoice number, and answering no leaves everything as it is.
  if (!askYesNo(this, QStringLiteral("Opravdu si přejete zrušit fakturu %1 ?").arg(qs(r->invoiceNumber)), windowTitle()))
    return;
  try {
    store_.cancelInvoice(r->recordNumber);
  } catch (const std::exception& e) {
    showMessageBox(this, {MessageRequest::Type::Error, windowTitle(), qs(e.what())});
  }
  reload();
}

void InvoiceListDialog::printList() {
  TTargetOfPrintRec targets;
  // The list files are placed in the folder of the invoice file, and only DBF and RTF targets are
  // offered.
  setInvoiceListFiles(targets, store_.invoiceFile().parent_path());
  targets.offered = offer::Dbf | offer::Rtf;
  // Leaving the target dialog prints nothing.
  if (!ShowTargetDialog(targets, this)) return;
  try {
    // Prints all records in invoices_, not only the rows the current filters show.
    writeInvoiceList(invoices_, targets, documentOutput(this, config_, DocumentPrinting::Preview));
  } catch (const std::exception& e) {
    showMessageBox(this, {MessageRequest::Type::Error, windowTitle(), qs(e.what())});
  }
}

void InvoiceListDialog::choose() {
  // chosen_ is set from the current row, and the dialog accepts only when there is one. The
  // reprint button in browse mode goes the same way.
  chosen_ = current();
  if (chosen_) accept();
}

std::optional<InvoiceRecord> RunInvoiceList(InvoiceStore& store, const TConfig& config, QWidget* parent) {
  InvoiceListDialog dialog(store, config, InvoiceListDialog::Mode::Browse, parent);
  // Close rejects, so a record comes back only through choose.
  if (runDialog(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.chosen();
}

std::optional<InvoiceRecord> PickInvoice(InvoiceStore& store, const TConfig& config, QWidget* parent) {
  InvoiceListDialog dialog(store, config, InvoiceListDialog::Mode::Pick, parent);
  // Only the title is set here; the constructor already hid the browse-only controls for pick
  // mode.
  dialog.setWindowTitle(QStringLiteral("Vystavené faktury - výběr"));
  if (runDialog(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.chosen();
}

}  // namespace zunda::ui
