#pragma once
// The internet dial-up list: lines in pairs, pair k holding lines 2k and 2k+1; the first line of a
// pair is the daytime band whose start and end split a call, the second the night band. The first
// pair whose prefix, preceded by the national prefix, begins the number is taken.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tariffs/tariffrecords.h"

namespace zunda {

struct InternetPair {
  TInternetTariff2002 day, night;
  int line = 0;            // 1-based line of the day entry
  std::size_t position = 0;  // k: the pair's place in the list, which selects its minimum duration
};

struct InternetMatch {
  std::size_t pair = 0;
  std::size_t length = 0;  // national prefix + prefix
};

class InternetList {
 public:
  // Bad lines are reported and left out; a last line without its partner is reported too.
  void assign(const std::vector<std::string>& lines, std::string_view table,
              std::vector<TableProblem>* problems = nullptr);
  std::optional<InternetMatch> find(std::string_view number, std::string_view nationalPrefix) const;
  const std::vector<InternetPair>& pairs() const { return pairs_; }
  bool empty() const { return pairs_.empty(); }

 private:
  std::vector<InternetPair> pairs_;
};

}  // namespace zunda
