/*
 * Builds the unit rows for bulk accounting (extensions, outside lines or groups) from the
 * configured lists and files the loaded calls under them with their summed price. It also gives
 * the pick list its texts and builds each unit's invoice text and invoice record.
 * runBulkAccounting drives the host callbacks in a fixed order: log, pick, then a listing or an
 * invoice for each ticked row. It also keeps the configuration's ListingsOnly bit as it was before
 * the pick list.
 */
#include "billing/bulkaccounting.h"

#include <unordered_map>

#include "base/config.h"
#include "base/configdata.h"
#include "billing/invoicestore.h"
#include "billing/invoicewizard.h"
#include "core/strutil.h"
#include "output/charpad.h"
#include "output/listinglayout.h"
#include "tariffs/outsidelines.h"

namespace zunda {

// Example: 12.5 with "Kč" gives "12.50" padded to 10 characters, i.e. five blanks, "12.50", " Kč".
std::string unitPriceColumn(double price, std::string_view currency) {
  return padLeftChars(fixed2(price), 10) + " " + std::string(currency);
}

namespace {

// Example: "21,Novák" gives "Novák". A line without a comma gives an empty name.
std::string nameOfEntry(std::string_view line) {
  const auto comma = line.find(',');
  return comma == std::string_view::npos ? std::string() : std::string(line.substr(comma + 1));
}

// The [INT] entries of a group, in list order.
std::vector<ExtensionEntry> groupMembers(std::string_view group, const ConfigData& data) {
  // A blank group name matches no entry, and both sides are trimmed before comparing.
  std::vector<ExtensionEntry> out;
  const std::string g = trim(group);
  for (const auto& line : data.INT) {
    ExtensionEntry e = parseExtensionLine(line);
    if (!g.empty() && trim(e.group) == g) {
      e.name = nameOfEntry(line);
      out.push_back(std::move(e));
    }
  }
  return out;
}

}  // namespace

// Maps each member's extension to its slot, adds the price of every selected call to that slot and
// keeps the latest call date. Only members with calls reach buildGroupBreakdown, still in list
// order. If an extension appears twice, emplace keeps the first slot, so the second entry never
// gets calls and is left out.
GroupBreakdown groupBreakdownOf(std::string_view group, const std::vector<TPhoneX>& records,
                                const std::vector<std::size_t>& selection, const ConfigData& data,
                                const TConfig& config, const std::function<double(const TPhoneX&)>& price,
                                const std::function<double(std::string_view)>& flatFeeOf) {
  std::vector<BreakdownInput> inputs;
  const auto members = groupMembers(group, data);
  std::unordered_map<std::string, std::size_t> slot;
  std::vector<BreakdownInput> perMember(members.size());
  std::vector<bool> hasCalls(members.size(), false);
  for (std::size_t i = 0; i < members.size(); ++i) {
    slot.emplace(members[i].extension, i);
    perMember[i].extension = members[i].extension;
    perMember[i].userName = members[i].name;
  }
  for (std::size_t index : selection) {
    const TPhoneX& r = records[index];
    auto it = slot.find(r.extension());
    if (it == slot.end()) continue;
    BreakdownInput& b = perMember[it->second];
    // The price callback, when given, replaces the record's own price.
    b.calls += price ? price(r) : r.price();
    if (r.date() > b.latestCall) b.latestCall = r.date();
    hasCalls[it->second] = true;
  }
  for (std::size_t i = 0; i < members.size(); ++i)
    if (hasCalls[i]) inputs.push_back(perMember[i]);
  return buildGroupBreakdown(inputs, config, flatFeeOf);
}

// Lists the units first, then files the calls. Extension and line entries with an ident already
// seen are skipped. Group names are not, but addRow's emplace keeps the first index, so calls of a
// repeated group go to its first row. Calls whose key matches no row are ignored.
std::vector<UnitRow> buildUnitRows(UnitKind kind, const std::vector<TPhoneX>& records, const ConfigData& data,
                                   const TConfig& config, const std::function<double(const TPhoneX&)>& price,
                                   const std::function<double(std::string_view)>& flatFeeOf) {
  std::vector<UnitRow> rows;
  std::unordered_map<std::string, std::size_t> byIdent;
  auto addRow = [&](UnitRow row) {
    byIdent.emplace(row.ident, rows.size());
    rows.push_back(std::move(row));
  };
  if (kind == UnitKind::Extensions) {
    for (const auto& line : data.INT) {
      UnitRow r;
      r.ident = parseExtensionLine(line).extension;
      r.second = nameOfEntry(line);
      if (!byIdent.count(r.ident)) addRow(std::move(r));
    }
  } else if (kind == UnitKind::Lines) {
    for (const auto& line : data.EXT) {
      const TStLinTmpPrm p = parseOutsideLineParams(line);
      UnitRow r;
      r.ident = parseOutsideLine(line).line;
      // "--" stands in for an outside line with no phone number.
      r.second = trim(p.phoneNumber).empty() ? "--" : trim(p.phoneNumber);
      if (!byIdent.count(r.ident)) addRow(std::move(r));
    }
  } else {
    for (const auto& g : split(data.GroupList(), '\n')) {
      if (g.empty()) continue;
      UnitRow r;
      r.ident = g;
      addRow(std::move(r));
    }
  }

  if (kind == UnitKind::Groups) {
    // A call counts for the group of its extension's entry.
    std::unordered_map<std::string, std::string> groupOf;
    for (const auto& line : data.INT) {
      const ExtensionEntry e = parseExtensionLine(line);
      // For an extension listed twice, the first entry decides its group.
      groupOf.emplace(e.extension, trim(e.group));
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
      auto g = groupOf.find(records[i].extension());
      if (g == groupOf.end()) continue;
      auto row = byIdent.find(g->second);
      if (row != byIdent.end()) rows[row->second].records.push_back(i);
    }
    for (auto& r : rows) {
      const GroupBreakdown b = groupBreakdownOf(r.ident, records, r.records, data, config, price, flatFeeOf);
      r.count = static_cast<long>(r.records.size());
      // A group's price is the breakdown's grand total, not the plain sum of its call prices.
      r.price = b.grandTotal;
      r.breakdown = b.text;
    }
  } else {
    for (std::size_t i = 0; i < records.size(); ++i) {
      const std::string key = kind == UnitKind::Extensions ? records[i].extension() : records[i].line();
      auto row = byIdent.find(key);
      if (row == byIdent.end()) continue;
      UnitRow& r = rows[row->second];
      r.records.push_back(i);
      r.price += price ? price(records[i]) : records[i].price();
    }
    for (auto& r : rows) r.count = static_cast<long>(r.records.size());
  }
  // The column is built last so it shows the final price of every kind.
  for (auto& r : rows) r.priceColumn = unitPriceColumn(r.price, config.fiTypeFin);
  return rows;
}

std::string unitRowText(const UnitRow& row, UnitKind kind) {
  // Group rows have no second column, so their text has one field fewer.
  if (kind == UnitKind::Groups) return row.ident + "\t" + std::to_string(row.count) + "\t" + row.priceColumn;
  return row.ident + "\t" + row.second + "\t" + std::to_string(row.count) + "\t" + row.priceColumn;
}

std::string pickedRowText(const UnitRow& row, UnitKind kind) {
  return std::string(row.ticked ? "1" : "0") + "\t" + unitRowText(row, kind);
}

std::vector<PickColumn> pickColumns(UnitKind kind) {
  switch (kind) {
    case UnitKind::Lines: return {{"StL.", 39}, {"Vnější č.", 86}, {"Poč. hov.", 50}, {"Cena", 73}};
    case UnitKind::Groups: return {{"Název skupiny", 238}, {"Poč. hov.", 64}, {"Cena", 73}};
    default: return {{"Pob.", 42}, {"Uživatel", 193}, {"Poč. hov.", 64}, {"Cena", 76}};
  }
}

std::string pickListTitle(UnitKind kind) {
  const char* what = kind == UnitKind::Lines ? "státních linek" : kind == UnitKind::Groups ? "skupin" : "poboček";
  return std::string("Výběr ") + what + " pro hromadné účtování";
}

std::string_view bulkLogText(UnitKind kind) {
  switch (kind) {
    case UnitKind::Lines: return "Hromadné vyúčtování státních linek";
    case UnitKind::Groups: return "Hromadné vyúčtování skupin";
    default: return "Hromadné vyúčtování poboček";
  }
}

std::string unitListingTitle(UnitKind kind, std::string_view ident, const TConfig& config) {
  const ViewKind view = kind == UnitKind::Lines ? ViewKind::Line
                        : kind == UnitKind::Groups ? ViewKind::Group
                                                   : ViewKind::Extension;
  return ListTitle(view, ident, config);
}

std::string unitInvoiceText(UnitKind kind, const UnitRow& row, const TConfig& config) {
  const PeriodTexts p = periodTexts(config);
  const std::string price = trim(row.priceColumn);
  // hovorEnding supplies the Czech ending of "hovor" for the count.
  const std::string calls = " za " + std::to_string(row.count) + " hovor" + std::string(hovorEnding(row.count)) + " " +
                            "v celkové ceně " + price + "\r\n";
  const std::string period =
      " v období od " + p.fromDate + " " + p.fromTime + " do " + p.toDate + " " + p.toTime + ".";
  std::string text;
  switch (kind) {
    case UnitKind::Extensions:
      text = "Úhrada hovorného na pobočce " + row.ident + "\r\n" + "využívanou [" + row.second + "]" + "\r\n" + calls +
             period;
      break;
    case UnitKind::Lines:
      text = "Úhrada hovorného pro státní linku " + row.ident + "\r\n" + "vnějšího čísla [" + row.second + "]" +
             "\r\n" + calls + period;
      break;
    case UnitKind::Groups:
      text = "Úhrada hovorného ve skupině " + row.ident + "\r\n" + calls + period + "\r\n" + row.breakdown;
      break;
  }
  // writeInvoiceText cuts the text at its first byte 26 and writes the terminator itself. This one
  // therefore ends the stored text and is not stored twice.
  return text + InvoiceRecord::kTextTerminator;
}

InvoiceRecord unitInvoice(UnitKind kind, const UnitRow& row, const TConfig& config, int highestInvoiceNumber) {
  InvoiceRecord r;
  const DayNumber now = today();
  // For extensions and lines the customer is the second column, i.e. the user name or the external
  // number.
  r.customer = kind == UnitKind::Groups ? row.ident : row.second;
  r.issueDate = now;
  r.orderDate = now;
  r.dueDate = now + 14;
  r.attachmentSheets = "1";
  r.constantSymbol = kDefaultConstantSymbol;
  // Widening before + 1 keeps the sum from overflowing an int at the largest int.
  r.invoiceNumber = std::to_string(static_cast<long long>(highestInvoiceNumber) + 1);
  // The column is right-aligned, so its blanks in front are passed over before the number is read.
  const std::string column = trim(row.priceColumn);
  // Example: "     12.50 Kč" trims to "12.50 Kč", is cut at the blank to "12.50" and gives 12.5.
  // With no blank, find gives npos and the whole column is read.
  r.amount = toDouble(column.substr(0, column.find(' '))).value_or(0);
  r.text = unitInvoiceText(kind, row, config);
  return r;
}

int runBulkAccounting(UnitKind kind, std::vector<UnitRow> rows, TConfig& config,
                      const std::function<int()>& highestInvoiceNumber, const BulkRunHost& host) {
  if (host.log) host.log(bulkLogText(kind));
  const std::uint32_t remembered = config.optParameters & opt::ListingsOnly;
  bool listingsOnly = remembered != 0;
  // The destructor runs on every return, including Cancel and the break below. It clears the bit
  // and sets it back to its remembered value, so a change made in the pick list does not outlast
  // the run.
  struct Restore {
    TConfig& c;
    std::uint32_t bit;
    ~Restore() { c.optParameters = (c.optParameters & ~opt::ListingsOnly) | bit; }
  } restore{config, remembered};
  // A missing pick callback counts as Cancel, and nothing is handled.
  if (!host.pick || !host.pick(kind, listingsOnly, rows)) return 0;
  int handled = 0;
  for (const auto& row : rows) {
    if (!row.ticked) continue;
    if (listingsOnly) {
      if (host.printListing) host.printListing(row, unitListingTitle(kind, row.ident, config));
      ++handled;
      continue;
    }
    // The highest number is asked for again for each row, so a host that has saved the previous
    // invoice can hand out the next number.
    const InvoiceRecord invoice = unitInvoice(kind, row, config, highestInvoiceNumber ? highestInvoiceNumber() : 0);
    // Line invoices pre-select no customer.
    const std::string preselect = kind == UnitKind::Lines ? std::string() : invoice.customer;
    ++handled;
    // The count is raised before the wizard runs, so a unit whose invoice ends the run is still
    // counted. Without an invoice callback the run ends after the first ticked row.
    if (!host.invoice || !host.invoice(invoice, preselect)) break;
  }
  return handled;
}

}  // namespace zunda
