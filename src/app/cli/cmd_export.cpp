// zunda-cli export: the selected calls of the working file written as a text listing, an RTF
// document, an HTML page, a dBase file or an XML file.
#include <optional>
#include <ostream>
#include <vector>

#include "app/cli/callselection.h"
#include "app/cli/command.h"
#include "core/error.h"
#include "output/callsequence.h"
#include "output/callwriters.h"
#include "output/listingprices.h"
#include "output/textlisting.h"
#include "shell/systeminfo.h"

namespace zunda::cli {
namespace {

bool isKind(const std::string& v) { return v == "text" || v == "rtf" || v == "html" || v == "dbf" || v == "xml"; }

// "--to" names the kind of file here and the last day in the filter options: a kind's name is the
// kind, any other value (a date) the filter's last day, handed on to the filter options.
std::optional<std::string> takeKind(Args& args) {
  std::optional<std::string> kind, lastDay;
  for (auto& v : args.options("--to")) (isKind(v) ? kind : lastDay) = v;
  if (lastDay) {
    if (!kind) throw UsageError("--to must be text, rtf, html, dbf or xml");
    std::vector<std::string> rest = args.remaining();
    rest.insert(rest.begin(), {"--to", *lastDay});
    args = Args(std::move(rest));
  }
  return kind;
}

int runExport(Context& ctx) {
  const auto to = takeKind(ctx.args);
  const auto out = ctx.args.option("--out");
  const bool append = ctx.args.flag("--append");
  const bool overwrite = ctx.args.flag("--overwrite");
  if (!to) throw UsageError("missing --to text|rtf|html|dbf|xml");
  if (!out) throw UsageError("missing --out FILE");
  const std::string& kind = *to;
  if (append && overwrite) throw UsageError("--append and --overwrite exclude each other");
  CallSelection sel = selectCalls(ctx);
  if (!ctx.args.positional().empty()) throw UsageError("no arguments expected");

  TConfig& c = sel.ws.config;
  if (append) c.tiLstOverWrite = false;
  if (overwrite) c.tiLstOverWrite = true;
  ListingLayout layout(c, tariffListingServices(c, sel.lists));
  const CallSequence calls(sel.records, sel.selected);
  const fs::path path(*out);
  try {
    if (kind == "text") {
      WriteTextListing(layout, c, sel.title, path, calls);
    } else if (kind == "rtf") {
      WriteRtfListing(layout, c, sel.title, calls, path, {programAuthorName(), TSystemInfo().RegOwner});
    } else if (kind == "html") {
      WriteHtml(layout, calls, path, c.tiPrintHeaderTitle, sel.title, c.fiPreferencesTariff);
    } else if (kind == "dbf") {
      WriteDbf(layout, calls, path, today());
    } else {
      WriteXml(layout, calls, path, c.tiPrintHeaderTitle, sel.title);
    }
  } catch (const std::exception& e) {
    ctx.err << "zunda-cli export: cannot write " << path.string() << ": " << e.what() << "\n";
    return 1;
  }
  ctx.out << "Wrote " << calls.size() << " of " << sel.records.size() << " calls to " << path.string() << "\n";
  return 0;
}

ZUNDA_CLI_COMMAND("export", "--to text|rtf|html|dbf|xml --out FILE [FILTER OPTIONS] [--file WORKINGFILE]",
                  "write the calls that pass the selection filter as a listing, RTF, HTML, dBase or XML file",
                  std::string("Every file is written in Windows-1250 and replaces FILE only when it is complete.\n"
                              "--to names the kind of file; a second --to DATE is the filter's last day.\n"
                              "  text   the text listing; appended after a separator line when FILE exists and the\n"
                              "         settings do not say overwrite (tiLstOverWrite); --append or --overwrite decide\n"
                              "  rtf    the listing document from the template VYCERTF001 (A4, Courier New CE)\n"
                              "  html   a page with one table row per call\n"
                              "  dbf    dBase III: INT, EXT, NUM, IMP, LEN, TIME, DATE, CENA, NOTE, NAME\n"
                              "  xml    <tisk><records><record .../></records></tisk>, one attribute per column\n\n") +
                      kFilterOptionsHelp,
                  runExport);

}  // namespace
}  // namespace zunda::cli
