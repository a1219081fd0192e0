#pragma once
// Range texts of an exchange definition: the extensions and outside lines an installation lists.
//
// Items are separated by blanks or commas. An item is a number ("7"), a range written as the first
// number, two full stops and the last number, inclusive ("01..12"), or any other text taken
// verbatim as one identifier ("I1", "GA"). The numbers of a range are filled with leading zeros to
// the width of the wider of its two ends ("001..030" gives 001 ... 030).
#include <string>
#include <string_view>
#include <vector>

namespace zunda {

// Expands a range text into its items in order. Throws zunda::Error naming the item for a range
// whose end lies before its start or a text that would list more than kMaxRangeItems items.
std::vector<std::string> expandRanges(std::string_view text);
inline constexpr std::size_t kMaxRangeItems = 100000;

// The compact text of a list of keys, in list order: consecutive numeric keys (each one more than
// the one before) are joined as "first..last"; runs and other keys are separated by blanks.
// {21, 22, 23, 27, 31} gives "21..23 27 31".
std::string compactRanges(const std::vector<std::string>& keys);

}  // namespace zunda
