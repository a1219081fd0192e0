#include "output/textlisting.h"

#include "base/config.h"
#include "core/cp1250.h"
#include "core/error.h"
#include "core/textfile.h"
#include "output/charpad.h"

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

std::vector<std::string> textListingLines(const ListingLayout& layout, std::string_view title,
                                          const CallSequence& calls, int preferencesTariff) {
  std::vector<std::string> lines;
  lines.reserve(calls.size() + 8);
  lines.emplace_back(title);
  lines.emplace_back();
  const std::string header = layout.HeaderLine();
  lines.push_back(header);
  double sum = 0;
  long long impulses = 0;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    PricedCall p = layout.price(calls[i]);
    sum += p.summedPrice;
    impulses += p.record.impulses();
    lines.push_back(layout.ListingLine(static_cast<long>(i + 1), p));
  }
  lines.push_back(std::string(utf8Length(header), '='));
  lines.push_back(padRightChars("Počet hovorů: ", 23) + std::to_string(calls.size()));
  lines.push_back(priceLine(preferencesTariff, layout.moneyWithCurrency(sum), impulses));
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

std::vector<std::string> WriteTextListing(const ListingLayout& layout, const TConfig& config, std::string_view title,
                                          const fs::path& path, const CallSequence& calls) {
  auto lines = textListingLines(layout, title, calls, config.fiPreferencesTariff);
  saveTextListing(path, lines, config.tiLstOverWrite);
  return lines;
}

}  // namespace zunda
