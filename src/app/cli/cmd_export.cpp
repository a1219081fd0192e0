// zunda-cli export: the selected calls of the working file written as a text listing, an RTF
// document, an HTML page, a dBase file, an XML file, a CSV or XLSX spreadsheet or the printed
// listing as a PDF file.
#include <optional>
#include <ostream>
#include <vector>

#include "app/cli/callselection.h"
#include "app/cli/command.h"
#include "app/cli/listingfiles.h"

namespace zunda::cli {
namespace {

// The format: --format, or --to with a format's name. --to is also the filter's last day, so a
// --to that names no format is handed on to the filter.
std::optional<std::string> formatOption(Context& ctx) {
  std::optional<std::string> format = ctx.args.option("--format");
  const std::vector<std::string> tos = ctx.args.options("--to");
  std::vector<std::string> rest = ctx.args.remaining();
  bool dateLeft = false;
  for (const auto& v : tos) {
    if (!format && isListingFormat(v)) {
      format = v;
    } else {
      rest.insert(rest.end(), {"--to", v});
      dateLeft = true;
    }
  }
  if (dateLeft) ctx.args = Args(rest);
  return format;
}

int runExport(Context& ctx) {
  const auto to = formatOption(ctx);
  const auto out = ctx.args.option("--out");
  const bool append = ctx.args.flag("--append");
  const bool overwrite = ctx.args.flag("--overwrite");
  const auto separator = ctx.args.option("--separator");
  const bool sheetPerExtension = ctx.args.flag("--sheet-per-extension");
  if (!to) throw UsageError("missing --format (or --to) text|rtf|html|dbf|xml|csv|xlsx|pdf");
  if (!out) throw UsageError("missing --out FILE");
  const std::string& kind = *to;
  if (!isListingFormat(kind)) throw UsageError("--format must be text, rtf, html, dbf, xml, csv, xlsx or pdf");
  if (append && overwrite) throw UsageError("--append and --overwrite exclude each other");
  if (separator && (kind != "csv" || separator->size() != 1 || (*separator)[0] == '"' || (*separator)[0] == '\r' ||
                    (*separator)[0] == '\n'))
    throw UsageError("--separator takes one character and goes with --to csv");
  if (sheetPerExtension && kind != "xlsx") throw UsageError("--sheet-per-extension goes with --to xlsx");
  checkListingFormat(kind);
  // Most formats are written as the calls are read; xlsx and pdf take them all first.
  const bool streamed = isStreamedListingFormat(kind);
  CallSelection sel = streamed ? prepareSelection(ctx) : selectCalls(ctx);
  if (!ctx.args.positional().empty()) throw UsageError("no arguments expected");

  TConfig& c = sel.ws.config;
  if (append) c.tiLstOverWrite = false;
  if (overwrite) c.tiLstOverWrite = true;
  const fs::path path(*out);
  const ListingFileOptions options{separator ? std::optional<char>((*separator)[0]) : std::nullopt, sheetPerExtension};
  SelectedCallStream stream(ctx, sel);
  try {
    if (streamed) writeListingFile(kind, sel, stream.blocks(), path, options);
    else writeListingFile(kind, sel, path, options);
  } catch (const std::exception& e) {
    if (stream.readFailed()) throw;  // the working file, not the export, failed
    ctx.err << "zunda-cli export: cannot write " << path.string() << ": " << e.what() << "\n";
    return 1;
  }
  const std::size_t selected = streamed ? stream.selectedCount() : sel.selected.size();
  const std::size_t live = streamed ? stream.liveCount() : sel.records.size();
  ctx.out << "Wrote " << selected << " of " << live << " calls to " << path.string() << "\n";
  return 0;
}

ZUNDA_CLI_COMMAND(
    "export",
    "--format text|rtf|html|dbf|xml|csv|xlsx|pdf --out FILE [--separator C] [--sheet-per-extension] "
    "[FILTER OPTIONS] [--file WORKINGFILE]",
    "write the calls that pass the selection filter as a listing, RTF, HTML, dBase, XML, CSV, XLSX or PDF",
    std::string("Every file replaces FILE only when it is complete; the first five are in Windows-1250.\n"
                "--to FORMAT is the older spelling of --format; a --to that names no format is the\n"
                "filter's last day.\n"
                "  text   the text listing; appended after a separator line when FILE exists and the\n"
                "         settings do not say overwrite (tiLstOverWrite); --append or --overwrite decide\n"
                "  rtf    the listing document from the template VYCERTF001 (A4, Courier New CE)\n"
                "  html   a page with one table row per call\n"
                "  dbf    dBase III: INT, EXT, NUM, IMP, LEN, TIME, DATE, CENA, NOTE, NAME\n"
                "  xml    <tisk><records><record .../></records></tisk>, one attribute per column\n"
                "  csv    UTF-8 for spreadsheets: a header row, one row per call in the listing's columns;\n"
                "         numbers with the locale's decimal mark, separated by \";\" where that mark is \",\"\n"
                "         (else \",\"; --separator C chooses), dates YYYY-MM-DD, times HH:MM:SS, the\n"
                "         duration in seconds, the called number quoted (a text)\n"
                "  xlsx   a workbook with typed cells, a frozen header, a totals row and column widths;\n"
                "         --sheet-per-extension gives every extension its own sheet\n"
                "  pdf    the printed listing (A4, the page layout of the printer)\n\n") +
        kFilterOptionsHelp,
    runExport);

}  // namespace
}  // namespace zunda::cli
