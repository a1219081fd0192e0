#pragma once
// TPrintViewText ("Tiskový předtisk"): the column switches of the listings with a live sample
// line, the separator characters, the currency text, the alignment position and the money mask.
// form() returns the values; only OK stores them (ShowLayoutDialog), after which the caller
// rebuilds the view headers from the new column set.
#include <QDialog>
#include <memory>

#include "base/config.h"
#include "output/layoutform.h"

namespace Ui {
class LayoutDialog;
}

namespace zunda::ui {

class LayoutDialog : public QDialog {
  Q_OBJECT
 public:
  explicit LayoutDialog(const TConfig& config, QWidget* parent = nullptr);
  ~LayoutDialog() override;

  LayoutForm form() const;
  // The sample line as it is drawn now.
  QString sampleLine() const;

 private:
  void showForm(const LayoutForm& form);
  void redrawSample();

  std::unique_ptr<Ui::LayoutDialog> ui_;
  TConfig config_;  // the stored settings; the sample applies the form to a copy
  bool filling_ = false;
};

// Runs the dialog; OK stores every value into the settings and returns true.
bool ShowLayoutDialog(TConfig& config, QWidget* parent = nullptr);

}  // namespace zunda::ui
