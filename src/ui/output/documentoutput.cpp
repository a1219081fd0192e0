/*
 * Gives the billing documents their desktop output context. documentOutput measures lines and text
 * with one shared high-resolution printer and picks one of two print paths. In preview mode the
 * dialog step always agrees, and each job opens its own preview printer. In dialog mode the dialog
 * step and the print step share the same printer object, so the choices made in the dialog apply
 * to the pages printed afterwards. paintPrintJob paints the pages that both paths produce.
 */
#include "ui/output/documentoutput.h"

#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <memory>

#include "ui/common/dialogs.h"
#include "ui/filter/fieldaids.h"
#include "ui/output/listingprinter.h"
#include "ui/output/previewwindow.h"
#include "ui/output/printcommand.h"

namespace zunda::ui {

namespace {

bool printOn(QPrinter& printer, const PrintJob& job) {
  QPainter painter;
  // When the painter cannot open the printer, nothing is painted and the result is false.
  if (!painter.begin(&printer)) return false;
  paintPrintJob(painter, printer, job);
  return painter.end();
}

// The print preview of a job; the user prints from it through the print dialog (also to PDF).
bool runPrintPreview(QWidget* parent, const PrintJob& job) {
  QPrinter printer(QPrinter::HighResolution);
  prepareListingPrinter(printer);
  printer.setDocName(qs(job.name));
  // A copy count below 1 is raised to 1: both 0 and -3 print one copy.
  printer.setCopyCount(job.copies < 1 ? 1 : job.copies);
  // With a hook installed, no preview is shown. The hook gets the prepared printer, and the job is
  // printed only when the hook returns true.
  if (printFlowHook()) return printFlowHook()(printer) && printOn(printer, job);
  QPrintPreviewDialog preview(&printer, parent);
  preview.setObjectName(QStringLiteral("BillingPreview"));
  preview.setWindowTitle(QStringLiteral("Náhled tisku"));
  // The job is captured by reference. This holds because the preview is a local dialog that
  // finishes its modal run before this function returns.
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&job](QPrinter* target) {
    QPainter painter(target);
    paintPrintJob(painter, *target, job);
  });
  preview.resize(900, 700);
  return runDialog(preview) == QDialog::Accepted;
}

}  // namespace

int paintPrintJob(QPainter& painter, QPrinter& printer, const PrintJob& job) {
  int pages = 0;
  for (const PrintPage& page : job.pages) {
    // A new page is started only between pages, so an empty job paints nothing and a one-page job
    // adds no blank page.
    if (pages > 0) printer.newPage();
    paintPrintPage(painter, page);
    ++pages;
  }
  return pages;
}

BillingOutput documentOutput(QWidget* parent, const TConfig& config, DocumentPrinting how) {
  BillingOutput out(config);
  out.author = desktopDocumentAuthor();
  out.today = today();
  out.now = timeOfDayNow();
  // Shared by every lambda below, so the printer lives as long as any of the returned functions.
  auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  prepareListingPrinter(*printer);
  // The page height and the font metrics come from this same high-resolution printer, so the
  // layout uses the device units it is painted in.
  out.metrics.pageHeight = printer->height();
  out.metrics.lineHeight = [printer](const PrintFont& f) { return QFontMetrics(printFont(f), printer.get()).height(); };
  out.metrics.textWidth = [printer](const PrintFont& f, std::string_view text) {
    return QFontMetrics(printFont(f), printer.get()).horizontalAdvance(qs(text));
  };
  if (how == DocumentPrinting::Preview) {
    // The requested copy count is ignored here; in preview mode runPrintPreview takes the copy
    // count from each job.
    out.printDialog = [](int) { return true; };
    out.print = [parent](const PrintJob& job) { runPrintPreview(parent, job); };
  } else {
    out.printDialog = [printer, parent](int copies) {
      // The copy count is set before the dialog or the hook sees the printer.
      printer->setCopyCount(copies);
      if (printFlowHook()) return printFlowHook()(*printer);
      QPrintDialog dialog(printer.get(), parent);
      return runDialog(dialog) == QDialog::Accepted;
    };
    out.print = [printer](const PrintJob& job) {
      printer->setDocName(qs(job.name));
      // The dialog in printDialog has already configured this printer; only the document name
      // changes per job.
      printOn(*printer, job);
    };
  }
  out.preview = [parent](const std::vector<std::string>& lines) { ShowPreview(lines, parent); };
  return out;
}

}  // namespace zunda::ui
