/*
 * Applies the first-start settings that a few exchange types need, chosen by the type name;
 * HasExchangeDefaults tests the same conditions without changing anything.
 */
#include "exchange/exchangedefaults.h"

#include "core/strutil.h"
#include "exchange/installation.h"

namespace zunda {

namespace {
bool contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }
}  // namespace

void ApplyExchangeDefaults(TConfig& c) {
  const std::string& type = c.exCurrentType;
  // The exact-length bit is cleared first, so a type outside the rows that set it ends up with the
  // bit off.
  c.optParameters &= ~opt::ExactLineLength;
  if (isPexaFamily(type)) {
    c.optParameters |= opt::ExactLineLength;
  } else if (contains(type, "OMEGA")) {
    c.fiIncomingSwitch = true;
    c.fiIDIncomingStr = "IN";
    c.fiIncomingPosition = 16;
  } else if (contains(type, "BOSCHI3E")) {
    c.syTypeLoading = true;
    c.tlSeparator = true;
    c.tlFixSize = false;
    // Records are framed by byte 2 at the start and byte 3 at the end, with CR and LF ignored;
    // byte 3 is the same terminator the Bosch converter splits on.
    c.tlSeparatorStr = "\x03";
    c.tlBeganStr = "\x02";
    c.tlIgnoreStr = "\r\n";
    c.fiIncomingSwitch = true;
    c.fiIDIncomingStr = "0;2;7";
    c.fiIncomingPosition = 40;
  } else if (contains(type, "ALPH60")) {
    c.comAsSerialPrinter = true;
    c.comAsSerialPrinterChar = 17;
    c.comHandShaking = 1;
    c.optParameters |= opt::ExactLineLength;
  } else if (contains(type, "KXTD816")) {
    c.fiIncomingPosition = 26;
    c.fiIDIncomingStr = "<I>";
    c.fiIncomingSwitch = true;
  }
}

bool HasExchangeDefaults(std::string_view type) {
  // These are the same tests as in ApplyExchangeDefaults, so every type reported here has a row
  // that applies.
  return isPexaFamily(type) || contains(type, "BOSCHI3E") || contains(type, "ALPH60") || contains(type, "KXTD816") ||
         contains(type, "OMEGA");
}

}  // namespace zunda
