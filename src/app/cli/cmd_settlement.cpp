// zunda-cli settlement: the preliminary settlement of every extension, outside line or group of the
// calls that pass the selection filter.
#include <ostream>

#include "app/cli/billingcli.h"
#include "app/cli/callselection.h"
#include "app/cli/command.h"
#include "billing/settlement.h"

namespace zunda::cli {
namespace {

int runSettlement(Context& ctx) {
  const std::string format = ctx.args.option("--format").value_or("text");
  if (format != "text" && format != "tsv") throw UsageError("--format must be text or tsv");
  const bool nonEmpty = ctx.args.flag("--non-empty");
  auto kindOf = [](const std::string& word) {
    if (word == "extensions" || word == "ext") return UnitKind::Extensions;
    if (word == "lines") return UnitKind::Lines;
    if (word == "groups") return UnitKind::Groups;
    throw UsageError("the units are extensions, lines or groups, not " + word);
  };
  // --write names files by the kind of unit, which is known only once the options are taken out.
  const auto writeDir = ctx.args.option("--write");
  FileTargets targets = fileTargets(ctx.args, "text,html,rtf,dbf,xml");
  const auto pdf = pdfOption(ctx.args);
  CallSelection sel = selectCalls(ctx);
  const auto pos = ctx.args.positional();
  if (pos.size() != 1) throw UsageError("expected one of extensions, lines or groups");
  const UnitKind kind = kindOf(pos[0]);
  if (writeDir) {
    setSettlementFiles(targets.rec, kind, fs::path(*writeDir));
    targets.rec.toFile = targets.rec.toHtml = targets.rec.toRtf = targets.rec.toDbf = targets.rec.toXml = true;
    targets.any = true;
  }

  const TConfig& c = sel.ws.config;
  std::vector<UnitRow> rows = settlementRows(ctx, sel, kind);
  if (nonEmpty) std::erase_if(rows, [](const UnitRow& r) { return r.count == 0; });
  auto badRow = [&](const std::string& message) { ctx.err << message << "\n"; };

  BillingOutput out = billingOutput(c);
  if (pdf) {
    printToPdf(out, *pdf);
    targets.rec.toPrinter = targets.any = true;
  }
  if (targets.any) {
    reportWritten(ctx, writeSettlement(rows, kind, targets.rec, out, {}, badRow), pdf);
    return 0;
  }
  if (format == "tsv") {
    ctx.out << (kind == UnitKind::Groups ? "group\tcalls\tprice\n" : "unit\tname\tcalls\tprice\n");
    for (const auto& r : rows) {
      ctx.out << r.ident << '\t';
      if (kind != UnitKind::Groups) ctx.out << r.second << '\t';
      ctx.out << r.count << '\t' << fixed2(r.price) << '\n';
    }
    return 0;
  }
  for (const auto& line : settlementText(rows, kind, out, settlementTotals(rows, kind, badRow))) ctx.out << line << "\n";
  return 0;
}

ZUNDA_CLI_COMMAND("settlement",
                  "extensions|lines|groups [FILTER OPTIONS] [--non-empty] [--format text|tsv] "
                  "[--text|--html|--rtf|--dbf|--xml|--pdf FILE] [--write DIR]",
                  "write the preliminary settlement of every extension, outside line or group",
                  std::string("One row per extension (with its user), outside line (with its external number, \"--\"\n"
                              "when none is known) or group, from the lists of the configuration, with the number and\n"
                              "the summed price of its selected calls; a group's price is its breakdown's total (calls\n"
                              "and the flat fees of the extensions' customers). Without file options the text is\n"
                              "printed (tsv: unit, name, calls, price). --text, --html, --rtf, --dbf, --xml FILE write\n"
                              "those files, --pdf FILE the printed settlement; --write DIR writes the first five as\n"
                              "Cena<Pob|StL|Skp>.spo, .htm, .rtf, .dbf, .xml in DIR. --non-empty leaves out units\n"
                              "without calls.\n\n") +
                      kFilterOptionsHelp,
                  runSettlement);

}  // namespace
}  // namespace zunda::cli
