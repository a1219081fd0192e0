// zunda-cli receipt: the cash receipt for the calls that pass the selection filter (for example
// the calls of some extensions), printed or written to the chosen files.
#include <ostream>

#include "app/cli/billingcli.h"
#include "app/cli/callselection.h"
#include "app/cli/command.h"
#include "billing/receipt.h"
#include "core/picture.h"
#include "core/strutil.h"
#include "output/listingprices.h"
#include "output/printselection.h"
#include "views/filterform.h"

namespace zunda::cli {
namespace {

// The arrival: "YYYY-MM-DD[ HH:MM]" or the configured date format with an optional time.
Arrival parseArrival(const std::string& text, const TConfig& config) {
  const auto parts = split(trim(text), ' ');
  std::vector<std::string> words;
  for (const auto& p : parts)
    if (!p.empty()) words.push_back(p);
  if (words.empty() || words.size() > 2) throw UsageError("--arrival expects DATE [HH:MM]");
  auto day = words[0].find('-') != std::string::npos ? parseDatePicture(words[0], "yyyy-mm-dd")
                                                      : parseDatePicture(words[0], dateFormatOf(config));
  if (!day) throw UsageError("--arrival: not a date: " + words[0]);
  Arrival a{*day, 0};
  if (words.size() == 2) {
    auto t = parseTimePicture(words[1], words[1].size() > 5 ? "hh:mm:ss" : "hh:mm");
    if (!t) throw UsageError("--arrival: not a time: " + words[1]);
    a.time = t->seconds();
  }
  return a;
}

int runReceipt(Context& ctx) {
  const auto name = ctx.args.option("--name");
  const bool guest = ctx.args.flag("--guest");
  const bool small = ctx.args.flag("--small");
  const auto arrival = arrivalOption(ctx.args);
  const std::string by = issuedBy(ctx.args);
  FileTargets targets = fileTargets(ctx.args, "text,html,rtf");
  const auto pdf = pdfOption(ctx.args);
  CallSelection sel = selectCalls(ctx);
  if (!ctx.args.positional().empty()) throw UsageError("no arguments expected");

  if (sel.selected.empty()) {
    ctx.err << kNoCheckedRecordsMessage << "\n";
    return 1;
  }
  const TConfig& c = sel.ws.config;
  const ListingServices services = tariffListingServices(c, sel.lists);
  const CallSequence calls(sel.records, sel.selected);
  // The user of the receipt: the name given, else the extension's name when the calls are of one
  // extension.
  std::string user = name.value_or("");
  std::optional<Arrival> from;
  if (arrival) from = parseArrival(*arrival, c);
  ReceiptInput in =
      receiptOfCalls(calls, user, [&](const TPhoneX& r) { return services.price(r).summedPrice; }, from);
  if (!name && in.extensions.find(',') == std::string::npos) in.userName = sel.ws.data.ExtensionName(in.extensions);
  in.generalUser = !guest;
  in.smallFont = small;

  BillingOutput out = billingOutput(c);
  if (pdf) {
    printToPdf(out, *pdf);
    targets.rec.toPrinter = targets.any = true;
  }
  const TgetDodDataRec supplier = supplierOf(sel.ws);
  if (!targets.any) {
    for (const auto& line : receiptTextLines(receiptContent(in, supplier, by, c, out.today, out.now)))
      ctx.out << line << "\n";
    return 0;
  }
  reportWritten(ctx, writeReceipt(in, supplier, by, targets.rec, out), pdf);
  return 0;
}

ZUNDA_CLI_COMMAND("receipt",
                  "[FILTER OPTIONS] [--name NAME] [--guest] [--arrival DATE [HH:MM]] [--small] [--issued-by NAME] "
                  "[--text FILE] [--html FILE] [--rtf FILE] [--pdf FILE]",
                  "issue a cash receipt for the calls that pass the selection filter",
                  std::string("The receipt bills the selected calls (e.g. --extensions 21,22): their extensions, count,\n"
                              "impulses and summed price, with the operator's data from the work folder's user data.\n"
                              "Without file options the receipt's text is printed. --text FILE appends it to a listing\n"
                              "file (after a separator line unless the settings say overwrite), --html FILE writes the\n"
                              "page, --rtf FILE the document from the template UCTERTF001, --pdf FILE the printed\n"
                              "receipt.\n"
                              "  --name NAME        the user or guest (default: the extension's name)\n"
                              "  --guest            speak of \"Host/pokoj\" rather than \"Pobočka pro\"\n"
                              "  --arrival DATE [HH:MM]  bills only the calls from the arrival on (without it the\n"
                              "                     receipt shows today 00:00); DATE as YYYY-MM-DD or dd.mm.yyyy\n"
                              "  --small            the small font of the printed receipt\n"
                              "  --issued-by NAME   who issues it (default: the login name)\n\n") +
                      kFilterOptionsHelp,
                  runReceipt);

}  // namespace
}  // namespace zunda::cli
