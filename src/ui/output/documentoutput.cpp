#include "ui/output/documentoutput.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>

#include "ui/common/dialogs.h"
#include "ui/filter/fieldaids.h"
#include "ui/output/listingprinter.h"
#include "ui/output/printcommand.h"

namespace zunda::ui {

BillingOutput documentOutput(QWidget* parent, const TConfig& config) {
  BillingOutput out(config);
  out.author = desktopDocumentAuthor();
  out.today = today();
  out.now = timeOfDayNow();
  auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  prepareListingPrinter(*printer);
  out.printDialog = [printer, parent](int copies) {
    printer->setCopyCount(copies);
    if (printFlowHook()) return printFlowHook()(*printer);
    QPrintDialog dialog(printer.get(), parent);
    return runDialog(dialog) == QDialog::Accepted;
  };
  out.metrics.pageHeight = printer->height();
  out.metrics.lineHeight = [printer](const PrintFont& f) { return QFontMetrics(printFont(f), printer.get()).height(); };
  out.metrics.textWidth = [printer](const PrintFont& f, std::string_view text) {
    return QFontMetrics(printFont(f), printer.get()).horizontalAdvance(qs(text));
  };
  out.print = [printer](const PrintJob& job) {
    printer->setDocName(qs(job.name));
    QPainter painter;
    if (!painter.begin(printer.get())) return;
    bool first = true;
    for (const PrintPage& page : job.pages) {
      if (!first) printer->newPage();
      first = false;
      for (const PrintText& t : page.texts) {
        const QFont font = printFont(t.font);
        painter.setFont(font);
        painter.drawText(t.x, t.y + QFontMetrics(font, painter.device()).ascent(), qs(t.text));
      }
    }
    painter.end();
  };
  return out;
}

}  // namespace zunda::ui
