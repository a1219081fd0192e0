#pragma once
// The list of issued invoices (TFaktSezn, "Vystavené faktury"): its rows and its outputs, the
// files "Faktury.spo", ".htm", ".dbf", ".rtf", ".xml" and the printed list.
#include <string>
#include <vector>

#include "billing/billingoutput.h"
#include "billing/billingrecords.h"

namespace zunda {

class ProgramFiles;

inline constexpr std::string_view kInvoiceListTitle = "Vystavené faktury";
inline constexpr std::string_view kInvoiceListHeading = "Číslo fa.   Vystaveno  Splatno    Zaplaceno  Odběratel";

// Every list leaves out the records that are no invoice (isIssuedInvoice).
//
// One row per invoice: record number, invoice number, issue date, due date, payment date,
// customer name and payment document, separated by TAB; dates in the configured date format,
// empty when not set.
std::vector<std::string> invoiceListRows(const std::vector<InvoiceRecord>& invoices, const TConfig& config);

// The text file: the title, the heading, one fixed-width line per invoice, the count
// ("Počet řádků sestavy: %d") and the time of printing ("Vytištěno dne: %s, %s").
std::vector<std::string> invoiceListText(const std::vector<InvoiceRecord>& invoices, const TConfig& config,
                                         DayNumber day, DaySeconds time);

// The default files of the list in the program's output folder: "Faktury.spo", "Faktury.htm",
// "Faktury.dbf", "Faktury.rtf", "Faktury.xml".
void setInvoiceListFiles(TTargetOfPrintRec& targets, const fs::path& outputFolder);

// "&Vytiskni popisek": every invoice to the chosen targets.
WrittenFiles writeInvoiceList(const std::vector<InvoiceRecord>& invoices, const TTargetOfPrintRec& targets,
                              const BillingOutput& output);

}  // namespace zunda
