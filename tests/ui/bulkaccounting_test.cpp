// Bulk accounting in the main window: the command only on the lower tabs, a listings-only run
// writing one listing per unit with calls and no invoice, an invoice run that opens the invoice
// wizard for each ticked unit until the user leaves the run, and the preliminary settlement of the
// pick list written as a text file.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "billing/invoicestore.h"
#include "core/safefile.h"
#include "engine/tarificator.h"
#include "sample_window.h"
#include "ui/billing/billingcommands.h"
#include "ui/billing/bulkpickdialog.h"
#include "ui/billing/invoicewizarddialog.h"
#include "ui/common/dialogs.h"
#include "ui/common/sampleworkspace.h"
#include "ui/main/commandareas.h"
#include "ui/main/loadcontroller.h"
#include "ui/main/mainwindow.h"
#include "ui/main/viewcontroller.h"
#include "ui/output/targetdialog.h"
#include "ui_test_support.h"

using namespace zunda;
using namespace zunda::ui;
using namespace zunda::ui::test;

namespace {

// The target dialog answered with the text-file target only.
void fileTargetOnly(TargetDialog& t, const fs::path& file) {
  for (const char* box : {"cbPrinter", "cbPreview", "cbHtml", "cbRtf", "cbDbf", "cbXml"})
    child<QCheckBox>(t, box)->setChecked(false);
  child<QCheckBox>(t, "cbFile")->setChecked(true);
  child<QLineEdit>(t, "eFilePath")->setText(QString::fromStdString(file.string()));
}

}  // namespace

class BulkAccountingTest : public SampleWindowTest {
  Q_OBJECT

 private:
  std::unique_ptr<PrivateHome> home_;
  std::unique_ptr<Answers> answers_;

  void open() {
    startSample(120, 5);
    openSample();
  }
  InvoiceStore invoices() { return InvoiceStore::ofProgram(engine_->files()); }

 private slots:
  void init() {
    home_ = std::make_unique<PrivateHome>();
    answers_ = std::make_unique<Answers>();
  }
  void cleanup() {
    setDialogHook(nullptr);
    closeSample();
    answers_.reset();
    home_.reset();
  }

  void listingsOnlyWritesOneListingPerUnitAndNoInvoice() {
    open();
    QAction* bulk = window_->action(QStringLiteral("actionHromadne"));
    window_->commandStatesChanged();
    QVERIFY(!bulk->isEnabled());  // not on the general tab
    window_->viewController().setActiveView(1);
    window_->commandStatesChanged();
    QVERIFY(bulk->isEnabled());

    int listings = 0;
    int unitsWithCalls = 0;
    setDialogHook([&](QDialog& d) -> std::optional<int> {
      if (auto* p = qobject_cast<BulkPickDialog*>(&d)) {
        p->tickAll(1);
        child<QCheckBox>(*p, "cbJenVypisy")->setChecked(true);
        for (const UnitRow& r : p->rows()) unitsWithCalls += r.count > 0 ? 1 : 0;
        return QDialog::Accepted;
      }
      if (auto* t = qobject_cast<TargetDialog*>(&d)) {
        fileTargetOnly(*t, ws_->folder() / ("vypis-" + std::to_string(++listings) + ".lst"));
        return QDialog::Accepted;
      }
      return QDialog::Rejected;
    });
    bulk->trigger();
    QVERIFY(unitsWithCalls > 1);
    QCOMPARE(listings, unitsWithCalls);
    for (int i = 1; i <= listings; ++i) {
      const auto text = readFileBytes(ws_->folder() / ("vypis-" + std::to_string(i) + ".lst"));
      QVERIFY(text.has_value());
      QVERIFY(text->find("pro pobo") != std::string::npos);  // the unit's listing title
    }
    QVERIFY(!invoices().invoiceFileExists());
    QVERIFY(!(engine_->config().optParameters & opt::ListingsOnly));  // the remembered flag is restored
  }

  // Five units ticked: each opens the invoice wizard with its record and customer; the first two
  // are issued, the third wizard is cancelled (the run goes on), the fourth is issued with
  // "Při hromad. zprac. opustit" ticked, so the fifth is never offered.
  void invoicesEachUnitInTheWizardUntilTheUserLeaves() {
    open();
    window_->viewController().setActiveView(1);
    std::vector<UnitRow> picked;
    int wizards = 0;
    const fs::path text = ws_->folder() / "faktura.lst";
    setDialogHook([&](QDialog& d) -> std::optional<int> {
      if (auto* p = qobject_cast<BulkPickDialog*>(&d)) {
        for (int i = 0; i < 5; ++i) p->tick(i, true);
        picked = p->rows();
        // The units' customers exist with an address, so each wizard opens on the invoice page.
        InvoiceStore store = invoices();
        for (int i = 0; i < 5; ++i) {
          CustomerRecord c;
          c.name = picked[i].second;
          AddressRecord a;
          a.name = c.name;
          a.street = "Ulice " + std::to_string(i);
          a.town = "Město";
          store.createCustomer(c, a);
        }
        return QDialog::Accepted;
      }
      if (auto* t = qobject_cast<TargetDialog*>(&d)) {
        fileTargetOnly(*t, text);
        return QDialog::Accepted;
      }
      auto* w = qobject_cast<InvoiceWizardDialog*>(&d);
      if (!w) return QDialog::Rejected;
      const UnitRow& row = picked[wizards++];
      [&] { QCOMPARE(w->customer(), row.second); }();
      [&] { QVERIFY(!child<QCheckBox>(*w, "chkLeaveBulk")->isHidden()); }();
      [&] {
        QVERIFY(child<QPlainTextEdit>(*w, "memoText")
                    ->toPlainText()
                    .startsWith(QStringLiteral("Úhrada hovorného na pobočce ") + QString::fromStdString(row.ident)));
      }();
      if (wizards == 3) return QDialog::Rejected;
      if (wizards == 4) child<QCheckBox>(*w, "chkLeaveBulk")->setChecked(true);
      w->next();
      [&] { QVERIFY(w->issue()); }();
      return QDialog::Accepted;
    });
    window_->commands().billing->bulkAccounting();
    QCOMPARE(wizards, 4);
    const auto issued = invoices().invoices();
    QCOMPARE(issued.size(), 3u);
    const std::vector<std::size_t> expected = {0, 1, 3};
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const UnitRow& row = picked[expected[i]];
      QCOMPARE(QString::fromStdString(issued[i].customer), QString::fromStdString(row.second));
      QCOMPARE(issued[i].amount, std::round(row.price * 100) / 100);
      QVERIFY(issued[i].text.find("Úhrada hovorného na pobočce " + row.ident) == 0);
    }
    QVERIFY(issued[0].invoiceNumber != issued[1].invoiceNumber);
  }

  void theSettlementOfThePickListIsWritten() {
    open();
    window_->viewController().setActiveView(2);
    const fs::path file = ws_->folder() / "CenaStL.spo";
    setDialogHook([&](QDialog& d) -> std::optional<int> {
      if (auto* t = qobject_cast<TargetDialog*>(&d)) {
        fileTargetOnly(*t, file);
        return QDialog::Accepted;
      }
      if (auto* p = qobject_cast<BulkPickDialog*>(&d)) {
        child<QPushButton>(*p, "btnTisk")->click();
        return QDialog::Rejected;  // the run ends without a unit
      }
      return QDialog::Rejected;
    });
    window_->commands().billing->bulkAccounting();
    const auto text = readFileBytes(file);
    QVERIFY(text.has_value());
    QVERIFY(text->find("linky - p") != std::string::npos);  // "Vnější linky - předběžné zúčtování"
    QVERIFY(text->find("Celkem hovor") != std::string::npos);
    QVERIFY(!invoices().invoiceFileExists());
  }
};

QTEST_MAIN(BulkAccountingTest)
#include "bulkaccounting_test.moc"
