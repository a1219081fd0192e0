#pragma once
// The header-section description of the views ("18\b\t30\bPoř.\t20\bPb..."): sections separated
// by TAB, each a width, a backspace and a caption. The first section is the check-box column,
// whose width is always 18 pixels whatever is stored or dragged.
#include <string>
#include <string_view>
#include <vector>

namespace zunda {

struct HeaderSection {
  int width = 0;        // the leading digits of the section, 0 when there are none
  std::string caption;  // trimmed
};

inline constexpr int kCheckColumnWidth = 18;

std::vector<HeaderSection> parseHeaderSections(std::string_view description);

}  // namespace zunda
