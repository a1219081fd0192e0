/*
 * Paints billing print jobs, whose pages are lists of positioned texts, onto a QPrinter, either
 * through a print preview or straight into a PDF file. It also builds the desktop BillingOutput,
 * whose page metrics come from a high-resolution printer so that the laid-out pages match what is
 * painted. Both paths prepare the printer the same way and paint through paintPrintJob. When the
 * print-flow hook is set, its answer on the prepared printer replaces the preview.
 */
#include "ui/billing/billingprinter.h"

#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <memory>

#include "core/daynumber.h"
#include "engine/tarificator.h"
#include "shell/systeminfo.h"
#include "ui/common/dialogs.h"
#include "ui/filter/fieldaids.h"
#include "ui/output/listingprinter.h"
#include "ui/output/previewwindow.h"
#include "ui/output/printcommand.h"
#include "users/userstore.h"

namespace zunda::ui {

namespace {

void preparePrinter(QPrinter& printer, const PrintJob& job) {
  prepareListingPrinter(printer);
  printer.setDocName(qs(job.name));
  // A copy count below 1 is raised to 1.
  printer.setCopyCount(job.copies < 1 ? 1 : job.copies);
}

bool printOn(QPrinter& printer, const PrintJob& job) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  paintPrintJob(painter, printer, job);
  // The result reports whether the painter could start and finish on the printer.
  return painter.end();
}

// The print preview of a job; the user prints from it through the print dialog (also to PDF).
bool runPrintPreview(QWidget* parent, const PrintJob& job) {
  QPrinter printer(QPrinter::HighResolution);
  preparePrinter(printer, job);
  // A hook that answers false ends the job without painting.
  if (printFlowHook()) return printFlowHook()(printer) && printOn(printer, job);
  QPrintPreviewDialog preview(&printer, parent);
  preview.setObjectName(QStringLiteral("BillingPreview"));
  preview.setWindowTitle(QStringLiteral("Náhled tisku"));
  // The preview may ask for a repaint several times; `job` is captured by reference and stays
  // alive because the dialog runs modally within this function.
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&job](QPrinter* target) {
    QPainter painter(target);
    paintPrintJob(painter, *target, job);
  });
  preview.resize(900, 700);
  // True means the preview was accepted, not that a page was printed.
  return runDialog(preview) == QDialog::Accepted;
}

}  // namespace

int paintPrintJob(QPainter& painter, QPrinter& printer, const PrintJob& job) {
  int pages = 0;
  for (const PrintPage& page : job.pages) {
    // A new printer page is started only between pages; a job with no pages paints nothing and
    // returns 0.
    if (pages > 0) printer.newPage();
    for (const PrintText& t : page.texts) {
      const QFont font = printFont(t.font);
      painter.setFont(font);
      // t.y is the top of the text, and drawText takes a baseline, so the font's ascent on the
      // painter's device is added.
      painter.drawText(t.x, t.y + QFontMetrics(font, painter.device()).ascent(), qs(t.text));
    }
    ++pages;
  }
  return pages;
}

bool printJobToPdf(const QString& file, const PrintJob& job) {
  QPrinter printer(QPrinter::HighResolution);
  preparePrinter(printer, job);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  return printOn(printer, job);
}

BillingOutput desktopBillingOutput(QWidget* parent, const TConfig& config) {
  BillingOutput out(config);
  out.author = desktopDocumentAuthor();
  out.today = today();
  out.now = timeOfDayNow();
  // The pages are laid out with the metrics of an A4 printer page; the preview then prints them.
  auto device = std::make_shared<QPrinter>(QPrinter::HighResolution);
  prepareListingPrinter(*device);
  out.metrics.pageHeight = device->height();
  out.metrics.lineHeight = [device](const PrintFont& f) { return QFontMetrics(printFont(f), device.get()).height(); };
  out.metrics.textWidth = [device](const PrintFont& f, std::string_view text) {
    return QFontMetrics(printFont(f), device.get()).horizontalAdvance(qs(text));
  };
  // The print dialog always answers yes, because the print preview offers printing itself.
  out.printDialog = [](int) { return true; };
  out.print = [parent](const PrintJob& job) { runPrintPreview(parent, job); };
  out.preview = [parent](const std::vector<std::string>& lines) { ShowPreview(lines, parent); };
  return out;
}

std::string currentIssuer(const TTarificator& engine) {
  std::string name = unshiftName(engine.config().fiUserName);
  if (name.empty()) name = TSystemInfo().UserName;
  return name;
}

QString writtenFilesText(const WrittenFiles& written) {
  QStringList files;
  for (const auto& f : written.files) files << qs(f.string());
  // No written files give an empty text rather than a bare label.
  if (files.isEmpty()) return {};
  return QStringLiteral("Zapsáno: ") + files.join(QStringLiteral(", "));
}

}  // namespace zunda::ui
