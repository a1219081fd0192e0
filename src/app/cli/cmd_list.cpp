// zunda-cli list: the selected calls of the working file as a text listing, as TSV or as JSON.
#include <cstdio>
#include <iterator>
#include <ostream>

#include "app/cli/callselection.h"
#include "app/cli/command.h"
#include "core/picture.h"
#include "core/strutil.h"
#include "output/callsequence.h"
#include "output/listingprices.h"
#include "output/textlisting.h"

namespace zunda::cli {
namespace {

std::string jsonString(std::string_view s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// The columns of the TSV and JSON forms, a contract with scripts: their names and order stay.
constexpr const char* kColumns[] = {"ext",  "outline", "number", "impulses", "duration",      "date",
                                    "time", "kind",    "band",   "price",    "listing_price", "description",
                                    "name", "mark",    "status", "loaded"};
constexpr bool kNumeric[] = {false, false, false, true, true, false, false, true,
                             true,  true,  true,  false, false, false, true, false};

// One call's cells: the stored base price of the record as the engine handed it, and the listing
// price with the description and name after the record's one pass through it; prices unrounded.
std::vector<std::string> cells(const TPhoneX& stored, const PricedCall& p) {
  const TPhoneX& r = p.record;
  std::string loaded = r.loadDate() > 0 ? isoDate(r.loadDate()) + " " + isoTime(r.loadTime()) : std::string();
  return {r.extension(),
          r.line(),
          std::string(r.numberView()),
          std::to_string(r.impulses()),
          std::to_string(r.duration()),
          isoDate(r.date()),
          isoTime(r.time()),
          std::to_string(r.kind()),
          std::to_string(r.band()),
          formatDouble(stored.price()),
          formatDouble(p.summedPrice),
          r.description(),
          r.secondText(),
          r.mark(),
          std::to_string(r.status()),
          loaded};
}

int runList(Context& ctx) {
  const std::string format = ctx.args.option("--format").value_or("text");
  if (format != "text" && format != "tsv" && format != "json")
    throw UsageError("--format must be text, tsv or json");
  CallSelection sel = selectCalls(ctx);
  if (!ctx.args.positional().empty()) throw UsageError("no arguments expected");

  const TConfig& c = sel.ws.config;
  ListingLayout layout(c, tariffListingServices(c, sel.lists));
  const CallSequence calls(sel.records, sel.selected);
  if (format == "text") {
    for (const auto& line : textListingLines(layout, sel.title, calls, c.fiPreferencesTariff)) ctx.out << line << "\n";
    return 0;
  }
  if (format == "tsv") {
    for (std::size_t k = 0; k < std::size(kColumns); ++k) ctx.out << (k ? "\t" : "") << kColumns[k];
    ctx.out << "\n";
  }
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const auto row = cells(calls[i], layout.price(calls[i]));
    if (format == "tsv") {
      for (std::size_t k = 0; k < row.size(); ++k) ctx.out << (k ? "\t" : "") << tsvField(row[k]);
      ctx.out << "\n";
    } else {
      ctx.out << "{";
      for (std::size_t k = 0; k < row.size(); ++k)
        ctx.out << (k ? "," : "") << "\"" << kColumns[k] << "\":" << (kNumeric[k] ? row[k] : jsonString(row[k]));
      ctx.out << "}\n";
    }
  }
  return 0;
}

ZUNDA_CLI_COMMAND("list", "[FILTER OPTIONS] [--file WORKINGFILE] [--format text|tsv|json]",
                  "list the calls of the working file that pass the selection filter",
                  std::string("text (the default) prints the text listing: title, column header, one line per call\n"
                              "in the columns of the settings (optDisplay), the count and the price line.\n"
                              "tsv prints a header line and one row per call with the columns\n"
                              "  ext outline number impulses duration date time kind band price listing_price\n"
                              "  description name mark status loaded\n"
                              "json prints one object per line with the same names. Dates are YYYY-MM-DD and\n"
                              "times HH:MM:SS (empty when unset); price is the stored base price, listing_price the\n"
                              "price shown and summed (discount, surcharge, tax, line-use fee), both unrounded;\n"
                              "description and name are the listing's (node names, the number list's name); loaded\n"
                              "is the moment of the load that stored the call.\n\n") +
                      kFilterOptionsHelp,
                  runList);

}  // namespace
}  // namespace zunda::cli
