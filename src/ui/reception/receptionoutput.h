#pragma once
// The receipt of a guest's account on the desktop: from the output-target dialog to the written
// files and the printed receipt.
#include "billing/receipt.h"

class QWidget;

namespace zunda::ui {

// The receipt of a guest's account: the target dialog with the targets remembered in the
// settings (RTF, printer, text listing, HTML), the choice stored back, then every chosen target.
// Nothing when the target dialog was cancelled.
std::optional<WrittenFiles> IssueGuestReceipt(QWidget* parent, const ReceiptInput& input,
                                              const TgetDodDataRec& supplier, TConfig& config);

}  // namespace zunda::ui
