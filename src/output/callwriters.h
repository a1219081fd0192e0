#pragma once
// The writers of a selection of calls: the RTF listing from the template VYCERTF001, the HTML
// page, the dBase file and the XML file. Each takes the calls in list order, opens, writes and
// closes its file within the call, and throws zunda::Error (FileError) when the file cannot be
// written; the file it replaces stays whole until the new one is complete.
#include <string>
#include <string_view>
#include <vector>

#include "core/safefile.h"
#include "output/callsequence.h"
#include "output/dbase3.h"
#include "output/listinglayout.h"

namespace zunda {

struct TConfig;

// Who and what wrote an RTF document: "Zunda <major>.<minor>" and the operator (the account's
// full name, the Linux counterpart of the registered owner of the system).
struct DocumentAuthor {
  std::string program;
  std::string operatorName;
};

// The template VYCERTF001 as lines (compiled into the program).
std::vector<std::string> listingTemplateLines();

void WriteRtfListing(const ListingLayout& layout, const TConfig& config, std::string_view title,
                     const CallBlocks& calls, const fs::path& path, const DocumentAuthor& author);

// The captions of the shown columns, the check-box column not counted.
std::vector<std::string> columnCaptions(const ListingLayout& layout);

// The page: one row per call under the columns' headings, each cell aligned as its column in the
// views (prices and counts to the right), then the totals of the text listing: "Počet hovorů:"
// and the price line chosen by `preferencesTariff` (fiPreferencesTariff).
void WriteHtml(const ListingLayout& layout, const CallBlocks& calls, const fs::path& path,
               std::string_view headerTitle, std::string_view title, int preferencesTariff);

// The fields of the call file: INT, EXT (N 8), NUM (C 24), IMP, LEN (N 8), TIME (C 8), DATE (D 8),
// CENA (F 10.2), NOTE and NAME (C 64): record length 211.
const std::vector<DbfField>& callDbfFields();

// CENA carries the summed price with two decimals and "." as its decimal point, as dBase
// requires whatever the separators of money texts are.
void WriteDbf(const ListingLayout& layout, const CallBlocks& calls, const fs::path& path, DayNumber today);

void WriteXml(const ListingLayout& layout, const CallBlocks& calls, const fs::path& path,
              std::string_view headerTitle, std::string_view title);

}  // namespace zunda
