#include "tariffs/internetlist.h"

#include "core/strutil.h"

namespace zunda {

void InternetList::assign(const std::vector<std::string>& lines, std::string_view table,
                          std::vector<TableProblem>* problems) {
  pairs_.clear();
  std::vector<std::size_t> used;  // non-blank lines; pairs are formed by position among them
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!trimView(lines[i]).empty()) used.push_back(i);
  auto report = [&](std::size_t i, const std::string& message) {
    if (problems) problems->push_back({std::string(table), static_cast<int>(i + 1), lines[i], message});
  };
  for (std::size_t k = 0; k < used.size(); k += 2) {
    if (k + 1 == used.size()) {
      report(used[k], "a day band without its night band");
      break;
    }
    std::string error;
    auto day = parseInternetLine(lines[used[k]], &error);
    if (!day) {
      report(used[k], error + " (the pair is left out)");
      continue;
    }
    auto night = parseInternetLine(lines[used[k + 1]], &error);
    if (!night) {
      report(used[k + 1], error + " (the pair is left out)");
      continue;
    }
    pairs_.push_back(InternetPair{std::move(*day), std::move(*night), static_cast<int>(used[k] + 1), k / 2});
  }
}

std::optional<InternetMatch> InternetList::find(std::string_view number, std::string_view nationalPrefix) const {
  if (!startsWith(number, nationalPrefix)) return std::nullopt;
  std::string_view rest = number.substr(nationalPrefix.size());
  // A handful of pairs at most (one minimum duration setting per pair, twelve in all).
  for (std::size_t k = 0; k < pairs_.size(); ++k)
    if (startsWith(rest, pairs_[k].day.prefix)) return InternetMatch{k, nationalPrefix.size() + pairs_[k].day.prefix.size()};
  return std::nullopt;
}

}  // namespace zunda
