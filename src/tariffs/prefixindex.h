#pragma once
// A prefix index over the entries of a tariff list: a trie whose nodes keep the smallest and the
// largest entry id ending on them, so that "the first (or last) entry in list order whose prefix
// begins the number" costs one walk along the number, whatever the size of the list.
//
// A pattern may be added with wildcards: then "X" (or "x") stands for any one digit and the entry
// matches only a text of exactly the pattern's length (the service patterns "1241X", "128XX").
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace zunda {

class PrefixIndex {
 public:
  struct Hit {
    std::uint32_t id = 0;      // the id given to add()
    std::uint32_t length = 0;  // characters of the text the entry's pattern covers
  };

  // Adds an entry. Entries are usually added with increasing ids (their list positions).
  void add(std::string_view pattern, std::uint32_t id, bool wildcards = false);
  void clear();
  bool empty() const { return entries_ == 0; }
  std::size_t size() const { return entries_; }

  // Most texts leave a list at their first digit (a local number among the service patterns):
  // nothing matches when the root holds no entry and no wildcard and has no child for that digit.
  // Told inline from a mask of the root's digit children, before any walk; true means that no
  // entry matches `text` (false says nothing).
  bool leavesAtRoot(std::string_view text) const {
    if (text.empty() || rootOpen_) return false;
    const unsigned d = static_cast<unsigned char>(text[0]) - static_cast<unsigned>('0');
    return d <= 9 && ((rootDigits_ >> d) & 1u) == 0;
  }

  // The entry with the smallest id whose pattern begins `text`.
  std::optional<Hit> first(std::string_view text) const {
    if (leavesAtRoot(text)) return std::nullopt;
    return search(text, false, true);
  }
  // The entry with the largest id whose pattern begins `text`.
  std::optional<Hit> last(std::string_view text) const {
    if (leavesAtRoot(text)) return std::nullopt;
    return search(text, false, false);
  }
  // The entry with the smallest id whose pattern is exactly `text` (wildcards apply).
  std::optional<Hit> exact(std::string_view text) const {
    if (leavesAtRoot(text)) return std::nullopt;
    return search(text, true, true);
  }

 private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  static constexpr std::int32_t kNoChild = -1;
  struct Node {
    std::int32_t digit[10] = {kNoChild, kNoChild, kNoChild, kNoChild, kNoChild,
                              kNoChild, kNoChild, kNoChild, kNoChild, kNoChild};
    std::int32_t wildcard = kNoChild;  // "X": any one digit
    std::int32_t other = kNoChild;     // first of the children for characters other than digits
    std::int32_t sibling = kNoChild;   // next child of the same parent in the "other" chain
    char ch = 0;                       // the character of an "other" child
    std::uint32_t minPrefix = kNone, maxPrefix = kNone;  // entries matching any text that continues here
    std::uint32_t minExact = kNone, maxExact = kNone;    // entries matching only a text ending here
  };

  std::int32_t child(std::int32_t node, char c) const;
  std::int32_t makeChild(std::int32_t node, char c, bool wild);
  std::optional<Hit> search(std::string_view text, bool exactOnly, bool smallest) const;

  void noteRoot();

  std::vector<Node> nodes_ = std::vector<Node>(1);
  std::uint16_t rootDigits_ = 0;  // bit d: the root has a child for the digit d
  bool rootOpen_ = false;         // the root holds an entry or a wildcard child
  std::size_t entries_ = 0;
  bool wildcards_ = false;  // some pattern holds a wildcard
};

}  // namespace zunda
