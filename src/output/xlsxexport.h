#pragma once
// The listing as an Excel workbook (XLSX, through libxlsxwriter): a header row of captions,
// frozen, one row per call with typed cells (numbers, amounts of money with the currency label,
// dates, times, durations as [h]:mm:ss), a totals row summing the impulses, durations and prices
// (formulas with their values), fitting column widths and an autofilter. On request every
// extension gets a sheet of its own, each with its totals. The build may lack the library: then
// xlsxAvailable() is false and WriteXlsx throws.
#include <string_view>

#include "core/safefile.h"
#include "output/callsequence.h"
#include "output/listinglayout.h"

namespace zunda {

struct TConfig;

struct XlsxOptions {
  bool sheetPerExtension = false;
  std::string_view title;  // the document's title
  std::string_view author;
};

// The rows a sheet holds for calls: a sheet has 1 048 576 rows, less the header and the totals.
inline constexpr std::size_t kXlsxMaxCallsPerSheet = 1048576 - 2;

bool xlsxAvailable();

// Writes the workbook; it replaces `path` only when complete. Throws Error when a sheet would
// hold more calls than it can, FileError when the file cannot be written.
void WriteXlsx(const ListingLayout& layout, const TConfig& config, const CallSequence& calls, const fs::path& path,
               const XlsxOptions& options = {});

// A sheet name from a text: at most 31 characters, none of []:*?/\ (each becomes "_"), not
// empty.
std::string xlsxSheetName(std::string_view text);

}  // namespace zunda
