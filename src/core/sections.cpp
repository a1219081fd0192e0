#include "core/sections.h"

namespace zunda {

std::string sectionName(std::string_view header) {
  std::string name;
  for (char c : header)
    if (c != '[' && c != ']') name += c;
  return name;
}

std::vector<TextSection> splitSections(const std::vector<std::string>& lines, std::string_view endHeader) {
  std::vector<TextSection> sections;
  std::size_t i = 0;
  while (i < lines.size()) {
    TextSection s;
    s.header = lines[i++];
    s.name = sectionName(s.header);
    bool end = s.header == endHeader;
    if (!end) {
      while (i < lines.size() && !(lines[i].size() > 0 && lines[i][0] == '[')) s.lines.push_back(lines[i++]);
    }
    sections.push_back(std::move(s));
    if (end) break;
  }
  return sections;
}

}  // namespace zunda
