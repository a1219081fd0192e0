#pragma once
// The parameters of an outside line (TStLinTmpPrm), read from its entry in the outside-line list
// [EXT]: "id=index,<flags>"<parent exchange>".<phone number>."
//   flags (searched upper-cased, before the first double quote):
//     traffic  T 0 metering impulses 16 kHz, P 1 pseudotariff, C 3 time impulses, S 4 start impulse,
//              none 5 not stated (when several are given the first of T, P, C, S in that order wins)
//     U account, D digital, M mobile gateway
//     group    B 0 HOME, I 2 ISDN, none 1 BUSINESS
//     digits   the program number 1..5 (1 when there are none)
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/config.h"

namespace zunda {

// Traffic types of outside lines.
namespace traffic {
inline constexpr std::uint8_t MeteringImpulses = 0, Pseudotariff = 1, TimeImpulses = 3, StartImpulse = 4,
                              NotStated = 5;
}
// Tariff groups.
namespace tariffgroup {
inline constexpr std::uint8_t Home = 0, Business = 1, Isdn = 2;
}

struct TStLinTmpPrm {
  std::string lineId;
  std::string indexText;
  std::string phoneNumber;
  std::string parentExchange;
  std::uint8_t trafficType = traffic::NotStated;
  std::uint8_t account = 0;
  std::uint8_t digital = 0;
  std::uint8_t mobile = 0;
  std::uint8_t tariffGroup = tariffgroup::Business;
  std::int32_t programNumber = 1;
};

// The parameters of one [EXT] line.
TStLinTmpPrm parseOutsideLineParams(std::string_view line);
// The parameters of a line without an entry: the exchange defaults of the options dialog.
TStLinTmpPrm defaultLineParams(const TConfig& config);

// The outside-line list, indexed by line identifier (the first entry of an identifier counts).
class OutsideLines {
 public:
  void assign(const std::vector<std::string>& extLines);
  // The entry of a line, or nullptr when the list has none.
  const TStLinTmpPrm* find(std::string_view lineId) const;
  // The entry's parameters, or the exchange defaults.
  TStLinTmpPrm paramsOf(std::string_view lineId, const TConfig& config) const;

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, TStLinTmpPrm, Hash, std::equal_to<>> byId_;
  // The entries of identifiers of at most seven bytes (all that a call record's line field can
  // hold) again, by their bytes packed in a number, sorted: every call looks its line up, and a
  // short binary search costs less than hashing the text.
  struct ShortEntry {
    std::uint64_t key;
    TStLinTmpPrm params;
  };
  std::vector<ShortEntry> short_;
};

// The "Vše …" commands of the lists dialog: one parameter set on every outside line, the other
// parameters kept. The lines are rewritten in place.
enum class AllLinesCommand {
  MeteringImpulses,  // "Vše s tarif.imp."  traffic T
  Pseudotariff,      // "Vše pseudotarif"   traffic P
  TimeImpulses,      // "Vše časový tarif"  traffic C
  StartImpulse,      // "Vše StartUp imp."  traffic S
  Account,           // "Vše účtovat"       U
  Digital,           // "Vše digitální"     D
  HomeProgram,       // "Vše tp HOME"       group HOME, program 2
  BusinessProgram,   // "Vše tp BUSINESS"   group BUSINESS, program 1
};
void applyToAllLines(std::vector<std::string>& extLines, AllLinesCommand command);

}  // namespace zunda
