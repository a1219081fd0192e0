#include "ui/common/logo.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace zunda::ui {

QPixmap zundaLogo(int size, double phase) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = size / 64.0;
  QLinearGradient bg(0, 0, 0, size);
  bg.setColorAt(0, QColor(0x1e, 0x5a, 0xa8));
  bg.setColorAt(1, QColor(0x0b, 0x2e, 0x63));
  p.setPen(Qt::NoPen);
  p.setBrush(bg);
  p.drawRoundedRect(QRectF(1 * s, 1 * s, 62 * s, 62 * s), 12 * s, 12 * s);
  // A highlight sweeping across the tile (animation frames).
  if (phase > 0) {
    double x = (-20 + 104 * phase) * s;
    QLinearGradient shine(x, 0, x + 20 * s, 0);
    shine.setColorAt(0, QColor(255, 255, 255, 0));
    shine.setColorAt(0.5, QColor(255, 255, 255, 70));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(shine);
    p.drawRoundedRect(QRectF(1 * s, 1 * s, 62 * s, 62 * s), 12 * s, 12 * s);
  }
  // The handset.
  QPainterPath handset;
  handset.moveTo(14 * s, 30 * s);
  handset.cubicTo(14 * s, 16 * s, 50 * s, 16 * s, 50 * s, 30 * s);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::white, 5 * s, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(handset);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(9 * s, 27 * s, 13 * s, 8 * s), 3 * s, 3 * s);
  p.drawRoundedRect(QRectF(42 * s, 27 * s, 13 * s, 8 * s), 3 * s, 3 * s);
  // The price tag with a coin.
  p.setBrush(QColor(0xf2, 0xb1, 0x34));
  p.drawEllipse(QPointF(32 * s, 46 * s), 11 * s, 11 * s);
  p.setPen(QPen(QColor(0x7a, 0x4a, 0x00), 2.2 * s));
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(static_cast<int>(std::lround(13 * s)));
  f.setBold(true);
  p.setFont(f);
  p.drawText(QRectF(21 * s, 35 * s, 22 * s, 22 * s), Qt::AlignCenter, QStringLiteral("Z"));
  return pm;
}

QIcon zundaIcon() {
  QIcon icon;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) icon.addPixmap(zundaLogo(size));
  return icon;
}

LogoAnimation::LogoAnimation(int frames, int intervalMs, QSize size, QColor background, QWidget* parent)
    : QWidget(parent), frames_(frames), size_(size), background_(background) {
  setFixedSize(size_);
  setCursor(Qt::PointingHandCursor);
  timer_.setInterval(intervalMs);
  connect(&timer_, &QTimer::timeout, this, [this] {
    frame_ = (frame_ + 1) % frames_;
    update();
  });
}

void LogoAnimation::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), background_);
  int side = std::min(width(), height()) - 4;
  QPixmap logo = zundaLogo(side, frames_ > 1 ? static_cast<double>(frame_) / (frames_ - 1) : 0.0);
  p.drawPixmap((width() - side) / 2, (height() - side) / 2, logo);
}

void LogoAnimation::mouseReleaseEvent(QMouseEvent*) { emit clicked(); }

}  // namespace zunda::ui
