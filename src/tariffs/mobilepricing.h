#pragma once
// Pricing of calls that leave through a GSM gateway: the outside line names a mobile operator, and
// the call is priced by that operator's tariff (units of a quantum, the operator's periods, prices
// by destination) instead of the fixed-network tables.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/daynumber.h"
#include "tariffs/mobileinternational.h"
#include "tariffs/mobiletable.h"
#include "tariffs/pricetrace.h"

namespace zunda {

struct TConfig;

// Call kinds written by the gateway path.
namespace mobilekind {
inline constexpr std::uint8_t Invalid = 0, FixedNetwork = 12, International = 13, LocalNetworks = 14,
                              LongNetworks = 15;
// Kind of a call to the numbers of operator 1..6: 8, 9, 10, 11, 16, 17.
constexpr std::uint8_t ofOperator(int operatorNo) {
  return static_cast<std::uint8_t>(operatorNo <= 4 ? 7 + operatorNo : 11 + operatorNo);
}
}  // namespace mobilekind

// Texts of the gateway path.
inline constexpr std::string_view kTextGsmInvalid = "== GSM-NEPLATNÉ ==";
inline constexpr std::string_view kTextGsmLocalNetworks = "[--> místní síť]";
inline constexpr std::string_view kTextGsmLongNetworks = "[--> meziměstská síť]";
inline constexpr std::string_view kTextGsmInternational = "mezistátní";  // shown as "[mezistátní]"

// Units of a duration D with quantum q and delay b: q counts as 1 when it is not positive; with
// b ≤ 0 every started quantum, ⌈D / q⌉; otherwise trunc(b / q) for the delay, plus ⌈(D − b) / q⌉
// when D > b.
int MobileUnits(int quantum, int delay, int duration);

// The built-in mobile prefix sets. A number belongs to a set when it begins with the national
// prefix followed by one of the set's prefixes.
enum class MobileSet { O2, TMobile, Vodafone, Range790, Range799 };
bool inMobileSet(MobileSet set, std::string_view number, std::string_view nationalPrefix);
bool inAnyMobileSet(std::string_view number, std::string_view nationalPrefix);

// The strong test of a gateway with a band [start, end): with optMask bit 0x40 (the exchange gives
// dates) Saturdays, Sundays and holidays are non-working days, the call is weak and `nonWorking` is
// set; on other days, and with only bit 0x20 (the exchange gives times), the call is strong when
// start ≤ time < end; with neither bit the call is strong.
bool gatewayStrong(std::uint8_t optMask, DayNumber date, DaySeconds time, std::int32_t start, std::int32_t end,
                   bool holiday, bool* nonWorking = nullptr);

// The settings the gateway path reads, and the national prefix of the call's numbering era.
struct MobileSettings {
  std::string label;                // gsmOznaceni, put before descriptions
  bool strictLength = false;        // gsmStrictLength
  bool pseudoImpulses = false;      // gsmPseudoImpAs
  int delay = 0;                    // gsmDelay, seconds
  std::uint8_t optMask = 0;
  std::string internationalPrefix;  // fiIdForeign
  std::string nationalPrefix;       // "0" before the closed numbering, empty after
  int minNationalLength = 9;        // 10 before the closed numbering, 9 after

  static MobileSettings from(const TConfig& config, std::string_view nationalPrefix, int minNationalLength);
};

// What the gateway path asks of the fixed-network side: the description of a bare number, the
// holiday list, the local test and the world sub-tables.
class MobileEnvironment {
 public:
  virtual ~MobileEnvironment() = default;
  virtual std::string describeNumber(std::string_view number) const = 0;
  virtual bool isHoliday(DayNumber day) const = 0;
  virtual bool isLocal(std::string_view number) const = 0;
  virtual bool inSubTable(std::string_view code, std::string_view number) const = 0;
};

struct MobileCall {
  std::string_view number;    // as dialled
  int lineProgram = 1;        // the outside line's program number 1..5
  int duration = 0;           // seconds
  DaySeconds time = kNoTime;
  DayNumber date = kNoDate;
  int impulses = 0;           // as reported by the exchange
};

struct MobileResult {
  bool found = false;  // false: the call is invalid (kind 0, price 0)
  std::uint8_t kind = mobilekind::Invalid;
  double price = 0;
  std::string description;
  int units = 0;       // units billed; 0 when the price is 0
};

// The mobile table and the operators' international tariffs, parsed once for pricing. Rebuild it
// with assign() whenever the table or the [MJT] lines change.
class MobileTariffs {
 public:
  MobileTariffs() = default;
  MobileTariffs(const TMobileTable& table, const std::vector<std::string>& mjtLines) { assign(table, mjtLines); }
  void assign(const TMobileTable& table, const std::vector<std::string>& mjtLines);

  // The slot 0..5 of the operator a gateway line names (case and surrounding blanks ignored), or -1.
  int findOperator(std::string_view name) const;
  const TMobileTable& table() const { return table_; }
  const MobileInternationalTariffs& international() const { return international_; }

  // Prices a call on a gateway line of the operator in `slot` (PriceMobile).
  MobileResult PriceMobile(int slot, const MobileCall& call, const MobileSettings& settings,
                           const MobileEnvironment& env, PriceTrace* trace = nullptr) const;

 private:
  struct Operator {
    std::string nameKey;  // upper-cased, trimmed; empty for an empty slot
    std::string name;     // trimmed
    bool o2 = false, tMobile = false;  // the identification begins with an O2 or T-Mobile prefix
    std::array<bool, TMobileOperator::kPrograms> tMobileNightProgram{};  // "Aktiv" or "Jistota"
    std::string identificationText;
    std::vector<std::string> identification, localNetworks, longNetworks;
    std::string accessCode;
  };
  TMobileTable table_;
  std::array<Operator, TMobileTable::kOperators> ops_;
  MobileInternationalTariffs international_;
};

// The items of a prefix list of an operator record: "," or ";" between them, blanks trimmed, empty
// items left out.
std::vector<std::string> splitPrefixList(std::string_view text);

}  // namespace zunda
