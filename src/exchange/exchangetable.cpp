/*
 * Loads the data files compiled into the program and turns them into lookup tables. embeddedLines
 * fetches one embedded file as its non-blank lines. builtinExchangeLines, builtinExchanges,
 * predefinedMasks and builtinLineServices each build their vector in a function-local static on
 * the first call and hand out the same vector afterwards. builtinExchanges parses the key=value
 * lines with parseExchangeLines, and findBuiltinExchange searches that parsed table.
 */
#include "exchange/exchangetable.h"

#include "core/embedded.h"
#include "core/error.h"
#include "core/strutil.h"
#include "core/textfile.h"

namespace zunda {

namespace {

std::vector<std::string> embeddedLines(std::string_view path) {
  auto bytes = data::find(path);
  // Callers keep the result in a function-local static, so this throw leaves the first call
  // unfinished and the next call tries again.
  if (!bytes) throw Error("built-in data file missing: " + std::string(path));
  std::vector<std::string> out;
  for (auto& line : splitLines(*bytes))
    if (!trimView(line).empty()) out.push_back(std::move(line));
  return out;
}

// The value of a key=value line without its enclosing double quotes.
std::string unquotedValue(std::string_view line) {
  auto eq = line.find('=');
  std::string_view v = eq == std::string_view::npos ? std::string_view() : line.substr(eq + 1);
  // Quotes are stripped only when both ends are quotes, so `B01="a"b"` gives `a"b` and `B01="x`
  // keeps `"x`. A line without '=' gives an empty value.
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  return std::string(v);
}

}  // namespace

std::vector<BuiltinExchange> parseExchangeLines(const std::vector<std::string>& lines) {
  std::vector<BuiltinExchange> out;
  for (const auto& line : lines) {
    if (line.empty()) continue;
    // Clearing bit 0x20 upper-cases an ASCII letter ('b' 0x62 becomes 'B' 0x42). Only the first
    // character is tested, so the two-digit number after it plays no part.
    char letter = static_cast<char>(line[0] & ~0x20);
    if (letter == 'A') {
      out.emplace_back();
      out.back().name = unquotedValue(line);
      continue;
    }
    // Lines B to F that come before any A line are dropped. A repeated letter overwrites the
    // earlier value.
    if (out.empty()) continue;
    BuiltinExchange& d = out.back();
    switch (letter) {
      case 'B': d.mask = unquotedValue(line); break;
      case 'C': d.typeKey = unquotedValue(line); break;
      case 'D': d.outsideLines = unquotedValue(line); break;
      case 'E': d.extensions = unquotedValue(line); break;
      case 'F': d.serialLine = unquotedValue(line); break;
      default: break;
    }
  }
  return out;
}

const std::vector<std::string>& builtinExchangeLines() {
  static const std::vector<std::string> lines = embeddedLines("exchanges/definitions.txt");
  return lines;
}

const std::vector<BuiltinExchange>& builtinExchanges() {
  static const std::vector<BuiltinExchange> table = parseExchangeLines(builtinExchangeLines());
  return table;
}

const BuiltinExchange* findBuiltinExchange(std::string_view keyOrName) {
  // Every entry is checked for its type key before any name is checked, so a key match wins over a
  // name match that comes earlier in the table.
  for (const auto& d : builtinExchanges())
    if (iequals(d.typeKey, keyOrName)) return &d;
  for (const auto& d : builtinExchanges())
    if (d.name == keyOrName) return &d;
  return nullptr;
}

const std::vector<PredefinedMask>& predefinedMasks() {
  static const std::vector<PredefinedMask> masks = [] {
    std::vector<PredefinedMask> out;
    for (const auto& line : embeddedLines("exchanges/handmasks.txt")) {
      auto semi = line.find(';');
      if (semi == std::string::npos) continue;
      // The line is split at its first ';' only, so the mask keeps any later ';'. Lines without a
      // ';' are skipped.
      out.push_back({line.substr(0, semi), line.substr(semi + 1)});
    }
    return out;
  }();
  return masks;
}

const std::vector<std::string>& builtinLineServices() {
  static const std::vector<std::string> lines = embeddedLines("exchanges/tline_services.txt");
  return lines;
}

}  // namespace zunda
