#pragma once
// The 2002 renumbering table: how the numbers of the old numbering (trunk "0", area code, local
// number) became the nine-digit numbers of the closed numbering, district by district. It turns an
// old ten-digit number into the new one and gives the town of a new number.
//
// Table line: area, old pattern, new pattern, town (comma separated; a line with ";" and no ","
// is split at ";"), e.g. 183,645xxx,374625xxx,Stříbro. A pattern is leading digits and one "x" per
// digit taken over from the old number.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tariffs/prefixindex.h"
#include "tariffs/tariffrecords.h"

namespace zunda {

struct TPrecislovaci_tabulka {
  std::int32_t area = 0;   // old area code without the trunk prefix, e.g. 183
  std::string oldPattern;  // e.g. 645xxx
  std::string newPattern;  // e.g. 374625xxx
  std::string town;        // e.g. Stříbro; empty for the catch-all entries
};

// The digits of a pattern: everything but "0".."9" removed.
std::string patternDigits(std::string_view pattern);

class RenumberingTable {
 public:
  void assign(const std::vector<std::string>& lines, std::vector<TableProblem>* problems = nullptr);

  // The new number of an old ten-digit number ("0" + area + local number), or an empty text when it
  // cannot be converted. A number whose digits begin with "1" (services) comes back unchanged.
  std::string convertOldNumber(std::string_view oldNumber) const;
  // The town of a new number: the first entry whose new-pattern digits begin it; empty when none.
  std::string townOf(std::string_view newNumber) const;

  const std::vector<TPrecislovaci_tabulka>& entries() const { return entries_; }

 private:
  std::vector<TPrecislovaci_tabulka> entries_;
  std::vector<std::string> oldKeys_, newDigits_;
  PrefixIndex byOld_, byNew_;
};

}  // namespace zunda
