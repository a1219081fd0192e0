#pragma once
// TPhoneX: one decoded and priced call, a packed record of exactly 250 bytes. The same bytes are
// kept in memory, handed to the host and stored in the working file. Integers are little-endian;
// strings are length-prefixed Windows-1250 fields (length byte, characters, zeros to the end).
//
// offset size field
//   0     1   kind of call (7 = incoming)
//   1     1   tariff band (0 strong, 1 weak, 2 night, 3 not determined)
//   2     1   status (0 normal, 3 deleted, 4 re-classified at every replay, 5 archived)
//   3     6   extension (at most 5)
//   9     6   outside line (at most 5)
//  15    25   dialled number (at most 24, digits; "00" for an international "+")
//  40     4   tariff impulses (10000 = overflow)
//  44     4   duration in seconds (10000 = overflow)
//  48     4   reserved, zero
//  52     4   start time, seconds since midnight (-1 unset)
//  56     4   date, day number (-1 unset)
//  60     8   price (IEEE 754 double, currency units)
//  68     4   qualified client index
//  72    81   description (at most 80)
// 153    81   second text (at most 80)
// 234     4   date of the load that stored the record
// 238     4   time of day of that load
// 242     4   mark (at most 3)
// 246     4   ported-operator code (at most 3)
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/binary.h"

namespace zunda {

class TPhoneX {
 public:
  static constexpr std::size_t kSize = 250;

  // Record status values.
  static constexpr std::uint8_t kStatusNormal = 0;
  static constexpr std::uint8_t kStatusDeleted = 3;
  static constexpr std::uint8_t kStatusReclassify = 4;
  static constexpr std::uint8_t kStatusArchived = 5;
  static constexpr std::uint8_t kKindIncoming = 7;
  static constexpr std::int32_t kOverflow = 10000;

  // Field offsets and sizes.
  static constexpr std::size_t oKind = 0, oBand = 1, oStatus = 2, oExtension = 3, oLine = 9, oNumber = 15,
                               oImpulses = 40, oDuration = 44, oReserved = 48, oTime = 52, oDate = 56, oPrice = 60,
                               oClient = 68, oDescription = 72, oSecondText = 153, oLoadDate = 234, oLoadTime = 238,
                               oMark = 242, oPorted = 246;
  static constexpr std::size_t sExtension = 6, sLine = 6, sNumber = 25, sDescription = 81, sSecondText = 81,
                               sMark = 4, sPorted = 4;

  // A blank record: every byte zero except time and date unset (-1).
  TPhoneX() {
    setTime(-1);
    setDate(-1);
  }
  // A record from its 250 bytes (shorter input is zero-filled).
  static TPhoneX fromBytes(std::string_view bytes);
  static std::optional<TPhoneX> fromHex(std::string_view hex);

  const unsigned char* data() const { return b_.data(); }
  unsigned char* data() { return b_.data(); }
  std::string_view bytes() const { return {reinterpret_cast<const char*>(b_.data()), kSize}; }
  std::string hex() const;

  std::uint8_t kind() const { return b_[oKind]; }
  void setKind(std::uint8_t v) { b_[oKind] = v; }
  std::uint8_t band() const { return b_[oBand]; }
  void setBand(std::uint8_t v) { b_[oBand] = v; }
  std::uint8_t status() const { return b_[oStatus]; }
  void setStatus(std::uint8_t v) { b_[oStatus] = v; }

  // Text fields in UTF-8; setters cut to the field's capacity in characters.
  std::string extension() const { return str(oExtension, sExtension); }
  void setExtension(std::string_view v) { setStr(oExtension, sExtension, v); }
  std::string line() const { return str(oLine, sLine); }
  void setLine(std::string_view v) { setStr(oLine, sLine, v); }
  // The number holds digits only; its raw bytes need no conversion.
  std::string_view numberView() const { return le::rawString(b_.data() + oNumber, sNumber); }
  std::string number() const { return std::string(numberView()); }
  void setNumber(std::string_view v) { le::putRawString(b_.data() + oNumber, sNumber, v); }
  std::string description() const { return str(oDescription, sDescription); }
  void setDescription(std::string_view v) { setStr(oDescription, sDescription, v); }
  std::string secondText() const { return str(oSecondText, sSecondText); }
  void setSecondText(std::string_view v) { setStr(oSecondText, sSecondText, v); }
  std::string mark() const { return str(oMark, sMark); }
  void setMark(std::string_view v) { setStr(oMark, sMark, v); }
  std::string ported() const { return str(oPorted, sPorted); }
  void setPorted(std::string_view v) { setStr(oPorted, sPorted, v); }
  // Windows-1250 bytes straight into a text field, cut to its capacity: the decoder's fields come
  // from the exchange's line, which is already in the record's code page.
  void setExtensionBytes(std::string_view cp1250) { le::putRawString(b_.data() + oExtension, sExtension, cp1250); }
  void setLineBytes(std::string_view cp1250) { le::putRawString(b_.data() + oLine, sLine, cp1250); }
  void setMarkBytes(std::string_view cp1250) { le::putRawString(b_.data() + oMark, sMark, cp1250); }
  std::string_view extensionBytes() const { return le::rawString(b_.data() + oExtension, sExtension); }
  std::string_view lineBytes() const { return le::rawString(b_.data() + oLine, sLine); }

  std::int32_t impulses() const { return i32(oImpulses); }
  void setImpulses(std::int32_t v) { setI32(oImpulses, v); }
  std::int32_t duration() const { return i32(oDuration); }
  void setDuration(std::int32_t v) { setI32(oDuration, v); }
  std::int32_t time() const { return i32(oTime); }
  void setTime(std::int32_t v) { setI32(oTime, v); }
  std::int32_t date() const { return i32(oDate); }
  void setDate(std::int32_t v) { setI32(oDate, v); }
  double price() const { return le::f64(b_.data() + oPrice); }
  void setPrice(double v) { le::putF64(b_.data() + oPrice, v); }
  std::int32_t client() const { return i32(oClient); }
  void setClient(std::int32_t v) { setI32(oClient, v); }
  std::int32_t loadDate() const { return i32(oLoadDate); }
  void setLoadDate(std::int32_t v) { setI32(oLoadDate, v); }
  std::int32_t loadTime() const { return i32(oLoadTime); }
  void setLoadTime(std::int32_t v) { setI32(oLoadTime, v); }

  friend bool operator==(const TPhoneX& a, const TPhoneX& b) { return a.b_ == b.b_; }

 private:
  std::string str(std::size_t off, std::size_t size) const { return le::getString(b_.data() + off, size); }
  void setStr(std::size_t off, std::size_t size, std::string_view v) { le::putString(b_.data() + off, size, v); }
  std::int32_t i32(std::size_t off) const { return le::i32(b_.data() + off); }
  void setI32(std::size_t off, std::int32_t v) { le::store(b_.data() + off, v); }

  std::array<unsigned char, kSize> b_{};
};

static_assert(sizeof(TPhoneX) == TPhoneX::kSize, "TPhoneX must be exactly 250 bytes");
static_assert(TPhoneX::oPorted + TPhoneX::sPorted == TPhoneX::kSize, "TPhoneX field layout must fill 250 bytes");

// The price a listing shows for a record (the stored base price adjusted by the listing's rules).
using ListingPriceFn = std::function<double(const TPhoneX&)>;

}  // namespace zunda
