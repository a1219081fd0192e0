// Bulk accounting: the unit rows of extensions, outside lines and groups, the invoice text and
// record of a unit, the run, and the preliminary settlement with its totals and files.
#include <gtest/gtest.h>

#include "base/configdata.h"
#include "billing/bulkaccounting.h"
#include "billing/settlement.h"
#include "billing_fixture.h"
#include "core/cp1250.h"
#include "core/strutil.h"
#include "core/textfile.h"
#include "test_support.h"

namespace zunda {
namespace {

using test::billingConfig;
using test::call;

class Bulk : public test::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    data_.INT = {"21=Recepce,Novák Jan", "22=Recepce,Dvořák", "23=,Sklad", "24=Kuchyně,Nikdo"};
    data_.EXT = {"91=1,PU\"ústředna\".224000001.", "92=2,P\"ústředna\"..", "93=3,P"};
    const DayNumber d = dayNumber(2024, 3, 5);
    records_ = {call("21", "91", 10.25, d), call("22", "92", 5.5, d), call("21", "92", 1.0, dayNumber(2003, 5, 1)),
                call("99", "91", 7, d), call("23", "91", 0.125, d)};
  }
  std::vector<UnitRow> rows(UnitKind kind) {
    return buildUnitRows(kind, records_, data_, config_, {}, [](std::string_view c) { return c == "Dvořák" ? 50.0 : 0.0; });
  }
  TConfig config_ = billingConfig();
  ConfigData data_;
  std::vector<TPhoneX> records_;
};

TEST_F(Bulk, UnitRowsOfEveryKind) {
  const auto ext = rows(UnitKind::Extensions);
  ASSERT_EQ(ext.size(), 4u);
  EXPECT_EQ(unitRowText(ext[0], UnitKind::Extensions), "21\tNovák Jan\t2\t     11.25 Kč");
  EXPECT_EQ(unitRowText(ext[2], UnitKind::Extensions), "23\tSklad\t1\t      0.13 Kč");
  EXPECT_EQ(unitRowText(ext[3], UnitKind::Extensions), "24\tNikdo\t0\t      0.00 Kč") << "a unit without calls is listed";
  EXPECT_EQ(ext[0].records, (std::vector<std::size_t>{0, 2}));

  const auto lines = rows(UnitKind::Lines);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(unitRowText(lines[0], UnitKind::Lines), "91\t224000001\t3\t     17.38 Kč");
  EXPECT_EQ(lines[1].second, "--") << "no external number known";
  EXPECT_EQ(lines[2].second, "--");

  auto groups = rows(UnitKind::Groups);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].ident, "Kuchyně");
  EXPECT_EQ(groups[1].ident, "Recepce");
  EXPECT_EQ(unitRowText(groups[1], UnitKind::Groups), "Recepce\t3\t     66.75 Kč") << "calls and the flat fee";
  EXPECT_NE(groups[1].breakdown.find("@@@1e@c"), std::string::npos);
  EXPECT_EQ(groups[0].breakdown, "");
  groups[1].ticked = true;
  EXPECT_EQ(pickedRowText(groups[1], UnitKind::Groups), "1\tRecepce\t3\t     66.75 Kč");
  EXPECT_EQ(pickedRowText(groups[0], UnitKind::Groups), "0\tKuchyně\t0\t      0.00 Kč");
  EXPECT_EQ(pickListTitle(UnitKind::Lines), "Výběr státních linek pro hromadné účtování");
  EXPECT_EQ(pickColumns(UnitKind::Groups)[0].width, 238);
}

TEST_F(Bulk, InvoiceTextAndRecordPerUnit) {
  test::PinnedClock clock(dayNumber(2024, 4, 10), 0);
  const auto ext = rows(UnitKind::Extensions);
  const InvoiceRecord r = unitInvoice(UnitKind::Extensions, ext[0], config_, 12);
  EXPECT_EQ(r.customer, "Novák Jan");
  EXPECT_EQ(r.invoiceNumber, "13");
  EXPECT_EQ(r.amount, 11.25);
  EXPECT_EQ(r.dueDate, dayNumber(2024, 4, 24));
  EXPECT_EQ(r.attachmentSheets, "1");
  EXPECT_EQ(r.text,
            "Úhrada hovorného na pobočce 21\r\nvyužívanou [Novák Jan]\r\n za 2 hovory v celkové ceně 11.25 Kč\r\n"
            " v období od 01.03.2024 00:00:00 do 31.03.2024 23:59:59.\x1a");

  const auto lines = rows(UnitKind::Lines);
  const InvoiceRecord l = unitInvoice(UnitKind::Lines, lines[1], config_, 0);
  EXPECT_EQ(l.customer, "--");
  EXPECT_TRUE(startsWith(l.text, "Úhrada hovorného pro státní linku 92\r\nvnějšího čísla [--]\r\n")) << l.text;

  const auto groups = rows(UnitKind::Groups);
  const InvoiceRecord g = unitInvoice(UnitKind::Groups, groups[1], config_, 0);
  EXPECT_EQ(g.customer, "Recepce");
  EXPECT_EQ(g.amount, 66.75);
  EXPECT_NE(g.text.find("31.03.2024 23:59:59.\r\nPředmět plnění:"), std::string::npos);
  EXPECT_EQ(g.text.back(), '\x1a');

  // A price column that does not start with a number gives an amount of 0.
  UnitRow odd = ext[0];
  odd.priceColumn = "zdarma";
  EXPECT_EQ(unitInvoice(UnitKind::Extensions, odd, config_, 0).amount, 0);
}

TEST_F(Bulk, RunInvoicesTickedUnitsUntilLeft) {
  std::vector<UnitRow> five(5);
  for (int i = 0; i < 5; ++i) {
    five[i].ident = std::to_string(30 + i);
    five[i].second = "U" + std::to_string(i);
    five[i].priceColumn = unitPriceColumn(i, "Kč");
  }
  std::vector<std::string> log, invoiced, listed;
  BulkRunHost host;
  host.log = [&](std::string_view t) { log.emplace_back(t); };
  host.pick = [](UnitKind, bool& listingsOnly, std::vector<UnitRow>& rows) {
    for (auto& r : rows) r.ticked = true;
    listingsOnly = false;
    return true;
  };
  host.invoice = [&](const InvoiceRecord& r, const std::string& preselect) {
    invoiced.push_back(r.customer + "/" + preselect + "/" + r.invoiceNumber);
    return invoiced.size() < 3;  // the user leaves the run at the third unit
  };
  host.printListing = [&](const UnitRow& r, const std::string& title) { listed.push_back(r.ident + ":" + title); };
  config_.optParameters |= opt::ListingsOnly;
  int highest = 7;
  EXPECT_EQ(runBulkAccounting(UnitKind::Extensions, five, config_, [&] { return highest++; }, host), 3);
  EXPECT_EQ(log, (std::vector<std::string>{"Hromadné vyúčtování poboček"}));
  EXPECT_EQ(invoiced, (std::vector<std::string>{"U0/U0/8", "U1/U1/9", "U2/U2/10"}));
  EXPECT_TRUE(config_.optParameters & opt::ListingsOnly) << "the remembered flag is restored";

  // Lines pre-select no customer; listings only create no invoice.
  invoiced.clear();
  host.invoice = [&](const InvoiceRecord& r, const std::string& preselect) {
    invoiced.push_back(r.customer + "/" + preselect);
    return true;
  };
  runBulkAccounting(UnitKind::Lines, {five[0]}, config_, {}, host);
  EXPECT_EQ(invoiced, (std::vector<std::string>{"U0/"}));
  host.pick = [](UnitKind, bool& listingsOnly, std::vector<UnitRow>& rows) {
    rows[1].ticked = true;
    listingsOnly = true;
    return true;
  };
  invoiced.clear();
  config_.optParameters &= ~opt::ListingsOnly;
  runBulkAccounting(UnitKind::Extensions, five, config_, {}, host);
  EXPECT_TRUE(invoiced.empty());
  EXPECT_EQ(listed, (std::vector<std::string>{
                        "31:Tisk záznamů o hovorech výčtem pro pobočku 31 od 01.03.2024 do 31.03.2024."}));
  EXPECT_FALSE(config_.optParameters & opt::ListingsOnly);
  // Cancel and nothing ticked do nothing.
  host.pick = [](UnitKind, bool&, std::vector<UnitRow>&) { return false; };
  EXPECT_EQ(runBulkAccounting(UnitKind::Extensions, five, config_, {}, host), 0);
  host.pick = [](UnitKind, bool&, std::vector<UnitRow>&) { return true; };
  EXPECT_EQ(runBulkAccounting(UnitKind::Extensions, five, config_, {}, host), 0);
}

TEST_F(Bulk, SettlementTotalsReportBadRows) {
  auto ext = rows(UnitKind::Extensions);
  ext[1].priceColumn = "abc Kč";
  std::vector<std::string> bad;
  const SettlementTotals t = settlementTotals(ext, UnitKind::Extensions, [&](const std::string& m) { bad.push_back(m); });
  EXPECT_EQ(t.calls, 4);
  EXPECT_DOUBLE_EQ(t.price, 11.25 + 0.13);
  EXPECT_EQ(bad, (std::vector<std::string>{"Error in line 22\tDvořák\t1\tabc Kč"}));
  EXPECT_EQ(settlementLine(ext[0], UnitKind::Extensions), "21" + std::string(18, ' ') + "2     11.25 Kč Novák Jan");
  // The user stands under its caption (positions in characters).
  const std::string heading(settlementHeading(UnitKind::Extensions)), line = settlementLine(ext[0], UnitKind::Extensions);
  EXPECT_EQ(utf8Length(heading.substr(0, heading.find("Uživatel"))), utf8Length(line.substr(0, line.find("Novák"))));
}

TEST_F(Bulk, SettlementFiles) {
  auto ext = rows(UnitKind::Extensions);
  ext[0].second = "Novák <šéf> & \"syn\"";
  ext[0].ticked = true;
  TTargetOfPrintRec t;
  t.toRtf = t.toHtml = t.toDbf = t.toFile = t.toXml = t.toPrinter = true;
  setSettlementFiles(t, UnitKind::Extensions, folder());
  EXPECT_EQ(fs::path(t.dbfPath).filename(), "CenaPob.dbf");
  BillingOutput out(config_);
  out.author = {"Zunda 0.1", "Operátor"};
  out.today = dayNumber(2024, 4, 10);
  out.now = 3600;
  out.metrics = simplePrintMetrics(2000);
  out.printDialog = [](int) { return true; };
  std::vector<std::string> printedRows;
  out.print = [&](const PrintJob& job) {
    for (const auto& p : job.pages)
      for (const auto& x : p.texts) printedRows.push_back(x.text);
  };
  const WrittenFiles w = writeSettlement(ext, UnitKind::Extensions, t, out, {true, true});
  EXPECT_EQ(w.files.size(), 5u);
  EXPECT_TRUE(w.printed);
  // The printer honours "Zatržené": only the ticked row and its total.
  EXPECT_EQ(std::count_if(printedRows.begin(), printedRows.end(), [](const std::string& s) { return s.rfind("2", 0) == 0; }), 1);
  EXPECT_NE(std::find(printedRows.begin(), printedRows.end(), "Celkem hovorů 2 za 11.25 Kč."), printedRows.end());

  const auto text = readTextLines(t.filePath).value();
  EXPECT_EQ(text[0], "Pobočky - předběžné zúčtování Období od 01.03.2024, 00:00:00 do 31.03.2024, 23:59:59.");
  EXPECT_EQ(text[2], "Pobočka  Počet hovorů Cena         Uživatel");
  EXPECT_EQ(text[8], "Celkem hovorů 4 za 16.88 Kč.");
  EXPECT_EQ(text[9], "Počet řádků sestavy: 4");
  EXPECT_EQ(text[10], "Vytištěno dne: 10.04.2024, 01:00:00");

  const std::string xml = fromCp1250(*readFileBytes(t.xmlPath));
  EXPECT_NE(xml.find("<item int=\"21\" count=\"2\" pay=\"11.25 Kč\" ident=\"Novák &lt;šéf&gt; &amp; &quot;syn&quot;\"/>"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("<finale created=\"10.04.2024, 01:00:00\">"), std::string::npos);
  EXPECT_NE(xml.find("<account>16.88</account>"), std::string::npos);
  EXPECT_NE(xml.find("<suma>4</suma>"), std::string::npos);

  const std::string dbf = *readFileBytes(t.dbfPath);
  EXPECT_EQ(static_cast<unsigned char>(dbf[0]), 3u);
  EXPECT_EQ(le::u32(reinterpret_cast<const unsigned char*>(dbf.data()) + 4), 4u);
  EXPECT_EQ(le::u16(reinterpret_cast<const unsigned char*>(dbf.data()) + 8), 32 * 4 + 33);
  EXPECT_EQ(le::u16(reinterpret_cast<const unsigned char*>(dbf.data()) + 10), 32 + 10 + 32 + 128 + 1);
  EXPECT_EQ(dbf.back(), '\x1a');

  if (test::haveProgram("xmllint")) {
    auto xml = test::runProgram({"xmllint", "--noout", t.xmlPath});
    EXPECT_EQ(xml.exitCode, 0) << xml;
    auto html = test::runProgram({"xmllint", "--html", "--noout", t.htmlPath});
    EXPECT_EQ(html.exitCode, 0) << html;
  }
  // Groups have no second column anywhere.
  auto groups = rows(UnitKind::Groups);
  setSettlementFiles(t, UnitKind::Groups, folder());
  t.toPrinter = false;
  writeSettlement(groups, UnitKind::Groups, t, out);
  const std::string gx = fromCp1250(*readFileBytes(t.xmlPath));
  EXPECT_NE(gx.find("<item grp=\"Kuchyně\" count=\"0\" pay=\"0.00 Kč\"/>"), std::string::npos) << gx;
  EXPECT_EQ(readTextLines(t.filePath).value()[2], "Skupina                          Počet hovorů Cena       ");
}

}  // namespace
}  // namespace zunda
