#include "views/checklist.h"

namespace zunda {

bool CheckList::CheckAll() {
  for (auto& i : items_) i.checked = true;
  return !items_.empty();
}

bool CheckList::ClearChecks() {
  for (auto& i : items_) i.checked = false;
  return !items_.empty();
}

bool CheckList::InvertChecks() {
  for (auto& i : items_) i.checked = !i.checked;
  return !items_.empty();
}

std::size_t CheckList::checkedCount() const {
  std::size_t n = 0;
  for (const auto& i : items_) n += i.checked ? 1 : 0;
  return n;
}

std::vector<std::size_t> CheckList::checkedRecords() const {
  std::vector<std::size_t> out;
  for (const auto& i : items_)
    if (i.checked) out.push_back(i.record);
  return out;
}

CheckList checkListOf(const RecordStore& store) {
  CheckList list;
  for (std::size_t i = 0; i < store.size(); ++i) list.add(i);
  return list;
}

}  // namespace zunda
