#pragma once
// "Provolby lokálních sítí" ("Jiné sítě" of the operator tariffs): the prefixes of the local and
// of the long-distance networks the operator prices apart, each list with its quantum and delay,
// and the prices of the given program for those networks in strong, weak and night traffic.
#include <QDialog>
#include <array>
#include <memory>

#include "tariffs/mobileoperator.h"

namespace Ui {
class OperatorNetworksDialog;
}
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

namespace zunda::ui {

inline constexpr const char* kTextNetworksChanged = "Seznam provoleb byl opraven.";

class OperatorNetworksDialog : public QDialog {
  Q_OBJECT
 public:
  OperatorNetworksDialog(const TMobileOperator& op, int program, QWidget* parent = nullptr);
  ~OperatorNetworksDialog() override;

  const TMobileOperator& edited() const { return op_; }

 public slots:
  void accept() override;

 private:
  std::unique_ptr<Ui::OperatorNetworksDialog> ui_;
  TMobileOperator op_;
  int program_;
  QLineEdit *editLocal_, *editLong_;
  QSpinBox *spinLocalQuantum_, *spinLocalDelay_, *spinLongQuantum_, *spinLongDelay_;
  std::array<QDoubleSpinBox*, 3> localPrice_{}, longPrice_{};
};

}  // namespace zunda::ui
