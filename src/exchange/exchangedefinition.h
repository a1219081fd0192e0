#pragma once
// An exchange definition: how one type of private exchange prints its calls (the definition mask),
// its type key, the ranges of its extensions and outside lines, and its serial-port settings.
//
// The [DEF] section of the configuration data file, and a definition file, hold it as three lines:
//   1  the definition mask, lower-cased, without surrounding double quotes
//   2  the serial-port line "port,baud,parity,bits,stop", or ",,,," without a serial line
//   3  type key ";" extension ranges ";" outside-line ranges ";"
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/config.h"
#include "base/configdata.h"
#include "exchange/exchangetable.h"

namespace zunda {

namespace fs = std::filesystem;

// The serial-port line as its five texts.
struct SerialLine {
  std::string port, baud, parity, dataBits, stopBits;
  static constexpr std::string_view kNone = ",,,,";
  // Splits a line by the comma-text rules; missing fields stay empty.
  static SerialLine parse(std::string_view line);
  std::string text() const;  // the five fields joined with ","
  bool empty() const { return port.empty() && baud.empty() && parity.empty() && dataBits.empty() && stopBits.empty(); }
  // A message naming the first value outside the allowed ones (port 1..4; baud 110 ... 115200;
  // parity N O E M S; data bits 5..8; stop bits 1, H or 2); empty when the line is valid.
  std::string validate() const;
};

struct ExchangeDefinition {
  std::string mask;  // as it stands in line 1 (lower case)
  std::string serialLine;  // line 2; ",,,," when the exchange is not read over a serial line
  std::string typeKey;
  std::string extensionRanges;
  std::string outsideLineRanges;

  // The three [DEF] lines.
  std::vector<std::string> lines() const;
  // From [DEF] lines or a definition file's lines; nothing when there are fewer than three.
  static std::optional<ExchangeDefinition> fromLines(const std::vector<std::string>& lines);
  // From a built-in table entry ("–" serial lines become ",,,,").
  static ExchangeDefinition fromBuiltin(const BuiltinExchange& builtin);
};

// Reads a definition file (Windows-1250 text); nothing when it cannot be read or has fewer than
// three lines (such a file is ignored).
std::optional<ExchangeDefinition> readDefinitionFile(const fs::path& path);
// Writes a definition file safely.
void writeDefinitionFile(const fs::path& path, const ExchangeDefinition& definition);

// A mask as the installation stores it: surrounding double quotes stripped, lower-cased.
std::string storedMask(std::string_view shownMask);

// Presence flags of a definition mask (optMask): 1 extension "i", 2 outside line "e", 4 number
// "n", 8 impulses "t", 16 a duration ("z", "k", "g", "f" or "u"; or all of "h m s o p q"; or all
// of "h m o p"), 32 a start time ("h", "m" or "s"), 64 a date ("d", "j" or "r").
namespace maskflag {
inline constexpr std::uint8_t Extension = 1, OutsideLine = 2, Number = 4, Impulses = 8, Duration = 16, Time = 32,
                              Date = 64, All = 127;
}
std::uint8_t maskPresenceFlags(std::string_view mask);
// Sets optMask from the mask and sets or clears the same seven bits of optDisplay.
void applyMaskFlags(TConfig& config, std::string_view mask);

// Reads the definition back from [DEF], [INT] and [EXT] into the configuration record (the
// exchange settings, the serial port, the counts and the compact range texts). False when the
// definition is not usable: a mask without its third line, or lists without entries (an exchange
// whose mask has no outside-line field needs no outside-line entries).
bool CheckExchangeDefinition(const ConfigData& data, TConfig& config);

}  // namespace zunda
