#include "output/printedlisting.h"

#include "base/config.h"
#include "core/strutil.h"
#include "output/textlisting.h"

namespace zunda {

bool PrintListing(const ListingLayout& layout, const TConfig& config, std::string_view title,
                  const CallSequence& calls, const PrintMetrics& m, const PrintClock& clock,
                  const std::function<bool(const PrintPage&)>& sink) {
  if (calls.empty()) return true;
  const ListingTotals totals = listingTotals(layout, calls);

  const PrintFont titleFont{config.fontSizeTitle, true, false, false};
  const PrintFont headerFont{config.fontSizeHeader, true, true, false};
  const PrintFont columnFont{config.fontSizeList, true, false, true};
  const PrintFont listFont{config.fontSizeList, false, false, false};
  const PrintFont totalFont{config.fontSizeList, true, false, false};
  const PrintFont footFont{config.fontSizeFooter, true, true, false};

  const int x = m.textWidth(listFont, std::string(config.tiLeftTabelatorBy, ' '));
  const std::string headerLine = layout.HeaderLine();
  PrintPage page;
  int y = 0;

  auto put = [&](const PrintFont& f, std::string text) {
    page.texts.push_back({x, y, f, std::move(text)});
    y += m.lineHeight(f);
  };
  auto head = [&] {
    if (config.tiWriteHeader) {
      put(titleFont, config.tiPrintHeaderTitle);
      put(headerFont, std::string(title));
    }
    put(columnFont, headerLine);
  };
  auto foot = [&] {
    if (!config.tiPageNumbering) return;
    const std::string text = "Dne: " + layout.dateText(clock.today) + " v " + layout.timeText(clock.now) +
                             " Stránka " + std::to_string(page.number);
    page.texts.push_back({x, m.pageHeight - m.lineHeight(footFont), footFont, text});
  };
  // Ends the page when the next line would come too close to its end; false when cancelled.
  auto breakIfFull = [&](const PrintFont& f) {
    if (y < m.pageHeight - 3 * m.lineHeight(f)) return true;
    foot();
    if (!sink(page)) return false;
    const int next = page.number + 1;
    page = PrintPage{};
    page.number = next;
    y = 0;
    head();
    return true;
  };

  head();
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (!breakIfFull(listFont)) return false;
    put(listFont, layout.ListingLine(static_cast<long>(i + 1), layout.price(calls[i])));
  }
  if (!breakIfFull(totalFont)) return false;
  const std::string imp = totals.impulses >= 1 ? " {" + std::to_string(totals.impulses) + " tarifních impulsů}" : "";
  put(totalFont, "Celkem vytištěných záznamů o hovorech: " + std::to_string(totals.count) +
                     " v celkové ceně: " + trim(layout.services().money(totals.price) + " " + config.fiTypeFin) + imp);
  foot();
  return sink(page);
}

}  // namespace zunda
