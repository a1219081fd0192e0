#include "core/commatext.h"

namespace zunda {

namespace {
bool isBlank(char c) { return c != '\0' && static_cast<unsigned char>(c) <= 32; }
}  // namespace

std::vector<std::string> parseDelimitedText(std::string_view text, char delimiter, char quote) {
  std::vector<std::string> items;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && isBlank(text[i])) ++i;
  while (i < n) {
    std::string item;
    if (text[i] == quote) {
      ++i;
      while (i < n) {
        if (text[i] == quote) {
          if (i + 1 < n && text[i + 1] == quote) {
            item += quote;
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += text[i++];
      }
    } else {
      std::size_t start = i;
      while (i < n && !isBlank(text[i]) && text[i] != delimiter) ++i;
      item.assign(text.substr(start, i - start));
    }
    items.push_back(std::move(item));
    while (i < n && isBlank(text[i])) ++i;
    if (i < n && text[i] == delimiter) {
      if (i + 1 == n) items.emplace_back();
      ++i;
      while (i < n && isBlank(text[i])) ++i;
    }
  }
  return items;
}

std::string toDelimitedText(const std::vector<std::string>& items, char delimiter, char quote) {
  if (items.size() == 1 && items[0].empty()) return std::string(2, quote);
  std::string out;
  for (std::size_t k = 0; k < items.size(); ++k) {
    const std::string& s = items[k];
    bool needsQuotes = false;
    for (char c : s)
      if (static_cast<unsigned char>(c) <= 32 || c == quote || c == delimiter) needsQuotes = true;
    if (k) out += delimiter;
    if (!needsQuotes) {
      out += s;
      continue;
    }
    out += quote;
    for (char c : s) {
      if (c == quote) out += quote;
      out += c;
    }
    out += quote;
  }
  return out;
}

std::vector<std::string> parseCommaText(std::string_view text) { return parseDelimitedText(text, ','); }
std::string toCommaText(const std::vector<std::string>& items) { return toDelimitedText(items, ','); }

}  // namespace zunda
