#pragma once
// The renumbering dialog ("Přečíslování 2002"): converts an old ten-digit number of the open
// numbering into the number of the closed numbering by the renumbering table.
#include <QDialog>
#include <memory>

#include "tariffs/renumbering.h"

namespace Ui {
class RenumberingDialog;
}

namespace zunda::ui {

inline constexpr const char* kTextBadOldNumber = "Staré telefonní číslo není patrně správné.";

class RenumberingDialog : public QDialog {
  Q_OBJECT
 public:
  explicit RenumberingDialog(const RenumberingTable& table, QWidget* parent = nullptr);
  ~RenumberingDialog() override;

  void compute();  // "&Spočti"

 private:
  std::unique_ptr<Ui::RenumberingDialog> ui_;
  const RenumberingTable& table_;
};

}  // namespace zunda::ui
