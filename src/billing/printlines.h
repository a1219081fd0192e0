#pragma once
// Printed billing documents (invoices, receipts, lists) as a page model: lines of text, each in
// its font, laid out top to bottom. A new page begins when the next line would pass the page
// height less three of its line heights; the head and the foot are repeated on every page. The
// desktop's printer painter draws the pages; the metrics come from its fonts.
#include <string>
#include <vector>

#include "output/printedlisting.h"

namespace zunda {

struct PrintLine {
  PrintFont font;
  std::string text;
  int gapAfter = 0;  // further empty space, in line heights of this font
};

struct PrintJob {
  std::string name{kPrintDocumentTitle};
  int copies = 1;
  std::vector<PrintPage> pages;
};

// Lays the lines out from the top of each page at the left margin; the foot is set at the bottom
// of every page.
std::vector<PrintPage> layoutPrintLines(const std::vector<PrintLine>& head, const std::vector<PrintLine>& body,
                                        const std::vector<PrintLine>& foot, const PrintMetrics& metrics,
                                        int leftMargin = 0);

// Fixed metrics for tests and previews: the line height of a font is its size, a character
// `charWidth` units wide.
PrintMetrics simplePrintMetrics(int pageHeight, int charWidth = 1);

}  // namespace zunda
