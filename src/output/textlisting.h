#pragma once
// The text listing: the title, the column header, one fixed-width line per call, and the totals
// with the price line; written to the listing file, replacing it or appended to it after a
// separator line.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/safefile.h"
#include "output/callsequence.h"
#include "output/listinglayout.h"
#include "output/listingrows.h"

namespace zunda {

ListingTotals listingTotals(const ListingLayout& layout, const CallBlocks& calls);

// The lines of the listing (Seq counting from 1), handed to `line` one by one.
void forEachTextListingLine(const ListingLayout& layout, std::string_view title, const CallBlocks& calls,
                            int preferencesTariff, const std::function<void(std::string_view line)>& line);
// The same lines collected.
std::vector<std::string> textListingLines(const ListingLayout& layout, std::string_view title,
                                          const CallBlocks& calls, int preferencesTariff);

// The same lines with the call lines made on every core: the title, header and footer lines go
// to `line` one by one; each call line is appended to a block of text by `encode` (which adds the
// line end and converts to the file's encoding; it runs on several threads), and the blocks go to
// `text` in order.
void streamTextListing(const ListingLayout& layout, std::string_view title, const CallBlocks& calls,
                       int preferencesTariff, const std::function<void(std::string_view line)>& line,
                       const std::function<void(std::string_view utf8Line, std::string& out)>& encode,
                       const EmitText& text);

// The separator line put between an old listing and an appended one: ">", 40 "-", "<".
inline std::string listingSeparator() { return ">" + std::string(40, '-') + "<"; }

// Writes the lines: they replace the file when overwrite is set or the file does not exist;
// otherwise the file is read and saved again with the separator line and the new lines after
// its text. A failure throws and leaves the file as it was.
void saveTextListing(const fs::path& path, const std::vector<std::string>& lines, bool overwrite);

// WriteTextListing: saves the listing's lines to the path (tiLstOverWrite decides, as
// saveTextListing does) and, when `keep` is given, leaves the lines there for the preview. A new
// or replaced file is written as the lines are made, without holding them all.
void WriteTextListing(const ListingLayout& layout, const TConfig& config, std::string_view title, const fs::path& path,
                      const CallBlocks& calls, std::vector<std::string>* keep = nullptr);

}  // namespace zunda
