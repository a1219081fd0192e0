// The billing windows driven through their object names: a receipt of checked calls written as
// HTML, an invoice issued through the wizard (a new customer, the pre-filled amount, printed to
// PDF and to a text file, stored), paid and cancelled in the issued invoices, the customer
// dialog's checks, the supplier's data written, and the direct account with its renumbering.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>
#include <fstream>
#include <sstream>

#include "base/configdata.h"
#include "billing/invoicestore.h"
#include "billing/supplier.h"
#include "cli_support.h"
#include "core/cp1250.h"
#include "core/daynumber.h"
#include "engine/tarificator.h"
#include "sample_window.h"
#include "ui/billing/billingcommands.h"
#include "ui/billing/customerdialog.h"
#include "ui/billing/directaccountdialog.h"
#include "ui/billing/invoicelistdialog.h"
#include "ui/billing/invoicewizarddialog.h"
#include "ui/billing/receiptdialog.h"
#include "ui/billing/supplierdialog.h"
#include "ui/common/dialogs.h"
#include "ui/common/sampleworkspace.h"
#include "ui/lists/renumberingdialog.h"
#include "ui/main/commandareas.h"
#include "ui/main/loadcontroller.h"
#include "ui/main/mainwindow.h"
#include "ui/main/viewcontroller.h"
#include "ui/output/listingprinter.h"
#include "ui/output/targetdialog.h"
#include "ui_test_support.h"

using namespace zunda;
using namespace zunda::ui;
using namespace zunda::ui::test;

namespace {

// Reads the file's bytes unchanged in binary mode, so callers decode them from CP1250 themselves;
// a file that cannot be opened yields an empty string.
std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The target dialog with only the named file targets on.
void chooseTargets(QDialog& d, const QString& text, const QString& html, bool printer = false) {
  // The printer flag is always set explicitly, and every other target box is cleared so only the
  // named outputs are written; an empty path switches its target off, so chooseTargets(d, {},
  // html) writes the HTML file alone.
  child<QCheckBox>(d, "cbPrinter")->setChecked(printer);
  for (const char* box : {"cbDbf", "cbRtf", "cbXml", "cbPreview", "cbDoNotShow"}) child<QCheckBox>(d, box)->setChecked(false);
  child<QCheckBox>(d, "cbFile")->setChecked(!text.isEmpty());
  child<QLineEdit>(d, "eFilePath")->setText(text);
  child<QCheckBox>(d, "cbHtml")->setChecked(!html.isEmpty());
  child<QLineEdit>(d, "eHtmlPath")->setText(html);
}

// Fills the fields a new customer needs, plus a flat fee of 100 that the wizard test later adds to
// the pre-filled amount.
void fillNewCustomer(CustomerDialog& d, const QString& name) {
  child<QLineEdit>(d, "editName")->setText(name);
  child<QLineEdit>(d, "editStreet")->setText(QStringLiteral("Na Příkopě"));
  child<QLineEdit>(d, "editTown")->setText(QStringLiteral("Praha 1"));
  child<QLineEdit>(d, "editPostalCode")->setText(QStringLiteral("11000"));
  child<QLineEdit>(d, "editFlatFee")->setText(QStringLiteral("100"));
}

}  // namespace

// Each test opens the sample window afresh through SampleWindowTest and drives dialogs by their
// object names through the dialog hook.
class BillingTest : public SampleWindowTest {
  Q_OBJECT

 private:
  // Created before each test in init and dropped last in cleanup, after the sample is closed.
  std::unique_ptr<PrivateHome> home_;
  // Scripted yes/no answers, used in the order given, and the record of asked messages with their
  // "Q:" or "W:" prefix; rebuilt in open so nothing carries over between tests.
  std::unique_ptr<Answers> answers_;

  // The arguments passed to startSample are given as they stand; fresh Answers are installed only
  // after the sample is open.
  void open() {
    startSample(60, 5, nullptr);
    openSample();
    answers_ = std::make_unique<Answers>();
  }
  // A new store over the engine's files, so reading it after an action shows what that action
  // stored.
  InvoiceStore store() { return InvoiceStore::ofProgram(engine_->files()); }
  // Builds a workspace path as a QString, the form the target dialog's line edits take.
  QString path(const char* name) { return QString::fromStdString((ws_->folder() / name).string()); }

 private slots:
  void init() { home_ = std::make_unique<PrivateHome>(); }
  // The hooks are cleared first, so no lambda holding a finished test's locals runs while the
  // sample is closing.
  void cleanup() {
    setDialogHook(nullptr);
    setPrintFlowHook(nullptr);
    answers_.reset();
    closeSample();
    home_.reset();
  }

  void receiptOfCheckedCallsGoesToHtml() {
    open();
    CheckList& list = window_->viewController().views().general();
    // Two checked rows, so the receipt dialog must offer 2 calls.
    list.setChecked(0, true);
    list.setChecked(1, true);
    answers_->yesNo = {true};  // only a receipt
    const QString html = path("uctenka.html");
    QStringList seen;
    // Every modal dialog passes through this hook; its object name is recorded so the order of the
    // dialogs can be checked.
    setDialogHook([&](QDialog& d) -> std::optional<int> {
      seen << d.objectName();
      if (auto* r = qobject_cast<ReceiptDialog*>(&d)) {
        // QCOMPARE returns from the enclosing function on failure, and the hook must return
        // std::optional<int>, so each check runs in a void lambda invoked at once.
        [&] { QCOMPARE(child<QLineEdit>(*r, "editCalls")->text(), QStringLiteral("2")); }();
        child<QLineEdit>(*r, "editUser")->setText(QStringLiteral("Host <Novák> & syn"));
        child<QCheckBox>(*r, "chkGeneralUser")->setChecked(false);
        // The click goes through the dialog's own OK handler, and result() then tells whether that
        // handler accepted.
        QMetaObject::invokeMethod(child<QPushButton>(*r, "btnOK"), "click");
        return r->result();
      }
      if (qobject_cast<TargetDialog*>(&d)) {
        chooseTargets(d, {}, html);
        return QDialog::Accepted;
      }
      // Any other dialog is refused, so an unexpected window cannot let the command go on.
      return QDialog::Rejected;
    });
    QVERIFY(window_->action(QStringLiteral("popUctenka"))->isEnabled());
    window_->action(QStringLiteral("popUctenka"))->trigger();
    // Exactly two dialogs were shown, the receipt before the print target.
    QCOMPARE(seen, (QStringList{QStringLiteral("TVystavenaUctenka"), QStringLiteral("TTargetOfPrint")}));
    const std::string page = fromCp1250(readFile(html.toStdString()));
    QVERIFY(page.find("Účtenka za telefonní hovory") != std::string::npos);
    // The user's text is found with <, > and & escaped, so the HTML output escapes what the user
    // typed.
    QVERIFY(page.find("Host &lt;Novák&gt; &amp; syn") != std::string::npos);
    // Printing the receipt clears the rows' check marks.
    QCOMPARE(list.checkedCount(), std::size_t(0));  // the selection's marks are cleared
  }

  void invoiceThroughTheWizardIsPrintedStoredPaidAndCancelled() {
    open();
    CheckList& list = window_->viewController().views().general();
    list.setChecked(2, true);
    // The answers are used in order: the receipt question gets "no", the invoice question "yes".
    answers_->yesNo = {false, true};  // not a receipt; yes, invoice
    const QString text = path("faktura.lst");
    const QString pdf = path("faktura.pdf");
    // Printing goes to a PDF file in the workspace instead of a printer; returning true lets the
    // print run go on.
    setPrintFlowHook([&](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return true;
    });
    // Holds the amount the wizard pre-fills, which is compared later with the stored invoice.
    double amount = 0;
    setDialogHook([&](QDialog& d) -> std::optional<int> {
      if (auto* c = qobject_cast<CustomerDialog*>(&d)) {
        fillNewCustomer(*c, QStringLiteral("Firma \"Šťastný\" <a> & spol."));
        // The customer dialog counts as accepted only if save() succeeds.
        return c->save() ? QDialog::Accepted : QDialog::Rejected;
      }
      if (qobject_cast<TargetDialog*>(&d)) {
        // Both the text file and the printer are on; the printer output ends up in the PDF through
        // the print hook.
        chooseTargets(d, text, {}, true);
        return QDialog::Accepted;
      }
      auto* w = qobject_cast<InvoiceWizardDialog*>(&d);
      if (!w) return QDialog::Rejected;
      amount = child<QLineEdit>(*w, "editAmount")->text().toDouble();
      [&] { QVERIFY(child<QPlainTextEdit>(*w, "memoText")->toPlainText().startsWith(QStringLiteral("Úhrada hovorného"))); }();
      // Without a customer the wizard stays on page 0.
      w->next();
      [&] { QCOMPARE(w->page(), 0); }();  // no customer checked yet
      // This opens the CustomerDialog, which the hook fills and saves as a new customer with a
      // flat fee of 100.
      child<QPushButton>(*w, "btnNewCustomer")->click();
      w->next();
      w->next();
      // The flat fee of the customer is added and taken away again.
      child<QCheckBox>(*w, "chkFlatFee")->setChecked(true);
      // Ticking the flat fee adds the customer's 100 to the amount: a pre-filled 250 would become
      // 350. Unticking it restores the amount.
      [&] { QCOMPARE(child<QLineEdit>(*w, "editAmount")->text().toDouble(), amount + 100); }();
      child<QCheckBox>(*w, "chkFlatFee")->setChecked(false);
      w->next();
      // One more step reaches page 3, where the form and title are chosen.
      [&] { QCOMPARE(w->page(), 3); }();
      child<QRadioButton>(*w, "rbSimplified")->setChecked(true);
      [&] { QCOMPARE(child<QLineEdit>(*w, "editTitle")->text(), QStringLiteral("Faktura a dodací list")); }();
      // issue() prints and stores the invoice; it then leaves chkStore unticked, so printing a
      // second time would not store it again.
      [&] { QVERIFY(w->issue()); }();
      [&] { QVERIFY(!child<QCheckBox>(*w, "chkStore")->isChecked()); }();  // a second print stores nothing
      return QDialog::Accepted;
    });
    window_->action(QStringLiteral("fpopUctenka"))->trigger();
    // The hook is removed so no later dialog runs through this test's lambda.
    setDialogHook(nullptr);

    const auto invoices = store().invoices();
    QCOMPARE(invoices.size(), std::size_t(1));
    QCOMPARE(invoices[0].customer, std::string("Firma \"Šťastný\" <a> & spol."));
    // The first invoice of the store is numbered 1 followed by a slash and the current civil year.
    QCOMPARE(invoices[0].invoiceNumber, "1/" + std::to_string(civilDate(today()).year));
    // The amounts are doubles, so they are compared with a tolerance.
    QVERIFY(std::abs(invoices[0].amount - amount) < 1e-9);
    const std::string listing = fromCp1250(readFile(text.toStdString()));
    QVERIFY(listing.find("Faktura a dodací list") != std::string::npos);
    QVERIFY(QFileInfo(pdf).size() > 0);
    // pdftotext is optional; where it is installed, the customer's diacritics must be extractable
    // from the PDF.
    if (zunda::test::haveProgram("pdftotext")) {
      const auto r = zunda::test::runProgram({"pdftotext", pdf.toStdString(), "-"});
      QVERIFY(r.out.find("Šťastný") != std::string::npos);
    }

    // Paid, then cancelled, in the issued invoices.
    InvoiceStore s = store();
    // Enters a payment date and document, saves, then closes the list.
    setDialogHook([&](QDialog& d) -> std::optional<int> {
      auto* l = qobject_cast<InvoiceListDialog*>(&d);
      if (!l) return QDialog::Rejected;
      child<QLineEdit>(*l, "editPaymentDate")->setText(QStringLiteral("15.01.2025"));
      child<QLineEdit>(*l, "editDocument")->setText(QStringLiteral("VBV 17"));
      child<QPushButton>(*l, "btnSave")->click();
      return QDialog::Rejected;
    });
    // Runs the issued-invoices dialog over store s, so s shows its changes afterwards.
    RunInvoiceList(s, engine_->config(), nullptr);
    // The typed date 15.01.2025 is stored as a day number.
    QCOMPARE(s.invoices()[0].paymentDate, dayNumber(2025, 1, 15));
    QCOMPARE(s.invoices()[0].paymentDocument, std::string("VBV 17"));
    // This "yes" confirms the cancellation.
    answers_->yesNo = {true};
    setDialogHook([&](QDialog& d) -> std::optional<int> {
      auto* l = qobject_cast<InvoiceListDialog*>(&d);
      if (!l) return QDialog::Rejected;
      child<QPushButton>(*l, "btnCancelInvoice")->click();
      // After cancelling, the list shows no invoice.
      [&] { QCOMPARE(child<QTreeWidget>(*l, "lvInvoices")->topLevelItemCount(), 0); }();
      return QDialog::Rejected;
    });
    RunInvoiceList(s, engine_->config(), nullptr);
    QVERIFY(s.invoices().empty());
    // A cancelled invoice leaves the store but is kept in the backup file.
    QVERIFY(std::filesystem::exists(s.invoiceBackupFile()));
  }

  void anIssuedNumberIsNotIssuedTwice() {
    open();
    InvoiceStore s = store();
    CustomerRecord c;
    c.name = "Odběratel";
    AddressRecord a;
    a.name = c.name;
    a.street = "Ulice";
    a.town = "Město";
    a.postalCode = "11000";
    // The customer has an address, which lets the wizard skip its customer pages.
    s.createCustomer(c, a);
    InvoiceWizardSetup setup{s, engine_->config(), engine_->data()};
    setup.customer = c.name;
    InvoiceWizardDialog w(setup);
    QCOMPARE(w.page(), 2);  // the customer has an address: straight to the invoice page
    // The number is read before the clash is set up.
    const QString proposed = child<QLineEdit>(w, "editNumber")->text();
    // Another program issues the proposed number meanwhile.
    InvoiceRecord other;
    other.customer = c.name;
    other.invoiceNumber = proposed.toStdString();
    // Storing the same number behind the wizard's back simulates another program issuing it first.
    s.appendInvoice(other);
    // This answer is meant for the question about the number; the last asked message is checked
    // below.
    answers_->yesNo = {true};
    const QString text = path("f.lst");
    // In this test only the print target dialog appears, so every dialog is answered as one.
    setDialogHook([&](QDialog& d) -> std::optional<int> {
      chooseTargets(d, text, {});
      return QDialog::Accepted;
    });
    w.next();
    QVERIFY(w.issue());
    const auto invoices = s.invoices();
    QCOMPARE(invoices.size(), std::size_t(2));
    // The invoice issued later gets a different number from the one already stored.
    QVERIFY(invoices[1].invoiceNumber != invoices[0].invoiceNumber);
    QVERIFY(answers_->asked.last().startsWith(QStringLiteral("Q:Faktura číslo")));
  }

  void customerDialogChecksItsFields() {
    open();
    InvoiceStore s = store();
    CustomerDialog d(s, {}, false);
    // Saving with nothing filled in fails with a warning about the required fields.
    QVERIFY(!d.save());  // nothing typed
    QCOMPARE(answers_->asked.last(), QStringLiteral("W:Pro identifikaci je nezbytné vyplnit označené položky."));
    fillNewCustomer(d, QStringLiteral("Nový"));
    // A text that parses as not-a-number is refused as the flat fee.
    child<QLineEdit>(d, "editFlatFee")->setText(QStringLiteral("nan"));
    QVERIFY(!d.save());
    // A decimal comma is accepted: "12,50" is stored as 12.5.
    child<QLineEdit>(d, "editFlatFee")->setText(QStringLiteral("12,50"));
    QVERIFY(d.save());
    QCOMPARE(s.customerFlatFee("Nový"), 12.5);
    // A second customer with the same name is refused with its own warning.
    CustomerDialog again(s, {}, false);
    fillNewCustomer(again, QStringLiteral("Nový"));
    QVERIFY(!again.save());
    QCOMPARE(answers_->asked.last(), QStringLiteral("W:Odběratel stejného jména/identifikátoru již existuje."));
    // Leaving the postal-code box fills the town; an unknown code warns.
    CustomerDialog third(s, {}, false);
    child<QLineEdit>(third, "editPostalCode")->setText(QStringLiteral("11000"));
    // The signal is emitted by hand to run the same handler as leaving the box.
    emit child<QLineEdit>(third, "editPostalCode")->editingFinished();
    QVERIFY(!child<QLineEdit>(third, "editTown")->text().isEmpty());
    // An unknown bank code only warns once the box is left.
    child<QLineEdit>(third, "editBankCode")->setText(QStringLiteral("9999"));
    emit child<QLineEdit>(third, "editBankCode")->editingFinished();
    QCOMPARE(answers_->asked.last(), QStringLiteral("W:Uvedený kód banky není patrně správný."));
  }

  void supplierDataReachUsrAndTheUserDataFile() {
    open();
    // Only the supplier dialog appears here, so it is filled without a type check.
    setDialogHook([](QDialog& d) -> std::optional<int> {
      child<QLineEdit>(d, "editName")->setText(QStringLiteral("Hotel \"Růže\", s.r.o."));
      child<QLineEdit>(d, "editIco")->setText(QStringLiteral("12345678"));
      child<QCheckBox>(d, "chkVatPayer")->setChecked(true);
      return QDialog::Accepted;
    });
    QVERIFY(window_->action(QStringLiteral("actionDatUzivatele"))->isEnabled());
    window_->action(QStringLiteral("actionDatUzivatele"))->trigger();
    // The supplier is read back from the USR data and from the OWN record of the user data file,
    // so both places are checked to hold what was typed.
    const auto usr = supplierFromUsr(engine_->data().USR);
    QVERIFY(usr.has_value());
    QCOMPARE(usr->name, std::string("Hotel \"Růže\", s.r.o."));
    QVERIFY(usr->vatPayer);
    const auto own = readUserData(engine_->files().UserDataFile(), "OWN");
    QVERIFY(own.has_value());
    QCOMPARE(own->ico, std::string("12345678"));
  }

  void directAccountPricesACallAndOpensTheRenumbering() {
    open();
    DirectAccountDialog d(*engine_);
    child<QPushButton>(d, "btnCompute")->click();
    // Computing with no number gives a price of "0 Kč".
    QCOMPARE(child<QLabel>(d, "lblPrice")->text(), QStringLiteral("0 Kč"));  // no number
    // The keypad buttons append digits to the number box one at a time.
    for (const char* key : {"btnKey0", "btnKey2", "btnKey2", "btnKey4", "btnKey9", "btnKey0", "btnKey1", "btnKey2",
                            "btnKey3", "btnKey4"})
      child<QPushButton>(d, key)->click();
    QCOMPARE(child<QLineEdit>(d, "editNumber")->text(), QStringLiteral("0224901234"));
    // An empty duration is filled with 60 when the price is computed.
    child<QLineEdit>(d, "editDuration")->clear();
    child<QPushButton>(d, "btnCompute")->click();
    QCOMPARE(child<QLineEdit>(d, "editDuration")->text(), QStringLiteral("60"));
    QVERIFY(child<QLabel>(d, "lblPrice")->text().endsWith(QStringLiteral(" Kč")));
    QVERIFY(!child<QLabel>(d, "lblIdent")->text().isEmpty());
    // Choosing this line kind relabels the duration box for impulses.
    child<QComboBox>(d, "cbLineKind")->setCurrentIndex(1);  // metering impulses
    QCOMPARE(child<QLabel>(d, "lblDuration")->text(), QStringLiteral("Tar.Imp.:"));
    bool renumbering = false;
    // Records whether the dialog opened by the button is the renumbering dialog.
    setDialogHook([&](QDialog& dialog) -> std::optional<int> {
      renumbering = qobject_cast<RenumberingDialog*>(&dialog) != nullptr;
      return QDialog::Accepted;
    });
    child<QPushButton>(d, "btnRenumber")->click();
    QVERIFY(renumbering);
  }
};

QTEST_MAIN(BillingTest)
#include "billing_test.moc"
