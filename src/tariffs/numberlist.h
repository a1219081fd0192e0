#pragma once
// The user's number list [SC]: "number=code[;operator],name". The name is shown with calls to the
// number; the code asks to ignore the number in accounting ("I" or "1") or to discount its local
// and long-distance calls ("S" and/or "C" followed by a whole percentage: the price in strong
// traffic, and otherwise, becomes that percentage); the operator (at most 3 characters) marks a
// number moved to another operator. A number matches a dialled number exactly, or, with the option
// "Relativní číslo v uživ. seznamu.", as a prefix; the first matching entry counts.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tariffs/prefixindex.h"
#include "tariffs/tariffrecords.h"

namespace zunda {

struct NumberEntry {
  std::string number;
  std::string code;      // as written
  std::string operatorPrefix;
  std::string name;
  bool ignored = false;  // code "I" or "1"
  // Discount percentages; a letter that is not in the code leaves that period's price as it is.
  std::optional<int> strongPercent, weakPercent;
  int line = 0;
};

// The parts of an [SC] line; `error` is set when the code's percentages do not convert.
NumberEntry parseNumberLine(std::string_view line, std::string* error = nullptr);
std::string formatNumberLine(const NumberEntry& e);

class NumberList {
 public:
  void assign(const std::vector<std::string>& lines, std::vector<TableProblem>* problems = nullptr);

  // The first entry matching the number.
  const NumberEntry* match(std::string_view number, bool prefixMatch) const;
  // The first matching entry that names an operator.
  const NumberEntry* portedMatch(std::string_view number, bool prefixMatch) const;
  // The name the list gives a number (the first matching entry's), or nothing.
  std::optional<std::string> name(std::string_view number, bool prefixMatch) const;
  // Whether the first matching entry asks to ignore the number in accounting.
  bool ignored(std::string_view number, bool prefixMatch) const;

  const std::vector<NumberEntry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }

 private:
  struct Lookup {
    std::unordered_map<std::string, std::uint32_t> exact;
    PrefixIndex prefix;
    void add(const std::string& number, std::uint32_t id);
    std::optional<std::uint32_t> find(std::string_view number, bool prefixMatch) const;
  };
  std::vector<NumberEntry> entries_;
  Lookup all_, ported_;
};

// The telephone nodes [UZL]: "prefix=flag,name"; every entry whose prefix begins a number renames
// its local and long-distance calls, so the last matching entry counts.
struct NodeEntry {
  std::string prefix;
  std::string flag;  // "1" for a local node (kept and shown, not used in pricing)
  std::string name;
};

class NodeList {
 public:
  void assign(const std::vector<std::string>& lines);
  const NodeEntry* lastMatch(std::string_view number) const;
  bool empty() const { return entries_.empty(); }
  const std::vector<NodeEntry>& entries() const { return entries_; }

 private:
  std::vector<NodeEntry> entries_;
  PrefixIndex index_;
};

}  // namespace zunda
