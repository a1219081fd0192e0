#pragma once
// The simple prefix tables of the built-in data: a prefix and a name per line, the first line in
// table order whose prefix begins the number wins. Used for the world sub-tables (USA, Kanada,
// Rusko, Kazachstan), the areas of the old numbering (C_UTO), the regions of the closed numbering
// (NSC2002) and the Prague districts (PRG); WomTable holds the cities of countries (WOM).
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tariffs/prefixindex.h"
#include "tariffs/tariffrecords.h"

namespace zunda {

struct NamedPrefix {
  std::string prefix;
  std::string name;
  int line = 0;  // 1-based line of the table text
};

class NamedPrefixTable {
 public:
  enum class Syntax {
    Semicolon,  // "prefix;name[;...]": split at ";" only, fields 1 and 2
    Comma,      // comma text "prefix,name"
  };

  // Parses the lines; blank lines are skipped, a line without a digit prefix is reported and left
  // out. With `longestFirst` the entries are reordered by decreasing prefix length, keeping their
  // order among equal lengths, so that the first match is the longest one.
  void assign(const std::vector<std::string>& lines, Syntax syntax, std::string_view table,
              std::vector<TableProblem>* problems = nullptr, bool longestFirst = false);

  // The first entry whose prefix begins `number`.
  const NamedPrefix* find(std::string_view number) const;
  bool empty() const { return entries_.empty(); }
  const std::vector<NamedPrefix>& entries() const { return entries_; }

 private:
  std::vector<NamedPrefix> entries_;
  PrefixIndex index_;
};

// WOM: sections headed by a country code in square brackets ("[49]"), each followed by lines
// "areacode=0,city". The value after "=" is not used.
class WomTable {
 public:
  void assign(const std::vector<std::string>& lines, std::vector<TableProblem>* problems = nullptr);
  // The city of the first area code of the country's section with which `rest` begins.
  const NamedPrefix* city(std::string_view country, std::string_view rest) const;
  std::size_t sections() const { return sections_.size(); }

 private:
  struct Section {
    std::vector<NamedPrefix> cities;
    PrefixIndex index;
  };
  std::unordered_map<std::string, Section> sections_;
};

// What the world and X-Call rules consult besides their own list.
struct WorldSubTables {
  NamedPrefixTable usa, canada, russia, kazakhstan;
  WomTable wom;

  // The sub-table named "USA", "CAN", "RUS" or "KAZ" (as the mobile operators' international
  // tariffs write them), or nullptr.
  const NamedPrefixTable* byCode(std::string_view code) const;
};

}  // namespace zunda
