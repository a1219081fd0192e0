#pragma once
// The typed records of the tariff tables and the parsers of their text lines. A table line is
// parsed once, when its table or list is loaded; a line whose number or price field does not
// convert is reported and left out, so that lookups only ever see valid entries.
//
// Line syntax (comma text: fields separated by commas, and by blanks outside double quotes; prices
// with "." as decimal point, Kč per minute; times "hhmmss"):
//   world        prefix, name, kind, HOME strong, HOME weak, BUSINESS strong, BUSINESS weak [, minimum [, multiplier]]
//   X-Call       prefix, name, price, first interval, quantum, kind
//   service 1    pattern, name, strong price, strong first, strong quantum, weak price, weak first, weak quantum
//   service 2    pattern, name, first, quantum, then for programs 0..9: strong price, weak price
//   internet     prefix, name, band start, band end, first minutes, 10 first-minute prices, spare, 10 later-minute prices
//   local        for programs 0..9: strong price, first, quantum, weak price, first, quantum; strong start, strong end, name
//   long dist.   for programs 0..9: first, quantum, strong, weak, night price; strong start, strong end, night start, night end, name
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/daynumber.h"

namespace zunda {

// Tariff programs 0..9: "Home mini" … "Business profit".
inline constexpr int kTariffPrograms = 10;
std::string_view tariffProgramName(int index);

// The program index of a call from its line's tariff group (0 HOME, 1 BUSINESS, 2 ISDN) and program
// number: HOME 1..5 gives 0..4 (otherwise 1); BUSINESS and ISDN 1..5 give 5..9 (otherwise 5).
int programIndex(int tariffGroup, int programNumber);

// Kinds of world and X-Call entries.
namespace worldkind {
inline constexpr std::uint8_t Ordinary = 0, USA = 1, Canada = 2, Russia = 3, Kazakhstan = 4;
}

// Seconds since midnight of a table time "hhmmss" (taken modulo one day), or -1 when the text is
// not a number.
DaySeconds parseTableTime(std::string_view text);

struct TWorldTariff2002 {
  std::string prefix;
  std::string name;
  std::uint8_t kind = worldkind::Ordinary;
  std::int32_t minimum = 60;    // minimum billed seconds
  std::int32_t multiplier = 1;  // price multiplier
  // For tariff groups 0, 1, 2 a weak and a strong price: HOME weak, HOME strong, BUSINESS weak,
  // BUSINESS strong, and the BUSINESS prices again for ISDN.
  std::array<double, 6> prices{};
  double price(int tariffGroup, bool strong) const;
};

struct TXCallTariff2002 {
  std::string prefix;
  double price = 0;           // Kč per minute
  std::int32_t first = 0;     // first interval, seconds
  std::int32_t quantum = 0;   // seconds
  std::uint8_t kind = worldkind::Ordinary;
  std::string name;
};

struct TService_1_Tariff2002 {
  std::string pattern;  // digits, "X" for one arbitrary digit
  double weakPrice = 0;
  std::int32_t weakFirst = 0, weakQuantum = 0;
  double strongPrice = 0;
  std::int32_t strongFirst = 0, strongQuantum = 0;
  std::string name;
};

struct TService_2_Tariff2002 {
  std::string pattern;
  std::int32_t first = 0, quantum = 0;
  struct Prices {
    double weak = 0, strong = 0;
  };
  std::array<Prices, kTariffPrograms> programs{};
  std::string name;
};

struct TMistniTariff2002 {
  std::string name;
  DaySeconds strongStart = 0, strongEnd = 0;
  struct Program {
    double weakPrice = 0;
    std::int32_t weakFirst = 0, weakQuantum = 0;
    double strongPrice = 0;
    std::int32_t strongFirst = 0, strongQuantum = 0;
  };
  std::array<Program, kTariffPrograms> programs{};
};

struct TMezimestskyTariff2002 {
  std::string name;
  DaySeconds strongStart = 0, strongEnd = 0, nightStart = 0, nightEnd = 0;
  struct Program {
    std::int32_t first = 0, quantum = 0;
    double strong = 0, weak = 0, night = 0;
  };
  std::array<Program, kTariffPrograms> programs{};
};

struct TInternetTariff2002 {
  std::string prefix;
  std::string name;
  DaySeconds bandStart = 0, bandEnd = 0;
  std::int32_t firstMinutes = 0;  // N: minutes billed at the first-minute price
  std::int32_t spare = 0;         // kept, not used in pricing
  struct Prices {
    double later = 0, first = 0;
  };
  std::array<Prices, kTariffPrograms> programs{};
};

// Parsers: the record, or nothing with `error` set to a message naming the field.
std::optional<TWorldTariff2002> parseWorldLine(std::string_view line, std::string* error = nullptr);
std::optional<TXCallTariff2002> parseXCallLine(std::string_view line, std::string* error = nullptr);
std::optional<TService_1_Tariff2002> parseService1Fields(const std::vector<std::string>& fields,
                                                         std::string* error = nullptr);
std::optional<TService_2_Tariff2002> parseService2Fields(const std::vector<std::string>& fields,
                                                         std::string* error = nullptr);
std::optional<TInternetTariff2002> parseInternetLine(std::string_view line, std::string* error = nullptr);
std::optional<TMistniTariff2002> parseLocalLine(std::string_view line, std::string* error = nullptr);
std::optional<TMezimestskyTariff2002> parseLongDistanceLine(std::string_view line, std::string* error = nullptr);

// Writing back in the line syntax (used when the lists dialog creates entries).
std::string formatWorldLine(const TWorldTariff2002& r);
std::string formatXCallLine(const TXCallTariff2002& r);
std::string formatService1Line(const TService_1_Tariff2002& r);
std::string formatService2Line(const TService_2_Tariff2002& r);
// An internet band in the 26 fields of Internet2002 (times as "hhmmss"); the lists dialog writes
// the edited bands of the "I-Call" tab with it.
std::string formatInternetLine(const TInternetTariff2002& r);
// A table time "hhmmss" (an unset time as "-1").
std::string formatTableTime(DaySeconds t);

// A problem found while loading a table or list: the line is left out of every lookup.
struct TableProblem {
  std::string table;  // table or section name ("W2002", "MSC", ...)
  int line = 0;       // 1-based line number in the table or section
  std::string text;   // the line as it stands
  std::string message;
};
std::string describeProblem(const TableProblem& p);  // "MSC line 3: ...: <text>"

}  // namespace zunda
