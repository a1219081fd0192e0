#pragma once
// Bulk accounting ("&Hromadné účtování"): one unit row per extension, outside line or group of the
// loaded calls, the pick list's rows, the invoice text and record of each unit, and the run that
// invoices or lists the ticked units one after another.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/phonex.h"
#include "billing/billingrecords.h"
#include "billing/invoiceamounts.h"

namespace zunda {

struct TConfig;
class ConfigData;

enum class UnitKind { Extensions = 1, Lines = 2, Groups = 3 };

struct UnitRow {
  std::string ident;   // extension, outside line or group name
  std::string second;  // user name, external number ("--" when none is known); empty for groups
  long count = 0;
  double price = 0;
  std::string priceColumn;  // two decimals in 10 characters, " ", the currency label
  std::string breakdown;    // a group's breakdown text
  std::vector<std::size_t> records;  // positions of the unit's calls among the loaded records
  bool ticked = false;
};

// The price column: the sum with two decimals right-aligned in 10 characters, " " and the currency.
std::string unitPriceColumn(double price, std::string_view currency);

// The unit rows of the loaded calls: one per extension list entry, outside-line list entry or
// group, in list order (a unit without calls is listed with 0 and 0.00). `price` is a call's
// summed listing price; `flatFeeOf` the customers' flat fees for the group breakdown.
std::vector<UnitRow> buildUnitRows(UnitKind kind, const std::vector<TPhoneX>& records, const ConfigData& data,
                                   const TConfig& config, const std::function<double(const TPhoneX&)>& price,
                                   const std::function<double(std::string_view)>& flatFeeOf = {});

// The group breakdown of the calls of one group (extensions in list order).
GroupBreakdown groupBreakdownOf(std::string_view group, const std::vector<TPhoneX>& records,
                                const std::vector<std::size_t>& selection, const ConfigData& data,
                                const TConfig& config, const std::function<double(const TPhoneX&)>& price,
                                const std::function<double(std::string_view)>& flatFeeOf);

// The pick list's text rows (TAB-separated) and, after OK, the same rows prefixed with "1" or "0"
// and a TAB by their tick.
std::string unitRowText(const UnitRow& row, UnitKind kind);
std::string pickedRowText(const UnitRow& row, UnitKind kind);
// The column captions and widths of the pick list, and its title "Výběr %s pro hromadné účtování".
struct PickColumn {
  std::string_view caption;
  int width;
};
std::vector<PickColumn> pickColumns(UnitKind kind);
std::string pickListTitle(UnitKind kind);
// The log line of a bulk run.
std::string_view bulkLogText(UnitKind kind);
// The listing title of one unit ("Tisk záznamů o hovorech výčtem pro pobočku " ... " od %s do %s.").
std::string unitListingTitle(UnitKind kind, std::string_view ident, const TConfig& config);

// The invoice text of one unit, ending with the terminator byte 26.
std::string unitInvoiceText(UnitKind kind, const UnitRow& row, const TConfig& config);
// The invoice record of one unit: customer = the second column (the group name for a group);
// issue and order date today, due today + 14; sheets "1"; constant symbol "0308"; number = highest
// + 1; amount = the number at the start of the price column (0 when it is none).
InvoiceRecord unitInvoice(UnitKind kind, const UnitRow& row, const TConfig& config, int highestInvoiceNumber);

// What the run needs from its host.
struct BulkRunHost {
  std::function<void(std::string_view text)> log;
  // The pick list: false on Cancel; sets the ticks and may change the listings-only flag.
  std::function<bool(UnitKind kind, bool& listingsOnly, std::vector<UnitRow>& rows)> pick;
  // "Jen výpisy": the unit's calls to the listing output.
  std::function<void(const UnitRow& row, const std::string& title)> printListing;
  // One invoice through the wizard (record, customer to pre-select): false ends the run.
  std::function<bool(const InvoiceRecord& invoice, const std::string& preselect)> invoice;
};

// The run: log, pick, then for every ticked row in list order a listing or an invoice; the
// listings-only flag of the configuration (opt::ListingsOnly) is restored afterwards. Returns the
// number of units handled.
int runBulkAccounting(UnitKind kind, std::vector<UnitRow> rows, TConfig& config,
                      const std::function<int()>& highestInvoiceNumber, const BulkRunHost& host);

}  // namespace zunda
