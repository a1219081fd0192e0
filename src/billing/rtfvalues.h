#pragma once
// Values of the billing templates that hold more than one line: each line is escaped for RTF and
// the lines are joined by paragraph breaks, so no text can change the document's structure.
#include <string>
#include <vector>

namespace zunda {

// The escaped lines joined by "\par " (the first without it); with `lineEnds` each line is
// followed by CR LF, which RTF ignores but keeps the file readable.
std::string rtfParagraphs(const std::vector<std::string>& lines, bool lineEnds);

}  // namespace zunda
