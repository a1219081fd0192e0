#pragma once
// The printed listing as a page model: every text of every page with its position and font, for
// the desktop's printer painter to draw. Positions are in printer units; the painter supplies
// the page height and the font metrics, so the model decides the page breaks exactly as it will
// be printed.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "output/callsequence.h"
#include "output/listinglayout.h"

namespace zunda {

// Every text of the listing is set in this font with the Central European character set.
inline constexpr std::string_view kPrintFontName = "Courier New";
inline constexpr int kPrintFontCharset = 238;
inline constexpr std::string_view kPrintDocumentTitle = "Zunda Print-Job";

struct PrintFont {
  int size = 8;  // points
  bool bold = false, italic = false, underline = false;
  friend bool operator==(const PrintFont&, const PrintFont&) = default;
};

struct PrintText {
  int x = 0, y = 0;  // top left of the text
  PrintFont font;
  std::string text;
};

struct PrintPage {
  int number = 1;
  std::vector<PrintText> texts;
};

struct PrintMetrics {
  int pageHeight = 0;
  // The line height of a font: the height of the letter "M".
  std::function<int(const PrintFont&)> lineHeight;
  // The printed width of a text.
  std::function<int(const PrintFont&, std::string_view)> textWidth;
};

// The foot's date and time ("Dne: %s v %s Stránka %d"), taken once when printing starts.
struct PrintClock {
  DayNumber today = kNoDate;
  DaySeconds now = kNoTime;
};

// PrintListing: lays out the head (header title and list title when tiWriteHeader is set, then
// the column header), one line per call, a page break when a line would come within three line
// heights of the page's end, the total line, and the foot with the page number (tiPageNumbering)
// on every page. Each finished page goes to the sink; a sink answering false cancels the job
// (the pages so far stay a complete document). With no calls nothing is printed. Returns false
// when cancelled.
bool PrintListing(const ListingLayout& layout, const TConfig& config, std::string_view title,
                  const CallSequence& calls, const PrintMetrics& metrics, const PrintClock& clock,
                  const std::function<bool(const PrintPage&)>& sink);

}  // namespace zunda
