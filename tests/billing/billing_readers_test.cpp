// The billing files open in the programs that read them: the invoice and receipt RTF documents in
// LibreOffice Writer (converted to PDF, text read back with pdftotext), the settlement's dBase file
// in LibreOffice Calc. Skipped when a reader is not installed (scripts/deps.sh installs them with
// ZUNDA_FULL_READERS=1). With ZUNDA_KEEP_OUTPUT=DIR the files stay in DIR for a look.
#include <gtest/gtest.h>

#include "billing/bulkaccounting.h"
#include "billing/invoicedocument.h"
#include "billing/receipt.h"
#include "billing/settlement.h"
#include "billing_fixture.h"
#include "core/textfile.h"
#include "test_support.h"

namespace zunda {
namespace {

using test::haveProgram;
using test::runProgram;
using test::squeezed;

// Each test writes a billing document and opens it in an outside program, skipping itself when
// that program is missing.
class BillingReaders : public test::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // When ZUNDA_KEEP_OUTPUT is set, the files go to that folder and outlive the test; otherwise
    // they stay in the temporary folder.
    const char* keep = std::getenv("ZUNDA_KEEP_OUTPUT");
    out_ = keep ? fs::path(keep) : folder();
    fs::create_directories(out_);
  }
  test::RunResult soffice(std::vector<std::string> args) const {
    // A profile folder of its own inside the temporary folder keeps soffice off the user's
    // LibreOffice profile. --headless runs it without a window.
    args.insert(args.begin(),
                {"soffice", "-env:UserInstallation=file://" + (folder() / "lo-profile").string(), "--headless"});
    return test::runProgram(args);
  }
  // The text of a document as Writer lays it out.
  std::string writerText(const fs::path& rtf) {
    // soffice names the converted file after the RTF's stem in --outdir, so the paths of the PDF
    // and the text file are known beforehand.
    const fs::path pdf = out_ / (rtf.stem().string() + ".pdf"), txt = out_ / (rtf.stem().string() + ".txt");
    auto converted = soffice({"--convert-to", "pdf", "--outdir", out_.string(), rtf.string()});
    EXPECT_EQ(converted.exitCode, 0) << converted;
    auto text = runProgram({"pdftotext", "-layout", pdf.string(), txt.string()});
    EXPECT_EQ(text.exitCode, 0) << text;
    // A missing text file gives an empty string, so the searches below fail and print the text
    // instead of aborting.
    return squeezed(readFileBytes(txt).value_or(""));
  }
  fs::path out_;
  TConfig config_ = test::billingConfig();
};

TEST_F(BillingReaders, InvoiceOpensInWriter) {
  if (!haveProgram("soffice") || !haveProgram("pdftotext")) GTEST_SKIP() << "LibreOffice or poppler not installed";
  InvoicePage page;
  page.invoiceNumber = "42/2024";
  page.issueDate = "10.04.2024";
  page.dueDate = "24.04.2024";
  page.vat = true;
  page.vatPercent = "21";
  page.amount = 1210;
  TConfig config = config_;
  config.fiPayFinalTop = 21;
  // The breakdown holds a single call of 1210 on extension 21 with the person Novák.
  page.text = prefilledInvoiceText({ViewKind::Group, "Recepce", "", 3, 0,
                                    buildGroupBreakdown({{"21", "Novák", 1210, dayNumber(2024, 3, 3)}}, config, {})},
                                   config);
  takeBreakdownMarker(page.text);
  const InvoiceDocument d =
      invoiceDocument(page, DocumentKind::Invoice, "Faktura a daňový doklad", "Tarifikační program Zunda",
                      supplierBlock(test::sampleSupplier()), customerBlock(test::sampleCustomer(), test::sampleAddress()),
                      true);
  const fs::path rtf = out_ / "faktura.rtf";
  writeInvoiceRtf(d, config, {"Zunda 0.1", "Operátor"}, dayNumber(2024, 4, 10), rtf);
  const std::string text = writerText(rtf);
  // With 21% VAT, 1210 splits into a base of 1 000.00. The document's summary amounts use
  // billingConfig's space for thousands, while the "Celkem k úhradě" line shows 1210.00 without
  // it.
  for (const char* s : {"Faktura a daňový doklad", "42/2024", "Dodavatel:", "Odběratel:", "Hotel U Zlaté štiky",
                        "Novák & syn {s.r.o.}", "Ing. Novák Jan", "Peněžní ústav dodavatele:", "1234567890/0100",
                        "Odběratel je plátce DPH", "Splatno: 24.04.2024", "Datum zdanitelného plnění: 10.04.2024",
                        "Předmět plnění:", "Přefakturované telekomunikační poplatky.", "Celkem k úhradě 1210.00",
                        "Částka bez DPH (21%): 1 000.00 Kč", "Částka k úhradě: 1 210.00 Kč", "Fakturu vystavil",
                        "Datum: 10.04.2024"})
    EXPECT_NE(text.find(squeezed(s)), std::string::npos) << s << "\n" << text;
}

TEST_F(BillingReaders, ReceiptOpensInWriter) {
  if (!haveProgram("soffice") || !haveProgram("pdftotext")) GTEST_SKIP() << "LibreOffice or poppler not installed";
  ReceiptInput in;
  in.userName = "Jan Novák, pas 123";
  in.extensions = "21,22";
  in.calls = 3;
  in.price = 45.5;
  in.arrivalDate = dayNumber(2024, 4, 8);
  in.arrivalTime = 14 * 3600;
  in.generalUser = false;
  // The receipt is issued on 10 April 2024 at 09:00 (9 × 3600 seconds), the same moment passed to
  // the writer.
  const ReceiptContent c = receiptContent(in, supplierBlock(test::sampleSupplier()), "recepční", config_,
                                          dayNumber(2024, 4, 10), 9 * 3600);
  const fs::path rtf = out_ / "uctenka.rtf";
  writeReceiptRtf(c, {"Zunda 0.1", "Operátor"}, config_, dayNumber(2024, 4, 10), 9 * 3600, rtf);
  const std::string text = writerText(rtf);
  // The arrival comes out in the short dd.mm.yy form, and the issue line names the weekday.
  for (const char* s : {"Účtenka za telefonní hovory", "Host/pokoj: Jan Novák, pas 123", "Číslo linky: 21,22",
                        "Počet hovorů: 3", "Od příchodu: 08.04.24 14:00", "Účtováno: 45.50 Kč", "Provozovatel:",
                        "Hotel U Zlaté štiky (Šťastná Jiřina)", "IČ: 12345678 Plátce DPH", "Vystavil: recepční",
                        "Vystaveno: Středa 10.04.2024, 09:00:00"})
    EXPECT_NE(text.find(squeezed(s)), std::string::npos) << s << "\n" << text;
}

TEST_F(BillingReaders, SettlementDbfOpensInCalc) {
  if (!haveProgram("soffice")) GTEST_SKIP() << "LibreOffice not installed";
  // Two extension rows. The second keeps a count of 0 and has a price of zero.
  std::vector<UnitRow> rows(2);
  rows[0].ident = "21";
  rows[0].second = "Novák Jan";
  rows[0].count = 2;
  rows[0].priceColumn = unitPriceColumn(11.25, "Kč");
  rows[1].ident = "22";
  rows[1].second = "Dvořák";
  rows[1].priceColumn = unitPriceColumn(0, "Kč");
  TTargetOfPrintRec t;
  t.toDbf = true;
  // The extension settlement's files are placed in out_. The dBase file's stem is CenaPob, so Calc
  // writes CenaPob.csv next to it.
  setSettlementFiles(t, UnitKind::Extensions, out_);
  BillingOutput out(config_);
  out.today = dayNumber(2024, 4, 10);
  writeSettlement(rows, UnitKind::Extensions, t, out);
  // The filter options choose how the dBase file is read and how the CSV is written, which the
  // expected lines below fix.
  auto converted = soffice({"--infilter=dBase:33", "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76",
                            "--outdir", out_.string(), t.dbfPath});
  ASSERT_EQ(converted.exitCode, 0) << converted;
  const auto lines = splitLines(readFileBytes(out_ / "CenaPob.csv").value_or(""));
  ASSERT_EQ(lines.size(), 3u);
  // Calc's header row gives each field's name, type and size: character fields of 32 and 128, and
  // a number of 10 digits with no decimals.
  EXPECT_EQ(lines[0], "\"POBOCKA,C,32\",\"POCETHOV,N,10,0\",\"CENA,C,32\",\"UZIVATEL,C,128\"");
  EXPECT_EQ(lines[1], "21,2,11.25 Kč,Novák Jan");
  EXPECT_EQ(lines[2], "22,0,0.00 Kč,Dvořák");
}

}  // namespace
}  // namespace zunda
