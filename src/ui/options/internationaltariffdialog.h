#pragma once
// "Mezistátní tarify": the international tariffs of one mobile operator, its lines of the [MJT]
// section (the per-minute strong and weak prices and the countries they apply to), with the
// quantum and delay of its international calls. Countries are picked from the world table; a
// country of a world sub-table stands for the whole sub-table (USA, CAN, RUS, KAZ).
#include <QDialog>
#include <memory>
#include <vector>

#include "tariffs/mobileinternational.h"
#include "tariffs/tariffrecords.h"

namespace Ui {
class InternationalTariffDialog;
}
class QDoubleSpinBox;
class QListWidget;
class QSpinBox;

namespace zunda::ui {

class InternationalTariffDialog : public QDialog {
  Q_OBJECT
 public:
  // `lines`: the operator's [MJT] lines; `world`: the countries offered (the world table).
  InternationalTariffDialog(int operatorNo, const std::string& operatorName, const std::vector<std::string>& lines,
                            std::vector<TWorldTariff2002> world, int quantum, int delay, QWidget* parent = nullptr);
  ~InternationalTariffDialog() override;

  const std::vector<TOperTarifMSParam>& tariffs() const { return tariffs_; }
  int quantum() const;
  int delay() const;

  void insertTariff();  // "&Vlož": the prices for the picked countries
  void deleteTariff();  // "&Smaž"

 private:
  void fill();

  std::unique_ptr<Ui::InternationalTariffDialog> ui_;
  int operatorNo_;
  std::vector<TOperTarifMSParam> tariffs_;
  std::vector<TWorldTariff2002> world_;
  QListWidget *listTariffs_, *listCountries_;
  QDoubleSpinBox *spinStrong_, *spinWeak_;
  QSpinBox *spinQuantum_, *spinDelay_;
};

}  // namespace zunda::ui
