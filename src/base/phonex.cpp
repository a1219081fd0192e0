/*
 * Builds TPhoneX records from raw bytes or from exactly 500 hex digits (twice the record size),
 * and writes them back as hex.
 */
#include "base/phonex.h"

#include "core/hexform.h"

namespace zunda {

TPhoneX TPhoneX::fromBytes(std::string_view bytes) {
  TPhoneX r;
  // The constructor sets time and date to -1. Short input is zero-filled first, so the bytes it
  // does not cover become zero instead of those markers. Input beyond 250 bytes is ignored.
  if (bytes.size() < kSize) r.b_.fill(0);
  std::memcpy(r.b_.data(), bytes.data(), bytes.size() < kSize ? bytes.size() : kSize);
  return r;
}

std::optional<TPhoneX> TPhoneX::fromHex(std::string_view hex) {
  if (hex.size() != 2 * kSize) return std::nullopt;
  auto bytes = zunda::fromHex(hex);
  if (!bytes) return std::nullopt;
  return fromBytes(*bytes);
}

std::string TPhoneX::hex() const { return toHex(bytes()); }

}  // namespace zunda
