#include "tariffs/mobileinternational.h"

#include <algorithm>

#include "core/strutil.h"

namespace zunda {

namespace {

std::optional<double> parsePrice(std::string_view text) { return toDouble(trimView(text)); }

}  // namespace

int mjtLineOperator(std::string_view line) {
  auto comma = line.find(',');
  if (comma == std::string_view::npos) return 0;
  auto n = toInt(trimView(line.substr(0, comma)));
  return n && *n >= 1 && *n <= 6 ? *n : 0;
}

std::optional<TOperTarifMSParam> parseMjtLine(std::string_view line, std::string* error) {
  auto fail = [&](const char* why) -> std::optional<TOperTarifMSParam> {
    if (error) *error = why;
    return std::nullopt;
  };
  auto c1 = line.find(',');
  if (c1 == std::string_view::npos) return fail("chybí cena a předvolby");
  auto c2 = line.find(',', c1 + 1);
  if (c2 == std::string_view::npos) return fail("chybí předvolby");
  TOperTarifMSParam p;
  int op = mjtLineOperator(line);
  if (op == 0) return fail("číslo operátora není 1 až 6");
  p.operatorNo = static_cast<std::uint8_t>(op);
  std::string_view prices = line.substr(c1 + 1, c2 - c1 - 1);
  auto semi = prices.find(';');
  auto strong = parsePrice(prices.substr(0, semi));
  if (!strong) return fail("cena není číslo");
  p.strongPrice = p.weakPrice = *strong;
  if (semi != std::string_view::npos) {
    auto weak = parsePrice(prices.substr(semi + 1));
    if (!weak) return fail("cena není číslo");
    p.weakPrice = *weak;
  }
  p.prefixes = trim(line.substr(c2 + 1));
  return p;
}

std::string formatMjtLine(const TOperTarifMSParam& p) {
  std::string prices = formatDouble(p.strongPrice);
  if (p.weakPrice != p.strongPrice) prices += ";" + formatDouble(p.weakPrice);
  return std::to_string(p.operatorNo) + "," + prices + "," + p.prefixes;
}

std::optional<std::string> mjtSubTableWord(std::string_view item) {
  std::string w = upperAscii(trimView(item));
  if (w == "USA" || w == "CAN" || w == "RUS" || w == "KAZ") return w;
  return std::nullopt;
}

void MobileInternationalTariffs::assign(const std::vector<std::string>& mjtLines) {
  for (auto& op : ops_) op = Operator{};
  problems_.clear();
  int lineNo = 0;
  for (const auto& text : mjtLines) {
    ++lineNo;
    if (trimView(text).empty()) continue;
    std::string why;
    auto p = parseMjtLine(text, &why);
    if (!p) {
      problems_.push_back({lineNo, text, why});
      continue;
    }
    Operator& op = ops_[p->operatorNo - 1];
    std::size_t index = op.lines.size();
    for (const auto& item : split(p->prefixes, ';')) {
      std::string prefix = trim(item);
      if (prefix.empty()) continue;
      if (auto word = mjtSubTableWord(prefix)) {
        op.words.emplace_back(index, *word);
      } else {
        op.firstByPrefix.try_emplace(prefix, index);
        op.longestPrefix = std::max(op.longestPrefix, prefix.size());
      }
    }
    op.lines.push_back(std::move(*p));
  }
}

const TOperTarifMSParam* MobileInternationalTariffs::find(int operatorNo, std::string_view number,
                                                          const SubTableTest& inSubTable) const {
  if (operatorNo < 1 || operatorNo > 6 || number.empty()) return nullptr;
  const Operator& op = ops_[operatorNo - 1];
  std::size_t best = op.lines.size();
  std::size_t longest = std::min(op.longestPrefix, number.size());
  std::string key;
  for (std::size_t len = 1; len <= longest; ++len) {
    key.assign(number.substr(0, len));
    auto it = op.firstByPrefix.find(key);
    if (it != op.firstByPrefix.end()) best = std::min(best, it->second);
  }
  // Word lines only matter when they come before the best prefix line.
  for (const auto& [index, word] : op.words) {
    if (index >= best) break;
    if (inSubTable && inSubTable(word, number)) {
      best = index;
      break;
    }
  }
  return best < op.lines.size() ? &op.lines[best] : nullptr;
}

}  // namespace zunda
