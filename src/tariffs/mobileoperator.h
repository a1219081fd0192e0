#pragma once
// TMobileOperator: the tariff of one mobile operator, whose SIM cards serve as GSM gateways of the
// exchange. A packed record of exactly 1936 bytes; six of them form the mobile table file. The
// record is kept as its bytes, so that flag bytes that pricing never reads and the reserved tail
// survive a load and a save unchanged. Integers and floats are little-endian; strings are
// length-prefixed Windows-1250 fields (length byte, characters, zeros to the end).
//
// offset size field
//    0    25  name (at most 24); a gateway line names its operator by it
//   25    61  identification: prefixes of the operator's own numbers, "," or ";" between (at most 60)
//   86    65  prefixes of local networks priced separately (at most 64)
//  151    65  prefixes of long-distance networks priced separately (at most 64)
//  216  5×34  programs 1..5: selected flag (1), name (25), monthly fee float64 (shown only)
//  386     1  bonus A shown      387  25  bonus A text
//  412     1  bonus B shown      413  25  bonus B text
//  438     2  quantum, int16 seconds (stored as 1 when set to 0)
//  440     2  quantum delay, int16 seconds
//  442  4×6   strong start, strong end, weak start, weak end, night start, night end
//             (int32 seconds since midnight, -1 unset)
//  466     1  dialog flags (1 show all fields, 2 show the price table)
//  467     1  price unit: 1 per quantum, 0 per minute
//  468   945  price table: 105 elements of (flag byte, float64); program k, period t, destination o
//             (0 fixed network, 1..6 operator 1..6) at element 21(k-1) + 7(t-1) + o
// 1413   255  separate networks: 15 elements of (flag, local-network float64, long-distance float64);
//             program k, period t at element 3(k-1) + (t-1)
// 1668   4    local-network list: quantum int16, delay int16
// 1672   4    long-distance-network list: quantum int16, delay int16
// 1676   4    international calls: quantum int16, delay int16
// 1680   135  fixed-network long-distance price: 15 elements of (flag, float64) at 3(k-1) + (t-1);
//             0 means the fixed network has one price (destination 0 of the price table)
// 1815     5  access code to the fixed network (at most 4)
// 1820   116  reserved
//
// The first 1668 bytes are the whole record of the older file layout.
// Periods: 1 strong, 2 weak, 3 night. Programs: 1..5.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/binary.h"

namespace zunda {

namespace mobileperiod {
inline constexpr int Strong = 1, Weak = 2, Night = 3;
}

class TMobileOperator {
 public:
  static constexpr std::size_t kSize = 1936;
  static constexpr std::size_t kOldSize = 1668;
  static constexpr int kPrograms = 5, kPeriods = 3, kDestinations = 7;

  static constexpr std::size_t oName = 0, oIdentification = 25, oLocalNetworks = 86, oLongNetworks = 151,
                               oPrograms = 216, oBonusAShown = 386, oBonusAText = 387, oBonusBShown = 412,
                               oBonusBText = 413, oQuantum = 438, oDelay = 440, oTimes = 442, oDialogFlags = 466,
                               oPriceUnit = 467, oPriceTable = 468, oNetworkPrices = 1413, oLocalListQuantum = 1668,
                               oLongListQuantum = 1672, oInternationalQuantum = 1676, oFixedLongPrices = 1680,
                               oAccessCode = 1815, oReserved = 1820;
  static constexpr std::size_t sName = 25, sIdentification = 61, sNetworks = 65, sProgram = 34, sProgramName = 25,
                               sBonusText = 25, sAccessCode = 5, sReserved = 116;

  // Which of the three quantum/delay pairs after the old record.
  enum class List { LocalNetworks, LongNetworks, International };
  // The six times of day.
  enum class Time { StrongStart, StrongEnd, WeakStart, WeakEnd, NightStart, NightEnd };

  // A zeroed record (an empty operator slot).
  TMobileOperator() = default;
  // A record from its bytes; shorter input is zero-filled, longer input cut.
  static TMobileOperator fromBytes(std::string_view bytes);

  const unsigned char* data() const { return b_.data(); }
  unsigned char* data() { return b_.data(); }
  std::string_view bytes() const { return {reinterpret_cast<const char*>(b_.data()), kSize}; }

  // An operator slot counts as used when its name is not blank.
  bool empty() const;

  std::string name() const { return str(oName, sName); }
  void setName(std::string_view v) { setStr(oName, sName, v); }
  std::string identification() const { return str(oIdentification, sIdentification); }
  void setIdentification(std::string_view v) { setStr(oIdentification, sIdentification, v); }
  std::string localNetworks() const { return str(oLocalNetworks, sNetworks); }
  void setLocalNetworks(std::string_view v) { setStr(oLocalNetworks, sNetworks, v); }
  std::string longNetworks() const { return str(oLongNetworks, sNetworks); }
  void setLongNetworks(std::string_view v) { setStr(oLongNetworks, sNetworks, v); }
  std::string accessCode() const { return str(oAccessCode, sAccessCode); }
  void setAccessCode(std::string_view v) { setStr(oAccessCode, sAccessCode, v); }

  // Programs 1..5.
  bool programSelected(int k) const { return b_[programOffset(k)] != 0; }
  void setProgramSelected(int k, bool v) { b_[programOffset(k)] = v ? 1 : 0; }
  // Marks program k as the selected one and clears the flag of the others.
  void selectProgram(int k);
  // The first program whose selected flag is set; 1 when none is.
  int selectedProgram() const;
  std::string programName(int k) const { return str(programOffset(k) + 1, sProgramName); }
  void setProgramName(int k, std::string_view v) { setStr(programOffset(k) + 1, sProgramName, v); }
  double programFee(int k) const { return le::f64(b_.data() + programOffset(k) + 26); }
  void setProgramFee(int k, double v) { le::putF64(b_.data() + programOffset(k) + 26, v); }

  bool bonusAShown() const { return b_[oBonusAShown] != 0; }
  void setBonusAShown(bool v) { b_[oBonusAShown] = v ? 1 : 0; }
  std::string bonusAText() const { return str(oBonusAText, sBonusText); }
  void setBonusAText(std::string_view v) { setStr(oBonusAText, sBonusText, v); }
  bool bonusBShown() const { return b_[oBonusBShown] != 0; }
  void setBonusBShown(bool v) { b_[oBonusBShown] = v ? 1 : 0; }
  std::string bonusBText() const { return str(oBonusBText, sBonusText); }
  void setBonusBText(std::string_view v) { setStr(oBonusBText, sBonusText, v); }

  // The quantum as stored (0 only in a record that was never edited); setQuantum stores 0 as 1.
  std::int16_t quantum() const { return le::i16(b_.data() + oQuantum); }
  void setQuantum(std::int16_t v) { le::store<std::int16_t>(b_.data() + oQuantum, v == 0 ? 1 : v); }
  std::int16_t quantumDelay() const { return le::i16(b_.data() + oDelay); }
  void setQuantumDelay(std::int16_t v) { le::store(b_.data() + oDelay, v); }

  std::int32_t time(Time which) const { return le::i32(b_.data() + oTimes + 4 * static_cast<std::size_t>(which)); }
  void setTime(Time which, std::int32_t v) { le::store(b_.data() + oTimes + 4 * static_cast<std::size_t>(which), v); }

  std::uint8_t dialogFlags() const { return b_[oDialogFlags]; }
  void setDialogFlags(std::uint8_t v) { b_[oDialogFlags] = v; }
  // True when the prices are per quantum ("Ceny jsou za kvantum"), false when per minute.
  bool pricesPerQuantum() const { return b_[oPriceUnit] != 0; }
  void setPricesPerQuantum(bool v) { b_[oPriceUnit] = v ? 1 : 0; }

  // Price table: program k 1..5, period t 1..3, destination o 0..6.
  double price(int k, int t, int o) const { return le::f64(b_.data() + priceOffset(k, t, o) + 1); }
  void setPrice(int k, int t, int o, double v) { le::putF64(b_.data() + priceOffset(k, t, o) + 1, v); }
  std::uint8_t priceFlag(int k, int t, int o) const { return b_[priceOffset(k, t, o)]; }
  void setPriceFlag(int k, int t, int o, std::uint8_t v) { b_[priceOffset(k, t, o)] = v; }

  // Separate-network prices of program k and period t.
  double localNetworkPrice(int k, int t) const { return le::f64(b_.data() + networkOffset(k, t) + 1); }
  void setLocalNetworkPrice(int k, int t, double v) { le::putF64(b_.data() + networkOffset(k, t) + 1, v); }
  double longNetworkPrice(int k, int t) const { return le::f64(b_.data() + networkOffset(k, t) + 9); }
  void setLongNetworkPrice(int k, int t, double v) { le::putF64(b_.data() + networkOffset(k, t) + 9, v); }

  std::int16_t listQuantum(List l) const { return le::i16(b_.data() + listOffset(l)); }
  void setListQuantum(List l, std::int16_t v) { le::store(b_.data() + listOffset(l), v); }
  std::int16_t listDelay(List l) const { return le::i16(b_.data() + listOffset(l) + 2); }
  void setListDelay(List l, std::int16_t v) { le::store(b_.data() + listOffset(l) + 2, v); }

  // Fixed-network long-distance price of program k and period t (0: one fixed-network price).
  double fixedLongPrice(int k, int t) const { return le::f64(b_.data() + fixedLongOffset(k, t) + 1); }
  void setFixedLongPrice(int k, int t, double v) { le::putF64(b_.data() + fixedLongOffset(k, t) + 1, v); }

  // Multiplies every price (price table, separate networks and fixed-network long distance of all
  // five programs) by a factor; flags are untouched.
  void scalePrices(double factor);

  friend bool operator==(const TMobileOperator& a, const TMobileOperator& b) { return a.b_ == b.b_; }

 private:
  static std::size_t programOffset(int k);
  static std::size_t priceOffset(int k, int t, int o);
  static std::size_t networkOffset(int k, int t);
  static std::size_t fixedLongOffset(int k, int t);
  static std::size_t listOffset(List l);
  std::string str(std::size_t off, std::size_t size) const { return le::getString(b_.data() + off, size); }
  void setStr(std::size_t off, std::size_t size, std::string_view v) { le::putString(b_.data() + off, size, v); }

  std::array<unsigned char, kSize> b_{};
};

static_assert(sizeof(TMobileOperator) == TMobileOperator::kSize, "TMobileOperator must be exactly 1936 bytes");
static_assert(TMobileOperator::oPriceTable + 105 * 9 == TMobileOperator::oNetworkPrices);
static_assert(TMobileOperator::oNetworkPrices + 15 * 17 == TMobileOperator::kOldSize);
static_assert(TMobileOperator::oFixedLongPrices + 15 * 9 == TMobileOperator::oAccessCode);
static_assert(TMobileOperator::oReserved + TMobileOperator::sReserved == TMobileOperator::kSize);

}  // namespace zunda
