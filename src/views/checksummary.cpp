#include "views/checksummary.h"

#include <cmath>

namespace zunda {

int pieValue(std::size_t part, std::size_t whole) {
  if (whole == 0) return 100;  // nothing selected: no share to show (and no division by zero)
  return 100 - static_cast<int>(std::lround(100.0 * static_cast<double>(part) / static_cast<double>(whole)));
}

CheckSummary checkSummary(const CheckList& list, const RecordStore& store, std::size_t selected,
                          const std::function<double(std::size_t)>& summedPrice) {
  (void)store;
  double total = 0, checkedSum = 0;
  std::size_t checked = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const double p = summedPrice ? summedPrice(list.recordIndex(i)) : 0.0;
    total += p;
    if (list.checked(i)) {
      ++checked;
      checkedSum += p;
    }
  }
  CheckSummary s;
  if (checked > 0) {
    s.count = checked;
    s.price = checkedSum;
    if (checked == list.size()) {
      s.pie = pieValue(list.size(), selected);
      s.shareOfSelection = true;
    } else {
      s.pie = pieValue(checked, list.size());
      s.shareOfSelection = false;
    }
  } else {
    s.count = list.size();
    s.price = total;
    s.pie = pieValue(list.size(), selected);
    s.shareOfSelection = true;
  }
  return s;
}

}  // namespace zunda
