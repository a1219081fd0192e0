#pragma once
// Sectioned string lists: a text of "[NAME]" header lines, each followed by the lines of its section.
#include <string>
#include <string_view>
#include <vector>

namespace zunda {

struct TextSection {
  std::string header;  // the header line as it stands
  std::string name;    // the header with every "[" and "]" removed
  std::vector<std::string> lines;
};

// The name of a header line: the line with every "[" and "]" removed ("[[DEF]]" gives "DEF",
// "[ DEF ]" gives " DEF ").
std::string sectionName(std::string_view header);

// Splits lines into sections. The first line is taken as a header whatever it holds; a section
// runs to the next line that begins with "["; reading stops after a header line equal to
// `endHeader` (which is returned as a section without lines) or at the end of the lines.
std::vector<TextSection> splitSections(const std::vector<std::string>& lines, std::string_view endHeader = "[END]");

}  // namespace zunda
