#pragma once
// The preliminary settlement ("předběžné zúčtování") of the bulk pick list: every unit row with its
// call count and price, and the totals, to the printer, a text file, HTML, dBase and XML files and
// an RTF document.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "billing/billingoutput.h"
#include "billing/bulkaccounting.h"

namespace zunda {

// " Období od %s, %s do %s, %s." of the selection period.
std::string settlementPeriod(const TConfig& config);
// "Pobočky - předběžné zúčtování" (extensions), "Vnější linky - ..." or "Skupiny - ..."
std::string_view settlementTitle(UnitKind kind);
// "Pobočka  Počet hovorů Cena         Uživatel", ...
std::string_view settlementHeading(UnitKind kind);
// One fixed-width line of a row under that heading.
std::string settlementLine(const UnitRow& row, UnitKind kind);

// The totals, summed from the rows' count and price columns: the first word of the price column
// read as a number (once more with "." replaced by the locale's decimal separator); a column that
// does not read counts 0 and is reported through `badRow` ("Error in line " + the row); a count
// that is not an integer counts 0.
struct SettlementTotals {
  long calls = 0;
  double price = 0;
};
inline constexpr std::string_view kBadRowMessage = "Error in line ";
SettlementTotals settlementTotals(const std::vector<UnitRow>& rows, UnitKind kind,
                                  const std::function<void(const std::string& message)>& badRow = {});

// The default files in the output folder: "Cena" + "Pob" / "StL" / "Skp" + ".spo", ".htm", ".dbf",
// ".rtf", ".xml".
void setSettlementFiles(TTargetOfPrintRec& targets, UnitKind kind, const fs::path& outputFolder);

// The text file's lines.
std::vector<std::string> settlementText(const std::vector<UnitRow>& rows, UnitKind kind, const BillingOutput& output,
                                        const SettlementTotals& totals);

// Only the printer honours "Neprázdné" (rows with calls) and "Zatržené" (ticked rows).
struct SettlementPrintFilter {
  bool nonEmptyOnly = false;
  bool tickedOnly = false;
};

// "&Tisk" of the pick list: every chosen target.
WrittenFiles writeSettlement(const std::vector<UnitRow>& rows, UnitKind kind, const TTargetOfPrintRec& targets,
                             const BillingOutput& output, SettlementPrintFilter filter = {},
                             const std::function<void(const std::string& message)>& badRow = {});

}  // namespace zunda
