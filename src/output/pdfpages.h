#pragma once
// Pages of the page model (printed listings, receipts, invoices, settlements) written as a PDF
// file without any display: A4 pages with 15 mm margins, as the desktop prints them, drawn with
// cairo's PDF surface in the system's font for "Courier New" (fontconfig's choice: Liberation
// Mono where installed, else another monospaced font such as DejaVu Sans Mono). The metrics()
// are those of the same fonts, so the page breaks come where the text really ends. Positions are
// in hundredths of a point. The build may lack cairo: then pdfAvailable() is false and the
// constructor throws.
#include <memory>
#include <string_view>
#include <vector>

#include "core/safefile.h"
#include "output/printedlisting.h"

namespace zunda {

bool pdfAvailable();

class PdfPages {
 public:
  // Starts the document; `title` goes into its properties.
  explicit PdfPages(const fs::path& target, std::string_view title = kPrintDocumentTitle);
  ~PdfPages();
  PdfPages(const PdfPages&) = delete;
  PdfPages& operator=(const PdfPages&) = delete;

  const PrintMetrics& metrics() const;
  // Draws one page.
  void add(const PrintPage& page);
  std::size_t pageCount() const;
  // Ends the document and puts the file in place (replacing `target` only now). Throws FileError.
  void finish();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A whole job at once.
void writePdfPages(const fs::path& target, const std::vector<PrintPage>& pages,
                   std::string_view title = kPrintDocumentTitle);

}  // namespace zunda
