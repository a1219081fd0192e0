#include "core/textfile.h"

#include "core/cp1250.h"
#include "core/strutil.h"

namespace zunda {

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '\r' && c != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string joinLinesCrlf(const std::vector<std::string>& lines) {
  std::string out;
  std::size_t total = 0;
  for (const auto& l : lines) total += l.size() + 2;
  out.reserve(total);
  for (const auto& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

bool looksLikeUtf8(std::string_view bytes) {
  if (startsWith(bytes, "\xEF\xBB\xBF")) return true;
  bool multiByte = false;
  for (std::size_t i = 0; i < bytes.size();) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    if (nextUtf8(bytes, i) == 0xFFFD) return false;
    multiByte = true;
  }
  return multiByte;
}

std::optional<std::vector<std::string>> readTextLines(const fs::path& path) {
  auto bytes = readFileBytes(path);
  if (!bytes) return std::nullopt;
  std::string_view text = *bytes;
  bool utf8 = looksLikeUtf8(text);
  if (startsWith(text, "\xEF\xBB\xBF")) text.remove_prefix(3);
  auto lines = splitLines(text);
  if (!utf8)
    for (auto& l : lines) l = fromCp1250(l);
  return lines;
}

void writeTextLines(const fs::path& path, const std::vector<std::string>& lines, const SaveOptions& options) {
  writeFileAtomic(path, toCp1250(joinLinesCrlf(lines)), options);
}

}  // namespace zunda
