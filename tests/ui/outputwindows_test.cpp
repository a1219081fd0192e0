// The output windows: the layout dialog, the target dialog, the print command through every
// desktop step (question, targets, printing to PDF, text listing and its preview) and the copy of
// the checked rows.
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "base/moneytext.h"
#include "cli_support.h"
#include "core/textfile.h"
#include "modal_support.h"
#include "output/textlisting.h"
#include "output/xlsxexport.h"
#include "tariffs/userlists.h"
#include "ui/filter/fieldaids.h"
#include "ui/output/clipboardcopy.h"
#include "sample_calls.h"
#include "ui/output/layoutdialog.h"
#include "ui/output/listingprinter.h"
#include "ui/output/previewwindow.h"
#include "ui/output/printcommand.h"
#include "ui/output/targetdialog.h"
#include "ui_test_support.h"

using namespace zunda;
using namespace zunda::ui;
using namespace zunda::ui::test;

namespace {

ListingServices storedPriceServices(const TConfig& c) {
  // Listing services that use each record's own stored price for both price fields of PricedCall.
  ListingServices s;
  s.price = [](const TPhoneX& r) { return PricedCall{r, r.price(), r.price()}; };
  // The money format is taken from the config once, when the services are built, so later changes
  // to the config do not affect it.
  s.money = [format = moneyFormatOf(c)](double price) { return moneyText(price, format); };
  // FormatDuration takes its arguments in the order (longForm, seconds), the reverse of this
  // callback's order.
  s.duration = [](std::int32_t seconds, bool longForm) { return FormatDuration(longForm, seconds); };
  return s;
}

// What a reader program prints (its standard output); empty when it failed.
QString toolOutput(std::vector<std::string> argv) {
  // The program name is copied before argv is moved into runProgram, because the moved-from vector
  // cannot be relied on afterwards for the warning.
  const std::string program = argv.empty() ? std::string() : argv[0];
  const auto r = zunda::test::runProgram(std::move(argv));
  if (!r.ok()) qWarning("%s exited with %d: %s", program.c_str(), r.exitCode, r.err.c_str());
  return r.ok() ? QString::fromStdString(r.out) : QString();
}

// The PDF checks need both tools; each test skips those checks when either tool is missing.
bool havePdfReaders() { return zunda::test::haveProgram("pdfinfo") && zunda::test::haveProgram("pdftotext"); }

}  // namespace

class OutputWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void layoutSwitchesFollowTheRecordsAndRedrawTheSample() {
    TConfig c = sampleViewConfig();
    c.optDisplay = display::Extension | display::Number;
    c.optMask = 1 | 4 | 0x20 | 0x40;  // extension and number, no outside line, no impulses
    LayoutDialog d(c);
    auto* list = child<QListWidget>(d, "TiskOptions");
    // The 18 rows are indexed by position: 0 sequence number, 1 extension, 2 outside line, 4 wide
    // number, 5 fill, 6 tariff impulses.
    QCOMPARE(list->count(), 18);
    QVERIFY(list->item(1)->flags() & Qt::ItemIsEnabled);     // "Pobočka"
    QVERIFY(!(list->item(2)->flags() & Qt::ItemIsEnabled));  // "Vnější linka"
    QVERIFY(!(list->item(6)->flags() & Qt::ItemIsEnabled));  // "Počet tarifních impulsů"
    QVERIFY(list->item(0)->flags() & Qt::ItemIsEnabled);     // the sequence number is always there
    // The sample line is rebuilt whenever a row's check state changes, with no further signal
    // needed.
    QCOMPARE(d.sampleLine(), QStringLiteral(" 21-0224233322="));
    list->item(0)->setCheckState(Qt::Checked);
    QCOMPARE(d.sampleLine(), QStringLiteral("    1. 21-0224233322="));
    list->item(5)->setCheckState(Qt::Checked);  // fill the number with the fill character
    child<QLineEdit>(d, "eFillChar")->setText(QStringLiteral("*"));
    // The ten-digit number "0224233322" already fills the narrow column, so there is no room for
    // the fill character.
    QCOMPARE(d.sampleLine(), QStringLiteral("    1. 21-0224233322="));  // ten digits fill the narrow column
    list->item(4)->setCheckState(Qt::Checked);  // wide: 16 characters
    // The wide column holds 16 characters, so 16 - 10 = 6 asterisks are added.
    QCOMPARE(d.sampleLine(), QStringLiteral("    1. 21-0224233322******="));
  }

  void layoutDefaultsMaskAndOk() {
    TConfig c = sampleViewConfig();
    c.syInternalKcMask = "%9.1f";
    c.fiTypeFin = "CZK";
    const TConfig before = c;
    // Arranges for the next modal dialog to be closed with btnCancel. ShowLayoutDialog then
    // returns false, and the written config compares equal to the one saved before.
    clickWhenModal(QStringLiteral("btnCancel"));
    QVERIFY(!ShowLayoutDialog(c));
    QVERIFY(WriteConfig(c) == WriteConfig(before));

    whenModal<LayoutDialog>([](LayoutDialog* d) {
      auto* sep = child<QLineEdit>(*d, "eThousandSep");
      sep->clear();
      // Clearing the thousands separator and leaving the field must not change the money mask
      // typed elsewhere.
      emit sep->editingFinished();
      QCOMPARE(child<QLineEdit>(*d, "eMoneyMask")->text(), QStringLiteral("%9.1f"));
      child<QPushButton>(*d, "btnDefault")->click();
      QCOMPARE(child<QLineEdit>(*d, "eMoneyMask")->text(), QStringLiteral("%11.2n"));
      QCOMPARE(child<QLineEdit>(*d, "eCurrency")->text(), QStringLiteral("Kč"));
      QCOMPARE(child<QLineEdit>(*d, "ePadding")->text(), QStringLiteral("80"));
      child<QLineEdit>(*d, "eTimeChar")->clear();  // an empty separator stores ":"
      // Ticking row 0 is expected to set display::Sequence in optDisplay after OK.
      child<QListWidget>(*d, "TiskOptions")->item(0)->setCheckState(Qt::Checked);
      child<QPushButton>(*d, "btnOK")->click();
    });
    QVERIFY(ShowLayoutDialog(c));
    QCOMPARE(c.syInternalKcMask, std::string("%11.2n"));
    QCOMPARE(c.fiTypeFin, std::string("Kč"));
    QCOMPARE(int(c.fiPadding), 80);
    QCOMPARE(int(c.fiTimeChar), int(':'));
    // This value is not set by the test; it is the value expected after the separator was cleared
    // and OK was pressed.
    QCOMPARE(c.syDotKcFloat, std::string(","));
    QVERIFY(c.optDisplay & display::Sequence);
  }

  void targetDialogSwitchesAndNames() {
    PrivateHome home;
    TTargetOfPrintRec rec;
    rec.toPrinter = false;
    rec.filePath = "/tmp/a.lst";
    rec.offered = offer::Rtf;  // no DBF
    rec.lockDoNotShow = true;
    TargetDialog d(rec);
    // The dialog is shown because isVisible is false for every child of a hidden window. Without
    // show(), the cbDbf check below would pass even if that checkbox were present.
    d.show();
    auto* preview = child<QCheckBox>(d, "cbPreview");
    // Preview stays disabled until an RTF or file target is checked.
    QVERIFY(!preview->isEnabled());
    child<QCheckBox>(d, "cbRtf")->setChecked(true);
    QVERIFY(preview->isEnabled());
    child<QCheckBox>(d, "cbRtf")->setChecked(false);
    child<QCheckBox>(d, "cbFile")->setChecked(true);
    QVERIFY(preview->isEnabled());
    // Only RTF is offered, so the DBF checkbox is not shown. lockDoNotShow disables cbDoNotShow.
    QVERIFY(!child<QCheckBox>(d, "cbDbf")->isVisible());
    QVERIFY(!child<QCheckBox>(d, "cbDoNotShow")->isEnabled());

    // The file button asks through the file dialog; a cancelled dialog keeps the name.
    QStringList asked;
    setFileDialogHook([&](const FileDialogRequest& r) {
      asked << r.title + QLatin1Char('|') + r.filter;
      // The first request returns a path and the second returns an empty string, which is how a
      // cancelled file dialog is simulated.
      return asked.size() == 1 ? QStringLiteral("/tmp/b.lst") : QString();
    });
    child<QToolButton>(d, "btnFilePath")->click();
    child<QToolButton>(d, "btnFilePath")->click();
    setFileDialogHook(nullptr);
    QCOMPARE(asked.first(), QStringLiteral("Tisk do souboru|Tiskové sestavy (*.lst);;Všechy soubory (*.*)"));
    QCOMPARE(child<QLineEdit>(d, "eFilePath")->text(), QStringLiteral("/tmp/b.lst"));
    // A name cleared in the dialog falls back to the default file.
    child<QLineEdit>(d, "eHtmlPath")->clear();
    const TTargetOfPrintRec out = d.rec();
    QVERIFY(out.toFile && !out.toPrinter && !out.toRtf);
    QCOMPARE(out.filePath, std::string("/tmp/b.lst"));
    // A cleared HTML name is replaced by a default that ends in ".html" and is longer than that
    // extension alone.
    QVERIFY(out.htmlPath.size() > 5 && out.htmlPath.ends_with(".html"));
    QVERIFY(!out.toCsv && !out.toXlsx && !out.toPdf);

    // The spreadsheet and PDF targets: switches shown as stored, names kept or defaulted.
    TTargetOfPrintRec sheets = rec;
    sheets.toCsv = sheets.toPdf = sheets.toXlsx = true;
    sheets.csvPath = "/tmp/a.csv";
    TargetDialog s(sheets);
    QVERIFY(child<QCheckBox>(s, "cbCsv")->isChecked() && child<QCheckBox>(s, "cbPdf")->isChecked());
    // The XLSX switch shows as checked only when XLSX export is available, even though the stored
    // record asks for it.
    QCOMPARE(child<QCheckBox>(s, "cbXlsx")->isChecked(), xlsxAvailable());
    QCOMPARE(child<QLineEdit>(s, "eCsvPath")->text(), QStringLiteral("/tmp/a.csv"));
    setFileDialogHook([&](const FileDialogRequest& r) {
      asked << r.title + QLatin1Char('|') + r.filter;
      return QStringLiteral("/tmp/b.pdf");
    });
    child<QToolButton>(s, "btnPdfPath")->click();
    setFileDialogHook(nullptr);
    QCOMPARE(asked.last(), QStringLiteral("Tisk do PDF|Pdf dokumenty (*.pdf);;Všechny soubory (*.*)"));
    child<QCheckBox>(s, "cbCsv")->setChecked(false);
    const TTargetOfPrintRec sheetsOut = s.rec();
    QVERIFY(!sheetsOut.toCsv && sheetsOut.toPdf);
    // Turning the CSV target off keeps its path in the record.
    QCOMPARE(sheetsOut.csvPath, std::string("/tmp/a.csv"));
    QCOMPARE(sheetsOut.pdfPath, std::string("/tmp/b.pdf"));
    QVERIFY(sheetsOut.xlsxPath.ends_with(".xlsx"));

    TTargetOfPrintRec kept = rec;
    clickWhenModal(QStringLiteral("btnCancel"));
    // Cancel leaves the record passed in by reference unchanged.
    QVERIFY(!ShowTargetDialog(kept));
    QCOMPARE(kept.filePath, rec.filePath);
  }

  void printCommandRunsEveryChosenTarget() {
    PrivateHome home;
    Answers answers;
    // Answers yes to the question asked when no row is checked, so every row gets checked and
    // printed.
    answers.yesNo = {true};  // check every row
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("tisk.pdf"));
    const QString listing = dir.filePath(QStringLiteral("vypis.lst"));
    // Sends the printer's output to a PDF file instead of a real printer; returning true lets
    // printing go ahead.
    setPrintFlowHook([&](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return true;
    });

    TConfig c = sampleViewConfig();
    c.tiPrinterPageHide = false;
    UserLists lists;
    lists.rebuild(sampleViewData());
    const RecordStore store = sampleCalls(150);
    CheckList list = checkListOf(store);

    whenModal<TargetDialog>([&](TargetDialog* d) {
      child<QCheckBox>(*d, "cbPrinter")->setChecked(true);
      child<QCheckBox>(*d, "cbFile")->setChecked(true);
      child<QCheckBox>(*d, "cbPreview")->setChecked(true);
      child<QLineEdit>(*d, "eFilePath")->setText(listing);
      child<QPushButton>(*d, "btnOK")->click();
    });
    int previewLines = -1;
    whenModal<PreviewWindow>([&](PreviewWindow* w) {
      previewLines = child<QListWidget>(*w, "lbLines")->count();
      child<QPushButton>(*w, "btnClose")->click();
    });
    QVERIFY(PrintCheckedCalls(nullptr, list, store, "Tisk všech záznamů", c, lists));
    setPrintFlowHook(nullptr);

    QCOMPARE(answers.asked.first(), QStringLiteral("Q:") + QString::fromUtf8(kNothingCheckedQuestion.data()));
    // The rows ticked to answer the question stay ticked after printing.
    QCOMPARE(list.checkedCount(), list.size());  // the rows ticked for the print keep their ticks
    QVERIFY(c.tiPrintToFile && c.tiPrintToPrinter);
    QCOMPARE(qs(c.tiPrintFilePath), listing);
    const auto lines = readTextLines(ss(listing));
    QVERIFY(lines.has_value());
    QCOMPARE(previewLines, static_cast<int>(lines->size()));
    // 150 calls give 156 lines: three lines before the calls and three after.
    QCOMPARE(lines->size(), 150u + 6u);  // title, blank, header, lines, rule, count, price

    // The PDF has the pages of the page model: head on each page, the total and the numbered foot.
    QVERIFY(QFileInfo(pdf).size() > 1000);
    if (!havePdfReaders()) QSKIP("pdfinfo and pdftotext are not installed");
    const QString info = toolOutput({"pdfinfo", pdf.toStdString()});
    const QString text = toolOutput({"pdftotext", "-layout", pdf.toStdString(), "-"});
    // pdftotext ends each page with a form feed, so counting form feeds gives the page count.
    const int pages = static_cast<int>(text.count(QLatin1Char('\f')));
    QVERIFY2(pages >= 2, qPrintable(info));
    QVERIFY(info.contains(QStringLiteral("Zunda Print-Job")));
    // The program heading and the title appear exactly once per page.
    QCOMPARE(text.count(QStringLiteral("Tarifikační program Zunda")), pages);
    QCOMPARE(text.count(QStringLiteral("Tisk všech záznamů")), pages);
    QVERIFY(text.contains(QStringLiteral("Stránka %1").arg(pages)));
    // The last footer carries the page count, and no footer numbers a page beyond it.
    QVERIFY(!text.contains(QStringLiteral("Stránka %1").arg(pages + 1)));
    QVERIFY(text.contains(QStringLiteral("Celkem vytištěných záznamů o hovorech: 150 v celkové ceně:")));
  }

  void printedPagesMatchThePageModel() {
    TConfig c = sampleViewConfig();
    const RecordStore store = sampleCalls(300);
    const ListingLayout layout(c, storedPriceServices(c));
    const CallSequence calls(store);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("model.pdf"));
    QVERIFY(printListingToPdf(pdf, {layout, c, "Titul", calls, PrintClock{dayNumber(2024, 4, 2), 36000}}));
    // The same metrics give the same pages.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("other.pdf")));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    QPainter painter(&printer);
    int modelPages = 0;
    // Runs the page model with this painter's metrics and only counts the pages it produces. The
    // PDF written above must have as many pages.
    PrintListing(layout, c, "Titul", calls, printMetrics(painter), {}, [&](const PrintPage&) { return ++modelPages; });
    int cancelledAfter = 0;
    // The cancel callback returns true on its second call. Painting stops after the page in
    // progress, so exactly two pages are painted.
    const int painted = paintListing(painter, printer, {layout, c, "Titul", calls, {}},
                                     [&] { return ++cancelledAfter == 2; });
    painter.end();
    QVERIFY(modelPages >= 4);
    QCOMPARE(painted, 2);  // a cancel stops after the current page
    if (!havePdfReaders()) QSKIP("pdfinfo is not installed");
    const QString info = toolOutput({"pdfinfo", pdf.toStdString()});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(modelPages))), qPrintable(info));
  }

  void copyPutsTheCheckedLinesOnTheClipboard() {
    Answers answers;
    TConfig c = sampleViewConfig();
    c.optDisplay = display::Extension | display::Line | display::Sequence;
    const ListingLayout layout(c, storedPriceServices(c));
    const RecordStore store = sampleCalls(6);
    CheckList list = checkListOf(store);
    QApplication::clipboard()->setText(QStringLiteral("old"));
    QVERIFY(CopyCheckedToClipboard(list, store, layout));
    // With nothing checked, the copy still succeeds and replaces "old" with an empty text.
    QCOMPARE(QApplication::clipboard()->text(), QString());  // nothing checked: an empty text
    list.setChecked(1, true);
    list.setChecked(4, true);
    QVERIFY(CopyCheckedToClipboard(list, store, layout));
    // Checked rows 1 and 4 are written with sequence numbers 2 and 5, each line ending in "\r\n".
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("    2. 22-92-\r\n    5. 25-91-\r\n"));
    QVERIFY(answers.asked.isEmpty());

    CheckList empty;
    // A list with no records fails, shows one information box and leaves the clipboard as it was.
    QVERIFY(!CopyCheckedToClipboard(empty, store, layout));
    QCOMPARE(answers.asked, QStringList{QStringLiteral("I:Soubor neobsahuje žádné záznamy.")});
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("    2. 22-92-\r\n    5. 25-91-\r\n"));
  }
};

QTEST_MAIN(OutputWindowsTest)
#include "outputwindows_test.moc"
