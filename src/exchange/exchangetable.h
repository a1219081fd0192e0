#pragma once
// The built-in exchange definitions and the predefined masks of the hand mask editor.
//
// The definitions are held as key=value lines, six per definition, keyed by a letter and a
// two-digit number: A name, B mask, C type key, D outside-line ranges, E extension ranges,
// F serial-port line (A01 ... F33); every value is enclosed in double quotes, which are not part of
// it (a mask may still hold a double quote of the exchange's own output inside). The lines are
// compiled in from data/exchanges/definitions.txt.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zunda {

struct BuiltinExchange {
  std::string name;         // shown in the type list
  std::string mask;         // as tabled: letters, "x", blanks and the exchange's punctuation
  std::string typeKey;      // exCurrentType
  std::string outsideLines; // range text of the outside lines
  std::string extensions;   // range text of the extensions
  std::string serialLine;   // "port,baud,parity,bits,stop"; empty when the exchange has none
};

// The table as its key=value lines.
const std::vector<std::string>& builtinExchangeLines();
// The definitions in table order.
const std::vector<BuiltinExchange>& builtinExchanges();
// The definition of a type key (compared without regard to case) or of a name (exactly).
const BuiltinExchange* findBuiltinExchange(std::string_view keyOrName);
// Parses definitions from key=value lines: each "A" line starts one, and the B ... F lines that
// follow it fill it. Used for the built-in table; other lists of the same form work too.
std::vector<BuiltinExchange> parseExchangeLines(const std::vector<std::string>& lines);

// One predefined mask of the hand mask editor: a name and a mask in which a capital "X" stands for
// a blank of the exchange's line.
struct PredefinedMask {
  std::string name;
  std::string mask;
};
const std::vector<PredefinedMask>& predefinedMasks();

// The service codes of exchanges of the PEXA / TLINE / CTLINE family, "code=,name" lines written
// as the [SLZ] section by an installation.
const std::vector<std::string>& builtinLineServices();

}  // namespace zunda
