/*
 * Reads, writes and checks the three-line exchange definition: the mask, the serial settings, and
 * a "type;extension ranges;outside-line ranges;" line. SerialLine parses and validates the
 * comma-separated port settings. ExchangeDefinition converts between its fields and the stored
 * lines, whether they come from a file or a built-in entry. storedMask and maskPresenceFlags
 * normalise a mask and derive which call fields it holds. CheckExchangeDefinition copies the type,
 * mask sizes, serial settings and ranges into the configuration and reports whether the definition
 * can be used.
 */
#include "exchange/exchangedefinition.h"

#include <algorithm>

#include "core/commatext.h"
#include "core/strutil.h"
#include "core/textfile.h"
#include "exchange/ranges.h"

namespace zunda {

SerialLine SerialLine::parse(std::string_view line) {
  SerialLine s;
  // ",,,," and lines with empty fields keep their positions: split at commas first, then unquote
  // each field by the comma-text rules.
  auto fields = parseCommaText(line);
  std::string* out[] = {&s.port, &s.baud, &s.parity, &s.dataBits, &s.stopBits};
  // Missing fields stay empty and fields after the fifth are ignored.
  for (std::size_t i = 0; i < fields.size() && i < 5; ++i) *out[i] = trim(fields[i]);
  return s;
}

std::string SerialLine::text() const { return port + "," + baud + "," + parity + "," + dataBits + "," + stopBits; }

std::string SerialLine::validate() const {
  static constexpr int kBauds[] = {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 57600, 115200};
  auto p = toInt(port);
  // Each check returns the first problem found as a message; an empty string means every field is
  // valid.
  if (!p || *p < 1 || *p > 4) return "serial port \"" + port + "\" is not 1..4";
  auto b = toInt(baud);
  if (!b || std::find(std::begin(kBauds), std::end(kBauds), *b) == std::end(kBauds))
    return "baud rate \"" + baud + "\" is not one of 110 ... 115200";
  // Parity must be exactly one upper-case letter among N, O, E, M and S.
  if (parity.size() != 1 || std::string_view("NOEMS").find(parity[0]) == std::string_view::npos)
    return "parity \"" + parity + "\" is not N, O, E, M or S";
  auto d = toInt(dataBits);
  if (!d || *d < 5 || *d > 8) return "data bits \"" + dataBits + "\" are not 5..8";
  if (stopBits != "1" && stopBits != "H" && stopBits != "2") return "stop bits \"" + stopBits + "\" are not 1, H or 2";
  return {};
}

std::vector<std::string> ExchangeDefinition::lines() const {
  // The third line always ends with a semicolon after the outside-line ranges.
  return {mask, serialLine, typeKey + ";" + extensionRanges + ";" + outsideLineRanges + ";"};
}

std::optional<ExchangeDefinition> ExchangeDefinition::fromLines(const std::vector<std::string>& lines) {
  // Fewer than three lines is not a definition; missing range parts after the type stay empty.
  if (lines.size() < 3) return std::nullopt;
  ExchangeDefinition d;
  d.mask = storedMask(lines[0]);
  d.serialLine = trim(lines[1]);
  auto parts = split(lines[2], ';');
  d.typeKey = trim(parts[0]);
  if (parts.size() > 1) d.extensionRanges = trim(parts[1]);
  if (parts.size() > 2) d.outsideLineRanges = trim(parts[2]);
  return d;
}

ExchangeDefinition ExchangeDefinition::fromBuiltin(const BuiltinExchange& b) {
  ExchangeDefinition d;
  d.mask = storedMask(b.mask);
  // A built-in entry without serial settings gets kNone, which CheckExchangeDefinition reads as a
  // port that cannot be opened.
  d.serialLine = b.serialLine.empty() ? std::string(SerialLine::kNone) : b.serialLine;
  d.typeKey = b.typeKey;
  d.extensionRanges = b.extensions;
  d.outsideLineRanges = b.outsideLines;
  return d;
}

std::optional<ExchangeDefinition> readDefinitionFile(const fs::path& path) {
  auto lines = readTextLines(path);
  if (!lines) return std::nullopt;
  return ExchangeDefinition::fromLines(*lines);
}

void writeDefinitionFile(const fs::path& path, const ExchangeDefinition& definition) {
  writeTextLines(path, definition.lines());
}

std::string storedMask(std::string_view shownMask) {
  std::string_view m = shownMask;
  // Only the quotes that enclose the mask go; a quote of the exchange's own output stays.
  if (m.size() >= 2 && m.front() == '"' && m.back() == '"') m = m.substr(1, m.size() - 2);
  return lowerAscii(m);
}

std::uint8_t maskPresenceFlags(std::string_view mask) {
  bool has[26] = {};
  for (char c : mask) {
    // Upper-case letters are folded, so the mask may be stored in either case.
    char l = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    if (l >= 'a' && l <= 'z') has[l - 'a'] = true;
  }
  auto h = [&](char c) { return has[c - 'a']; };
  std::uint8_t f = 0;
  if (h('i')) f |= maskflag::Extension;
  if (h('e')) f |= maskflag::OutsideLine;
  if (h('n')) f |= maskflag::Number;
  if (h('t')) f |= maskflag::Impulses;
  // Duration is present with any of z, k, g, f or u, or with h, m, o and p all present.
  if (h('z') || h('k') || h('g') || h('f') || h('u') ||
      (h('h') && h('m') && h('s') && h('o') && h('p') && h('q')) || (h('h') && h('m') && h('o') && h('p')))
    f |= maskflag::Duration;
  if (h('h') || h('m') || h('s')) f |= maskflag::Time;
  if (h('d') || h('j') || h('r')) f |= maskflag::Date;
  return f;
}

void applyMaskFlags(TConfig& config, std::string_view mask) {
  std::uint8_t flags = maskPresenceFlags(mask);
  config.optMask = flags;
  // Only the bits in maskflag::All are replaced in optDisplay; every other display bit is kept.
  config.optDisplay = (config.optDisplay & ~std::uint32_t(maskflag::All)) | flags;
}

namespace {

// E.g. for 'I' in "xxIIIxI" this gives 3, since only the first run counts.
std::size_t firstRunLength(std::string_view s, char letter) {
  auto p = s.find(letter);
  if (p == std::string_view::npos) return 0;
  std::size_t n = 0;
  while (p + n < s.size() && s[p + n] == letter) ++n;
  return n;
}

std::vector<std::string> keysOf(const Lines& list) {
  std::vector<std::string> keys;
  keys.reserve(list.size());
  // Each key is the text before the first '='; a line without '=' is used whole.
  for (const auto& line : list) keys.push_back(line.substr(0, line.find('=')));
  return keys;
}

}  // namespace

bool CheckExchangeDefinition(const ConfigData& data, TConfig& config) {
  bool ok = true;
  const Lines& def = data.DEF;
  // The mask is upper-cased here, so the runs below are counted for 'I' and 'E'.
  std::string mask = def.empty() ? std::string() : upperAscii(trim(def[0]));
  if (!mask.empty()) {
    // A mask without a non-empty third line makes the definition unusable, but its sizes are still
    // stored.
    if (def.size() < 3 || def[2].empty()) {
      ok = false;
    } else {
      // The exchange type is the text before the first ';' of the third line.
      config.exCurrentType = def[2].substr(0, def[2].find(';'));
    }
    config.exMaskSize = static_cast<std::uint16_t>(std::min<std::size_t>(mask.size(), 0xFFFF));
    config.exIntsIdents = static_cast<std::uint8_t>(std::min<std::size_t>(firstRunLength(mask, 'I'), 255));
    config.exExtsIdents = static_cast<std::uint8_t>(std::min<std::size_t>(firstRunLength(mask, 'E'), 255));
  }

  if (def.size() >= 2 && !def[1].empty()) {
    // kNone is compared with the untrimmed second line, so the text must match exactly.
    if (def[1] == SerialLine::kNone) {
      config.comCanOpen = false;
    } else {
      SerialLine s = SerialLine::parse(def[1]);
      config.comCanOpen = true;
      config.comPortNo = static_cast<std::uint8_t>(toIntDef(s.port, 0));
      config.comBaudRate = toIntDef(s.baud, 0);
      // An empty parity falls back to 'N' and an empty stop-bits field to 'H'; unparsable numbers
      // become 0.
      config.comParity = static_cast<std::uint8_t>(s.parity.empty() ? 'N' : s.parity[0]);
      config.comByteSize = static_cast<std::uint16_t>(toIntDef(s.dataBits, 0));
      config.comStopBits = static_cast<std::uint8_t>(s.stopBits.empty() ? 'H' : s.stopBits[0]);
    }
  }

  config.exIntsLines = static_cast<std::uint16_t>(std::min<std::size_t>(data.INT.size(), 0xFFFF));
  config.exExtsLines = static_cast<std::uint16_t>(std::min<std::size_t>(data.EXT.size(), 0xFFFF));
  // The names are crossed on purpose: the text of the extensions is kept as exExtsDefs and the
  // text of the outside lines as exIntsDefs, as the settings have always stored them.
  config.exExtsDefs = compactRanges(keysOf(data.INT));
  config.exIntsDefs = compactRanges(keysOf(data.EXT));

  bool needsOutsideLines = mask.find('E') != std::string::npos;
  // The definition is usable only with a type line and at least one extension entry; outside-line
  // entries are needed only when the mask has an E field.
  return ok && !data.INT.empty() && (!data.EXT.empty() || !needsOutsideLines);
}

}  // namespace zunda
