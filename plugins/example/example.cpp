// An example conversion plug-in: converts the semicolon-separated call export of an exchange
//
//   dd.mm.yyyy;hh:mm:ss;extension;outside line;dialled number;duration in seconds
//
// into fixed-column text lines that a definition mask can decode:
//
//   dd.mm.yy hh:mm:ss EEEEE LL NNNNNNNNNNNNNNNNNNNN hh:mm:ss
//
// Empty lines and lines beginning with "#" are skipped. A malformed line fails the conversion with
// a message, and no output is left behind. The plug-in uses nothing of the program but its contract.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "exchange/pluginapi.h"

namespace {

void putText(unsigned char* field, std::size_t size, const std::string& bytes) {
  std::size_t n = bytes.size() < size - 1 ? bytes.size() : size - 1;
  field[0] = static_cast<unsigned char>(n);
  std::memcpy(field + 1, bytes.data(), n);
}

std::string getText(const unsigned char* field, std::size_t size) {
  std::size_t n = field[0] < size - 1 ? field[0] : size - 1;
  return std::string(reinterpret_cast<const char*>(field + 1), n);
}

std::vector<std::string> splitFields(const std::string& line) {
  std::vector<std::string> out(1);
  for (char c : line) {
    if (c == ';')
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

bool digitsAt(const std::string& s, std::initializer_list<std::size_t> positions) {
  for (std::size_t p : positions)
    if (p >= s.size() || !std::isdigit(static_cast<unsigned char>(s[p]))) return false;
  return true;
}

std::string padded(std::string s, std::size_t width) {
  s.resize(width, ' ');
  return s;
}

// One converted line, or an empty string when the line is malformed.
std::string convertLine(const std::string& line) {
  auto f = splitFields(line);
  if (f.size() != 6) return {};
  const std::string &date = f[0], &time = f[1];
  if (date.size() != 10 || date[2] != '.' || date[5] != '.' || !digitsAt(date, {0, 1, 3, 4, 6, 7, 8, 9})) return {};
  if (time.size() != 8 || time[2] != ':' || time[5] != ':' || !digitsAt(time, {0, 1, 3, 4, 6, 7})) return {};
  if (f[2].empty() || f[2].size() > 5 || f[3].size() > 2 || f[4].size() > 20) return {};
  if (f[5].empty() || f[5].size() > 6) return {};
  for (char c : f[5])
    if (!std::isdigit(static_cast<unsigned char>(c))) return {};
  long seconds = std::stol(f[5]);
  char duration[16];
  std::snprintf(duration, sizeof duration, "%02ld:%02ld:%02ld", seconds / 3600 % 100, seconds / 60 % 60, seconds % 60);
  std::string lineNo = f[3].size() == 1 ? "0" + f[3] : padded(f[3], 2);
  return date.substr(0, 6) + date.substr(8, 2) + " " + time + " " + padded(f[2], 5) + " " + lineNo + " " +
         padded(f[4], 20) + " " + duration;
}

}  // namespace

ZUNDA_PLUGIN_EXPORT void ZPluginInfo(unsigned char* info) {
  // Texts in Windows-1250: "Příklad: export se středníky".
  putText(info + ZUNDA_PLUGIN_INFO_NAME, ZUNDA_PLUGIN_INFO_NAME_SIZE,
          "P\xF8\xEDklad: export se st\xF8"
          "edn\xEDky");
  putText(info + ZUNDA_PLUGIN_INFO_VERSION, ZUNDA_PLUGIN_INFO_VERSION_SIZE, "1.0");
  info[ZUNDA_PLUGIN_INFO_INTERFACE] = ZUNDA_PLUGIN_INTERFACE_VERSION;
  putText(info + ZUNDA_PLUGIN_INFO_EXCHANGE, ZUNDA_PLUGIN_INFO_EXCHANGE_SIZE, "PRIKLAD-CSV");
}

ZUNDA_PLUGIN_EXPORT unsigned char Converter(unsigned char* params) {
  std::string input = getText(params + ZUNDA_PLUGIN_PARAMS_INPUT, ZUNDA_PLUGIN_PARAMS_FILE_SIZE);
  std::string output = getText(params + ZUNDA_PLUGIN_PARAMS_OUTPUT, ZUNDA_PLUGIN_PARAMS_FILE_SIZE);
  auto fail = [&](const std::string& message) -> unsigned char {
    std::remove(output.c_str());
    putText(params + ZUNDA_PLUGIN_PARAMS_MESSAGE, ZUNDA_PLUGIN_PARAMS_MESSAGE_SIZE, message);
    return 0;
  };
  std::ifstream in(input, std::ios::binary);
  if (!in) return fail("Soubor nelze otev\xF8\xEDt: " + input);
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  if (!out) return fail("Soubor nelze vytvo\xF8it: " + output);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::string converted = convertLine(line);
    if (converted.empty()) {
      out.close();
      return fail(
          "Chybn\xFD \xF8\xE1"
          "dek " +
          std::to_string(number));
    }
    out << converted << "\r\n";
  }
  out.flush();
  if (!out) {
    out.close();
    return fail("Z\xE1pis selhal: " + output);
  }
  return 1;
}
