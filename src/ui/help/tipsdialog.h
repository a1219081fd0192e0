#pragma once
// "Tipy Zundau": one tip of the program's main paths at a time ("&Další tip" shows the next one),
// and "Příště již nezobrazit", which the caller turns into the tips flag when the window is closed
// with "Zavřít".
#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui {
class TipsDialog;
}
class QCheckBox;
class QLabel;

namespace zunda::ui {

class TipsDialog : public QDialog {
  Q_OBJECT
 public:
  // `tips`: the tips in order; `first`: the one shown first (taken modulo their count);
  // `dontShow`: the check box as preset.
  TipsDialog(QStringList tips, int first, bool dontShow, QWidget* parent = nullptr);
  ~TipsDialog() override;

  void nextTip();  // "&Další tip"
  int currentTip() const { return current_; }
  bool dontShowAgain() const;

 private:
  std::unique_ptr<Ui::TipsDialog> ui_;
  QStringList tips_;
  int current_ = 0;
  QLabel *number_, *text_;
  QCheckBox* dontShow_;
};

// The built-in tips, one a line.
QStringList builtinTips();

}  // namespace zunda::ui
