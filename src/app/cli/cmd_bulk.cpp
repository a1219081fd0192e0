// zunda-cli bulk: the whole bulk accounting run without the window: one call listing per chosen
// extension, outside line or group, or one invoice per chosen unit stored in the invoice file.
#include <algorithm>
#include <ostream>

#include "app/cli/billingcli.h"
#include "app/cli/callselection.h"
#include "app/cli/command.h"
#include "billing/bulkaccounting.h"
#include "billing/invoiceamounts.h"
#include "core/strutil.h"
#include "output/listingprices.h"
#include "output/textlisting.h"

namespace zunda::cli {
namespace {

// Maps the positional word to a unit kind; "ext" is accepted as a short form of "extensions".
UnitKind unitKindOf(const std::string& word) {
  if (word == "extensions" || word == "ext") return UnitKind::Extensions;
  if (word == "lines") return UnitKind::Lines;
  if (word == "groups") return UnitKind::Groups;
  throw UsageError("the units are extensions, lines or groups, not " + word);
}

// A file name part of a unit: characters that could make a path become "_".
std::string fileNamePart(const std::string& ident) {
  std::string out = trim(ident);
  for (char& c : out)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32 || c == ' ') c = '_';
  return out.empty() ? std::string("_") : out;
}

// Validates everything first: units, folder, unit names and --yes. It then hands the unit rows to
// runBulkAccounting, whose host callbacks tick units, write listings and store invoices. Exit code
// 1 when any listing or invoice failed.
int runBulk(Context& ctx) {
  const auto unitsOption = ctx.args.option("--units");
  const bool all = ctx.args.flag("--all-units");
  const bool withCalls = ctx.args.flag("--with-calls");
  const auto listingsDir = ctx.args.option("--listings");
  const bool invoicesWanted = ctx.args.flag("--invoices");
  const bool yes = ctx.args.flag("--yes");
  // selectCalls runs before the positional check so the filter options are taken out of the
  // arguments first.
  CallSelection sel = selectCalls(ctx);
  const auto pos = ctx.args.positional();
  if (pos.size() != 1) throw UsageError("expected one of extensions, lines or groups");
  // Exactly one output: has_value() equals invoicesWanted when both are given or neither is.
  if (listingsDir.has_value() == invoicesWanted) throw UsageError("choose --listings DIR or --invoices");
  // Likewise exactly one of --units and --all-units.
  if (all == unitsOption.has_value()) throw UsageError("choose the units with --units A,B,... or --all-units");
  const UnitKind kind = unitKindOf(pos[0]);
  // The folder is checked before any row is built or file written.
  if (listingsDir && !fs::is_directory(*listingsDir)) {
    ctx.err << "zunda-cli bulk: " << *listingsDir << " is not a folder\n";
    return 1;
  }

  TConfig& c = sel.ws.config;
  const ListingServices services = tariffListingServices(c, sel.lists);
  std::vector<TPhoneX> calls;
  calls.reserve(sel.selected.size());
  // calls holds copies of the selected records, so position p in calls is
  // sel.records[sel.selected[p]]; printListing relies on this mapping.
  for (std::size_t i : sel.selected) calls.push_back(sel.records[i]);
  InvoiceStore store = invoiceStore(ctx);
  // Each unit's amount comes from the tariff price of its calls, and a customer's flat fee is
  // looked up in the invoice store by name.
  std::vector<UnitRow> rows = buildUnitRows(
      kind, calls, sel.ws.data, c, [&](const TPhoneX& r) { return services.price(r).summedPrice; },
      [&store](std::string_view name) { return store.customerFlatFee(name); });

  // The units asked for, each checked against the rows.
  std::vector<std::string> wanted;
  // The unit names asked for, trimmed, with empty entries dropped.
  if (unitsOption)
    for (const auto& u : split(*unitsOption, ','))
      if (!trim(u).empty()) wanted.push_back(trim(u));
  // Every name asked for must match a row's trimmed ident, so a misspelt unit fails before
  // anything is written.
  for (const auto& w : wanted)
    if (std::none_of(rows.begin(), rows.end(), [&w](const UnitRow& r) { return trim(r.ident) == w; }))
      throw UsageError("there is no unit " + w);

  // Storing invoices needs --yes. This check follows the unit check, so a wrong unit name is
  // reported first.
  if (invoicesWanted && !yes) {
    ctx.err << "zunda-cli bulk: this stores one invoice per unit in " << store.invoiceFile().string()
            << "; add --yes to issue them\n";
    return 1;
  }

  const ListingLayout layout(c, services);
  int failures = 0;
  BulkRunHost host;
  // Ticks every unit under --all-units, or only the wanted ones. --with-calls then unticks units
  // with no calls, even under --all-units. listingsOnly follows --listings.
  host.pick = [&](UnitKind, bool& listingsOnly, std::vector<UnitRow>& picked) {
    listingsOnly = listingsDir.has_value();
    for (UnitRow& r : picked) {
      r.ticked = all || std::find(wanted.begin(), wanted.end(), trim(r.ident)) != wanted.end();
      if (withCalls && r.count == 0) r.ticked = false;
    }
    return true;
  };
  // row.records holds positions in calls; mapping them through sel.selected gives indexes into
  // sel.records, which CallSequence reads.
  host.printListing = [&](const UnitRow& row, const std::string& title) {
    if (row.records.empty()) return;  // a unit without calls has nothing to list
    std::vector<std::size_t> indexes;
    for (std::size_t p : row.records) indexes.push_back(sel.selected[p]);
    const CallSequence sequence(sel.records, indexes);
    // The prefix follows the unit kind: extension 21 becomes pob-21.lst, an outside line stl-…, a
    // group skp-….
    const fs::path file = fs::path(*listingsDir) / (std::string(kind == UnitKind::Extensions ? "pob-"
                                                                : kind == UnitKind::Lines    ? "stl-"
                                                                                             : "skp-") +
                                                    fileNamePart(row.ident) + ".lst");
    try {
      saveTextListing(file, textListingLines(layout, title, sequence, c.fiPreferencesTariff), true);
      ctx.out << "listing " << file.string() << " (" << row.count << " calls)\n";
    } catch (const std::exception& e) {
      ctx.err << "zunda-cli bulk: " << e.what() << "\n";
      ++failures;
    }
  };
  // Each invoice is appended to the invoice file; a success prints its number, customer and amount
  // to two decimals.
  host.invoice = [&](const InvoiceRecord& invoice, const std::string&) {
    try {
      store.appendInvoice(invoice);
    } catch (const std::exception& e) {
      ctx.err << "zunda-cli bulk: " << e.what() << "\n";
      ++failures;
      return false;  // the run stops at the first invoice that could not be stored
    }
    ctx.out << "invoice " << invoice.invoiceNumber << " for " << invoice.customer << ": " << fixed2(invoice.amount)
            << "\n";
    return true;
  };
  // The highest stored invoice number is passed as a callback, for numbering the new invoices.
  const int handled = runBulkAccounting(kind, std::move(rows), c, [&store] { return store.highestInvoiceNumber(); }, host);
  ctx.out << "Units handled: " << handled << "\n";
  // A single failed listing or invoice makes the exit code 1, even when other units were handled.
  return failures == 0 ? 0 : 1;
}

ZUNDA_CLI_COMMAND("bulk",
                  "extensions|lines|groups (--units A,B,... | --all-units [--with-calls]) (--listings DIR | --invoices --yes) "
                  "[FILTER OPTIONS]",
                  "bulk accounting: one call listing or one invoice per extension, outside line or group",
                  std::string("The units are those of the settlement (see settlement), with the selected calls.\n"
                              "  --units A,B,...   the units to settle; --all-units every unit (--with-calls: only those\n"
                              "                    with calls)\n"
                              "  --listings DIR    writes one text listing per unit with calls into DIR, named\n"
                              "                    pob-<extension>.lst, stl-<line>.lst or skp-<group>.lst\n"
                              "  --invoices        stores one invoice per unit in the invoice file, as the invoice\n"
                              "                    wizard of the window pre-fills it (customer, amount, text of the\n"
                              "                    period); asks for --yes\n\n") +
                      kFilterOptionsHelp,
                  runBulk);

}  // namespace
}  // namespace zunda::cli
