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

ListingTotals listingTotals(const ListingLayout& layout, const CallBlocks& calls) {
  ListingTotals t;
  calls.forEach([&](const CallSequence& block) {
    t.count += block.size();
    for (std::size_t i = 0; i < block.size(); ++i) {
      PricedCall p = layout.price(block[i]);
      t.price += p.summedPrice;
      t.impulses += p.record.impulses();
    }
  });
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

void forEachTextListingLine(const ListingLayout& layout, std::string_view title, const CallBlocks& calls,
                            int preferencesTariff, const std::function<void(std::string_view line)>& line) {
  line(title);
  line({});
  const std::string header = layout.HeaderLine();
  line(header);
  std::size_t count = 0;
  double sum = 0;
  long long impulses = 0;
  calls.forEach([&](const CallSequence& block) {
    for (std::size_t i = 0; i < block.size(); ++i) {
      PricedCall p = layout.price(block[i]);
      sum += p.summedPrice;
      impulses += p.record.impulses();
      line(layout.ListingLine(static_cast<long>(++count), p));
    }
  });
  for (const auto& l : footerLines(layout, header, count, sum, impulses, preferencesTariff)) line(l);
}

void streamTextListing(const ListingLayout& layout, std::string_view title, const CallBlocks& calls,
                       int preferencesTariff, const std::function<void(std::string_view line)>& line,
                       const std::function<void(std::string_view utf8Line, std::string& out)>& encode,
                       const EmitText& text) {
  line(title);
  line({});
  const std::string header = layout.HeaderLine();
  line(header);
  const ListingTotals t = formatListingRows(
      layout, calls,
      [&](long seq, const PricedCall& p, std::string& out) {
        thread_local std::string callLine;
        callLine.clear();
        layout.appendListingLine(callLine, seq, p);
        encode(callLine, out);
      },
      text);
  for (const auto& l : footerLines(layout, header, t.count, t.price, t.impulses, preferencesTariff)) line(l);
}

std::vector<std::string> textListingLines(const ListingLayout& layout, std::string_view title,
                                          const CallBlocks& calls, int preferencesTariff) {
  std::vector<std::string> lines;
  lines.reserve(calls.knownSize() + 8);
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
                      const CallBlocks& calls, std::vector<std::string>* keep) {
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
    keep->reserve(calls.knownSize() + 8);
    forEachTextListingLine(layout, title, calls, config.fiPreferencesTariff, [&](std::string_view line) {
      file.line(line);
      keep->emplace_back(line);
    });
    file.commit();
    return;
  }
  // The call lines are made on every core and written in order.
  streamTextListing(
      layout, title, calls, config.fiPreferencesTariff, [&file](std::string_view line) { file.line(line); },
      [](std::string_view line, std::string& out) {
        appendCp1250(out, line);
        out += "\r\n";
      },
      [&file](std::string_view text) { file.raw(text); });
  file.commit();
}

}  // namespace zunda
