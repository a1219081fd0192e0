#pragma once
// The printer target of a listing: the page model of the printed listing painted on a printer or
// a PDF file through Qt print support. The user sees the pages in a print preview and prints from
// it through the platform's print dialog, which also prints to a PDF file.
#include <QFont>
#include <QString>
#include <functional>
#include <string>

#include "output/printedlisting.h"

class QPainter;
class QPrintPreviewDialog;
class QPrinter;
class QWidget;

namespace zunda {
struct TConfig;
}

namespace zunda::ui {

// One printed listing: the calls with their layout, title and the clock of the foot.
struct ListingPrintJob {
  const ListingLayout& layout;
  const TConfig& config;
  std::string title;
  const CallSequence& calls;
  PrintClock clock;
};

// The page model's metrics of a paint device: the page height in device units and the line
// height and text width of each font (the line height being the font's height, what the height
// of the letter "M" gives in the original's font metrics).
PrintMetrics printMetrics(QPainter& painter);
// The font of a text of the listing on the painter's device.
QFont printFont(const PrintFont& font);
// Paints the texts of one page of the page model on an active painter.
void paintPrintPage(QPainter& painter, const PrintPage& page);

// Paints every page on an active painter, starting a new page on the printer between pages. A
// cancel check answering true stops after the current page; the document stays complete. Returns
// the number of pages painted.
int paintListing(QPainter& painter, QPrinter& printer, const ListingPrintJob& job,
                 const std::function<bool()>& cancelled = {});
// Prints the job on a prepared printer (a real one or a PDF file): true when every page was painted.
bool printListing(QPrinter& printer, const ListingPrintJob& job);
// Writes the job as a PDF file (A4).
bool printListingToPdf(const QString& file, const ListingPrintJob& job);

// The printer target: the print preview of the listing ("Náhled tisku"), from which the user
// prints through the print dialog. True when the listing was printed; closing the preview skips
// the printer only.
bool runListingPrint(QWidget* parent, const ListingPrintJob& job);
// The preview runListingPrint shows (objectName "ListingPreview"); the printer and the job must
// outlive it.
QPrintPreviewDialog* makeListingPreview(QPrinter& printer, const ListingPrintJob& job, QWidget* parent = nullptr);
// A printer set up as the listing prints: A4 and the margins of the listing.
void prepareListingPrinter(QPrinter& printer);

// Tests and the window renderer replace the interactive part: the hook receives the printer the
// preview would print on (document name set, A4) and returns true to print on it as it has set it
// up (for example to a PDF file), false for a closed preview. nullptr removes the hook.
using PrintFlowHook = std::function<bool(QPrinter& printer)>;
void setPrintFlowHook(PrintFlowHook hook);
// The hook installed, for the other printed documents (invoices, receipts); empty when none.
const PrintFlowHook& printFlowHook();

}  // namespace zunda::ui
