#pragma once
// The rows of the TSV and JSON listings for scripts: one row per call with the columns "ext"
// "outline" "number" "impulses" "duration" "date" "time" "kind" "band" "price" "listing_price"
// "description" "name" "mark" "status" "loaded" (a contract with scripts: their names and order
// stay), built straight from the record's bytes into the caller's text without a string per cell. Texts are UTF-8; in TSV a TAB, CR or LF of a text becomes a blank, in JSON a text is
// quoted with '"', '\' and control characters escaped. Dates are YYYY-MM-DD, times HH:MM:SS
// (empty when unset), prices unrounded.
#include <string>

#include "base/phonex.h"
#include "output/callsequence.h"
#include "output/listinglayout.h"
#include "output/orderedformat.h"

namespace zunda {

class ScriptRowWriter {
 public:
  explicit ScriptRowWriter(bool json) : json_(json) {}

  // One call's row with its line end: `stored` is the record as the engine handed it (its price
  // is the stored base price); `priced` the record after its one pass through the listing price,
  // with the listing price, description and name. Reads nothing shared: rows may be made on
  // several threads, each with its own writer.
  void row(std::string& out, const TPhoneX& stored, const PricedCall& priced);

 private:
  void begin(std::string& out);
  void number(std::string& out, long long v);
  void decimal(std::string& out, double v);
  void text(std::string& out, std::string_view cp1250, bool convert = true);

  bool json_;
  std::size_t column_ = 0;
  std::string scratch_;
};

// The whole TSV listing (the header line of column names first) or JSON listing of the calls,
// rows made on every core and handed to `emit` in order.
void streamScriptListing(const ListingLayout& layout, const CallBlocks& calls, bool json, const EmitText& emit);

}  // namespace zunda
