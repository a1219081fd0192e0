#pragma once
// The listing of selected calls written in one of the export formats; shared by zunda-cli export
// and zunda-cli report.
#include <optional>
#include <string>
#include <string_view>

#include "app/cli/callselection.h"
#include "core/safefile.h"

namespace zunda::cli {

// text, rtf, html, dbf, xml, csv, xlsx, pdf.
bool isListingFormat(std::string_view format);
// The extension of a report file of the format: "txt" for text, else the format's name.
std::string listingExtension(std::string_view format);

struct ListingFileOptions {
  std::optional<char> csvSeparator;  // else by the locale's decimal mark
  bool sheetPerExtension = false;    // xlsx
};

// Throws UsageError when this build lacks the format's library.
void checkListingFormat(std::string_view format);

// Writes the selected calls; throws zunda::Error when the file cannot be written.
void writeListingFile(std::string_view format, CallSelection& sel, const fs::path& path,
                      const ListingFileOptions& options = {});
// Whether the format's writer takes the calls in blocks (all but xlsx and pdf).
bool isStreamedListingFormat(std::string_view format);
// The same with the calls handed on in blocks (a SelectedCallStream of `sel`); only for the
// streamed formats.
void writeListingFile(std::string_view format, CallSelection& sel, const CallBlocks& calls, const fs::path& path,
                      const ListingFileOptions& options = {});

}  // namespace zunda::cli
