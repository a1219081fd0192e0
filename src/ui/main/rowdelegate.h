#pragma once
// Draws the cells of a view row: each cell in its column's width, clipped at the row's edge,
// aligned and coloured by its tag ("C" centred, "L" and "X" left with an ellipsis, "R" and "U"
// right with an ellipsis, untagged right; "U" red, "X" green); a selected row keeps the platform's
// selection colours. The first occurrence of the word to highlight is drawn in purple, in bold
// when chosen.
#include <QString>
#include <QStyledItemDelegate>

#include "ui/common/highlight.h"

namespace zunda::ui {

class RowDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void setHighlight(const Highlight& highlight) { highlight_ = highlight; }
  const Highlight& highlight() const { return highlight_; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  Highlight highlight_;
};

}  // namespace zunda::ui
