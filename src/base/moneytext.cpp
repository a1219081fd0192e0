/*
 * Turns prices and durations into text. A price is first rounded on its decimal value by
 * scaledRound, then formatNumber builds the sign, the optionally grouped whole part and the
 * zero-padded fraction with the separators of a MoneyFormat. moneyText walks a printf-like mask,
 * copies literal text and replaces each numeric directive with formatNumber's output, padded to
 * its width. FormatDuration fills a digit mask from its right end.
 */
#include "base/moneytext.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/cp1250.h"
#include "core/strutil.h"

namespace zunda {

namespace {

// The value in units of 10^-decimals, rounded half away from zero on its decimal form: the price is
// first taken to the nearest millionth, which removes the binary representation error of any price
// written with up to six decimals.
std::int64_t scaledRound(double value, int decimals) {
  // Example: 2.675 times 1e6 is held as 2674999.99… and rounds to 2675000. For two decimals the
  // unit is 10000, so (2675000 + 5000) / 10000 gives 268. A negative value rounds its magnitude
  // the same way, so -2.675 gives -268.
  double micro = std::round(value * 1e6);
  if (decimals >= 6) return static_cast<std::int64_t>(micro * std::pow(10.0, decimals - 6));
  std::int64_t unit = 1;
  for (int i = decimals; i < 6; ++i) unit *= 10;
  auto m = static_cast<std::int64_t>(micro);
  std::int64_t magnitude = ((m < 0 ? -m : m) + unit / 2) / unit;
  return m < 0 ? -magnitude : magnitude;
}

// Returns the prefix up to where nextUtf8 leaves the index, so a multi-byte separator keeps its
// whole first character.
std::string firstCharacter(std::string_view s) {
  if (s.empty()) return {};
  std::size_t i = 0;
  nextUtf8(s, i);
  return std::string(s.substr(0, i));
}

// Decimals are clamped to 0..9. Example: 1234567.5 with two decimals is scaled to 123456750, which
// gives the whole part "1234567" and the fraction "50". Grouping puts a separator before each
// position whose remaining length is a multiple of three, giving "1 234 567.50". A fraction of 5
// is left-padded to "05". A value that rounds to zero has no "-".
std::string formatNumber(double value, int decimals, bool thousands, const MoneyFormat& f) {
  decimals = std::clamp(decimals, 0, 9);
  std::int64_t scaled = scaledRound(value, decimals);
  bool negative = scaled < 0;
  std::uint64_t magnitude = negative ? static_cast<std::uint64_t>(-scaled) : static_cast<std::uint64_t>(scaled);
  std::uint64_t pow10 = 1;
  for (int i = 0; i < decimals; ++i) pow10 *= 10;
  std::string whole = std::to_string(magnitude / pow10);
  if (thousands && !f.thousands.empty()) {
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
      if (i > 0 && (whole.size() - i) % 3 == 0) grouped += f.thousands;
      grouped += whole[i];
    }
    whole = grouped;
  }
  std::string out = negative ? "-" + whole : whole;
  if (decimals > 0) {
    std::string frac = std::to_string(magnitude % pow10);
    out += f.decimal + std::string(static_cast<std::size_t>(decimals) - frac.size(), '0') + frac;
  }
  return out;
}

}  // namespace

std::int64_t roundToHaler(double price) { return scaledRound(price, 2); }

MoneyFormat moneyFormatOf(const TConfig& config) {
  MoneyFormat f;
  f.mask = config.syInternalKcMask.empty() ? std::string("%11.2n") : config.syInternalKcMask;
  f.thousands = config.syThousandKcSep.empty() ? std::string(" ") : firstCharacter(config.syThousandKcSep);
  f.decimal = config.syDotKcFloat.empty() ? std::string(".") : firstCharacter(config.syDotKcFloat);
  return f;
}

// Example: "%11.2n" with 1234.5 gives "1 234.50", which is 8 characters, so 3 leading blanks pad
// it to 11. "%%" writes "%", and "-" pads on the right. A "." with no digits means 0 decimals, and
// no "." means 2. The type letter is case-insensitive; "g" and "e" are written like "f". Only "n"
// and "m" group thousands.
std::string moneyText(double price, const MoneyFormat& format) {
  const std::string& mask = format.mask;
  std::string out;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    if (mask[i] != '%') {
      out += mask[i];
      continue;
    }
    std::size_t start = i++;
    if (i < mask.size() && mask[i] == '%') {
      out += '%';
      continue;
    }
    bool left = false;
    if (i < mask.size() && mask[i] == '-') {
      left = true;
      ++i;
    }
    std::size_t width = 0;
    while (i < mask.size() && mask[i] >= '0' && mask[i] <= '9') width = width * 10 + static_cast<std::size_t>(mask[i++] - '0');
    int decimals = 2;
    if (i < mask.size() && mask[i] == '.') {
      ++i;
      decimals = 0;
      while (i < mask.size() && mask[i] >= '0' && mask[i] <= '9') decimals = decimals * 10 + (mask[i++] - '0');
    }
    char type = i < mask.size() ? static_cast<char>(std::tolower(static_cast<unsigned char>(mask[i]))) : '\0';
    if (type != 'n' && type != 'm' && type != 'f' && type != 'g' && type != 'e' && type != 'd') {
      out += mask.substr(start, i - start + (i < mask.size() ? 1 : 0));  // not a number format: as written
      continue;
    }
    // "d" always drops the decimals, whatever precision the mask gives.
    if (type == 'd') decimals = 0;
    std::string text = formatNumber(price, decimals, type == 'n' || type == 'm', format);
    // Width is counted in UTF-8 characters, not bytes, so a multi-byte separator does not shorten
    // the padding.
    std::size_t length = utf8Length(text);
    if (length < width) text = left ? text + std::string(width - length, ' ') : std::string(width - length, ' ') + text;
    out += text;
  }
  return out;
}

// Uses the default separators; "f" takes no thousands separator, so only "." applies.
std::string moneyFixed2(double price) {
  MoneyFormat f;
  f.mask = "%.2f";
  return moneyText(price, f);
}

// Example: 3725 seconds gives days "  ", hours " 1", minutes " 2" and seconds " 5". Stripping the
// leading blanks leaves "1 2 5", and turning the remaining blanks into zeros gives "10205". Filled
// from the right, this yields "1h 02m 05s" or "1:02:05". Five seconds gives only "5s" or "5". Any
// positive input has a nonzero part, so the strip never empties the text.
std::string FormatDuration(bool longForm, std::int64_t seconds) {
  if (seconds <= 0) return "-";
  const std::string mask = longForm ? "XXXd XXh XXm XXs" : "XXX.XX:XX:XX";
  std::int64_t days = seconds / 86400, rest = seconds % 86400;
  auto two = [](std::int64_t v) {
    if (v == 0) return std::string("  ");
    std::string s = std::to_string(v);
    return s.size() < 2 ? " " + s : s;
  };
  std::string digits = two(days) + two(rest / 3600) + two(rest / 60 % 60) + two(rest % 60);
  digits.erase(0, digits.find_first_not_of(' '));
  std::replace(digits.begin(), digits.end(), ' ', '0');
  // Written into the mask from the right; the writing stops after the last digit.
  std::string out;
  std::size_t d = digits.size();
  for (auto m = mask.rbegin(); m != mask.rend() && d > 0; ++m) {
    if (*m == 'X')
      out += digits[--d];
    else
      out += *m;
  }
  std::reverse(out.begin(), out.end());
  return out;
}

}  // namespace zunda
