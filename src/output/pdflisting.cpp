#include "output/pdflisting.h"

#include "output/pdfpages.h"

namespace zunda {

std::size_t WritePdfListing(const ListingLayout& layout, const TConfig& config, std::string_view title,
                            const CallSequence& calls, const fs::path& path, const PrintClock& clock) {
  PdfPages pdf(path, title);
  PrintListing(layout, config, title, calls, pdf.metrics(), clock, [&](const PrintPage& page) {
    pdf.add(page);
    return true;
  });
  if (pdf.pageCount() == 0) pdf.add(PrintPage{});
  const std::size_t pages = pdf.pageCount();
  pdf.finish();
  return pages;
}

}  // namespace zunda
