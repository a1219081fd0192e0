#pragma once
// "Nastavení GSM-brány": makes an outside line the GSM gateway of a mobile operator. The caller
// writes the choice into the outside-line list (assignGateway of tariffs/mobileediting.h).
#include <QDialog>
#include <memory>
#include <string>
#include <vector>

namespace Ui {
class GatewayDialog;
}
class QCheckBox;
class QComboBox;

namespace zunda::ui {

struct GatewayChoice {
  std::string line;      // "Vnější linka:"
  std::string operatorName;  // "Operátor:"
  bool mobileStation = true;     // "Vnější linka je mobilní stanice."
  bool gatewayImpulses = false;  // "GSM-brána poskytuje impulsy 16-kHz"
};

class GatewayDialog : public QDialog {
  Q_OBJECT
 public:
  // `extLines`: the outside-line list, whose lines are offered with their current operator;
  // `operators`: the operators' names; `preselected`: the operator chosen in the operator list.
  GatewayDialog(const std::vector<std::string>& extLines, const std::vector<std::string>& operators,
                const std::string& preselected, QWidget* parent = nullptr);
  ~GatewayDialog() override;

  GatewayChoice choice() const;

 private:
  void lineChosen();

  std::unique_ptr<Ui::GatewayDialog> ui_;
  std::vector<std::string> extLines_;
  QComboBox *comboLine_, *comboOperator_;
  QCheckBox *cbMobile_, *cbImpulses_;
};

}  // namespace zunda::ui
