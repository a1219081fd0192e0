#pragma once
// Draws the cells of a view row: each cell in its column's width, clipped at the row's edge,
// aligned and coloured by its tag ("C" centred, "L" and "X" left with an ellipsis, "R" and "U"
// right with an ellipsis, untagged right; "U" red, "X" green); a selected row keeps the platform's
// selection colours. Occurrences of the word to highlight are drawn on purple.
#include <QString>
#include <QStyledItemDelegate>

namespace zunda::ui {

class RowDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void setHighlightWord(const QString& word) { word_ = word; }
  const QString& highlightWord() const { return word_; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  QString word_;
};

}  // namespace zunda::ui
