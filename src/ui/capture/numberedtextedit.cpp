/*
 * Adds a line-number gutter to a plain text editor. LineNumberArea is a child widget that only
 * forwards its paint events to the editor. The editor reserves a left viewport margin as wide as
 * the numbers need and draws them. The margin is recomputed when the line count changes, the
 * gutter's geometry follows resizes, and the editor's update requests scroll or repaint the
 * matching strip of the gutter.
 */
#include "ui/capture/numberedtextedit.h"

#include <QPainter>
#include <QTextBlock>

namespace zunda::ui {

class LineNumberArea : public QWidget {
 public:
  explicit LineNumberArea(NumberedTextEdit* edit) : QWidget(edit), edit_(edit) {}

 protected:
  // Painting is delegated because the block geometry calls it needs are protected members of
  // QPlainTextEdit.
  void paintEvent(QPaintEvent* event) override { edit_->paintNumbers(event); }

 private:
  NumberedTextEdit* edit_;
};

NumberedTextEdit::NumberedTextEdit(QWidget* parent) : QPlainTextEdit(parent), numbers_(new LineNumberArea(this)) {
  connect(this, &QPlainTextEdit::blockCountChanged, this, &NumberedTextEdit::updateMargin);
  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
    // When the view scrolls (dy non-zero), the numbers shift by the same pixels. Otherwise only
    // the requested band is repainted.
    if (dy)
      numbers_->scroll(0, dy);
    else
      numbers_->update(0, rect.y(), numbers_->width(), rect.height());
  });
  updateMargin();
}

int NumberedTextEdit::numberWidth() const {
  // The width uses the digits of the block count, at least 1: 999 lines give 3 digits and 1000
  // lines give 4. The result is 10 pixels plus the advance of one '9' per digit.
  const int digits = static_cast<int>(QString::number(std::max(1, blockCount())).size());
  return 10 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
}

void NumberedTextEdit::updateMargin() {
  setViewportMargins(numberWidth(), 0, 0, 0);
}

void NumberedTextEdit::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  const QRect r = contentsRect();
  // The gutter covers the left strip of the contents rect, as wide as the margin reserved for it.
  numbers_->setGeometry(r.left(), r.top(), numberWidth(), r.height());
}

void NumberedTextEdit::paintNumbers(QPaintEvent* event) {
  QPainter p(numbers_);
  p.fillRect(event->rect(), palette().window());
  p.setPen(palette().color(QPalette::PlaceholderText));
  p.setFont(font());
  for (QTextBlock b = firstVisibleBlock(); b.isValid(); b = b.next()) {
    const QRectF r = blockBoundingGeometry(b).translated(contentOffset());
    // Stops at the first block below the repaint area; blocks above it are skipped by starting at
    // the first visible one.
    if (r.top() > event->rect().bottom()) break;
    // Numbers are right-aligned with a 5-pixel gap, and blockNumber counts from 0, hence the +1.
    if (b.isVisible())
      p.drawText(QRectF(0, r.top(), numbers_->width() - 5, r.height()), Qt::AlignRight | Qt::AlignVCenter,
                 QString::number(b.blockNumber() + 1));
  }
}

}  // namespace zunda::ui
