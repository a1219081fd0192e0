/*
 * Draws a ring of eight dots whose brightest dot moves one place every 90 ms while the indicator
 * runs. The constructor hides the widget and connects the timer, which advances frame_ and
 * repaints. start() shows the widget and starts the timer, stop() stops the timer and hides the
 * widget, and paintEvent reads frame_ to pick each dot's opacity.
 */
#include "ui/main/activityindicator.h"

#include <QPainter>
#include <cmath>

namespace zunda::ui {

ActivityIndicator::ActivityIndicator(QColor color, const QString& hint, QWidget* parent)
    : QWidget(parent), color_(color) {
  setToolTip(hint);
  setFixedSize(sizeHint());
  timer_.setInterval(90);
  connect(&timer_, &QTimer::timeout, this, [this] {
    frame_ = (frame_ + 1) % 8;
    update();
  });
  hide();
}

void ActivityIndicator::start() {
  show();
  timer_.start();
}

void ActivityIndicator::stop() {
  timer_.stop();
  hide();
}

void ActivityIndicator::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c(width() / 2.0, height() / 2.0);
  // Pulls the ring 3 pixels in so the 2-pixel dots stay inside the widget; at 18×18 the radius is
  // 9 − 3 = 6.
  const double radius = std::min(width(), height()) / 2.0 - 3;
  // Eight dots around a circle; the brightest one turns.
  for (int i = 0; i < 8; ++i) {
    const double angle = i * M_PI / 4;
    QColor dot = color_;
    // The offset (i − frame_ + 8) % 8 stays in 0..7 because frame_ is 0..7. Offset 0 is opaque and
    // the others get 0.25 + 0.08 × offset, so offset 7 gives 0.81.
    dot.setAlphaF(((i - frame_ + 8) % 8 == 0) ? 1.0 : 0.25 + 0.08 * ((i - frame_ + 8) % 8));
    p.setPen(Qt::NoPen);
    p.setBrush(dot);
    p.drawEllipse(QPointF(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle)), 2.0, 2.0);
  }
}

}  // namespace zunda::ui
