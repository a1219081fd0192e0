/*
 * Builds the preliminary settlement of unit rows (extensions, external lines or groups) and writes
 * it to every target set in TTargetOfPrintRec. The totals are computed once from all rows. Only
 * the printer filters the rows and sums the filtered ones again. The text file, the RTF and the
 * printer share the fixed-width lines of settlementLine, while HTML, dBase and XML take the row
 * fields as columns. Group rows have no second column in any output.
 */
#include "billing/settlement.h"

#include "base/config.h"
#include "billing/billinglist.h"
#include "billing/invoiceamounts.h"
#include "billing/invoicewizard.h"
#include "core/picture.h"
#include "core/strutil.h"
#include "core/textfile.h"
#include "output/charpad.h"
#include "output/dbase3.h"
#include "output/htmltable.h"
#include "output/markupescape.h"
#include "output/textsink.h"
#include "views/filterform.h"

namespace zunda {

std::string settlementPeriod(const TConfig& config) {
  const PeriodTexts p = periodTexts(config);
  return " Období od " + p.fromDate + ", " + p.fromTime + " do " + p.toDate + ", " + p.toTime + ".";
}

// The default branch covers extensions and any other kind.
std::string_view settlementTitle(UnitKind kind) {
  switch (kind) {
    case UnitKind::Lines: return "Vnější linky - předběžné zúčtování";
    case UnitKind::Groups: return "Skupiny - předběžné zúčtování";
    default: return "Pobočky - předběžné zúčtování";
  }
}

std::string_view settlementHeading(UnitKind kind) {
  switch (kind) {
    case UnitKind::Lines: return "Vn.Lin.  Počet hovorů Cena         Vnější č.";
    case UnitKind::Groups: return "Skupina                          Počet hovorů Cena       ";
    default: return "Pobočka  Počet hovorů Cena         Uživatel";
  }
}

// Example for an extension row: ident "101", count 5 and price column " 12.50 " give "101" padded
// to 9, the count right-aligned in 12 plus a space, "12.50" right-aligned in 12, then a space and
// the second column. Groups get a 33-wide ident and no second column.
std::string settlementLine(const UnitRow& row, UnitKind kind) {
  const std::string count = padLeftChars(std::to_string(row.count), 12) + " ";
  const std::string price = padLeftChars(trim(row.priceColumn), 12);
  if (kind == UnitKind::Groups) return padRightChars(row.ident, 33) + count + price;
  return padRightChars(row.ident, 9) + count + price + " " + row.second;
}

// Only the first word of the price column is read, so "12,50 Kč" becomes "12,50". With "," as the
// locale separator the second reading parses "12.50". A row whose price does not read adds nothing
// to the price, but its count is still added.
SettlementTotals settlementTotals(const std::vector<UnitRow>& rows, UnitKind kind,
                                  const std::function<void(const std::string&)>& badRow) {
  SettlementTotals t;
  const std::string& localeDecimal = configEnvironment().decimalSeparator;
  for (const auto& row : rows) {
    const std::string column = trim(row.priceColumn);
    const std::string word = column.substr(0, column.find(' '));
    auto price = toDouble(word);
    // The second reading takes the locale's decimal separator (numbers are read locale-free here,
    // so that separator is turned into ".").
    if (!price && !localeDecimal.empty() && localeDecimal != ".") price = toDouble(replaceAll(word, localeDecimal, "."));
    if (price) {
      t.price += *price;
    } else if (badRow) {
      badRow(std::string(kBadRowMessage) + unitRowText(row, kind));
    }
    t.calls += row.count;
  }
  return t;
}

void setSettlementFiles(TTargetOfPrintRec& t, UnitKind kind, const fs::path& folder) {
  // Only the five paths are set, for example "CenaSkp.spo" and "CenaSkp.htm" in the folder for
  // groups; the target flags stay as they are.
  const std::string base = std::string("Cena") + (kind == UnitKind::Lines ? "StL" : kind == UnitKind::Groups ? "Skp" : "Pob");
  t.filePath = (folder / (base + ".spo")).string();
  t.htmlPath = (folder / (base + ".htm")).string();
  t.dbfPath = (folder / (base + ".dbf")).string();
  t.rtfPath = (folder / (base + ".rtf")).string();
  t.xmlPath = (folder / (base + ".xml")).string();
}

namespace {

std::string totalLine(const SettlementTotals& t, const TConfig& config) {
  return "Celkem hovorů " + std::to_string(t.calls) + " za " + fixed2(t.price) + " " + config.fiTypeFin + ".";
}

// withCount adds the row count and the printed-on line. The RTF passes true and the printer false.
// The header title stays empty unless tiWriteHeader is set.
BillingList listOf(const std::vector<UnitRow>& rows, UnitKind kind, const BillingOutput& out,
                   const SettlementTotals& totals, bool withCount) {
  BillingList l;
  l.fileTitle = settlementTitle(kind);
  l.headerTitle = out.config.tiWriteHeader ? out.config.tiPrintHeaderTitle : std::string();
  l.title = std::string(settlementTitle(kind)) + settlementPeriod(out.config);
  l.columnHeading = settlementHeading(kind);
  for (const auto& r : rows) l.rows.push_back(settlementLine(r, kind));
  l.closing.push_back(totalLine(totals, out.config));
  if (withCount) {
    l.closing.push_back("Počet řádků sestavy: " + std::to_string(rows.size()));
    l.closing.push_back(printedOnLine(out.config, out.today, out.now));
  }
  return l;
}

// A value that trims to empty leaves out the whole attribute, so blank fields never appear as
// name="" on an item.
std::string attribute(std::string_view name, std::string_view value) {
  const std::string v = trim(value);
  if (v.empty()) return {};
  return " " + std::string(name) + "=\"" + xmlEscape(v) + "\"";
}

// Empty content gives a self-closing tag instead of an empty pair.
std::string element(std::string_view name, const std::string& content) {
  if (content.empty()) return "<" + std::string(name) + "/>";
  return "<" + std::string(name) + ">" + xmlEscape(content) + "</" + std::string(name) + ">";
}

}  // namespace

// Same content as the RTF list, without the header title: title with period, a blank line, the
// heading, the rows, a blank line, the total, the row count and the printed-on line.
std::vector<std::string> settlementText(const std::vector<UnitRow>& rows, UnitKind kind, const BillingOutput& out,
                                        const SettlementTotals& totals) {
  std::vector<std::string> lines;
  lines.push_back(std::string(settlementTitle(kind)) + settlementPeriod(out.config));
  lines.emplace_back();
  lines.emplace_back(settlementHeading(kind));
  for (const auto& r : rows) lines.push_back(settlementLine(r, kind));
  lines.emplace_back();
  lines.push_back("Celkem hovorů " + std::to_string(totals.calls) + " za " + fixed2(totals.price) + " " +
                  out.config.fiTypeFin + ".");
  lines.push_back("Počet řádků sestavy: " + std::to_string(rows.size()));
  lines.push_back(printedOnLine(out.config, out.today, out.now));
  return lines;
}

WrittenFiles writeSettlement(const std::vector<UnitRow>& rows, UnitKind kind, const TTargetOfPrintRec& t,
                             const BillingOutput& out, SettlementPrintFilter filter,
                             const std::function<void(const std::string&)>& badRow) {
  WrittenFiles written;
  const TConfig& config = out.config;
  // These totals serve every target except the printer. Unreadable prices are reported through
  // badRow only here, because the printer's second summing passes no callback and so reports
  // nothing twice.
  const SettlementTotals totals = settlementTotals(rows, kind, badRow);
  if (t.toRtf) {
    writeBillingListRtf(listOf(rows, kind, out, totals, true), out.author, t.rtfPath);
    written.files.emplace_back(t.rtfPath);
  }
  if (t.toPrinter) {
    std::vector<UnitRow> printed;
    for (const auto& r : rows)
      if ((!filter.nonEmptyOnly || r.count > 0) && (!filter.tickedOnly || r.ticked)) printed.push_back(r);
    const SettlementTotals printedTotals = settlementTotals(printed, kind);
    // The lambda captures by reference and builds the list again from the metrics it is given,
    // with the filtered rows and their own totals.
    written.printed = out.printJob(config.tiCopyCount, [&](const PrintMetrics& m) {
      return printBillingList(listOf(printed, kind, out, printedTotals, false), config, m);
    });
  }
  const bool groups = kind == UnitKind::Groups;
  if (t.toHtml) {
    std::vector<std::string> captions = {kind == UnitKind::Lines ? "Vn.Linka." : groups ? "Skupina" : "Pobočka",
                                         "Počet hovorů", "Cena"};
    if (!groups) captions.emplace_back(kind == UnitKind::Lines ? "Vnější číslo" : "Uživatel");
    HtmlTableWriter html(t.htmlPath, config.tiPrintHeaderTitle,
                         std::string(settlementTitle(kind)) + settlementPeriod(config), captions);
    for (const auto& r : rows) {
      std::vector<std::string> cells = {r.ident, std::to_string(r.count), trim(r.priceColumn)};
      if (!groups) cells.push_back(r.second);
      html.row(cells);
    }
    // The HTML closing holds the total and the row count but no printed-on line.
    html.finish({"<p>" + htmlEscape(totalLine(totals, config)) + "<br>", "Počet řádků sestavy: " +
                                                                          std::to_string(rows.size()) + "</p>"});
    written.files.emplace_back(t.htmlPath);
  }
  if (t.toDbf) {
    std::vector<DbfField> fields = {{kind == UnitKind::Lines ? "stlinka" : groups ? "skupina" : "pobocka", 'C', 32, 0},
                                    {"pocethov", 'N', 10, 0},
                                    {"cena", 'C', 32, 0}};
    if (!groups) fields.push_back({kind == UnitKind::Lines ? "vnejsicis" : "uzivatel", 'C', 128, 0});
    // The record count is given up front as rows.size(), and each row is posted once. Counts are
    // formatted to the numeric width 10, and the price is kept as trimmed text in a character
    // field.
    TDBase3Plus dbf(t.dbfPath, fields, static_cast<std::uint32_t>(rows.size()), out.today);
    for (const auto& r : rows) {
      dbf.set(0, r.ident);
      dbf.set(1, dbfNumber(std::to_string(r.count), 10));
      dbf.set(2, trim(r.priceColumn));
      if (!groups) dbf.set(3, r.second);
      dbf.post();
    }
    dbf.close();
    written.files.emplace_back(t.dbfPath);
  }
  if (t.toFile) {
    const auto lines = settlementText(rows, kind, out, totals);
    writeTextLines(t.filePath, lines);
    written.files.emplace_back(t.filePath);
    // The preview gets exactly the lines just written, and only when both the target asks for it
    // and a callback is set.
    if (t.preview && out.preview) out.preview(lines);
  }
  if (t.toXml) {
    TextSink xml(t.xmlPath);
    xml.line("<?xml version=\"1.0\" encoding=\"windows-1250\"?>");
    xml.line("<tisk>");
    if (config.tiWriteHeader) xml.line(element("header", config.tiPrintHeaderTitle));
    xml.line(element("title", std::string(settlementTitle(kind)) + settlementPeriod(config)));
    // With no rows the XML holds an empty items element.
    if (rows.empty()) {
      xml.line("<items/>");
    } else {
      xml.line("<items>");
      const std::string_view identName = kind == UnitKind::Lines ? "ext" : groups ? "grp" : "int";
      for (const auto& r : rows) {
        xml.line("<item" + attribute(identName, r.ident) + attribute("count", std::to_string(r.count)) +
                 attribute("pay", r.priceColumn) + (groups ? std::string() : attribute("ident", r.second)) + "/>");
      }
      xml.line("</items>");
    }
    // The creation stamp uses the date and time formats of the configuration.
    const std::string created = formatDate(out.today, dateFormatOf(config)) + ", " +
                                formatTime(out.now, timeFormatOf(config));
    xml.line("<finale" + attribute("created", created) + ">");
    xml.line(element("account", fixed2(totals.price)));
    xml.line(element("suma", std::to_string(totals.calls)));
    xml.line("</finale>");
    xml.line("</tisk>");
    xml.commit();
    written.files.emplace_back(t.xmlPath);
  }
  return written;
}

}  // namespace zunda
