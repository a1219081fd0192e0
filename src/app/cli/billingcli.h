#pragma once
// What the billing commands of zunda-cli share: the output files chosen by options, the output
// context (author, clock), the supplier data of the work folder, the invoice files and the
// person who issues a document.
#include <functional>
#include <optional>
#include <string>

#include "app/cli/callselection.h"
#include "app/cli/command.h"
#include "app/cli/workspace.h"
#include "billing/billingoutput.h"
#include "billing/bulkaccounting.h"
#include "billing/invoicestore.h"
#include "billing/supplier.h"

namespace zunda::cli {

// The target options --text, --html, --rtf, --dbf, --xml FILE (the ones `offered` names, e.g.
// "text,html,rtf"), and --write DIR for every offered target under its default name in DIR
// (`defaults` sets those names). `any` tells whether a file target was asked for.
struct FileTargets {
  TTargetOfPrintRec rec;
  bool any = false;
};
FileTargets fileTargets(Args& args, const std::string& offered,
                        const std::function<void(TTargetOfPrintRec&, const fs::path&)>& defaults = {});

// The output context of a run: "Zunda <major>.<minor>" and the account's full name, today and now.
// No printer: the command-line tool writes files.
BillingOutput billingOutput(const TConfig& config);

// The supplier block of the work folder's [USR] line.
TgetDodDataRec supplierOf(const Workspace& ws);

// The invoice files of the work folder; a torn file is reported on the error stream.
InvoiceStore invoiceStore(Context& ctx);

// The unit rows of the selected calls: every extension, outside line or group with its count and
// summed price (a group's from its breakdown, with the flat fees of the customers of the work
// folder's invoice files).
std::vector<UnitRow> settlementRows(Context& ctx, const CallSelection& sel, UnitKind kind);

// --issued-by NAME, or the login name.
std::string issuedBy(Args& args);

// --arrival DATE [HH:MM], given as one argument ("2025-11-10 14:00") or as two words.
std::optional<std::string> arrivalOption(Args& args);

// --pdf FILE: the printer target drawn into a PDF file (the printed pages). Nothing when the
// option is absent; UsageError when this build cannot write PDF files.
std::optional<fs::path> pdfOption(Args& args);
// Makes the output's printer a PDF file: its print dialog always answers OK, the metrics are the
// PDF fonts', and the pages of the job go to `path`.
void printToPdf(BillingOutput& out, const fs::path& path);

// The files a run wrote, one line each (the PDF file when the printer target printed into it).
void reportWritten(Context& ctx, const WrittenFiles& written, const std::optional<fs::path>& pdf = std::nullopt);

}  // namespace zunda::cli
