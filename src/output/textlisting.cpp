#include "output/textlisting.h"

#include "base/config.h"
#include "core/cp1250.h"
#include "core/error.h"
#include "core/textfile.h"
#include "output/charpad.h"
#include "output/textsink.h"

namespace zunda {

ListingTotals listingTotals(const ListingLayout& layout, const CallSequence& calls) {
  ListingTotals t;
  t.count = calls.size();
  for (std::size_t i = 0; i < calls.size(); ++i) {
    PricedCall p = layout.price(calls[i]);
    t.price += p.summedPrice;
    t.impulses += p.record.impulses();
  }
  return t;
}

void forEachTextListingLine(const ListingLayout& layout, std::string_view title, const CallSequence& calls,
                            int preferencesTariff, const std::function<void(std::string_view line)>& line) {
  line(title);
  line({});
  const std::string header = layout.HeaderLine();
  line(header);
  double sum = 0;
  long long impulses = 0;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    PricedCall p = layout.price(calls[i]);
    sum += p.summedPrice;
    impulses += p.record.impulses();
    line(layout.ListingLine(static_cast<long>(i + 1), p));
  }
  line(std::string(utf8Length(header), '='));
  line(padRightChars("Počet hovorů: ", 23) + std::to_string(calls.size()));
  line(priceLine(preferencesTariff, layout.moneyWithCurrency(sum), impulses));
}

std::vector<std::string> textListingLines(const ListingLayout& layout, std::string_view title,
                                          const CallSequence& calls, int preferencesTariff) {
  std::vector<std::string> lines;
  lines.reserve(calls.size() + 8);
  forEachTextListingLine(layout, title, calls, preferencesTariff,
                         [&lines](std::string_view l) { lines.emplace_back(l); });
  return lines;
}

void saveTextListing(const fs::path& path, const std::vector<std::string>& lines, bool overwrite) {
  std::error_code ec;
  if (overwrite || !fs::exists(path, ec)) {
    writeTextLines(path, lines);
    return;
  }
  auto old = readTextLines(path);
  if (!old) throw FileError(path.string(), "cannot be read");
  old->push_back(listingSeparator());
  old->insert(old->end(), lines.begin(), lines.end());
  writeTextLines(path, *old);
}

void WriteTextListing(const ListingLayout& layout, const TConfig& config, std::string_view title, const fs::path& path,
                      const CallSequence& calls, std::vector<std::string>* keep) {
  std::error_code ec;
  if (!config.tiLstOverWrite && fs::exists(path, ec)) {
    // Appending re-saves the old text with the new lines after it.
    auto lines = textListingLines(layout, title, calls, config.fiPreferencesTariff);
    saveTextListing(path, lines, false);
    if (keep) *keep = std::move(lines);
    return;
  }
  // Written as the lines come, without holding them all.
  TextSink file(path);
  if (keep) keep->reserve(calls.size() + 8);
  forEachTextListingLine(layout, title, calls, config.fiPreferencesTariff, [&](std::string_view line) {
    file.line(line);
    if (keep) keep->emplace_back(line);
  });
  file.commit();
}

}  // namespace zunda
