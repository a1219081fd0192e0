// The CSV and XLSX exports of the listing: the CSV dialect by the locale's decimal mark, quoting,
// the typed cells, and what LibreOffice Calc and openpyxl read from the files (skipped when the
// reader is missing). With ZUNDA_KEEP_OUTPUT=DIR the files are left in DIR for a look.
#include <gtest/gtest.h>

#include "core/safefile.h"
#include "core/strutil.h"
#include "output/csvexport.h"
#include "output/listing_fixture.h"
#include "output/textlisting.h"
#include "output/xlsxexport.h"
#include "test_support.h"

namespace zunda {
namespace {

using test::haveProgram;
using test::listingConfig;
using test::plainServices;
using test::runProgram;
using test::sampleCall;

TEST(CsvDialect, FollowsTheDecimalMarkUnlessTold) {
  struct Case {
    char decimal;
    std::optional<char> given;
    char separator, mark;
  } cases[] = {
      {',', {}, ';', ','}, {'.', {}, ',', '.'}, {',', '\t', '\t', ','}, {'.', ';', ';', '.'}, {'x', {}, ',', '.'}};
  for (const auto& c : cases) {
    const CsvDialect d = csvDialect(c.decimal, c.given);
    EXPECT_EQ(d.separator, c.separator) << c.decimal;
    EXPECT_EQ(d.decimal, c.mark) << c.decimal;
  }
}

TEST(CsvDialect, QuotesWhatWouldBreakTheRow) {
  struct Case {
    const char* text;
    char separator;
    bool always;
    const char* field;
  } cases[] = {{"Praha", ';', false, "Praha"},
               {"Praha; centrum", ';', false, "\"Praha; centrum\""},
               {"Praha, centrum", ';', false, "Praha, centrum"},
               {"12,50", ',', false, "\"12,50\""},
               {"Novák \"Ředitel\"", ';', false, "\"Novák \"\"Ředitel\"\"\""},
               {"a\r\nb", ';', false, "\"a\r\nb\""},
               {"00420603", ';', true, "\"00420603\""},
               {"", ';', false, ""}};
  for (const auto& c : cases) EXPECT_EQ(csvField(c.text, c.separator, c.always), c.field) << c.text;
}

TEST(XlsxSheetName, IsShortAndValid) {
  const std::pair<const char*, const char*> cases[] = {
      {"Pobočka 21", "Pobočka 21"},
      {"a/b:c*d?e[f]g\\h", "a_b_c_d_e_f_g_h"},
      {"", "__"},
      {"'quoted'", "_'quoted'_"},
      {"Účtárna a recepce hotelu U Zlaté lodi", "Účtárna a recepce hotelu U Zlat"}};
  for (const auto& [text, name] : cases) EXPECT_EQ(xlsxSheetName(text), name) << text;
}

class Spreadsheets : public test::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    const char* keep = std::getenv("ZUNDA_KEEP_OUTPUT");
    out_ = keep ? fs::path(keep) : folder();
    fs::create_directories(out_);
    config_.fiTypeFin = "Kč";
    for (int i = 0; i < 30; ++i) {
      TPhoneX r = sampleCall(i % 3 ? "21" : "9", i % 4 ? "0042160312345" : "224000000", 1.25 * i + 0.333,
                             "Praha; centrum", i % 2 ? "Novák \"Ředitel\"" : "");
      r.setDate(dayNumber(2024, 3, 1 + i % 28));
      r.setDuration(30 * i);
      calls_.push_back(r);
    }
    calls_[5].setDate(-1);  // a call without a date
  }
  // The total of the listing: what the spreadsheet's sum must come to.
  double listingTotal(const ListingLayout& layout) const { return listingTotals(layout, CallSequence(calls_)).price; }
  test::RunResult soffice(std::vector<std::string> args) const {
    args.insert(args.begin(),
                {"soffice", "-env:UserInstallation=file://" + (folder() / "lo-profile").string(), "--headless"});
    return runProgram(args);
  }
  // A Python that has openpyxl: the system's, or the one on the PATH.
  static std::string python() {
    for (const char* p : {"/usr/bin/python3", "python3"})
      if (haveProgram(p) && runProgram({p, "-c", "import openpyxl"}).exitCode == 0) return p;
    return {};
  }
  static bool haveOpenpyxl() { return !python().empty(); }
  // What openpyxl reads: per sheet its name, frozen cell and per row the type and value of each cell.
  test::RunResult openpyxl(const fs::path& file) const {
    static const char* script = R"(import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
for ws in wb.worksheets:
    print("sheet", ws.title, ws.freeze_panes, ws.max_row, ws.column_dimensions["A"].width)
    for row in ws.iter_rows():
        print("|".join("%s:%s:%s" % (c.data_type, c.number_format, c.value) for c in row))
)";
    return runProgram({python(), "-c", script, file.string()});
  }
  fs::path out_;
  TConfig config_ = listingConfig();
  std::vector<TPhoneX> calls_;
};

TEST_F(Spreadsheets, CsvHasTypedTextsInTheListingsColumns) {
  ListingLayout layout(config_, plainServices());
  const auto csv = out_ / "calls.csv";
  WriteCsv(layout, config_, CallSequence(calls_), csv, csvDialect(','));
  const std::string bytes = test::slurp(csv);
  ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  const auto rows = split(bytes.substr(3), '\n');
  ASSERT_EQ(rows.size(), calls_.size() + 2);  // header, calls, the empty rest after the last CR LF
  EXPECT_EQ(rows[0], "Pobočka;Vnější linka;Číslo;Impulsy;Délka [s];Čas;Datum;Cena [Kč];Místo/Jméno\r");
  // Call 2: extension 21, the number whole (not cut to ten characters), the summed price with a
  // decimal comma, an ISO date, the name and place quoted for the ";" inside.
  EXPECT_EQ(rows[2],
            "21;91;\"0042160312345\";3;30;09:05:07;2024-03-02;2,583;\"[Novák \"\"Ředitel\"\"] Praha; centrum\"\r");
  EXPECT_EQ(rows[6].substr(0, 38), "21;91;\"0042160312345\";3;150;09:05:07;;");
  double sum = 0;
  for (std::size_t i = 1; i <= calls_.size(); ++i) {
    auto cells = split(rows[i], ';');
    sum += *toDouble(replaceAll(cells[7], ",", "."));
  }
  EXPECT_NEAR(sum, listingTotal(layout), 1e-9);

  WriteCsv(layout, config_, CallSequence(calls_), csv, csvDialect('.'));
  EXPECT_EQ(split(test::slurp(csv), '\n')[2].substr(0, 53), "21,91,\"0042160312345\",3,30,09:05:07,2024-03-02,2.583,");
}

TEST_F(Spreadsheets, CsvOpensInCalcAsNumbersAndDates) {
  if (!haveProgram("soffice") || !haveOpenpyxl()) GTEST_SKIP() << "LibreOffice or openpyxl not installed";
  ListingLayout layout(config_, plainServices());
  const auto csv = out_ / "czech.csv";
  WriteCsv(layout, config_, CallSequence(calls_), csv, csvDialect(','));
  // As a Czech Calc opens it: ";" separated, UTF-8, Czech number recognition, and quoted fields
  // as texts (the import's "Format quoted field as text", which keeps the number's leading zeros).
  auto converted = soffice({"--infilter=CSV:59,34,76,1,,1029,true", "--convert-to", "xlsx", "--outdir",
                            (out_ / "calc").string(), csv.string()});
  ASSERT_EQ(converted.exitCode, 0) << converted;
  auto read = openpyxl(out_ / "calc" / "czech.xlsx");
  ASSERT_EQ(read.exitCode, 0) << read;
  const auto lines = splitLines(read.out);
  ASSERT_GE(lines.size(), calls_.size() + 2);
  // Impulses, duration and price are numbers, the time and the date dates, the number a text.
  const auto cells = split(lines[3], '|');
  ASSERT_EQ(cells.size(), 9u) << lines[3];
  EXPECT_EQ(cells[2].substr(0, 2), "s:") << cells[2];
  for (int k : {3, 4, 7}) EXPECT_EQ(cells[k].substr(0, 2), "n:") << cells[k];
  for (int k : {5, 6}) EXPECT_EQ(cells[k].substr(0, 2), "d:") << cells[k];
  EXPECT_NE(cells[6].find("2024-03-02"), std::string::npos) << cells[6];
  double sum = 0;
  for (std::size_t i = 2; i < 2 + calls_.size(); ++i) sum += std::stod(split(split(lines[i], '|')[7], ':').back());
  EXPECT_NEAR(sum, listingTotal(layout), 1e-6);
}

TEST_F(Spreadsheets, XlsxHasTypedCellsTotalsAndAFrozenHeader) {
  if (!xlsxAvailable()) GTEST_SKIP() << "built without libxlsxwriter";
  if (!haveOpenpyxl()) GTEST_SKIP() << "openpyxl not installed";
  ListingLayout layout(config_, plainServices());
  const auto xlsx = out_ / "calls.xlsx";
  WriteXlsx(layout, config_, CallSequence(calls_), xlsx, {false, "Výpis", "Zunda"});
  auto read = openpyxl(xlsx);
  ASSERT_EQ(read.exitCode, 0) << read;
  const auto lines = splitLines(read.out);
  ASSERT_EQ(lines.size(), calls_.size() + 3) << read.out;
  EXPECT_EQ(lines[0], "sheet Hovory A2 32 9.7109375");
  EXPECT_EQ(lines[1],
            "s:General:Pobočka|s:General:Vnější linka|s:General:Číslo|s:General:Impulsy|s:General:Délka|"
            "s:General:Čas|s:General:Datum|s:General:Cena|s:General:Místo/Jméno");
  EXPECT_EQ(lines[3],
            "s:General:21|s:General:91|s:General:0042160312345|n:0:3|d:[h]:mm:ss:0:00:30|"
            "d:hh:mm:ss:09:05:07|d:d.m.yyyy:2024-03-02 00:00:00|n:#,##0.00 \"Kč\":2.583|"
            "s:General:[Novák \"Ředitel\"] Praha; centrum");
  EXPECT_EQ(split(lines[7], '|')[6], "n:General:None");  // no date
  // The totals row: "Celkem", the number of calls, and sums over the rows above.
  const auto totals = split(lines.back(), '|');
  EXPECT_EQ(totals[0], "s:General:Celkem");
  EXPECT_EQ(totals[1], "n:0\" hov.\":30");
  EXPECT_EQ(totals[3], "f:0:=SUM(D2:D31)");
  EXPECT_EQ(totals[7], "f:#,##0.00 \"Kč\":=SUM(H2:H31)");

  // Calc computes the same total from the formulas.
  if (!haveProgram("soffice")) return;
  auto converted = soffice({"--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false",
                            "--outdir", (out_ / "calc").string(), xlsx.string()});
  ASSERT_EQ(converted.exitCode, 0) << converted;
  const auto csvRows = splitLines(test::slurp(out_ / "calc" / "calls.csv"));
  ASSERT_EQ(csvRows.size(), calls_.size() + 2);
  EXPECT_NE(csvRows.back().find(formatFixed(listingTotal(layout), 2)), std::string::npos) << csvRows.back();
}

TEST_F(Spreadsheets, XlsxGivesEveryExtensionItsSheet) {
  if (!xlsxAvailable()) GTEST_SKIP() << "built without libxlsxwriter";
  if (!haveOpenpyxl()) GTEST_SKIP() << "openpyxl not installed";
  ListingLayout layout(config_, plainServices());
  const auto xlsx = out_ / "byext.xlsx";
  WriteXlsx(layout, config_, CallSequence(calls_), xlsx, {true, "Výpis", "Zunda"});
  auto read = openpyxl(xlsx);
  ASSERT_EQ(read.exitCode, 0) << read;
  std::vector<std::string> sheets;
  for (const auto& l : splitLines(read.out))
    if (startsWith(l, "sheet ")) sheets.push_back(l);
  // Extension 9 before 21, each with its header, calls and totals row.
  ASSERT_EQ(sheets.size(), 2u) << read.out;
  EXPECT_EQ(sheets[0], "sheet Pobočka 9 A2 12 9.7109375");
  EXPECT_EQ(sheets[1], "sheet Pobočka 21 A2 22 9.7109375");
}

}  // namespace
}  // namespace zunda
