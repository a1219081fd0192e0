#pragma once
// Issuing a finished invoice: every chosen target in the fixed order (RTF, printer, HTML, text
// listing with its preview), then, when asked, the record appended to the invoice file. The
// invoice wizard and zunda-cli issue invoices through this one function.
#include <string_view>

#include "billing/billingoutput.h"
#include "billing/invoicedocument.h"

namespace zunda {

class InvoiceStore;

WrittenFiles writeInvoice(const InvoiceDocument& doc, int copies, const TTargetOfPrintRec& targets,
                          const BillingOutput& output);

// The copy count field: its number, 1 when it is not a positive number.
int invoiceCopies(std::string_view field);

}  // namespace zunda
