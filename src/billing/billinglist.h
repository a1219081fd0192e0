#pragma once
// A plain list of the billing area (the invoice list, the preliminary settlement) as an RTF
// document and as a printer page model: a title, a column heading, fixed-width rows and closing
// lines, all in a fixed-width font so the columns stay aligned.
#include <string>
#include <vector>

#include "billing/printlines.h"
#include "core/daynumber.h"
#include "core/safefile.h"
#include "output/callwriters.h"

namespace zunda {

struct TConfig;

struct BillingList {
  std::string fileTitle;  // the RTF document's title
  std::string headerTitle;  // the print heading (tiPrintHeaderTitle); empty for none
  std::string title;
  std::string columnHeading;
  std::vector<std::string> rows;
  std::vector<std::string> closing;
};

// The RTF document: A4, Courier New CE for the heading and rows; every text escaped.
void writeBillingListRtf(const BillingList& list, const DocumentAuthor& author, const fs::path& path);
// The printer page model in "Courier New": heading and title at fontSizeTitle bold, the column
// heading underlined, the rows at fontSizeList, the closing lines bold; the head repeats on
// every page.
PrintJob printBillingList(const BillingList& list, const TConfig& config, const PrintMetrics& metrics);

// "Vytištěno dne: %s, %s" with the date and time in the configured formats.
std::string printedOnLine(const TConfig& config, DayNumber day, DaySeconds time);

}  // namespace zunda
