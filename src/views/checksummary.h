#pragma once
// The figures of a frame's information panel: the number of calls, their price and the value of
// the pie gauge, for a whole list and for its checked rows.
#include <cstddef>
#include <functional>

#include "views/checklist.h"

namespace zunda {

// The pie gauge's value is 100 minus the share, in percent, of `part` in `whole` (rounded);
// 100 when the whole is empty.
int pieValue(std::size_t part, std::size_t whole);

struct CheckSummary {
  std::size_t count = 0;  // the checked rows, or every row when none is checked
  double price = 0;       // their summed prices
  int pie = 100;
  // True when the pie shows the list's share of the whole selection ("Podíl na celkovém počtu.");
  // false when it shows the checked rows' share of the list ("Podíl vybraných na dílčím počtu.").
  bool shareOfSelection = true;
};

// The check-mark summary of a frame's list: with some rows checked their count and sum, and the
// pie of the checked rows within the list; with none or all checked, the list's count and sum
// (all checked: the checked ones, which are the same), and the pie of the list within the
// selection of `selected` records.
CheckSummary checkSummary(const CheckList& list, const RecordStore& store, std::size_t selected,
                          const std::function<double(std::size_t recordIndex)>& summedPrice);

}  // namespace zunda
