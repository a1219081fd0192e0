/*
 * Joins lines escaped for RTF with a paragraph break before every line but the first, so an empty
 * list gives an empty string.
 */
#include "billing/rtfvalues.h"

#include "output/rtftemplate.h"

namespace zunda {

std::string rtfParagraphs(const std::vector<std::string>& lines, bool lineEnds) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += "\\par ";
    out += rtfEscape(lines[i]);
    if (lineEnds) out += "\r\n";
  }
  return out;
}

}  // namespace zunda
