#include "views/headersections.h"

#include "core/strutil.h"

namespace zunda {

std::vector<HeaderSection> parseHeaderSections(std::string_view description) {
  std::vector<HeaderSection> out;
  for (const auto& part : split(description, '\t')) {
    HeaderSection s;
    const auto bs = part.find('\b');
    const std::string_view text(part);
    std::string_view widthText = bs == std::string::npos ? std::string_view() : text.substr(0, bs);
    std::size_t digits = 0;
    while (digits < widthText.size() && widthText[digits] >= '0' && widthText[digits] <= '9' && digits < 9) ++digits;
    s.width = digits ? std::stoi(std::string(widthText.substr(0, digits))) : 0;
    s.caption = trim(bs == std::string::npos ? text : text.substr(bs + 1));
    out.push_back(std::move(s));
  }
  if (!out.empty()) out.front().width = kCheckColumnWidth;
  return out;
}

}  // namespace zunda
