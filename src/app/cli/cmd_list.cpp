// zunda-cli list: the selected calls of the working file as a text listing, as TSV or as JSON.
#include <ostream>

#include "app/cli/callselection.h"
#include "app/cli/command.h"
#include "output/callsequence.h"
#include "output/listingprices.h"
#include "output/orderedformat.h"
#include "output/scriptrows.h"
#include "output/textlisting.h"

namespace zunda::cli {
namespace {

int runList(Context& ctx) {
  const std::string format = ctx.args.option("--format").value_or("text");
  if (format != "text" && format != "tsv" && format != "json")
    throw UsageError("--format must be text, tsv or json");
  CallSelection sel = prepareSelection(ctx);
  if (!ctx.args.positional().empty()) throw UsageError("no arguments expected");

  // The calls are read from the working file as they are listed, their lines made on every core.
  const TConfig& c = sel.ws.config;
  ListingLayout layout(c, tariffListingServices(c, sel.lists));
  SelectedCallStream stream(ctx, sel);
  // What comes before the first calls is held until the working file has been read, so that a
  // file that cannot be read prints nothing but the error.
  std::string held;
  bool holding = true;
  auto release = [&] {
    if (!holding) return;
    holding = false;
    ctx.out.write(held.data(), static_cast<std::streamsize>(held.size()));
  };
  const EmitText write = [&](std::string_view text) {
    if (holding) held += text;
    else ctx.out.write(text.data(), static_cast<std::streamsize>(text.size()));
  };
  const CallBlocks calls([&](const CallBlocks::Visit& visit) {
    stream.blocks().forEach([&](const CallSequence& block) {
      release();
      visit(block);
    });
    release();
  });
  if (format == "text") {
    streamTextListing(
        layout, sel.title, calls, c.fiPreferencesTariff,
        [&](std::string_view line) {
          write(line);
          write("\n");
        },
        [](std::string_view line, std::string& out) {
          out += line;
          out += '\n';
        },
        write);
    return 0;
  }
  streamScriptListing(layout, calls, format == "json", write);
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
