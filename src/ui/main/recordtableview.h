#pragma once
// The check list of a view: a table over a RecordTableModel with fixed row heights, the check-box
// column fixed at 18 pixels and sections of the stored widths. A click on a section header asks
// for sorting by that column; a double click on a row asks for editing the record's mark; the
// space bar toggles the current row's check mark.
#include <QTableView>
#include <vector>

#include "ui/main/recordtablemodel.h"
#include "ui/main/rowdelegate.h"

namespace zunda::ui {

class RecordTableView : public QTableView {
  Q_OBJECT
 public:
  explicit RecordTableView(QWidget* parent = nullptr);

  RecordTableModel* recordModel() const { return model_; }
  RowDelegate* rowDelegate() const { return delegate_; }

  // Sets the section widths (stored pixel widths at the original's 8-point font, column 0
  // included); they are scaled to the font the view uses.
  void setSectionWidths(const std::vector<int>& widths);
  // The section widths back in stored pixels; column 0 is always 18.
  std::vector<int> sectionWidths() const;
  // The ratio of this view's font to the original's.
  double widthScale() const;
  // The column the rows were last sorted by (-1 none) and its direction, shown in the header.
  int sortedColumn() const { return sortedColumn_; }
  bool sortedDescending() const { return sortedDescending_; }
  void showSorted(int column, bool descending);

 signals:
  void sortRequested(int column);
  void markRequested(int row);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void applyRowHeight();
  RecordTableModel* model_;
  RowDelegate* delegate_;
  int sortedColumn_ = -1;
  bool sortedDescending_ = false;
};

}  // namespace zunda::ui
