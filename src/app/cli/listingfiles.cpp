/*
 * Chooses and runs the writer for each listing format. The first writeListingFile puts the
 * selection into a CallSequence. For streamed formats it hands that on in blocks to the second
 * overload; xlsx and pdf it writes itself. The second overload dispatches text, rtf, html, dbf,
 * csv and xml by name and refuses xlsx and pdf.
 */
#include "app/cli/listingfiles.h"

#include <array>

#include "output/callsequence.h"
#include "output/callwriters.h"
#include "output/csvexport.h"
#include "output/listingprices.h"
#include "output/pdflisting.h"
#include "output/pdfpages.h"
#include "output/textlisting.h"
#include "output/xlsxexport.h"
#include "core/error.h"
#include "shell/systeminfo.h"

namespace zunda::cli {

namespace {
constexpr std::array<std::string_view, 8> kFormats = {"text", "rtf", "html", "dbf", "xml", "csv", "xlsx", "pdf"};
}

bool isListingFormat(std::string_view format) {
  for (auto f : kFormats)
    if (f == format) return true;
  return false;
}

std::string listingExtension(std::string_view format) {
  // Only text differs from its name: "text" gives "txt", while "csv" stays "csv".
  return format == "text" ? "txt" : std::string(format);
}

void checkListingFormat(std::string_view format) {
  // Only xlsx and pdf depend on optional libraries; every other name passes unchecked.
  if (format == "xlsx" && !xlsxAvailable()) throw UsageError("this build cannot write XLSX files (no libxlsxwriter)");
  if (format == "pdf" && !pdfAvailable()) throw UsageError("this build cannot write PDF files (no cairo)");
}

// Any name but xlsx or pdf counts as streamed, including one that is not a listing format at all.
bool isStreamedListingFormat(std::string_view format) { return format != "xlsx" && format != "pdf"; }

void writeListingFile(std::string_view kind, CallSelection& sel, const fs::path& path,
                      const ListingFileOptions& options) {
  const CallSequence calls(sel.records, sel.selected);
  if (isStreamedListingFormat(kind)) {
    writeListingFile(kind, sel, CallBlocks(calls), path, options);
    return;
  }
  const TConfig& c = sel.ws.config;
  // Both in-memory writers share this layout, built from the tariff services of the selection's
  // lists.
  ListingLayout layout(c, tariffListingServices(c, sel.lists));
  if (kind == "xlsx") {
    WriteXlsx(layout, c, calls, path, {options.sheetPerExtension, sel.title, programAuthorName()});
  } else {
    // The PDF is stamped with the current date and time of day.
    WritePdfListing(layout, c, sel.title, calls, path, {today(), timeOfDayNow()});
  }
}

void writeListingFile(std::string_view kind, CallSelection& sel, const CallBlocks& calls, const fs::path& path,
                      const ListingFileOptions& options) {
  if (!isStreamedListingFormat(kind)) throw Error("the " + std::string(kind) + " format needs the calls in memory");
  const TConfig& c = sel.ws.config;
  ListingLayout layout(c, tariffListingServices(c, sel.lists));
  if (kind == "text") {
    WriteTextListing(layout, c, sel.title, path, calls);
  } else if (kind == "rtf") {
    WriteRtfListing(layout, c, sel.title, calls, path, {programAuthorName(), TSystemInfo().RegOwner});
  } else if (kind == "html") {
    WriteHtml(layout, calls, path, c.tiPrintHeaderTitle, sel.title, c.fiPreferencesTariff);
  } else if (kind == "dbf") {
    WriteDbf(layout, calls, path, today());
  } else if (kind == "csv") {
    WriteCsv(layout, c, calls, path, csvDialect(localeDecimalMark(), options.csvSeparator));
  } else {
    // Every kind not matched above ends here, so a name outside the known formats writes XML.
    WriteXml(layout, calls, path, c.tiPrintHeaderTitle, sel.title);
  }
}

}  // namespace zunda::cli
