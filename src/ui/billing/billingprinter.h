#pragma once
// The desktop side of the billing outputs: the printer target of invoices, receipts and the
// invoice list (the page model of billing/printlines.h painted with QPainter on a QPrinter, shown
// in a print preview from which the user prints or writes a PDF file), the text preview, and the
// output context (author, clock, who issues the document).
#include <QString>
#include <string>

#include "billing/billingoutput.h"

class QPainter;
class QPrinter;
class QWidget;

namespace zunda {
class TTarificator;
}

namespace zunda::ui {

// Paints the pages of a job, starting a new printer page between them. Returns the pages painted.
int paintPrintJob(QPainter& painter, QPrinter& printer, const PrintJob& job);
// Writes the job as a PDF file (A4).
bool printJobToPdf(const QString& file, const PrintJob& job);

// The output context of a window: the document author, today and now, the printer (print preview
// with the print dialog; the print-flow hook of ui/output/listingprinter.h answers in tests) and
// the text preview window.
BillingOutput desktopBillingOutput(QWidget* parent, const TConfig& config);

// Who issues a document: the program's current user, else the account's login name.
std::string currentIssuer(const TTarificator& engine);

// The files written, as one message text ("Zapsáno: ..."); empty when none was written.
QString writtenFilesText(const WrittenFiles& written);

}  // namespace zunda::ui
