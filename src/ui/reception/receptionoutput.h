#pragma once
// The outputs of the guest's account on the desktop: the receipt's output context with the
// printer (the print dialog, which also prints to a PDF file, and the receipt's pages painted
// with Qt print support), and the run from the output-target dialog to the written files.
#include "billing/receipt.h"

class QWidget;

namespace zunda::ui {

// The output context of a document: author, clock and the printer. The printer lives as long
// as the returned value's functions.
BillingOutput receptionBillingOutput(QWidget* parent, const TConfig& config);

// The receipt of a guest's account: the target dialog with the targets remembered in the
// settings (RTF, printer, text listing, HTML), the choice stored back, then every chosen target.
// Nothing when the target dialog was cancelled.
std::optional<WrittenFiles> IssueGuestReceipt(QWidget* parent, const ReceiptInput& input,
                                              const TgetDodDataRec& supplier, TConfig& config);

}  // namespace zunda::ui
