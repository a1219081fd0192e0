#pragma once
// The output context of the billing documents on the desktop (receipts, settlements): author,
// clock and the printer, which is the platform's print dialog (it also prints to a PDF file) and
// the document's pages painted with Qt print support. Tests answer the print dialog through the
// listing printer's print-flow hook.
#include "billing/billingoutput.h"

class QWidget;

namespace zunda::ui {

// The printer lives as long as the returned value's functions.
BillingOutput documentOutput(QWidget* parent, const TConfig& config);

}  // namespace zunda::ui
