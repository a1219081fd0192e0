#pragma once
// The service lists: form 1 entries (their own strong and weak price, first interval and quantum)
// and form 2 entries (one first interval and quantum, a strong and weak price per tariff program).
//
// Matching an entry: under the closed numbering a leading "0" of the pattern is dropped; a pattern
// holding "X" matches a number of exactly the pattern's length whose digits agree everywhere but at
// the "X" places; any other pattern matches a number that begins with it. The matched length is the
// pattern's length for a pattern with "X", 0 otherwise.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tariffs/prefixindex.h"
#include "tariffs/tariffrecords.h"

namespace zunda {

struct ServiceMatch {
  int form = 1;              // 1 or 2
  std::size_t index = 0;     // index in the form's entries
  std::size_t length = 0;    // matched length (see above)
};

class ServiceList {
 public:
  // Parses a table or user list: lines of 8 fields are form 1, lines of 24 fields form 2; lines of
  // any other field count and lines whose fields do not convert are reported and left out.
  void assign(const std::vector<std::string>& lines, std::string_view table,
              std::vector<TableProblem>* problems = nullptr);
  // A built-in table of one form only.
  void assignForm(int form, const std::vector<std::string>& lines, std::string_view table,
                  std::vector<TableProblem>* problems = nullptr);

  // Inline up to the first digit: most numbers leave most lists there.
  std::optional<ServiceMatch> findForm1(std::string_view number, bool closedNumbering) const {
    if ((closedNumbering ? index1_.closed : index1_.old).leavesAtRoot(number)) return std::nullopt;
    return find(index1_, 1, patterns1_, number, closedNumbering);
  }
  std::optional<ServiceMatch> findForm2(std::string_view number, bool closedNumbering) const {
    if ((closedNumbering ? index2_.closed : index2_.old).leavesAtRoot(number)) return std::nullopt;
    return find(index2_, 2, patterns2_, number, closedNumbering);
  }

  const std::vector<TService_1_Tariff2002>& form1() const { return form1_; }
  const std::vector<TService_2_Tariff2002>& form2() const { return form2_; }
  int lineOf(int form, std::size_t index) const;
  bool empty() const { return form1_.empty() && form2_.empty(); }

 private:
  struct Indexes {
    PrefixIndex old, closed;  // patterns as written; patterns without a leading "0"
  };
  void add(Indexes& idx, const std::string& pattern, std::size_t i);
  std::optional<ServiceMatch> find(const Indexes& idx, int form, const std::vector<std::string>& patterns,
                                   std::string_view number, bool closedNumbering) const;
  void rebuild();

  std::vector<TService_1_Tariff2002> form1_;
  std::vector<TService_2_Tariff2002> form2_;
  std::vector<std::string> patterns1_, patterns2_;
  std::vector<int> lines1_, lines2_;
  Indexes index1_, index2_;
};

}  // namespace zunda
