/*
 * Converts capture settings to and from the configuration record field by field, turns stored port
 * values into the ones the port uses, and parses and formats the serial-printer character.
 * toConfig mirrors fromConfig, narrowing the integer fields to the record's byte and word types.
 */
#include "exchange/capturesettings.h"

#include "base/config.h"
#include "core/cp1250.h"
#include "core/strutil.h"

namespace zunda {

CaptureSettings CaptureSettings::fromConfig(const TConfig& c) {
  CaptureSettings s;
  s.portNo = c.comPortNo;
  s.baudRate = c.comBaudRate;
  s.parity = static_cast<char>(c.comParity);
  s.dataBits = c.comByteSize;
  s.stopBits = static_cast<char>(c.comStopBits);
  s.handshake = c.comHandShaking;
  s.charMode = c.comLoadAsCharOnly;
  s.asSerialPrinter = c.comAsSerialPrinter;
  s.printerChar = c.comAsSerialPrinterChar;
  s.pingActive = c.pingActive;
  s.pingSimple = c.pingSimple;
  s.pingHallo = c.pingHallo;
  s.pingReady = c.pingReady;
  s.pingSend = c.pingSend;
  s.pingEmpty = c.pingEmpty;
  s.pingFinally = c.pingFinally;
  s.pingSleep = c.pingSleep;
  return s;
}

void CaptureSettings::toConfig(TConfig& c) const {
  c.comPortNo = static_cast<std::uint8_t>(portNo);
  c.comBaudRate = baudRate;
  c.comParity = static_cast<std::uint8_t>(parity);
  c.comByteSize = static_cast<std::uint16_t>(dataBits);
  c.comStopBits = static_cast<std::uint8_t>(stopBits);
  c.comHandShaking = static_cast<std::uint8_t>(handshake);
  c.comLoadAsCharOnly = charMode;
  c.comAsSerialPrinter = asSerialPrinter;
  c.comAsSerialPrinterChar = printerChar;
  c.pingActive = pingActive;
  c.pingSimple = pingSimple;
  c.pingHallo = pingHallo;
  c.pingReady = pingReady;
  c.pingSend = pingSend;
  c.pingEmpty = pingEmpty;
  c.pingFinally = pingFinally;
  c.pingSleep = pingSleep;
}

Handshake CaptureSettings::effectiveHandshake() const {
  // The default stored value 8 lies outside 0 … 4, so a fresh record uses RTS/CTS.
  if (handshake >= 0 && handshake <= 4) return static_cast<Handshake>(handshake);
  return Handshake::RtsCts;
}

char CaptureSettings::effectiveParity() const {
  // Lower case is raised first: 'e' becomes 'E' and is kept, while 'x' is not in kParityCharacters
  // and gives 'N'.
  char p = parity >= 'a' && parity <= 'z' ? static_cast<char>(parity - 'a' + 'A') : parity;
  return kParityCharacters.find(p) != std::string_view::npos && p != '\0' ? p : 'N';
}

char CaptureSettings::effectiveStopBits() const {
  if (stopBits == 'H' || stopBits == 'h') return 'H';
  if (stopBits == '2') return '2';
  return '1';
}

std::uint8_t parsePrinterChar(std::string_view text) {
  if (text.empty()) return 0;
  // A single character: its Windows-1250 code (the byte that goes on the line).
  std::size_t i = 0;
  // nextUtf8 advances i past one character, so i reaching the end means the text is exactly one
  // character. A lone "#" or "^" is therefore taken as that character itself. A character without
  // a Windows-1250 code gives 0.
  char32_t cp = nextUtf8(text, i);
  if (i == text.size()) {
    int code = unicodeToCp1250(cp);
    return code < 0 ? 0 : static_cast<std::uint8_t>(code);
  }
  if (text[0] == '#') {
    auto n = text.substr(1);
    // At most three digits, so stoi cannot overflow. "#32" gives 32, "#300" passes here but gives
    // 0 below.
    if (!isDigits(n) || n.size() > 3) return 0;
    int code = std::stoi(std::string(n));
    return code <= 255 ? static_cast<std::uint8_t>(code) : 0;
  }
  if (text[0] == '^' && text.size() == 2) {
    char l = text[1];
    // "^q" and "^Q" both give 17.
    if (l >= 'a' && l <= 'z') l = static_cast<char>(l - 'a' + 'A');
    if (l >= 'A' && l <= 'Z') return static_cast<std::uint8_t>(l - 'A' + 1);
  }
  return 0;
}

std::string formatPrinterChar(std::uint8_t code) {
  // This is the inverse of parsePrinterChar: 17 shows as "^Q", 0 as "#0" and 32 as "#32", each
  // parsing back to the same code.
  if (code >= 1 && code <= 26) return std::string("^") + static_cast<char>('A' + code - 1);
  if (code < 33) return "#" + std::to_string(code);
  return fromCp1250(std::string(1, static_cast<char>(code)));
}

std::string receivedSoFarText(std::uint64_t count) {
  return "Již přeneseno " + std::to_string(count) + " znaků";
}
std::string receivedTotalText(std::uint64_t count) {
  return "Bylo přeneseno " + std::to_string(count) + " znaků";
}

}  // namespace zunda
