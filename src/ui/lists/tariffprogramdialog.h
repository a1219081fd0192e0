#pragma once
// "Tarifní předpis pro programy": prices by tariff program. Each sheet is a table of the ten tariff
// programs (rows, "Home mini" … "Business profit") and its columns; an editable sheet returns the
// values entered (the "Tarify" of an internet band: "prvních 10 min." and "další minuty..."), a
// sheet that is not editable shows the built-in tables (the local and long-distance lines).
#include <QDialog>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

#include "tariffs/tariffrecords.h"

namespace Ui {
class TariffProgramDialog;
}
class QTableWidget;

namespace zunda {
class TzuDM2002;
}

namespace zunda::ui {

struct TariffSheet {
  QString title;
  QStringList columns;
  std::vector<int> decimals;  // per column (0 for whole seconds)
  std::array<std::vector<double>, kTariffPrograms> rows;  // one value per column
  bool editable = false;
};

inline constexpr const char* kTextNotANumber = "Hodnota není číslo.";

class TariffProgramDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TariffProgramDialog(std::vector<TariffSheet> sheets, QWidget* parent = nullptr);
  ~TariffProgramDialog() override;

  // The sheets with the values entered (after OK).
  const std::vector<TariffSheet>& sheets() const { return sheets_; }

 public slots:
  void accept() override;

 private:
  std::unique_ptr<Ui::TariffProgramDialog> ui_;
  std::vector<TariffSheet> sheets_;
  std::vector<QTableWidget*> tables_;
};

// The sheets of the built-in local and long-distance lines (not editable).
std::vector<TariffSheet> builtinTariffSheets(const TzuDM2002& tables);
// The sheet of an internet band's prices: "prvních 10 min." (first minutes) and "další minuty...".
TariffSheet internetBandSheet(const TInternetTariff2002& band);
void takeInternetBandSheet(const TariffSheet& sheet, TInternetTariff2002& band);

}  // namespace zunda::ui
