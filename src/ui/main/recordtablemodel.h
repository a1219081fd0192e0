#pragma once
// The table model of a view: one row per item of a check list (record indexes into the store),
// column 0 the check box, then one column per shown listing column. Cell texts are built at paint
// time from the stored record (listing price, tagged view line with the row number as sequence
// number), so a view of a million calls costs one index per row; the last rows built are cached.
//
// Roles: Display the cell text; CheckState the check mark (column 0, editable); TextAlignment and
// Foreground by the cell's tag ("C" centred; "L", "X" left; "R", "U" and untagged right; "U" red,
// "X" green); Background alternates (even rows light green); TagRole the tag character.
#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

#include "output/listinglayout.h"
#include "views/checklist.h"

namespace zunda::ui {

class RecordTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  static constexpr int TagRole = Qt::UserRole + 1;
  static constexpr int RecordRole = Qt::UserRole + 2;  // the record's index in the store

  explicit RecordTableModel(QObject* parent = nullptr);

  // Shows a list; the list, the store and the layout must outlive the model or be detached first.
  void attach(CheckList* list, const RecordStore* store, const ListingLayout* layout);
  void detach();
  bool attached() const { return list_ != nullptr; }
  CheckList* list() const { return list_; }
  const RecordStore* store() const { return store_; }

  // The header captions and widths of the sections (column 0 included), from the header-section
  // description of the layout.
  void setSections(const QStringList& captions);
  QString caption(int column) const;

  // Call after the list's items or checks changed outside the model.
  void refresh();
  void refreshChecks();
  // Forgets the cached cells (names and prices may have changed).
  void invalidateCells();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The cell texts of a row (without the check column).
  const QStringList& cells(int row) const;
  char tag(int column) const;

 signals:
  // A check box was clicked (row); the frames recompute their summary.
  void checkToggled(int row);

 private:
  struct CachedRow {
    int row = -1;
    QStringList cells;
  };
  CheckList* list_ = nullptr;
  const RecordStore* store_ = nullptr;
  const ListingLayout* layout_ = nullptr;
  QStringList captions_;
  std::vector<char> tags_;
  mutable std::vector<CachedRow> cache_;
  mutable std::vector<std::string> scratch_;
};

// The colours of the views.
namespace viewcolor {
inline const QColor EvenRow(240, 252, 240);  // 15793392 as the original stored it ($F0FCF0)
inline const QColor Price(255, 0, 0);        // "U" cells
inline const QColor Name(0, 128, 0);         // "X" cells
inline const QColor Highlight(128, 0, 128);  // the word to highlight
}  // namespace viewcolor

}  // namespace zunda::ui
