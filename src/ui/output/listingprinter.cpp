/*
 * Paints the printed listing's page model on Qt printers. PrintListing lays out the pages and
 * hands each one to a callback, which paints it through paintPrintPage using fonts from printFont.
 * A process-wide flow hook, held in a function-local static, replaces the preview in
 * runListingPrint. The same hook is read through printFlowHook by the billing documents.
 * preparePrinter sets the document title, A4 paper and 15 mm margins on every printer built here.
 */
#include "ui/output/listingprinter.h"

#include <QPainter>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <memory>
#include <QPrinter>

#include "base/config.h"
#include "ui/common/dialogs.h"
#include "ui/filter/fieldaids.h"
#include "ui/output/listingfont.h"

namespace zunda::ui {

namespace {

PrintFlowHook& flowHook() {
  // Empty by default; an empty function means no hook is installed.
  static PrintFlowHook h;
  return h;
}

void preparePrinter(QPrinter& printer) {
  printer.setDocName(qs(kPrintDocumentTitle));
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

}  // namespace

// Moving in an empty function removes the hook.
void setPrintFlowHook(PrintFlowHook hook) { flowHook() = std::move(hook); }
const PrintFlowHook& printFlowHook() { return flowHook(); }

QFont printFont(const PrintFont& f) {
  QFont font = listingFont(f.size);
  font.setBold(f.bold);
  font.setItalic(f.italic);
  font.setUnderline(f.underline);
  return font;
}

void paintPrintPage(QPainter& painter, const PrintPage& page) {
  for (const PrintText& t : page.texts) {
    const QFont font = printFont(t.font);
    painter.setFont(font);
    // t.y is the top of the text, while drawText takes the baseline, so the ascent is added. With
    // y 100 and an ascent of 40, the baseline lands at 140.
    painter.drawText(t.x, t.y + QFontMetrics(font, painter.device()).ascent(), qs(t.text));
  }
}

PrintMetrics printMetrics(QPainter& painter) {
  QPaintDevice* device = painter.device();
  PrintMetrics m;
  m.pageHeight = device->height();
  // The device is captured as a raw pointer, so these metrics are valid only while the painter's
  // device exists.
  m.lineHeight = [device](const PrintFont& f) { return QFontMetrics(printFont(f), device).height(); };
  m.textWidth = [device](const PrintFont& f, std::string_view text) {
    return QFontMetrics(printFont(f), device).horizontalAdvance(qs(text));
  };
  return m;
}

int paintListing(QPainter& painter, QPrinter& printer, const ListingPrintJob& job,
                 const std::function<bool()>& cancelled) {
  const PrintMetrics metrics = printMetrics(painter);
  int pages = 0;
  PrintListing(job.layout, job.config, job.title, job.calls, metrics, job.clock, [&](const PrintPage& page) {
    if (pages > 0) printer.newPage();
    paintPrintPage(painter, page);
    ++pages;
    // Returning false tells PrintListing to stop. The cancel check runs only after the current
    // page has been painted.
    return !(cancelled && cancelled());
  });
  return pages;
}

bool printListing(QPrinter& printer, const ListingPrintJob& job) {
  // A job without calls returns true without opening a painter, so nothing is painted.
  if (job.calls.empty()) return true;
  QPainter painter;
  // If the printer or file cannot be opened, false is returned and nothing is painted.
  if (!painter.begin(&printer)) return false;
  paintListing(painter, printer, job);
  return painter.end();
}

bool printListingToPdf(const QString& file, const ListingPrintJob& job) {
  QPrinter printer(QPrinter::HighResolution);
  preparePrinter(printer);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  return printListing(printer, job);
}

QPrintPreviewDialog* makeListingPreview(QPrinter& printer, const ListingPrintJob& job, QWidget* parent) {
  auto* preview = new QPrintPreviewDialog(&printer, parent);
  preview->setObjectName(QStringLiteral("ListingPreview"));
  preview->setWindowTitle(QStringLiteral("Náhled tisku"));
  // paintRequested can fire more than once, for example when the preview is refreshed; each time
  // the pages are laid out and painted again.
  QObject::connect(preview, &QPrintPreviewDialog::paintRequested, preview, [&job](QPrinter* target) {
    QPainter painter(target);
    paintListing(painter, *target, job);
  });
  preview->resize(900, 700);
  return preview;
}

bool runListingPrint(QWidget* parent, const ListingPrintJob& job) {
  QPrinter printer(QPrinter::HighResolution);
  preparePrinter(printer);
  // With a hook installed, no preview is shown; the listing is printed only when the hook returns
  // true.
  if (flowHook()) return flowHook()(printer) && printListing(printer, job);

  // The unique_ptr deletes the preview on return, even though the preview also has a parent.
  std::unique_ptr<QPrintPreviewDialog> preview(makeListingPreview(printer, job, parent));
  // The preview prints through the print dialog and closes accepted once it has printed.
  return runDialog(*preview) == QDialog::Accepted;
}

void prepareListingPrinter(QPrinter& printer) { preparePrinter(printer); }

}  // namespace zunda::ui
