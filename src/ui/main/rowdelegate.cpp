/*
 * Paints every data cell itself: it fills the selection colour or the model's background, then
 * draws the trimmed text with the model's alignment and colour through drawHighlightedText, using
 * the delegate's current highlight, and finally the focus frame. Column 0 goes to the base
 * delegate so the style draws the check box.
 */
#include "ui/main/rowdelegate.h"

#include <QApplication>
#include <QPainter>

#include "ui/main/recordtablemodel.h"
#include "ui/common/highlight.h"

namespace zunda::ui {

void RowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (index.column() == 0) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  const bool selected = option.state & QStyle::State_Selected;
  const QPalette& pal = option.palette;
  painter->save();
  // save/clip keeps fills and long text inside the cell; the restore at the end undoes both.
  painter->setClipRect(option.rect);
  if (selected) {
    // The Active colour group keeps a selected row in active colours even when the view loses
    // focus.
    painter->fillRect(option.rect, pal.brush(QPalette::Active, QPalette::Highlight));
  } else if (QVariant bg = index.data(Qt::BackgroundRole); bg.isValid()) {
    painter->fillRect(option.rect, bg.value<QBrush>());
  }

  // Cells carry the padding of the fixed-width listing; the alignment places them here.
  const QString text = index.data(Qt::DisplayRole).toString().trimmed();
  const QChar tag = index.data(RecordTableModel::TagRole).toChar();
  const int align = index.data(Qt::TextAlignmentRole).toInt();
  QColor color = pal.color(QPalette::Text);
  if (selected) color = pal.color(QPalette::Active, QPalette::HighlightedText);
  else if (QVariant fg = index.data(Qt::ForegroundRole); fg.isValid()) color = fg.value<QBrush>().color();

  // The text gets a 2-pixel inset on each side.
  const QRect r = option.rect.adjusted(2, 0, -2, 0);
  painter->setFont(option.font);
  // Centred and untagged cells are only clipped; the others end with an ellipsis when too long.
  const bool elide = tag == QLatin1Char('L') || tag == QLatin1Char('X') || tag == QLatin1Char('R') ||
                     tag == QLatin1Char('U');
  drawHighlightedText(painter, r, Qt::Alignment(align), text, color, highlight_,
                      elide ? Qt::ElideRight : Qt::ElideNone);
  // The focus frame is drawn last so it sits on top of the fill and the text.
  if (option.state & QStyle::State_HasFocus) {
    QStyleOptionFocusRect focus;
    focus.rect = option.rect;
    focus.state = option.state;
    focus.palette = pal;
    QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter);
  }
  painter->restore();
}

}  // namespace zunda::ui
