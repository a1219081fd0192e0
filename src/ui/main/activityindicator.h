#pragma once
// A small animated indicator of the status bar: the communication, loading and filling activity.
// Hidden while idle; start() shows it and runs its animation, stop() hides it.
#include <QColor>
#include <QTimer>
#include <QWidget>

namespace zunda::ui {

class ActivityIndicator : public QWidget {
  Q_OBJECT
 public:
  ActivityIndicator(QColor color, const QString& hint, QWidget* parent = nullptr);
  void start();
  void stop();
  bool running() const { return timer_.isActive(); }
  QSize sizeHint() const override { return {18, 18}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QColor color_;
  QTimer timer_;
  int frame_ = 0;
};

}  // namespace zunda::ui
