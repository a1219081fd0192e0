#pragma once
// The output context of the billing documents on the desktop (receipts, invoices, settlements, the
// invoice list): author, clock, the text preview window and the printer. The pages are laid out
// with the metrics of an A4 printer page and painted with Qt print support. Tests answer the print
// dialog and the preview through the listing printer's print-flow hook.
#include "billing/billingoutput.h"

class QPainter;
class QPrinter;
class QWidget;

namespace zunda::ui {

// How a document reaches the printer: the print dialog first, then the pages (reception and bulk
// accounting, which print many documents in a row), or a print preview from which the user prints
// or writes a PDF file (a single receipt or invoice from the views and the wizard).
enum class DocumentPrinting { Dialog, Preview };

// The printer lives as long as the returned value's functions.
BillingOutput documentOutput(QWidget* parent, const TConfig& config, DocumentPrinting how);

// Paints the pages of a job, starting a new printer page between them. Returns the pages painted.
int paintPrintJob(QPainter& painter, QPrinter& printer, const PrintJob& job);

}  // namespace zunda::ui
