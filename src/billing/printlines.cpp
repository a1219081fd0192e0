/*
 * Turns the head, body and foot lines of a printed document into pages of placed texts. Body lines
 * flow down below the head, and the head is placed again on each new page. The foot is drawn at
 * the bottom whenever a page is closed.
 */
#include "billing/printlines.h"

#include "core/cp1250.h"

namespace zunda {

std::vector<PrintPage> layoutPrintLines(const std::vector<PrintLine>& head, const std::vector<PrintLine>& body,
                                        const std::vector<PrintLine>& foot, const PrintMetrics& m, int leftMargin) {
  std::vector<PrintPage> pages;
  PrintPage page;
  int y = 0;
  int footHeight = 0;
  // The foot's total height, gaps included, is reserved at the bottom of every page and lowers the
  // break limit for body lines.
  for (const auto& l : foot) footHeight += m.lineHeight(l.font) * (1 + l.gapAfter);

  auto place = [&](const PrintLine& l) {
    const int h = m.lineHeight(l.font);
    if (!l.text.empty()) page.texts.push_back({leftMargin, y, l.font, l.text});
    y += h * (1 + l.gapAfter);
  };
  auto finishPage = [&] {
    int fy = m.pageHeight - footHeight;
    for (const auto& l : foot) {
      if (!l.text.empty()) page.texts.push_back({leftMargin, fy, l.font, l.text});
      fy += m.lineHeight(l.font) * (1 + l.gapAfter);
    }
    pages.push_back(std::move(page));
    page = PrintPage{};
    page.number = static_cast<int>(pages.size()) + 1;
    y = 0;
  };

  for (const auto& l : head) place(l);
  const int headHeight = y;
  // With page height 100, foot height 10 and a line height of 10, the limit is 100 - 30 - 10 = 60.
  // A line starting at y 55 would end at 65, so the page is closed and the line goes to the next
  // page.
  for (const auto& l : body) {
    const int h = m.lineHeight(l.font);
    // A page that holds nothing but the head takes the line anyway, so a tiny page still ends.
    if (y > headHeight && y + h > m.pageHeight - 3 * h - footHeight) {
      finishPage();
      for (const auto& hl : head) place(hl);
    }
    place(l);
  }
  // The last page is closed even for an empty body, so the result holds at least one page.
  finishPage();
  return pages;
}

PrintMetrics simplePrintMetrics(int pageHeight, int charWidth) {
  PrintMetrics m;
  m.pageHeight = pageHeight;
  m.lineHeight = [](const PrintFont& f) { return f.size; };
  m.textWidth = [charWidth](const PrintFont&, std::string_view text) {
    return static_cast<int>(utf8Length(text)) * charWidth;
  };
  return m;
}

}  // namespace zunda
