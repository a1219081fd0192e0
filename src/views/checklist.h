#pragma once
// The check lists of the views over the record store. A view is a check list: the indexes of its
// records, each with the user's check mark (the selection for printing, copying, deleting, notes
// and billing), which is never stored in the record.
#include <cstddef>
#include <string_view>
#include <vector>

#include "views/recordstore.h"

namespace zunda {

inline constexpr std::string_view kNoRecordsMessage = "Soubor neobsahuje žádné záznamy.";

class CheckList {
 public:
  void add(std::size_t recordIndex, bool checked = false) { items_.push_back({recordIndex, checked}); }
  void clear() { items_.clear(); }
  void reserve(std::size_t n) { items_.reserve(n); }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  std::size_t recordIndex(std::size_t item) const { return items_[item].record; }
  bool checked(std::size_t item) const { return items_[item].checked; }
  void setChecked(std::size_t item, bool on) { items_[item].checked = on; }

  // CheckAll, ClearChecks, InvertChecks. On an empty list they do nothing and return false (the
  // host then shows kNoRecordsMessage).
  bool CheckAll();
  bool ClearChecks();
  bool InvertChecks();

  std::size_t checkedCount() const;
  // The record indexes of the checked items in list order. The checks stay: the user ticked the
  // rows for printing and may print them again or to another target.
  std::vector<std::size_t> checkedRecords() const;

 private:
  struct Item {
    std::size_t record;
    bool checked;
  };
  std::vector<Item> items_;
};

// A check list holding every record of the store, unchecked.
CheckList checkListOf(const RecordStore& store);

}  // namespace zunda
