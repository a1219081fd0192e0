#pragma once
// What the billing commands of zunda-cli share: the output files chosen by options, the output
// context (author, clock), the supplier data of the work folder, the invoice files and the
// person who issues a document.
#include <functional>
#include <optional>
#include <string>

#include "app/cli/command.h"
#include "app/cli/workspace.h"
#include "billing/billingoutput.h"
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

// --issued-by NAME, or the login name.
std::string issuedBy(Args& args);

// --arrival DATE [HH:MM], given as one argument ("2025-11-10 14:00") or as two words.
std::optional<std::string> arrivalOption(Args& args);

// The files a run wrote, one line each.
void reportWritten(Context& ctx, const WrittenFiles& written);

}  // namespace zunda::cli
