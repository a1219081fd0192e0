/*
 * Turns invoice amounts into text: the VAT and payable lines, the per-extension breakdown table of
 * a group invoice, and the edits the flat-fee check box makes to an amount and its lines. Amounts
 * stay unrounded doubles, and only moneyText and fixed2 round them when they become text. In the
 * breakdown the VAT coefficient depends on the year of each extension's latest call, while the
 * flat-fee line added in breakdown mode always uses 5 %. applyFlatFee takes the lines by value and
 * returns the changed copy together with the new amount.
 */
#include "billing/invoiceamounts.h"

#include <algorithm>
#include <cmath>

#include "base/config.h"
#include "core/cp1250.h"
#include "core/strutil.h"
#include "output/charpad.h"

namespace zunda {

std::string fixed2(double value) { return moneyText(value, MoneyFormat{"%.2f", "", "."}); }

std::string centreChars(std::string_view text, std::size_t width) {
  // Width is counted in UTF-8 characters, not bytes, so a Czech letter takes one column.
  const std::size_t n = utf8Length(text);
  if (n >= width) return std::string(text);
  // Example: "12" in width 7 gives 2 blanks on the left and 3 on the right.
  const std::size_t left = (width - n) / 2;
  return std::string(left, ' ') + std::string(text) + std::string(width - n - left, ' ');
}

std::vector<std::string> invoiceAmountLines(double amount, bool vat, int d, const MoneyFormat& money,
                                            std::string_view currency) {
  std::vector<std::string> lines;
  const std::string cur(currency);
  if (vat && d != 0) {
    // Net is derived from the gross amount: A = 121 and d = 21 give base = 121 / 1.21 = 100 and
    // tax = 21.
    const double base = amount / ((d + 100) / 100.0);
    const double tax = amount - base;
    const std::string pct = std::to_string(d);
    lines.push_back("Částka bez DPH (" + pct + "%): " + moneyText(base, money) + " " + cur);
    lines.push_back("DPH (" + pct + "%): " + moneyText(tax, money) + " " + cur);
  }
  lines.push_back("Částka k úhradě: " + moneyText(amount, money) + " " + cur);
  return lines;
}

int vatPercentOf(std::string_view field) {
  std::string s = trim(field);
  // A decimal comma is accepted, so " 21,5 " becomes "21.5" and then 21.
  std::replace(s.begin(), s.end(), ',', '.');
  auto v = toDouble(s);
  // The magnitude bound keeps the truncating cast within int range; unparseable text, NaN and
  // infinity all give 0.
  if (!v || !std::isfinite(*v) || std::fabs(*v) > 1e6) return 0;
  return static_cast<int>(std::trunc(*v));
}

namespace {

// coefficient turns a gross amount into its net part; rate is the text shown in the rate column.
struct Share {
  double coefficient = 1;
  std::string rate;
};

Share vatShare(DayNumber latestCall, const TConfig& config) {
  if (civilDate(latestCall).year <= 2003) return {1 / 1.05, "5"};
  const double pct = config.fiPayFinalTop;
  // With fiPayFinalTop 21 the coefficient is 1/1.21; a non-positive percentage leaves net equal to
  // gross, so the VAT column shows 0.
  return {pct > 0 ? 1 / (pct / 100 + 1) : 1.0, formatDouble(pct)};
}

// Right-aligns the two-decimal text in `width` characters.
std::string right(double v, std::size_t width) { return padLeftChars(fixed2(v), width); }

}  // namespace

GroupBreakdown buildGroupBreakdown(const std::vector<BreakdownInput>& extensions, const TConfig& config,
                                   const std::function<double(std::string_view)>& flatFeeOf) {
  GroupBreakdown out;
  std::vector<std::string> rows;
  double sumCalls = 0, sumFees = 0, sumVat = 0, sumTotal = 0;
  for (const auto& e : extensions) {
    // Without a lookup function every extension's fee is 0.
    const double fee = flatFeeOf ? flatFeeOf(e.userName) : 0;
    const Share share = vatShare(e.latestCall, config);
    const double callsNet = e.calls * share.coefficient;
    const double feeNet = fee * share.coefficient;
    const double total = e.calls + fee;
    // VAT is gross minus net, so each row adds up exactly: calls 121 at 21 % give net 100, VAT 21,
    // total 121.
    const double vat = total - (callsNet + feeNet);
    // These column widths line up with the two header lines below.
    rows.push_back(centreChars(e.extension + "  ", 8) + right(callsNet, 11) + right(feeNet, 15) + "    " +
                   centreChars(share.rate + "%", 12) + right(vat, 10) + right(total, 14));
    sumCalls += callsNet;
    sumFees += feeNet;
    sumVat += vat;
    sumTotal += total;
  }
  // With no extensions the text stays empty and grandTotal stays 0.
  if (rows.empty()) return out;
  std::vector<std::string> lines = {
      "Předmět plnění:",
      "Přefakturované telekomunikační poplatky.",
      "Pobočka  Cena bez daně  Cena bez daně  sazba % DPH       DPH   Cena s daní",
      "         (hovorné) Kč   (paušál)  Kč                     Kč            Kč",
      ""};
  lines.insert(lines.end(), rows.begin(), rows.end());
  lines.push_back("");
  lines.push_back("Celkem  " + right(sumCalls, 11) + right(sumFees, 15) + std::string(16, ' ') + right(sumVat, 10) +
                  right(sumTotal, 14));
  lines.push_back(std::string(75, '-'));
  lines.push_back("Celkem k úhradě" + std::string(45, ' ') + right(sumTotal, 14));
  lines.emplace_back(kBreakdownMarker);
  out.text = join(lines, "\r\n");
  out.grandTotal = sumTotal;
  return out;
}

namespace {

constexpr std::string_view kFeeLinePrefix = "Paušální poplatek:";
constexpr std::string_view kFeePhrase = "Paušální poplatek je stanoven na ";

template <typename Pred>
void removeLast(std::vector<std::string>& lines, Pred pred) {
  // Searches from the end, so only the last matching line is erased; std::next(it).base() is the
  // forward iterator to the same element.
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    if (pred(*it)) {
      lines.erase(std::next(it).base());
      return;
    }
  }
}

}  // namespace

FlatFeeChange applyFlatFee(bool checked, bool breakdownMode, double fee, double amount, std::vector<std::string> lines,
                           const MoneyFormat& money, std::string_view currency) {
  FlatFeeChange out{amount, std::move(lines)};
  if (fee == 0) return out;
  if (breakdownMode) {
    if (checked) {
      // The breakdown fee line always uses 5 %: a fee of 105 gives net 100 and VAT 5.
      const double net = fee * (1 / 1.05);
      out.amount += fee;
      out.lines.push_back(std::string(kFeeLinePrefix) + " " + right(net, 15) + "    " + centreChars("5%", 10) +
                          right(fee - net, 10) + right(fee, 14));
    } else {
      out.amount -= fee;
      removeLast(out.lines, [](const std::string& l) { return startsWith(l, kFeeLinePrefix); });
    }
    return out;
  }
  if (checked) {
    out.amount += fee;
    // trim strips the padding the price format may add.
    const std::string line = std::string(kFeePhrase) + trim(moneyText(fee, money)) + " " + std::string(currency);
    auto it = std::find_if(out.lines.begin(), out.lines.end(),
                           [](const std::string& l) { return l.find(kFeePhrase) != std::string::npos; });
    if (it != out.lines.end())
      *it = line;
    else
      out.lines.push_back(line);
  } else {
    // Outside breakdown mode the amount is clamped at 0.
    out.amount = std::max(0.0, out.amount - fee);
    removeLast(out.lines, [](const std::string& l) { return l.find(kFeePhrase) != std::string::npos; });
  }
  return out;
}

}  // namespace zunda
