#pragma once
// TSetUpFiltr: the filter dialog. It shows the filter settings of the configuration (dates,
// times, call kinds, search conditions, mark) with its aids (month and year, kind presets,
// normalising the number field, "Vymaž"); the values are read back with form(). Only OK writes
// the settings: ShowFilterDialog does that.
#include <QDialog>
#include <memory>
#include <string>
#include <utility>

#include "base/config.h"
#include "views/filterform.h"
#include "views/recordviews.h"

namespace Ui {
class FilterDialog;
}

namespace zunda {
class ConfigData;
}

namespace zunda::ui {

class FilterDialog : public QDialog {
  Q_OBJECT
 public:
  FilterDialog(const TConfig& config, const ConfigData& data, const OperatorNames& operators,
               QWidget* parent = nullptr);
  ~FilterDialog() override;

  // The values as the controls hold them.
  FilterForm form() const;

  // The kind presets of the kind list's pop-up menu.
  void applyPreset(KindPreset preset);

  // Widens the year list to the years of the data shown (0 for none).
  void setDataYears(int first, int last);

 private:
  void showForm(const FilterForm& form);
  void showKinds(const std::vector<KindItem>& kinds);
  void onMonthOrYearPicked();
  void onKindsMenu(const QPoint& pos);
  void normaliseNumbers();
  void fillYears();

  std::unique_ptr<Ui::FilterDialog> ui_;
  TConfig config_;  // the formats and the stored values the aids start from
  std::string dateFormat_, timeFormat_;
  int dataFirstYear_ = 0, dataLastYear_ = 0;
};

// Runs the dialog; on OK writes its values into the settings and returns true. Cancel ("&Zpět")
// changes nothing. `dataYears` are the first and last year of the calls shown (0 for none).
bool ShowFilterDialog(TConfig& config, const ConfigData& data, const OperatorNames& operators,
                      QWidget* parent = nullptr, std::pair<int, int> dataYears = {0, 0});

// The first and last year of the calls a load met ({0, 0} when it met none).
std::pair<int, int> dataYearsOf(const ViewStatistics& statistics);

}  // namespace zunda::ui
