#pragma once
// Word highlighting in the view rows: while a word is set, the first occurrence of it in a cell
// (found without regard to case) is drawn in purple, in bold when chosen; the rest of the cell
// keeps its colour and the cell its alignment.
#include <QColor>
#include <QString>
#include <QStyledItemDelegate>

class QPainter;
class QRect;

namespace zunda::ui {

struct Highlight {
  QString word;  // empty: no highlighting
  bool bold = false;
  bool active() const { return !word.isEmpty(); }
};

// The colour of a highlighted word (8388736 as the original stored it: purple).
inline QColor highlightColor() { return QColor(128, 0, 128); }

// Where the highlighted part of a cell text lies: its start and length, or a length of 0.
struct HighlightSpan {
  qsizetype start = 0;
  qsizetype length = 0;
};
HighlightSpan findHighlight(const QString& text, const Highlight& highlight);

// Draws a cell's text in the rectangle with its alignment and colour, the highlighted word (if
// any) in purple. A text too wide for the cell is elided as `elide` says when nothing is
// highlighted in it, and clipped at the cell's edge otherwise.
void drawHighlightedText(QPainter* painter, const QRect& rect, Qt::Alignment alignment, const QString& text,
                         const QColor& color, const Highlight& highlight,
                         Qt::TextElideMode elide = Qt::ElideRight);

// An item delegate that draws the display text of every cell through drawHighlightedText, with
// the cell's alignment and foreground colour. Views set the word and repaint.
class HighlightDelegate : public QStyledItemDelegate {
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
