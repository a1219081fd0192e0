#pragma once
// The program's picture: a telephone handset over a price tag on a dark blue tile, drawn by code
// so that it is crisp at every size (window icon, tray, splash, about box). The same design is
// data/icons/zunda.svg for the desktop. LogoAnimation plays it as a short loop of frames.
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace zunda::ui {

// The tile at a size (square); `phase` (0..1) moves the highlight for animation frames.
QPixmap zundaLogo(int size, double phase = 0.0);
QIcon zundaIcon();

class LogoAnimation : public QWidget {
  Q_OBJECT
 public:
  LogoAnimation(int frames, int intervalMs, QSize size, QColor background, QWidget* parent = nullptr);
  void start() { timer_.start(); }
  void stop() { timer_.stop(); }
  bool running() const { return timer_.isActive(); }
  int frame() const { return frame_; }
  QSize sizeHint() const override { return size_; }

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  int frames_;
  int frame_ = 0;
  QSize size_;
  QColor background_;
  QTimer timer_;
};

}  // namespace zunda::ui
