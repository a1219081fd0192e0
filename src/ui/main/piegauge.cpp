/*
 * Draws a round gauge whose coloured wedge is share(), that is 100 minus the stored value, running
 * clockwise from twelve o'clock, with the share's percentage on a translucent label in the middle.
 * setValue clamps its input and repaints only when the value changes, and paintEvent derives
 * everything it draws from value_.
 */
#include "ui/main/piegauge.h"

#include <QPainter>

namespace zunda::ui {

PieGauge::PieGauge(QWidget* parent) : QWidget(parent) {
  setMinimumSize(48, 48);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PieGauge::setValue(int value) {
  // Out-of-range input is clamped, so setValue(130) stores 100, which gives share 0 and no wedge;
  // an unchanged value returns before update() and causes no repaint.
  value = std::clamp(value, 0, 100);
  if (value == value_) return;
  value_ = value;
  update();
}

void PieGauge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The 4 pixels keep the 1-pixel outline inside the widget: a 48×48 gauge draws a 44-pixel circle
  // centred in it.
  const int side = std::min(width(), height()) - 4;
  const QRectF r((width() - side) / 2.0, (height() - side) / 2.0, side, side);
  p.setPen(QPen(palette().color(QPalette::Mid), 1));
  p.setBrush(palette().color(QPalette::Base));
  p.drawEllipse(r);
  if (share() > 0) {
    p.setBrush(QColor(0x2a, 0x6f, 0xb8));
    // A full share is drawn as a filled ellipse. Otherwise Qt's angles are in sixteenths of a
    // degree: 90*16 starts at twelve o'clock, and a negative span runs clockwise. Share 25 gives
    // -25*360*16/100 = -1440, a quarter turn; multiplying before dividing keeps integer precision.
    if (share() >= 100) p.drawEllipse(r);
    else p.drawPie(r, 90 * 16, -share() * 360 * 16 / 100);
  }
  QFont f = font();
  f.setBold(true);
  p.setFont(f);
  const QString text = QString::number(share()) + QLatin1Char('%');
  // The label is the text's bounding box padded by 3 pixels left and right and 1 pixel top and
  // bottom.
  QRectF textRect = p.fontMetrics().boundingRect(text).adjusted(-3, -1, 3, 1);
  textRect.moveCenter(r.center());
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 210));
  p.drawRoundedRect(textRect, 3, 3);
  p.setPen(palette().color(QPalette::Text));
  p.drawText(textRect, Qt::AlignCenter, text);
}

}  // namespace zunda::ui
