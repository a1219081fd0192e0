// zunda-cli list: the selected calls of the working file as a text listing or as TSV.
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

// A TSV field: tabs and line breaks inside a text become blanks.
std::string field(std::string s) {
  for (char& c : s) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return s;
}

int runList(Context& ctx) {
  const std::string format = ctx.args.option("--format").value_or("text");
  if (format != "text" && format != "tsv") throw UsageError("--format must be text or tsv");
  CallSelection sel = selectCalls(ctx);
  if (!ctx.args.positional().empty()) throw UsageError("no arguments expected");

  const TConfig& c = sel.ws.config;
  ListingLayout layout(c, tariffListingServices(c, sel.lists));
  const CallSequence calls(sel.records, sel.selected);
  if (format == "text") {
    for (const auto& line : textListingLines(layout, sel.title, calls, c.fiPreferencesTariff)) ctx.out << line << "\n";
    return 0;
  }
  ctx.out << "seq\tdate\ttime\textension\tline\tnumber\tkind\tband\timpulses\tduration\tprice\tsummed\tplace\tname\tmark\n";
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const PricedCall p = layout.price(calls[i]);
    const TPhoneX& r = p.record;
    ctx.out << i + 1 << '\t' << isoDate(r.date()) << '\t' << isoTime(r.time()) << '\t' << field(r.extension()) << '\t'
            << field(r.line()) << '\t' << r.numberView() << '\t' << int(r.kind()) << '\t' << int(r.band()) << '\t'
            << r.impulses() << '\t' << r.duration() << '\t' << formatFixed(p.linePrice, 2) << '\t'
            << formatFixed(p.summedPrice, 2) << '\t' << field(r.description()) << '\t' << field(r.secondText()) << '\t'
            << field(r.mark()) << '\n';
  }
  return 0;
}

ZUNDA_CLI_COMMAND("list", "[FILTER OPTIONS] [--file WORKINGFILE] [--format text|tsv]",
                  "list the calls of the working file that pass the selection filter",
                  std::string("text (the default) prints the text listing: title, column header, one line per call\n"
                              "in the columns of the settings (optDisplay), the count and the price line.\n"
                              "tsv prints one row per call: seq, date, time, extension, line, number, kind, band,\n"
                              "impulses, duration, price (the line's), summed (with the line-use fee), place, name,\n"
                              "mark; prices with \".\" and two decimals, after the number list's discount.\n\n") +
                      kFilterOptionsHelp,
                  runList);

}  // namespace
}  // namespace zunda::cli
