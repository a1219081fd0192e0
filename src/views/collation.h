#pragma once
// Case-insensitive ordering of texts the way a Czech reader expects it in sorted lists: digits
// before letters, "ch" after "h", and č ř š ž as letters of their own after c r s z; the other
// accented letters (á é ě í ó ú ů ý ď ť ň) sort with their base letter and only break ties.
//
// collationKey turns a text into bytes whose plain byte order is that ordering, so a list can be
// sorted by comparing keys computed once. Two texts have equal keys exactly when they differ in
// letter case only.
#include <string>
#include <string_view>

namespace zunda {

std::string collationKey(std::string_view utf8);
// -1, 0 or 1 by the ordering above.
int collate(std::string_view a, std::string_view b);

}  // namespace zunda
