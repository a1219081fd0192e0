#include "output/textlisting.h"

#include <array>

#include "base/config.h"
#include "core/cp1250.h"
#include "core/error.h"
#include "core/textfile.h"
#include "output/charpad.h"
#include "output/orderedformat.h"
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

namespace {

// The end of the listing: the rule under the calls, their count and the price line.
std::array<std::string, 3> footerLines(const ListingLayout& layout, std::string_view header, std::size_t count,
                                       double sum, long long impulses, int preferencesTariff) {
  return {std::string(utf8Length(header), '='), padRightChars("Počet hovorů: ", 23) + std::to_string(count),
          priceLine(preferencesTariff, layout.moneyWithCurrency(sum), impulses)};
}

}  // namespace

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
  for (const auto& l : footerLines(layout, header, calls.size(), sum, impulses, preferencesTariff)) line(l);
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
  TextSink file(path);
  if (keep) {
    // The preview needs the lines: made once, on this thread, and written as they come.
    keep->reserve(calls.size() + 8);
    forEachTextListingLine(layout, title, calls, config.fiPreferencesTariff, [&](std::string_view line) {
      file.line(line);
      keep->emplace_back(line);
    });
    file.commit();
    return;
  }
  // The call lines are made on every core and written in order; the sums are taken in call
  // order afterwards, so that the total is the same to the last bit as one thread's.
  file.line(title);
  file.line({});
  const std::string header = layout.HeaderLine();
  file.line(header);
  std::vector<double> summed(calls.size());
  std::vector<std::int32_t> impulses(calls.size());
  formatInOrder(
      calls.size(),
      [&](std::size_t i, std::string& out) {
        const PricedCall p = layout.price(calls[i]);
        summed[i] = p.summedPrice;
        impulses[i] = p.record.impulses();
        appendCp1250(out, layout.ListingLine(static_cast<long>(i + 1), p));
        out += "\r\n";
      },
      [&](std::string_view text) { file.raw(text); });
  double sum = 0;
  long long impulseSum = 0;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    sum += summed[i];
    impulseSum += impulses[i];
  }
  for (const auto& l : footerLines(layout, header, calls.size(), sum, impulseSum, config.fiPreferencesTariff))
    file.line(l);
  file.commit();
}

}  // namespace zunda
