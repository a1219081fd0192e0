#include "ui/reception/receptionoutput.h"

#include <QPainter>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>

#include "base/config.h"
#include "ui/common/dialogs.h"
#include "ui/filter/fieldaids.h"
#include "ui/output/listingprinter.h"
#include "ui/output/printcommand.h"
#include "ui/output/targetdialog.h"

namespace zunda::ui {

BillingOutput receptionBillingOutput(QWidget* parent, const TConfig& config) {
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

std::optional<WrittenFiles> IssueGuestReceipt(QWidget* parent, const ReceiptInput& input,
                                              const TgetDodDataRec& supplier, TConfig& config) {
  TTargetOfPrintRec targets = targetsFromConfig(config);
  targets.offered = offer::Rtf | offer::ClearDbf;
  prepareTargets(targets);
  if (!targets.doNotShow && !ShowTargetDialog(targets, parent)) return std::nullopt;
  targetsToConfig(targets, config);
  const BillingOutput out = receptionBillingOutput(parent, config);
  return writeReceipt(input, supplier, config.fiUserName, targets, out);
}

}  // namespace zunda::ui
