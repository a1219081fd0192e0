#pragma once
// Identifier lists such as "21,22,31..34": items separated by ",", an item with ".." being a
// range. Used to choose extensions and outside lines when checking a subset of a view.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zunda {

// Expands the ranges of a list into their items: "031..033" gives "031,032,033" (the numbers are
// padded with "0" to the length of the first part when it begins with "0"), "27..21" gives 21 to
// 27. A range whose ends are not both integers is kept as written. A range of more than
// kMaxExpandedRange numbers is kept as written too, so a typing slip cannot exhaust the memory;
// IdentList still matches every number in it.
inline constexpr std::int64_t kMaxExpandedRange = 100000;
std::string ExpandIdentList(std::string_view text);

// Matches identifiers against a list: an identifier matches when it equals one item of the
// expanded list exactly. Ranges are matched by value without being expanded.
class IdentList {
 public:
  explicit IdentList(std::string_view text);
  bool matches(std::string_view ident) const;
  bool empty() const { return items_.empty() && ranges_.empty(); }

 private:
  struct Range {
    std::int64_t low, high;
    std::size_t padTo;  // width of zero padding, 0 for none
  };
  std::vector<std::string> items_;
  std::vector<Range> ranges_;
};

}  // namespace zunda
