#pragma once
// TSetUpFiltr: the filter dialog. It shows the filter settings of the configuration (dates,
// times, call kinds, search conditions, mark) with its aids (month and year, kind presets,
// normalising the number field, "Vymaž"); the values are read back with form(). Only OK writes
// the settings: ShowFilterDialog does that.
#include <QDialog>
#include <memory>
#include <string>

#include "base/config.h"
#include "views/filterform.h"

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

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showForm(const FilterForm& form);
  void showKinds(const std::vector<KindItem>& kinds);
  void onMonthOrYearPicked();
  void onKindsMenu(const QPoint& pos);
  void normaliseNumbers();
  void rebuildYears();

  std::unique_ptr<Ui::FilterDialog> ui_;
  TConfig config_;  // the formats and the stored values the aids start from
  std::string dateFormat_, timeFormat_;
};

// Runs the dialog; on OK writes its values into the settings and returns true. Cancel ("&Zpět")
// changes nothing.
bool ShowFilterDialog(TConfig& config, const ConfigData& data, const OperatorNames& operators,
                      QWidget* parent = nullptr);

}  // namespace zunda::ui
