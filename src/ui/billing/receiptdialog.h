#pragma once
// TVystavenaUctenka ("Účtenka"): the receipt's extensions, user or guest, call count, price,
// impulses, arrival, small font and "Obecný uživatel", as typed. OK is refused while the price or
// the arrival cannot be read.
#include <QDialog>
#include <memory>

#include "billing/receipt.h"

namespace Ui {
class ReceiptDialog;
}

namespace zunda::ui {

class ReceiptDialog : public QDialog {
  Q_OBJECT
 public:
  ReceiptDialog(const ReceiptInput& input, const TConfig& config, QWidget* parent = nullptr);
  ~ReceiptDialog() override;

  ReceiptDialogValues values() const;
  // The input with the dialog's values applied (valid after OK).
  const ReceiptInput& input() const { return input_; }

 private:
  void confirm();

  std::unique_ptr<Ui::ReceiptDialog> ui_;
  const TConfig& config_;
  ReceiptInput input_;
};

// The receipt dialog filled from `input`; on OK the input takes the edited values and the result
// is true.
bool RunReceiptDialog(ReceiptInput& input, const TConfig& config, QWidget* parent = nullptr);

}  // namespace zunda::ui
