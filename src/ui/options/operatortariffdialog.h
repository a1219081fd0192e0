#pragma once
// "Tarify operátorů": the tariff of one mobile operator. Name, identification, access code, the
// five programs with the selected one, fees and bonuses, the quantum and its delay, the strong,
// weak and night times, the price unit, and the price table of the selected program (fixed
// network local and long distance, the six operators) in three rows. "Jiné sítě" edits the
// separately priced networks. The dialog edits a copy of the record; result() is the edited record.
#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "tariffs/mobileoperator.h"

namespace Ui {
class OperatorTariffDialog;
}
class QButtonGroup;
class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace zunda::ui {

inline constexpr const char* kTextAskPerMinute = "Přejete si přepočítat poplatky za minutu ?";
inline constexpr const char* kTextConfirmPerMinute =
    "Poplatky budou přepočítány pro všechny tarifní programy \r\noperátora !\r\n\r\nOpravdu si to přejete ?";

class OperatorTariffDialog : public QDialog {
  Q_OBJECT
 public:
  // `operatorNames`: the names of the six operators of the table, the captions of the price columns.
  OperatorTariffDialog(const TMobileOperator& op, const std::array<std::string, 6>& operatorNames,
                       QWidget* parent = nullptr);
  ~OperatorTariffDialog() override;

  // The edited record (valid after OK).
  const TMobileOperator& edited() const { return op_; }

  // Why a name may not be the operator's (shown, and OK refused), or nothing.
  using NameCheck = std::function<std::optional<std::string>(const std::string& name)>;
  void setNameCheck(NameCheck check) { nameCheck_ = std::move(check); }

  void editNetworks();  // "Jiné sítě"

 public slots:
  void accept() override;

 private:
  void showProgram(int k);      // the price rows of program k
  void storeProgram();          // the price rows back into the record
  void perMinuteChosen();       // "Ceny jsou za minutu" chosen by the user
  bool storeFields();           // every field into the record; false (focus set) on a bad time

  std::unique_ptr<Ui::OperatorTariffDialog> ui_;
  TMobileOperator op_;
  NameCheck nameCheck_;
  int shownProgram_ = 1;
  QLineEdit *editName_, *editIdent_, *editAccess_;
  std::array<QRadioButton*, 5> progSelected_{};
  std::array<QLineEdit*, 5> progName_{};
  std::array<QDoubleSpinBox*, 5> progFee_{};
  QCheckBox *cbBonusA_, *cbBonusB_;
  QLineEdit *editBonusA_, *editBonusB_;
  QSpinBox *spinQuantum_, *spinDelay_;
  std::array<QLineEdit*, 6> times_{};
  QRadioButton *rbPerQuantum_, *rbPerMinute_;
  // Rows strong, weak, night; columns fixed network, fixed network long distance, operators 1..6.
  std::array<std::array<QDoubleSpinBox*, 8>, 3> prices_{};
};

}  // namespace zunda::ui
