#pragma once
// Settings that some exchange types need from their first start: the exact line length of the
// PEXA / TLINE / CTLINE family, the incoming-call markers, the raw framing of the Bosch exchange
// and the serial-printer mode of the Alph 60.
#include <string_view>

#include "base/config.h"

namespace zunda {

// Clears optParameters bit 0x20, then applies the first matching row of the defaults by
// exCurrentType: begins with PEXA, TLINE or CTLINE (any case); contains OMEGA, BOSCHI3E, ALPH60,
// KXTD816 (as stored, so case matters).
void ApplyExchangeDefaults(TConfig& config);

// Whether the type has such defaults (the options dialog offers to restore them).
bool HasExchangeDefaults(std::string_view exchangeType);

}  // namespace zunda
