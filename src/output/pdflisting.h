#pragma once
// The printed listing written as a PDF file: the page model of the printer target drawn on PDF
// pages, so that the file and the printed listing agree page for page.
#include <string_view>

#include "core/safefile.h"
#include "output/printedlisting.h"

namespace zunda {

// Returns the number of pages; no calls give one empty page, as a PDF must have one.
std::size_t WritePdfListing(const ListingLayout& layout, const TConfig& config, std::string_view title,
                            const CallSequence& calls, const fs::path& path, const PrintClock& clock);

}  // namespace zunda
