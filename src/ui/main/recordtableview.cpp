/*
 * Sets up a table over its own RecordTableModel and RowDelegate, with whole-row single selection,
 * no editing, a row height derived from the font, and the check column pinned. A header click on a
 * column above 0 emits sortRequested, and a double click on a data cell emits markRequested. Space
 * toggles the check through the model's setData, so checkToggled fires just as it does for a mouse
 * click. Stored section widths are font-independent: setSectionWidths multiplies them by
 * widthScale and sectionWidths divides by it.
 */
#include "ui/main/recordtableview.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <cmath>

#include "views/headersections.h"

namespace zunda::ui {

RecordTableView::RecordTableView(QWidget* parent) : QTableView(parent) {
  model_ = new RecordTableModel(this);
  delegate_ = new RowDelegate(this);
  setModel(model_);
  setItemDelegate(delegate_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  setShowGrid(false);
  setCornerButtonEnabled(false);
  setTextElideMode(Qt::ElideRight);
  verticalHeader()->hide();
  // Every row has the same height, which keeps scrolling a million rows smooth.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setStretchLastSection(true);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setSortIndicatorShown(true);
  // Section -1 hides the indicator until showSorted names a column.
  horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // The minimum section size keeps any column from shrinking below the check column.
  horizontalHeader()->setMinimumSectionSize(kCheckColumnWidth);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  applyRowHeight();
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    // Column 0 never requests sorting.
    if (section > 0) emit sortRequested(section);
  });
  connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    if (index.isValid() && index.column() > 0) emit markRequested(index.row());
  });
  // The check-box column keeps its width.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int) {
    // resizeSection emits sectionResized again; because of the size check, that second call finds
    // the width already right and stops.
    if (section == 0 && horizontalHeader()->sectionSize(0) != kCheckColumnWidth + 4)
      horizontalHeader()->resizeSection(0, kCheckColumnWidth + 4);
  });
}

void RecordTableView::applyRowHeight() {
  // The row height is the font height plus 4 pixels, so a 13-pixel font gives 17-pixel rows, both
  // as default and as minimum.
  const int h = fontMetrics().height() + 4;
  verticalHeader()->setMinimumSectionSize(h);
  verticalHeader()->setDefaultSectionSize(h);
}

double RecordTableView::widthScale() const {
  // The stored widths were made for an 8-point sans font whose digits are 5 pixels wide.
  const double s = fontMetrics().horizontalAdvance(QStringLiteral("0123456789")) / 50.0;
  return s < 1.0 ? 1.0 : s;
}

void RecordTableView::setSectionWidths(const std::vector<int>& widths) {
  const double scale = widthScale();
  const int n = model_->columnCount();
  for (int i = 0; i < n; ++i) {
    if (i == 0) {
      // Column 0 ignores widths[0] and always gets the check width plus 4.
      horizontalHeader()->resizeSection(0, kCheckColumnWidth + 4);
      continue;
    }
    // A missing width becomes 60, and widths below 8 are raised to 8; a stored 100 at scale 1.4
    // becomes 140 pixels.
    const int w = i < static_cast<int>(widths.size()) ? widths[static_cast<std::size_t>(i)] : 60;
    horizontalHeader()->resizeSection(i, static_cast<int>(std::lround(std::max(w, 8) * scale)));
  }
}

std::vector<int> RecordTableView::sectionWidths() const {
  const double scale = widthScale();
  std::vector<int> out;
  for (int i = 0; i < model_->columnCount(); ++i) {
    if (i == 0) {
      // Column 0 is reported as kCheckColumnWidth, not its shown width, which is 4 pixels more.
      out.push_back(kCheckColumnWidth);
      continue;
    }
    // This inverts setSectionWidths (140 / 1.4 gives 100), though rounding can move a value by a
    // pixel after a round trip.
    out.push_back(static_cast<int>(std::lround(horizontalHeader()->sectionSize(i) / scale)));
  }
  return out;
}

void RecordTableView::showSorted(int column, bool descending) {
  sortedColumn_ = column;
  sortedDescending_ = descending;
  // This only records the column and direction and shows them in the header; it does not reorder
  // the rows.
  horizontalHeader()->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void RecordTableView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space && currentIndex().isValid()) {
    const QModelIndex check = model_->index(currentIndex().row(), 0);
    const bool on = check.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    // Toggling through setData emits dataChanged and checkToggled, and returning early keeps the
    // key from also reaching QTableView.
    model_->setData(check, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    return;
  }
  QTableView::keyPressEvent(event);
}

void RecordTableView::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  // The base handler runs first, so the new font is in place before the row height is recomputed
  // from its metrics.
  if (event->type() == QEvent::FontChange) applyRowHeight();
}

}  // namespace zunda::ui
