/*
 * Turns comma-text lines of the tariff tables into typed records and writes some record kinds back
 * as lines. Each parser splits the line, checks the field count before touching any field, and
 * then reads fields through a Fields reader. The reader keeps only the first conversion error and
 * fills failed fields with zero, so parsing runs to the end. finish then turns the reader's state
 * into either the record or nullopt plus the message. The formatters emit fields in the order
 * their parsers read them.
 */
#include "tariffs/tariffrecords.h"

#include <cstdio>

#include "core/commatext.h"
#include "core/strutil.h"

namespace zunda {

namespace {

// Indexed by program index, in the order programIndex yields: HOME programs at 0..4, BUSINESS
// programs at 5..9.
constexpr std::string_view kProgramNames[kTariffPrograms] = {
    "Home mini",         "Home standard",       "Home maxi",     "Home maxi +",     "Home Internet",
    "Business standard", "Business standard +", "Business maxi", "Business maxi +", "Business profit"};

// Reads typed fields of one split line; the first failure is kept as the error message.
class Fields {
 public:
  // Holds a reference to the split fields, so the vector must outlive the reader; every caller
  // keeps it as a local that lives through finish.
  explicit Fields(const std::vector<std::string>& f) : f_(f) {}
  std::size_t size() const { return f_.size(); }
  const std::string& text(std::size_t i) const { return f_[i]; }
  // A failed conversion records the error and returns 0, so the caller can keep reading the
  // remaining fields without checking each one.
  double price(std::size_t i, std::string_view what) {
    auto v = toDouble(trimView(f_[i]));
    if (!v) fail(i, what, "is not a price");
    return v.value_or(0);
  }
  std::int32_t integer(std::size_t i, std::string_view what) {
    auto v = toInt(trimView(f_[i]));
    if (!v) fail(i, what, "is not a whole number");
    return v.value_or(0);
  }
  // The range test runs only when the integer converted, so a non-number reports "is not a whole
  // number" rather than a range error. An out-of-range value is still cast, but finish then
  // discards the record.
  std::uint8_t kind(std::size_t i) {
    std::int32_t k = integer(i, "kind");
    if (ok() && (k < 0 || k > 4)) fail(i, "kind", "is not 0 to 4");
    return static_cast<std::uint8_t>(k);
  }
  // Records no error: text that is not a number becomes -1 through parseTableTime, and the line is
  // still accepted.
  DaySeconds time(std::size_t i) const { return parseTableTime(f_[i]); }
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // Only the first failure is kept, and the field is numbered from 1. For example, i = 3 with text
  // "abc" gives: field 4 (HOME strong price) "abc" is not a price.
  void fail(std::size_t i, std::string_view what, std::string_view why) {
    if (!ok()) return;
    error_ = "field " + std::to_string(i + 1) + " (" + std::string(what) + ") \"" + f_[i] + "\" " + std::string(why);
  }
  // With 5 fields and "7 to 9" expected, the message is "5 fields where 7 to 9 are expected".
  void failCount(std::string_view expected) {
    if (ok()) error_ = std::to_string(f_.size()) + " fields where " + std::string(expected) + " are expected";
  }

 private:
  const std::vector<std::string>& f_;
  std::string error_;
};

// Copies the message only when the caller passed an error pointer; a null pointer just yields
// nullopt.
template <class T>
std::optional<T> finish(T&& record, const Fields& f, std::string* error) {
  if (f.ok()) return std::move(record);
  if (error) *error = f.error();
  return std::nullopt;
}

// Requires at least one character. For example, "42X" passes as a service pattern but is rejected
// as a world or X-Call prefix.
bool validPrefix(std::string_view s, bool wildcards) {
  if (s.empty()) return false;
  for (char c : s)
    if (!(c >= '0' && c <= '9') && !(wildcards && (c == 'X' || c == 'x'))) return false;
  return true;
}

void checkPrefix(Fields& f, std::size_t i, std::string_view what, bool wildcards = false) {
  if (!validPrefix(f.text(i), wildcards))
    f.fail(i, what, wildcards ? "must be digits and X" : "must be digits");
}

std::string price(double v) { return formatDouble(v); }

}  // namespace

// An index outside 0..kTariffPrograms-1 gives an empty view.
std::string_view tariffProgramName(int index) {
  return index >= 0 && index < kTariffPrograms ? kProgramNames[index] : std::string_view();
}

// Any nonzero group counts as BUSINESS. For example, group 0 with program 3 gives 2; group 0 with
// program 7 gives 1; group 2 with program 3 gives 7; group 1 with program 0 gives 5.
int programIndex(int tariffGroup, int programNumber) {
  bool inRange = programNumber >= 1 && programNumber <= 5;
  if (tariffGroup == 0) return inRange ? programNumber - 1 : 1;
  return inRange ? programNumber + 4 : 5;
}

// The whole number is split by integer division, so 73015 becomes 7 h, 30 min, 15 s; negative
// numbers and non-numbers give -1.
DaySeconds parseTableTime(std::string_view text) {
  auto v = toInt(trimView(text));
  if (!v || *v < 0) return -1;
  int hhmmss = *v;
  return secondsOfDay(hhmmss / 10000, hhmmss / 100 % 100, hhmmss % 100);
}

// A group outside 0..2 is priced as BUSINESS. The index is 2g plus 1 for strong, so group 2 strong
// reads prices[5].
double TWorldTariff2002::price(int tariffGroup, bool strong) const {
  int g = tariffGroup < 0 || tariffGroup > 2 ? 1 : tariffGroup;
  return prices[static_cast<std::size_t>(2 * g + (strong ? 1 : 0))];
}

// Prices arrive as strong then weak for each group, but they are stored weak first. The BUSINESS
// pair is duplicated for ISDN. minimum and multiplier keep their defaults of 60 and 1 when their
// fields are absent.
std::optional<TWorldTariff2002> parseWorldLine(std::string_view line, std::string* error) {
  auto items = parseCommaText(line);
  Fields f(items);
  TWorldTariff2002 r;
  if (f.size() < 7 || f.size() > 9) {
    f.failCount("7 to 9");
    return finish(std::move(r), f, error);
  }
  r.prefix = trim(f.text(0));
  checkPrefix(f, 0, "prefix");
  r.name = f.text(1);
  r.kind = f.kind(2);
  double homeStrong = f.price(3, "HOME strong price"), homeWeak = f.price(4, "HOME weak price");
  double busStrong = f.price(5, "BUSINESS strong price"), busWeak = f.price(6, "BUSINESS weak price");
  r.prices = {homeWeak, homeStrong, busWeak, busStrong, busWeak, busStrong};
  if (f.size() >= 8) r.minimum = f.integer(7, "minimum");
  if (f.size() >= 9) r.multiplier = f.integer(8, "multiplier");
  // Can only fire when the eighth field was given, since the default is 60.
  if (r.minimum < 0) f.fail(7, "minimum", "is negative");
  return finish(std::move(r), f, error);
}

std::optional<TXCallTariff2002> parseXCallLine(std::string_view line, std::string* error) {
  auto items = parseCommaText(line);
  Fields f(items);
  TXCallTariff2002 r;
  if (f.size() != 6) {
    f.failCount("6");
    return finish(std::move(r), f, error);
  }
  r.prefix = trim(f.text(0));
  checkPrefix(f, 0, "prefix");
  r.name = f.text(1);
  r.price = f.price(2, "price");
  r.first = f.integer(3, "first interval");
  r.quantum = f.integer(4, "quantum");
  r.kind = f.kind(5);
  if (r.first < 0) f.fail(3, "first interval", "is negative");
  if (r.quantum < 0) f.fail(4, "quantum", "is negative");
  return finish(std::move(r), f, error);
}

// Takes fields the caller has already split. Strong values come first in the line, and the pattern
// may contain X wildcards.
std::optional<TService_1_Tariff2002> parseService1Fields(const std::vector<std::string>& items, std::string* error) {
  Fields f(items);
  TService_1_Tariff2002 r;
  if (f.size() != 8) {
    f.failCount("8");
    return finish(std::move(r), f, error);
  }
  r.pattern = trim(f.text(0));
  checkPrefix(f, 0, "pattern", true);
  r.name = f.text(1);
  r.strongPrice = f.price(2, "strong price");
  r.strongFirst = f.integer(3, "strong first interval");
  r.strongQuantum = f.integer(4, "strong quantum");
  r.weakPrice = f.price(5, "weak price");
  r.weakFirst = f.integer(6, "weak first interval");
  r.weakQuantum = f.integer(7, "weak quantum");
  // Re-reads the text: a field that failed conversion counts as 0 here, so only its earlier "not a
  // whole number" message stands.
  for (std::size_t i : {3u, 4u, 6u, 7u})
    if (toInt(trimView(f.text(i))).value_or(0) < 0) f.fail(i, "interval", "is negative");
  return finish(std::move(r), f, error);
}

// The 24 fields are 4 heading fields plus 2 prices for each of the 10 programs. Program p is at
// 4+2p and 5+2p, so program 9 reads fields 22 and 23.
std::optional<TService_2_Tariff2002> parseService2Fields(const std::vector<std::string>& items, std::string* error) {
  Fields f(items);
  TService_2_Tariff2002 r;
  if (f.size() != 24) {
    f.failCount("24");
    return finish(std::move(r), f, error);
  }
  r.pattern = trim(f.text(0));
  checkPrefix(f, 0, "pattern", true);
  r.name = f.text(1);
  r.first = f.integer(2, "first interval");
  r.quantum = f.integer(3, "quantum");
  if (r.first < 0) f.fail(2, "first interval", "is negative");
  if (r.quantum < 0) f.fail(3, "quantum", "is negative");
  for (int p = 0; p < kTariffPrograms; ++p) {
    auto i = static_cast<std::size_t>(4 + 2 * p);
    r.programs[static_cast<std::size_t>(p)].strong = f.price(i, "strong price");
    r.programs[static_cast<std::size_t>(p)].weak = f.price(i + 1, "weak price");
  }
  return finish(std::move(r), f, error);
}

// The 26 fields are 2 + 2 times + 1 + 10 first-minute prices (fields 5..14) + spare (field 15) +
// 10 later-minute prices (fields 16..25).
std::optional<TInternetTariff2002> parseInternetLine(std::string_view line, std::string* error) {
  auto items = parseCommaText(line);
  Fields f(items);
  TInternetTariff2002 r;
  if (f.size() != 26) {
    f.failCount("26");
    return finish(std::move(r), f, error);
  }
  r.prefix = trim(f.text(0));
  checkPrefix(f, 0, "prefix");
  r.name = f.text(1);
  r.bandStart = f.time(2);
  r.bandEnd = f.time(3);
  r.firstMinutes = f.integer(4, "first minutes");
  for (int p = 0; p < kTariffPrograms; ++p)
    r.programs[static_cast<std::size_t>(p)].first = f.price(static_cast<std::size_t>(5 + p), "first-minute price");
  r.spare = f.integer(15, "spare");
  for (int p = 0; p < kTariffPrograms; ++p)
    r.programs[static_cast<std::size_t>(p)].later = f.price(static_cast<std::size_t>(16 + p), "later-minute price");
  return finish(std::move(r), f, error);
}

// Six fields per program give 60, then the two times at 60 and 61, then the name at 62. Program 3
// therefore reads fields 18..23.
std::optional<TMistniTariff2002> parseLocalLine(std::string_view line, std::string* error) {
  auto items = parseCommaText(line);
  Fields f(items);
  TMistniTariff2002 r;
  if (f.size() != 63) {
    f.failCount("63");
    return finish(std::move(r), f, error);
  }
  for (int p = 0; p < kTariffPrograms; ++p) {
    auto i = static_cast<std::size_t>(6 * p);
    auto& g = r.programs[static_cast<std::size_t>(p)];
    g.strongPrice = f.price(i, "strong price");
    g.strongFirst = f.integer(i + 1, "strong first interval");
    g.strongQuantum = f.integer(i + 2, "strong quantum");
    g.weakPrice = f.price(i + 3, "weak price");
    g.weakFirst = f.integer(i + 4, "weak first interval");
    g.weakQuantum = f.integer(i + 5, "weak quantum");
  }
  r.strongStart = f.time(60);
  r.strongEnd = f.time(61);
  r.name = f.text(62);
  return finish(std::move(r), f, error);
}

// Five fields per program give 50, then four times at 50..53, then the name at 54, for 55 fields
// in all.
std::optional<TMezimestskyTariff2002> parseLongDistanceLine(std::string_view line, std::string* error) {
  auto items = parseCommaText(line);
  Fields f(items);
  TMezimestskyTariff2002 r;
  if (f.size() != 55) {
    f.failCount("55");
    return finish(std::move(r), f, error);
  }
  for (int p = 0; p < kTariffPrograms; ++p) {
    auto i = static_cast<std::size_t>(5 * p);
    auto& g = r.programs[static_cast<std::size_t>(p)];
    g.first = f.integer(i, "first interval");
    g.quantum = f.integer(i + 1, "quantum");
    g.strong = f.price(i + 2, "strong price");
    g.weak = f.price(i + 3, "weak price");
    g.night = f.price(i + 4, "night price");
  }
  r.strongStart = f.time(50);
  r.strongEnd = f.time(51);
  r.nightStart = f.time(52);
  r.nightEnd = f.time(53);
  r.name = f.text(54);
  return finish(std::move(r), f, error);
}

// Writes strong before weak, reversing the storage order, and drops the ISDN copy. minimum and
// multiplier are written together whenever either differs from its default, because the parser
// only reads the multiplier after a minimum.
std::string formatWorldLine(const TWorldTariff2002& r) {
  std::vector<std::string> f = {r.prefix,           r.name,           std::to_string(r.kind), price(r.prices[1]),
                                price(r.prices[0]), price(r.prices[3]), price(r.prices[2])};
  if (r.minimum != 60 || r.multiplier != 1) {
    f.push_back(std::to_string(r.minimum));
    f.push_back(std::to_string(r.multiplier));
  }
  return toCommaText(f);
}

std::string formatXCallLine(const TXCallTariff2002& r) {
  return toCommaText({r.prefix, r.name, price(r.price), std::to_string(r.first), std::to_string(r.quantum),
                      std::to_string(r.kind)});
}

// The hours are reduced modulo 100 to keep the text at six digits. For example, 27015 s gives 7,
// 30, 15, written as "073015".
std::string formatTableTime(DaySeconds t) {
  if (t < 0) return "-1";
  char b[8];
  std::snprintf(b, sizeof b, "%02d%02d%02d", t / 3600 % 100, t / 60 % 60, t % 60);
  return b;
}

// Mirrors parseInternetLine's field order, so a written band reads back into the same record.
std::string formatInternetLine(const TInternetTariff2002& r) {
  std::vector<std::string> f = {r.prefix, r.name, formatTableTime(r.bandStart), formatTableTime(r.bandEnd),
                                std::to_string(r.firstMinutes)};
  for (const auto& p : r.programs) f.push_back(price(p.first));
  f.push_back(std::to_string(r.spare));
  for (const auto& p : r.programs) f.push_back(price(p.later));
  return toCommaText(f);
}

std::string formatService1Line(const TService_1_Tariff2002& r) {
  return toCommaText({r.pattern, r.name, price(r.strongPrice), std::to_string(r.strongFirst),
                      std::to_string(r.strongQuantum), price(r.weakPrice), std::to_string(r.weakFirst),
                      std::to_string(r.weakQuantum)});
}

std::string formatService2Line(const TService_2_Tariff2002& r) {
  std::vector<std::string> f = {r.pattern, r.name, std::to_string(r.first), std::to_string(r.quantum)};
  for (const auto& p : r.programs) {
    f.push_back(price(p.strong));
    f.push_back(price(p.weak));
  }
  return toCommaText(f);
}

std::string describeProblem(const TableProblem& p) {
  return p.table + " line " + std::to_string(p.line) + ": " + p.message + ": " + p.text;
}

}  // namespace zunda
