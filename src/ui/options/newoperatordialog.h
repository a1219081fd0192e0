#pragma once
// The new-operator dialog of the operator list ("Přid&at"): the new operator's name ("Nové jméno
// operátora:") and, with "Předvyplnit dle operátora", the pattern it starts from: an operator of
// the table or an operator file "*.mob" (listed with a leading ".").
#include <QDialog>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tariffs/mobileediting.h"

namespace Ui {
class NewOperatorDialog;
}
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace zunda::ui {

class NewOperatorDialog : public QDialog {
  Q_OBJECT
 public:
  NewOperatorDialog(const TMobileTable& table, std::vector<OperatorPattern> patterns, QWidget* parent = nullptr);
  ~NewOperatorDialog() override;

  std::string name() const;
  // The pattern chosen, or nothing without "Předvyplnit dle operátora".
  std::optional<OperatorPattern> pattern() const;

 public slots:
  void accept() override;

 private:
  std::unique_ptr<Ui::NewOperatorDialog> ui_;
  const TMobileTable& table_;
  std::vector<OperatorPattern> patterns_;
  QLineEdit* editName_;
  QCheckBox* cbPattern_;
  QComboBox* comboPattern_;
};

}  // namespace zunda::ui
