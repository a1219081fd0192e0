#pragma once
// International tariffs of the mobile operators: the lines of the [MJT] section, each
// "operator,strong;weak,prefixes" as in "1,2.80;1.40,421;422;423": the operator number 1..6, the
// prices per minute (a single price stands for both periods, "." as decimal point) and the country
// prefixes without the international prefix, ";" between them. A prefix may also be one of the
// words USA, CAN, RUS, KAZ, standing for every prefix of that world sub-table.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zunda {

struct TOperTarifMSParam {
  std::uint8_t operatorNo = 0;  // 1..6
  double strongPrice = 0;       // Kč per minute
  double weakPrice = 0;
  std::string prefixes;         // as written, ";" between
};

// One [MJT] line, or nothing with `error` set when the operator number is not 1..6 or a price does
// not convert.
std::optional<TOperTarifMSParam> parseMjtLine(std::string_view line, std::string* error = nullptr);
// The line in the form the international tariffs dialog writes ("1,2.8;1.4,421;422").
std::string formatMjtLine(const TOperTarifMSParam& p);
// The operator number a line begins with (the text before its first ","), or 0.
int mjtLineOperator(std::string_view line);

// Whether a number begins with a prefix of a world sub-table ("USA", "CAN", "RUS", "KAZ").
using SubTableTest = std::function<bool(std::string_view code, std::string_view number)>;

// The [MJT] lines parsed once for lookups. The first line of the operator that has a prefix (or a
// sub-table word) matching the number wins, as in a scan of the lines in order; prefixes are found
// through a map instead of a scan.
class MobileInternationalTariffs {
 public:
  struct Problem {
    int line = 0;  // 1-based line in [MJT]
    std::string text, message;
  };

  void assign(const std::vector<std::string>& mjtLines);
  // The tariff of operator 1..6 for a number without the international prefix, or nullptr.
  const TOperTarifMSParam* find(int operatorNo, std::string_view number, const SubTableTest& inSubTable) const;
  // Lines left out because they did not parse.
  const std::vector<Problem>& problems() const { return problems_; }

 private:
  struct Operator {
    std::vector<TOperTarifMSParam> lines;                       // in [MJT] order
    std::unordered_map<std::string, std::size_t> firstByPrefix;  // prefix → first line holding it
    std::vector<std::pair<std::size_t, std::string>> words;      // (line, sub-table word) in order
    std::size_t longestPrefix = 0;
  };
  Operator ops_[6];
  std::vector<Problem> problems_;
};

// Whether a prefix item of an [MJT] line is a sub-table word; the word in upper case.
std::optional<std::string> mjtSubTableWord(std::string_view item);

}  // namespace zunda
