// zunda-cli list: the selected calls of the working file as a text listing, as TSV or as JSON.
#include <cstdio>
#include <iterator>
#include <ostream>

#include "app/cli/callselection.h"
#include "app/cli/command.h"
#include "core/cp1250.h"
#include "core/picture.h"
#include "core/strutil.h"
#include "output/callsequence.h"
#include "output/listingprices.h"
#include "output/orderedformat.h"
#include "output/textlisting.h"

namespace zunda::cli {
namespace {

// The columns of the TSV and JSON forms, a contract with scripts: their names and order stay.
constexpr const char* kColumns[] = {"ext",  "outline", "number", "impulses", "duration",      "date",
                                    "time", "kind",    "band",   "price",    "listing_price", "description",
                                    "name", "mark",    "status", "loaded"};

// One row is built in a reused buffer, field by field, straight from the record's bytes: a million
// calls are written without a string per cell.
class RowWriter {
 public:
  explicit RowWriter(bool json) : json_(json) {}

  // One call's cells: the stored base price of the record as the engine handed it, and the listing
  // price with the description and name after the record's one pass through it; prices unrounded.
  void row(std::string& out, const TPhoneX& stored, const PricedCall& p) {
    const TPhoneX& r = p.record;
    column_ = 0;
    if (json_) out += '{';
    text(out, r.extensionBytes());
    text(out, r.lineBytes());
    text(out, r.numberView(), false);
    number(out, std::to_string(r.impulses()));
    number(out, std::to_string(r.duration()));
    text(out, isoDate(r.date()));
    text(out, isoTime(r.time()));
    number(out, std::to_string(r.kind()));
    number(out, std::to_string(r.band()));
    number(out, formatDouble(stored.price()));
    number(out, formatDouble(p.summedPrice));
    text(out, field(r, TPhoneX::oDescription, TPhoneX::sDescription));
    text(out, field(r, TPhoneX::oSecondText, TPhoneX::sSecondText));
    text(out, field(r, TPhoneX::oMark, TPhoneX::sMark));
    number(out, std::to_string(r.status()));
    text(out, r.loadDate() > 0 ? isoDate(r.loadDate()) + " " + isoTime(r.loadTime()) : std::string());
    out += json_ ? "}\n" : "\n";
  }

 private:
  // A text field's Windows-1250 bytes.
  static std::string_view field(const TPhoneX& r, std::size_t offset, std::size_t size) {
    return le::rawString(r.data() + offset, size);
  }
  void begin(std::string& out) {
    if (column_ > 0) out += json_ ? ',' : '\t';
    if (json_) {
      out += '"';
      out += kColumns[column_];
      out += "\":";
    }
    ++column_;
  }
  void number(std::string& out, std::string_view v) {
    begin(out);
    out += v;
  }
  // A text field: Windows-1250 bytes as UTF-8 (the number's digits as they stand, `convert`
  // false); in TSV a TAB, CR or LF becomes a blank, in JSON the text is quoted with '"', '\\' and
  // control characters escaped.
  void text(std::string& out, std::string_view cp1250, bool convert = true) {
    begin(out);
    scratch_.clear();
    if (convert)
      scratch_ = fromCp1250(cp1250);
    else
      scratch_.assign(cp1250);
    if (!json_) {
      const std::size_t from = out.size();
      out += scratch_;
      for (std::size_t k = from; k < out.size(); ++k)
        if (out[k] == '\t' || out[k] == '\n' || out[k] == '\r') out[k] = ' ';
      return;
    }
    out += '"';
    for (char ch : scratch_) {
      const auto c = static_cast<unsigned char>(ch);
      if (c == '"' || c == '\\') {
        out += '\\';
        out += ch;
      } else if (c < 0x20) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", c);
        out += buf;
      } else {
        out += ch;
      }
    }
    out += '"';
  }

  bool json_;
  std::size_t column_ = 0;
  static thread_local std::string scratch_;
};

thread_local std::string RowWriter::scratch_;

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
  const CallBlocks calls = stream.blocks();
  const EmitText write = [&ctx](std::string_view text) {
    ctx.out.write(text.data(), static_cast<std::streamsize>(text.size()));
  };
  if (format == "text") {
    streamTextListing(
        layout, sel.title, calls, c.fiPreferencesTariff, [&ctx](std::string_view line) { ctx.out << line << "\n"; },
        [](std::string_view line, std::string& out) {
          out += line;
          out += '\n';
        },
        write);
    return 0;
  }
  if (format == "tsv") {
    for (std::size_t k = 0; k < std::size(kColumns); ++k) ctx.out << (k ? "\t" : "") << kColumns[k];
    ctx.out << "\n";
  }
  const bool json = format == "json";
  OrderedFormatter formatter(write);
  calls.forEach([&](const CallSequence& block) {
    formatter.run(block.size(), [&](std::size_t i, std::string& out) {
      RowWriter(json).row(out, block[i], layout.price(block[i]));
    });
  });
  formatter.finish();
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
