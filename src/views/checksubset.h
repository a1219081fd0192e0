#pragma once
// Checking a subset of the general view ("Označit jen něco"): the items whose date and time lie
// in a window and whose extension or outside line is in the chosen lists are checked, every
// other item unchecked.
#include <string>

#include "core/daynumber.h"
#include "views/checklist.h"

namespace zunda {

// The values of the subset dialog. A date or time of -1 ("none", what an empty or invalid field
// gives) leaves that side of the window open.
struct SubsetChoice {
  DayNumber dateFrom = kNoDate, dateTo = kNoDate;
  DaySeconds timeFrom = kNoTime, timeTo = kNoTime;
  std::string extensions;  // identifier list, e.g. "21..27,31"
  std::string lines;
  bool linesOnly = false;  // select by extension or line regardless of date and time
};

// Date and time texts of the dialog turned into values: dates outside the years 1600 to 3999 or
// empty, and times that do not parse, become -1.
DayNumber subsetDate(std::string_view text, std::string_view dateFormat);
DaySeconds subsetTime(std::string_view text, std::string_view timeFormat);

// Sets the check marks of the list: with linesOnly an item is checked when its extension or its
// line matches; otherwise when, in addition, its date lies in the date range and its time in
// the time window (on every day of the range). Returns the number of checked items.
std::size_t CheckSubset(CheckList& list, const RecordStore& store, const SubsetChoice& choice);

}  // namespace zunda
