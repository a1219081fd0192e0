#include "ui/main/rowdelegate.h"

#include <QApplication>
#include <QPainter>

#include "ui/main/recordtablemodel.h"

namespace zunda::ui {

void RowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (index.column() == 0) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  const bool selected = option.state & QStyle::State_Selected;
  const QPalette& pal = option.palette;
  painter->save();
  painter->setClipRect(option.rect);
  if (selected) {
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

  const QRect r = option.rect.adjusted(2, 0, -2, 0);
  const QFontMetrics fm(option.font);
  painter->setFont(option.font);
  // Centred and untagged cells are only clipped; the others end with an ellipsis when too long.
  const bool elide = tag == QLatin1Char('L') || tag == QLatin1Char('X') || tag == QLatin1Char('R') ||
                     tag == QLatin1Char('U');
  const QString shown = elide ? fm.elidedText(text, Qt::ElideRight, r.width()) : text;

  if (word_.isEmpty() || !shown.contains(word_, Qt::CaseInsensitive)) {
    painter->setPen(color);
    painter->drawText(r, align | Qt::TextSingleLine, shown);
  } else {
    // Lays the text out as drawText would, then marks each occurrence of the word.
    const int width = fm.horizontalAdvance(shown);
    int x = r.left();
    if (align & Qt::AlignRight) x = r.right() - width + 1;
    else if (align & Qt::AlignHCenter) x = r.left() + (r.width() - width) / 2;
    const int baseline = r.top() + (r.height() - fm.height()) / 2 + fm.ascent();
    int from = 0;
    while (from < shown.size()) {
      int at = shown.indexOf(word_, from, Qt::CaseInsensitive);
      const QString before = shown.mid(from, at < 0 ? -1 : at - from);
      painter->setPen(color);
      painter->drawText(x, baseline, before);
      x += fm.horizontalAdvance(before);
      if (at < 0) break;
      const QString hit = shown.mid(at, word_.size());
      const int w = fm.horizontalAdvance(hit);
      painter->fillRect(QRect(x, r.top() + 1, w, r.height() - 2), viewcolor::Highlight);
      painter->setPen(Qt::white);
      painter->drawText(x, baseline, hit);
      x += w;
      from = at + word_.size();
    }
  }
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
