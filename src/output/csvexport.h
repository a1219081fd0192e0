#pragma once
// The listing as a CSV file for spreadsheets: UTF-8 with a byte-order mark (so that spreadsheets
// on any system take it for UTF-8), CR LF line ends, a header row of captions and one row per
// call in the columns of the listing. Numbers are plain numbers with the decimal mark of the
// dialect (prices to the millionth of a crown, so that the column adds up to the listing's total),
// dates ISO dates (YYYY-MM-DD) and times HH:MM:SS, which spreadsheets read as dates and
// times in every locale; the duration is in seconds. A field holding the separator, a quotation
// mark or a line break is quoted; the called number is always quoted, being a text whose leading
// zeros matter.
#include <optional>
#include <string>
#include <string_view>

#include "core/safefile.h"
#include "output/callsequence.h"
#include "output/listinglayout.h"

namespace zunda {

struct TConfig;

struct CsvDialect {
  char separator = ',';
  char decimal = '.';
};

// The decimal mark of the user's locale (LC_NUMERIC from the environment), "." when the locale is
// unknown.
char localeDecimalMark();
// The separator is ";" where the decimal mark is ",", as spreadsheets of such locales expect it,
// else ","; `separator` overrides it.
CsvDialect csvDialect(char decimalMark, std::optional<char> separator = std::nullopt);

// One field, quoted when it holds the separator, a quotation mark, a line break, or when `always`.
std::string csvField(std::string_view text, char separator, bool always = false);
// The same appended to `out`.
void appendCsvField(std::string& out, std::string_view text, char separator, bool always = false);

// Writes the file; it replaces `path` only when complete. Throws FileError.
// The price column's caption carries the currency label (fiTypeFin).
void WriteCsv(const ListingLayout& layout, const TConfig& config, const CallBlocks& calls, const fs::path& path,
              const CsvDialect& dialect);

}  // namespace zunda
