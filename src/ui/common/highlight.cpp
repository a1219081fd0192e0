/*
 * Draws a single line of text with the first case-insensitive occurrence of a highlight word
 * painted in highlightColor, and in bold when that is set. findHighlight finds the span.
 * drawHighlightedText measures the three pieces and draws them side by side from a computed
 * origin. HighlightDelegate paints item-view cells through it, while the style still draws the
 * background, selection and focus.
 */
#include "ui/common/highlight.h"

#include <QApplication>
#include <QPainter>

namespace zunda::ui {

HighlightSpan findHighlight(const QString& text, const Highlight& h) {
  // An inactive highlight or a miss gives a zero-length span, which makes drawing fall back to
  // plain elided text.
  if (!h.active()) return {};
  const qsizetype at = text.indexOf(h.word, 0, Qt::CaseInsensitive);
  if (at < 0) return {};
  return {at, h.word.size()};
}

void drawHighlightedText(QPainter* painter, const QRect& rect, Qt::Alignment alignment, const QString& text,
                         const QColor& color, const Highlight& h, Qt::TextElideMode elide) {
  painter->save();
  painter->setClipRect(rect, Qt::IntersectClip);
  const HighlightSpan span = findHighlight(text, h);
  const QFont normalFont = painter->font();
  const QFontMetrics normal(normalFont);
  // Only this path elides; text with a match is drawn in full and cut by the clip rectangle.
  if (span.length == 0) {
    painter->setPen(color);
    painter->drawText(rect, static_cast<int>(alignment) | Qt::TextSingleLine,
                      normal.elidedText(text, elide, rect.width()));
    painter->restore();
    return;
  }
  QFont wordFont = normalFont;
  if (h.bold) wordFont.setBold(true);
  const QFontMetrics wordMetrics(wordFont);
  const QString before = text.left(span.start);
  const QString word = text.mid(span.start, span.length);
  const QString after = text.mid(span.start + span.length);
  const int wBefore = normal.horizontalAdvance(before);
  const int wWord = wordMetrics.horizontalAdvance(word);
  const int total = wBefore + wWord + normal.horizontalAdvance(after);

  int x = rect.left();
  const Qt::Alignment horizontal = QStyle::visualAlignment(Qt::LeftToRight, alignment) & Qt::AlignHorizontal_Mask;
  // Alignment is resolved left to right, so AlignLeading counts as left. Right-aligned text 60
  // wide in a rect at left 10 and 100 wide starts at 109 + 1 - 60 = 50.
  if (horizontal & Qt::AlignRight) x = rect.right() + 1 - total;
  else if (horizontal & Qt::AlignHCenter) x = rect.left() + (rect.width() - total) / 2;
  // The baseline centres the font's ascent and descent vertically in the rect.
  const int baseline = rect.top() + (rect.height() + normal.ascent() - normal.descent()) / 2;

  painter->setPen(color);
  painter->drawText(x, baseline, before);
  painter->setFont(wordFont);
  // Only the word takes the highlight colour and word font; the pen and font are put back for the
  // text after it.
  painter->setPen(highlightColor());
  painter->drawText(x + wBefore, baseline, word);
  painter->setFont(normalFont);
  painter->setPen(color);
  painter->drawText(x + wBefore + wWord, baseline, after);
  painter->restore();
}

void HighlightDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  const QString text = opt.text;
  // The text is cleared so that the style draws the background, selection and icon without it,
  // leaving the text to drawHighlightedText.
  opt.text.clear();
  const QWidget* widget = opt.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
  // The text rectangle is narrowed by 2 pixels on each side.
  const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).adjusted(2, 0, -2, 0);
  const bool selected = opt.state & QStyle::State_Selected;
  const QColor color = selected ? opt.palette.color(QPalette::HighlightedText) : opt.palette.color(QPalette::Text);
  painter->save();
  painter->setFont(opt.font);
  // initStyleOption has put the cell's own foreground colour into the palette.
  drawHighlightedText(painter, textRect, opt.displayAlignment, text, color, highlight_, opt.textElideMode);
  painter->restore();
}

}  // namespace zunda::ui
