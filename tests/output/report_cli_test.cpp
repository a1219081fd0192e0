// zunda-cli export to CSV, XLSX and PDF, the PDF options of the billing commands and zunda-cli
// report, over the hotel sample (November 2025, 743 calls).
#include <gtest/gtest.h>

#include "core/cp1250.h"
#include "core/daynumber.h"
#include "core/picture.h"
#include "core/strutil.h"
#include "hotel_sample.h"
#include "output/pdfpages.h"
#include "output/xlsxexport.h"
#include "test_support.h"

namespace zunda {
namespace {

using test::RunResult;

class ReportCli : public test::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    work_ = folder() / "work";
    ASSERT_NO_FATAL_FAILURE(test::HotelSample::copyTo(work_));
  }
  RunResult z(std::vector<std::string> args) {
    return test::runCliIn(work_, std::move(args));
  }
  // The price line of the November listing: "Cena spočtená:          <sum> Kč".
  std::string listingTotal() {
    RunResult r = z({"list", "--ignore-stored", "--from", "2025-11-01", "--to", "2025-11-30"});
    EXPECT_EQ(r.exitCode, 0) << r;
    const auto lines = splitLines(r.out);
    return trim(trim(lines.back()).substr(std::string("Cena spočtená:").size()));
  }
  std::string pdfText(const fs::path& pdf) {
    RunResult r = test::runProgram({"pdftotext", "-layout", pdf.string(), "-"});
    EXPECT_EQ(r.exitCode, 0) << r;
    return r.out;
  }
  static bool canReadPdf() { return pdfAvailable() && test::haveProgram("pdftotext"); }
  fs::path work_;
};

TEST_F(ReportCli, ExportsTheMonthForSpreadsheetsAndAsPdf) {
  const std::vector<std::string> month = {"--ignore-stored", "--from", "2025-11-01", "--to", "2025-11-30"};
  auto exportTo = [&](const std::string& to, const fs::path& out, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"export", "--to", to, "--out", out.string()};
    args.insert(args.end(), month.begin(), month.end());
    args.insert(args.end(), more.begin(), more.end());
    return z(args);
  };
  RunResult r = exportTo("csv", folder() / "nov.csv", {"--separator", ";"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.out, "Wrote 743 of 743 calls to " + (folder() / "nov.csv").string() + "\n");
  // The prices of the rows add up to the listing's total (LC_ALL=C: "." is the decimal mark).
  const auto rows = splitLines(test::slurp(folder() / "nov.csv").substr(3));
  ASSERT_EQ(rows.size(), 744u);
  const auto header = split(rows[0], ';');
  const auto price = std::find(header.begin(), header.end(), "Cena [Kč]") - header.begin();
  double sum = 0;
  for (std::size_t i = 1; i < rows.size(); ++i) sum += toDouble(split(rows[i], ';')[price]).value_or(-1e9);
  EXPECT_EQ(formatFixed(sum, 2), replaceAll(replaceAll(listingTotal(), " Kč", ""), " ", ""));

  if (xlsxAvailable()) {
    r = exportTo("xlsx", folder() / "nov.xlsx", {"--sheet-per-extension"});
    ASSERT_EQ(r.exitCode, 0) << r;
    EXPECT_GT(fs::file_size(folder() / "nov.xlsx"), 10000u);
  }
  if (canReadPdf()) {
    r = exportTo("pdf", folder() / "nov.pdf");
    ASSERT_EQ(r.exitCode, 0) << r;
    const std::string text = test::squeezed(pdfText(folder() / "nov.pdf"));
    EXPECT_NE(text.find("Celkem vytištěných záznamů o hovorech: 743"), std::string::npos);
    EXPECT_NE(text.find(test::squeezed(listingTotal())), std::string::npos);
  }
  // Wrong use is refused before anything is read.
  r = exportTo("csv", folder() / "x.csv", {"--separator", ";;"});
  EXPECT_EQ(r.exitCode, 2) << r;
  r = exportTo("pdf", folder() / "x.pdf", {"--sheet-per-extension"});
  EXPECT_EQ(r.exitCode, 2) << r;
}

TEST_F(ReportCli, BillingDocumentsAsPdf) {
  if (!canReadPdf()) GTEST_SKIP() << "no cairo in this build or no pdftotext";
  // The receipt's PDF says what its text says.
  RunResult r = z({"receipt", "--ignore-stored", "--extensions", "15", "--issued-by", "Recepční", "--pdf",
                   (folder() / "receipt.pdf").string()});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.out, "Wrote " + (folder() / "receipt.pdf").string() + "\n");
  std::string text = test::squeezed(pdfText(folder() / "receipt.pdf"));
  for (const char* line : {"Účtenka za telefonní hovory", "Pobočka pro: Pokoj 101", "Číslo linky: 15",
                           "Počet hovorů: 69", "Účtováno: 713.62 Kč", "Vystavil: Recepční"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;

  r = z({"settlement", "extensions", "--ignore-stored", "--from", "2025-11-01", "--to", "2025-11-30", "--pdf",
         (folder() / "settlement.pdf").string()});
  ASSERT_EQ(r.exitCode, 0) << r;
  text = test::squeezed(pdfText(folder() / "settlement.pdf"));
  for (const char* line : {"Pobočky - předběžné zúčtování Období od 01.11.2025, 00:00:00 do 30.11.2025",
                           "15 69 713.62 Kč Pokoj 101", "Celkem hovorů 742 za 8982.32 Kč."})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;

  // No invoice issued yet: the list prints empty, an invoice number is not found.
  r = z({"invoices", "--pdf", (folder() / "invoices.pdf").string()});
  EXPECT_EQ(r.exitCode, 0) << r;
  r = z({"invoices", "--number", "1/2025", "--pdf", (folder() / "invoice.pdf").string()});
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_NE(r.err.find("no issued invoice numbered 1/2025"), std::string::npos) << r;
}

TEST_F(ReportCli, ReportsAreNamedByPeriodAndNeverReplaced) {
  const fs::path dir = folder() / "reports";
  std::vector<std::string> formats = {"text", "csv", "html"};
  if (pdfAvailable()) formats.push_back("pdf");
  if (xlsxAvailable()) formats.push_back("xlsx");
  RunResult r = z({"report", "listing", "--dir", dir.string(), "--period", "2025-11", "--format", join(formats, ",")});
  ASSERT_EQ(r.exitCode, 0) << r;
  for (const auto& f : formats) {
    const fs::path made = dir / ("listing-2025-11." + std::string(f == "text" ? "txt" : f));
    EXPECT_NE(r.out.find("Wrote " + made.string() + "\n"), std::string::npos) << r;
    EXPECT_TRUE(fs::exists(made)) << made;
  }
  const auto firstText = test::slurp(dir / "listing-2025-11.txt");
  EXPECT_NE(fromCp1250(firstText).find("Počet hovorů:          743"), std::string::npos);

  // The same report again goes beside the first; the first stays as it was.
  r = z({"report", "listing", "--dir", dir.string(), "--period", "2025-11", "--format", "text"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.out, "Wrote " + (dir / "listing-2025-11_2.txt").string() + "\n");
  EXPECT_EQ(test::slurp(dir / "listing-2025-11.txt"), firstText);
  EXPECT_EQ(test::slurp(dir / "listing-2025-11_2.txt"), firstText);

  // A settlement of a day, one of a span, and an empty month; no work folder is left behind.
  r = z({"report", "settlement", "lines", "--dir", dir.string(), "--period", "2025-11-03", "--format", "text"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_TRUE(fs::exists(dir / "settlement-lines-2025-11-03.txt")) << r;
  r = z({"report", "listing", "--dir", dir.string(), "--from", "2025-11-01", "--to", "2025-11-15", "--format", "csv"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_TRUE(fs::exists(dir / "listing-2025-11-01_2025-11-15.csv")) << r;
  r = z({"report", "listing", "--dir", dir.string(), "--period", "2025-10", "--format", "csv"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(splitLines(test::slurp(dir / "listing-2025-10.csv")).size(), 1u);
  for (const auto& e : fs::directory_iterator(dir)) EXPECT_NE(e.path().filename().string()[0], '.') << e.path();

  // Mistakes are usage errors.
  const std::vector<std::vector<std::string>> wrong = {
      {"report", "listing", "--dir", dir.string(), "--period", "2025-13"},
      {"report", "listing", "--dir", dir.string(), "--period", "2025-11", "--from", "2025-11-01"},
      {"report", "settlement", "--dir", dir.string(), "--format", "csv"},
      {"report", "listing", "extensions", "--dir", dir.string()},
      {"report", "graph", "--dir", dir.string()},
      {"report", "listing"}};
  for (const auto& args : wrong) {
    r = z(args);
    EXPECT_EQ(r.exitCode, 2) << join(args, " ") << "\n" << r;
  }
}

}  // namespace
}  // namespace zunda
