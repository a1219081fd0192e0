#pragma once
// The pie gauge of a frame's information panel. Its value is what the view computes (100 minus the
// share in percent); the pie shows the share itself as the coloured wedge with its percentage.
#include <QWidget>

namespace zunda::ui {

class PieGauge : public QWidget {
  Q_OBJECT
 public:
  explicit PieGauge(QWidget* parent = nullptr);
  void setValue(int value);
  int value() const { return value_; }
  int share() const { return 100 - value_; }
  QSize sizeHint() const override { return {64, 64}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int value_ = 100;
};

}  // namespace zunda::ui
