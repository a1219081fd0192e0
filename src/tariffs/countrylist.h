#pragma once
// The world and X-Call lists: entries per country (or country + mobile range) with a kind that
// sends numbers of the shared codes "1" and "7" to the sub-tables. The first entry in list order
// that matches wins:
//   kind 0           the number begins with the entry's prefix; the description is the entry's
//                    name, with "." and the city of the country's WOM section appended when the
//                    rest of the number begins with one of its area codes;
//   kind 1 (USA)     the number begins with "1" and the three digits after it are not below 200
//                    nor one of the codes of the other countries of the North American plan; the
//                    USA sub-table line that begins the number gives prefix and name (the entry's
//                    own when the sub-table has none);
//   kind 2 (Canada)  a Kanada line begins the number;
//   kind 3 (Russia)  a Rusko line begins the number; the prefix taken is "7" and the city comes
//                    from the WOM section [7];
//   kind 4 (Kaz.)    a Kazachstan line begins the number.
// Kind-0 entries are found through a prefix index; the few entries of other kinds are tested in
// order only while they come before the best kind-0 match.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tariffs/prefixindex.h"
#include "tariffs/prefixtables.h"
#include "tariffs/tariffrecords.h"

namespace zunda {

// Whether the three digits after a leading "1" name a North American number that the USA entry
// does not price (below 200, or a Caribbean or other non-USA code).
bool isNonUsaNorthAmericanCode(std::string_view number);

struct CountryMatch {
  std::size_t index = 0;        // entry index in its list
  std::size_t length = 0;       // length of the prefix taken
  std::string description;      // name (+ "." + city)
};

template <class Record>
class CountryList {
 public:
  // Parses the lines of a table or user list; bad lines are reported and left out.
  void assign(const std::vector<std::string>& lines, std::string_view table,
              std::vector<TableProblem>* problems = nullptr);
  void assign(std::vector<Record> entries, std::vector<int> lineNumbers = {});

  std::optional<CountryMatch> find(std::string_view number, const WorldSubTables& sub) const;

  const std::vector<Record>& entries() const { return entries_; }
  int lineOf(std::size_t index) const { return index < lines_.size() ? lines_[index] : static_cast<int>(index + 1); }
  bool empty() const { return entries_.empty(); }

 private:
  std::optional<CountryMatch> matchSpecial(std::size_t i, std::string_view number, const WorldSubTables& sub) const;
  void describeOrdinary(const Record& r, std::string_view number, const WorldSubTables& sub, CountryMatch& m) const;
  void rebuildIndex();

  std::vector<Record> entries_;
  std::vector<int> lines_;
  PrefixIndex ordinary_;               // kind-0 entries
  std::vector<std::size_t> special_;   // entries of kinds 1..4, in list order
};

using WorldList = CountryList<TWorldTariff2002>;
using XCallList = CountryList<TXCallTariff2002>;

extern template class CountryList<TWorldTariff2002>;
extern template class CountryList<TXCallTariff2002>;

}  // namespace zunda
