#pragma once
// The number list of the dialer (entries "number=code,name") and the service codes
// ("code=,name"): the parts of an entry, sorting by a column, the new-number rule and the order
// the list is kept in.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zunda {

struct DialEntry {
  std::string number;  // before the first "=" (the whole text when there is none)
  std::string code;    // after the "=", up to the first ","
  std::string name;    // after that ","
};

DialEntry parseDialEntry(std::string_view entry);
std::string formatDialEntry(const DialEntry& e);

// The text the dialer dials for an entry: the text before its first "=".
std::string numberToDial(std::string_view entry);

enum class NumberColumn { Number, Name };

// The list sorted by the number (number, code, name) or by the name (name, code, number), without
// regard to letter case; entries whose keys differ only in case are kept once. Each entry is
// written back as number "=" code "," name.
std::vector<std::string> sortNumberList(const std::vector<std::string>& entries, NumberColumn column);

// The entry a confirmed new-number dialog adds: number "=0," label. Nothing when the dialog was
// cancelled, "Vložit do seznamu" was cleared, or both fields are empty.
std::optional<std::string> newDialEntry(std::string_view number, std::string_view label, bool insertIntoList,
                                          bool accepted = true);

// The list ordered by decreasing length of the number, entries of equal length in their order;
// left as it is when any entry has an empty number.
std::vector<std::string> orderByNumberLength(std::vector<std::string> entries);

}  // namespace zunda
