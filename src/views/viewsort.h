#pragma once
// Sorting a view by a column: the rows are reordered by a key per record, computed once per sort.
//
// Keys by the column's caption: "Datum" (also "Datum+") the call date then the call time;
// "Čas" (also "Čas+") the time then the date; "Délka" (also "DélkaR") the duration in seconds;
// any other column the record's cell: a cell that begins with a digit by the integer value of its
// leading digits, any other text case-insensitively (collation.h), an empty cell first, numbers
// before texts. The order is ascending; rows with equal keys come out in reverse of their
// previous order (each new row is placed before the equal ones already sorted, as the original
// sorted list did), and the check marks stay at their row positions.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "views/checklist.h"

namespace zunda {

enum class SortKeyKind { DateTime, TimeDate, Duration, Cell };

SortKeyKind sortKeyKindOf(std::string_view caption);

// The comparable key of a cell text (see above).
std::string cellSortKey(std::string_view cell);

// The cell of a record for the sorted column; `row` is its 0-based row in the view. An exception
// from it is reported through `onError` (once per sort) and leaves that row an empty key.
using SortCell = std::function<std::string(std::size_t row, const TPhoneX& record)>;

// Reorders the records of the list by the key of the column. `descending` gives the reverse of the
// ascending order (equal keys included), so two sorts by one column in turn flip the list. Returns
// false when a cell failed.
bool sortView(CheckList& list, const RecordStore& store, SortKeyKind kind, const SortCell& cell = {},
              bool descending = false);

}  // namespace zunda
