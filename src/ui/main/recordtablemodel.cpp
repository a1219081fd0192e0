/*
 * Presents a CheckList as a Qt table. The row count is the list's size; column 0 holds the check
 * box, and each further column is a layout column carrying its tag character. cells() builds a
 * row's texts on demand from the store record via the layout's price and viewCells. They are kept
 * in a 256-slot cache where row r uses slot r % 256. attach, refresh and invalidateCells mark
 * every slot empty (row -1), and setData writes a check into the list and emits checkToggled.
 */
#include "ui/main/recordtablemodel.h"

#include <QBrush>
#include <QColor>

#include "views/headersections.h"

namespace zunda::ui {

namespace {
// Rows whose numbers differ by a multiple of 256, such as 44 and 300, share a slot and evict each
// other.
constexpr std::size_t kCacheSize = 256;  // rows of a few screens; a direct-mapped cache
}

RecordTableModel::RecordTableModel(QObject* parent) : QAbstractTableModel(parent) { cache_.resize(kCacheSize); }

void RecordTableModel::attach(CheckList* list, const RecordStore* store, const ListingLayout* layout) {
  beginResetModel();
  list_ = list;
  store_ = store;
  layout_ = layout;
  tags_.clear();
  captions_.clear();
  if (layout_) {
    // tags_ decides columnCount (1 + tags), while captions_ comes separately from the
    // header-section text.
    for (const auto& c : layout_->columns()) tags_.push_back(c.tag);
    for (const auto& s : parseHeaderSections(layout_->HeaderSections())) captions_ << QString::fromStdString(s.caption);
  }
  // The slots are cleared inside the reset, so views reading the model after endResetModel rebuild
  // every row from the new list and layout.
  for (auto& c : cache_) c.row = -1;
  endResetModel();
}

// Once detached, list_ is null, so rowCount is 0 and data() returns nothing.
void RecordTableModel::detach() { attach(nullptr, nullptr, nullptr); }

void RecordTableModel::setSections(const QStringList& captions) {
  captions_ = captions;
  emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1));
}

QString RecordTableModel::caption(int column) const { return captions_.value(column); }

void RecordTableModel::refresh() {
  beginResetModel();
  for (auto& c : cache_) c.row = -1;
  endResetModel();
}

void RecordTableModel::refreshChecks() {
  // Only column 0 is announced, since that is the only column the check state lives in.
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

void RecordTableModel::invalidateCells() {
  for (auto& c : cache_) c.row = -1;
  // Unlike refresh(), this clears the cache without a model reset, so selection and scroll
  // position survive.
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int RecordTableModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || !list_) return 0;
  return static_cast<int>(list_->size());
}

int RecordTableModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return 1 + static_cast<int>(tags_.size());
}

char RecordTableModel::tag(int column) const {
  // Column 0 and any column past the tags give tag 0, which data() treats like an untagged column:
  // right-aligned and without a foreground colour.
  return column >= 1 && column - 1 < static_cast<int>(tags_.size()) ? tags_[static_cast<std::size_t>(column - 1)] : 0;
}

const QStringList& RecordTableModel::cells(int row) const {
  // store_ and layout_ are dereferenced without a check, so this may only be called while attached
  // with a layout.
  CachedRow& slot = cache_[static_cast<std::size_t>(row) % kCacheSize];
  if (slot.row == row) return slot.cells;
  slot.row = row;
  slot.cells.clear();
  const TPhoneX& record = (*store_)[list_->recordIndex(static_cast<std::size_t>(row))];
  const PricedCall call = layout_->price(record);
  // The row number plus one is passed as the sequence number, so the first row shows 1. scratch_
  // is reused so each call avoids a new vector.
  layout_->viewCells(row + 1, call, scratch_);
  for (const auto& c : scratch_) slot.cells << QString::fromStdString(c);
  return slot.cells;
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !list_ || index.row() >= rowCount()) return {};
  const int row = index.row();
  const int col = index.column();
  switch (role) {
    case Qt::DisplayRole:
      if (col == 0) return {};
      // Model column c shows cell c-1, and QStringList::value gives an empty text for any cell the
      // layout did not produce.
      return cells(row).value(col - 1);
    case Qt::CheckStateRole:
      if (col != 0) return {};
      return list_->checked(static_cast<std::size_t>(row)) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
      switch (tag(col)) {
        case 'C': return int(Qt::AlignHCenter | Qt::AlignVCenter);
        case 'L':
        case 'X': return int(Qt::AlignLeft | Qt::AlignVCenter);
        default: return int(Qt::AlignRight | Qt::AlignVCenter);
      }
    case Qt::ForegroundRole:
      if (tag(col) == 'U') return QBrush(viewcolor::Price);
      if (tag(col) == 'X') return QBrush(viewcolor::Name);
      return {};
    case Qt::BackgroundRole:
      // Rows are counted from 0 here, so the first, third and fifth shown rows get the EvenRow
      // brush.
      if (row % 2 == 0) return QBrush(viewcolor::EvenRow);
      return {};
    case TagRole:
      return QChar(QLatin1Char(tag(col)));
    case RecordRole:
      return static_cast<qulonglong>(list_->recordIndex(static_cast<std::size_t>(row)));
    default:
      return {};
  }
}

bool RecordTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || !list_ || index.column() != 0 || role != Qt::CheckStateRole) return false;
  // Only Qt::Checked counts as on; PartiallyChecked or any other value unchecks the item.
  const bool on = value.toInt() == Qt::Checked;
  list_->setChecked(static_cast<std::size_t>(index.row()), on);
  emit dataChanged(index, index, {Qt::CheckStateRole});
  // The view is notified before checkToggled, so listeners recomputing a summary already see the
  // new check in the list.
  emit checkToggled(index.row());
  return true;
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::DisplayRole) return captions_.value(section);
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
  return {};
}

Qt::ItemFlags RecordTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.column() == 0) f |= Qt::ItemIsUserCheckable;
  return f;
}

}  // namespace zunda::ui
