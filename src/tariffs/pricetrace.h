#pragma once
// An optional account of how a price came about: the table entry used, the traffic period and each
// billing step. The pricing functions fill it when they are given one (the price command's "why
// this price?"); the hot path passes none and pays nothing for it.
#include <string>
#include <vector>

namespace zunda {

struct PriceTrace {
  std::string table;   // the table or user list of the entry: "W2002", "MSC", "Mistni2002", ...
  int line = 0;        // the entry's 1-based line in that table or list (0: none)
  std::string entry;   // the entry's line as written
  std::string period;  // "strong", "weak", "night" or empty
  std::vector<std::string> steps;  // decisions and billing steps, in order

  void add(std::string step) { steps.push_back(std::move(step)); }
};

}  // namespace zunda
