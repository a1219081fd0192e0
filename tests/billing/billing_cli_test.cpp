// zunda-cli customers, invoices, receipt, settlement and guests, end to end: the customer and
// invoice files made here, the calls those of the bundled hotel sample.
#include <gtest/gtest.h>

#include "billing/invoicestore.h"
#include "billing_fixture.h"
#include "core/strutil.h"
#include "core/textfile.h"
#include "hotel_sample.h"
#include "output/printselection.h"
#include "test_support.h"

namespace zunda {
namespace {

using test::RunResult;

// Every CLI run of these tests uses the folder work_. SetUp only names it; writeCustomers or the
// hotel sample create it.
class BillingCli : public test::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    work_ = folder() / "work";
  }
  RunResult z(std::vector<std::string> args) {
    // Each call of the CLI goes through here, so each one reads and writes the billing files under
    // work_.
    return test::runCliIn(work_, std::move(args));
  }
  // The lines of a text output, each without its trailing blanks.
  static std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    for (const auto& l : splitLines(text)) out.push_back(trimRight(l));
    return out;
  }
  // Whole trimmed lines are compared, so the spacing between a label and its value must match
  // exactly.
  static bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  fs::path work_;
};

// Two customers, three addresses and three invoices in the work folder's billing files.
void writeCustomers(const fs::path& work) {
  fs::create_directories(work);
  // The base name "Zunda" gives the store's files, such as Zunda.zff and Zunda.zfk, which the
  // tests below read from the same folder.
  InvoiceStore store(work, "Zunda");
  CustomerRecord a = test::sampleCustomer("Novák & syn");
  AddressRecord home = test::sampleAddress("Novák & syn");
  // An ASSERT in a void helper only returns from the helper. Callers wrap it in
  // ASSERT_NO_FATAL_FAILURE so that a failed creation also stops the test.
  ASSERT_TRUE(store.createCustomer(a, home));
  // The branch copies the home address and drops the contact person, so its listed line ends at
  // the town: "Krátká 7, 60200 Brno".
  AddressRecord branch = home;
  branch.street = "Krátká";
  branch.houseNumber = "7";
  branch.contactPerson = "";
  store.appendAddress(branch);
  CustomerRecord b = test::sampleCustomer("Pension\tLípa");  // a TAB in a name must not break a TSV row
  // A flat fee of zero and a VAT payer show in the TSV row as the fields "1" and "0.00".
  b.flatFee = 0;
  b.vatPayer = true;
  ASSERT_TRUE(store.createCustomer(b, test::sampleAddress("Pension\tLípa")));

  // Each invoice falls due 14 days after issue, so 1 December gives 15 December. Its variable
  // symbol is "2025" plus the first character of the number, so "1/2025" gets 20251.
  auto invoice = [&](const char* number, const std::string& customer, double amount, DayNumber issued) {
    InvoiceRecord i;
    i.invoiceNumber = number;
    i.customer = customer;
    i.amount = amount;
    i.issueDate = issued;
    i.dueDate = issued + 14;
    i.vat = true;
    i.variableSymbol = "2025" + std::string(number).substr(0, 1);
    // The CRLF in the text comes out as two spaces in the TSV column of --with-text.
    i.text = "Telefonní hovory\r\nlistopad 2025";
    store.appendInvoice(i);
  };
  invoice("1/2025", "Novák & syn", 1210, dayNumber(2025, 12, 1));
  invoice("2/2025", "Pension\tLípa", 99.5, dayNumber(2025, 12, 2));
  invoice("3/2025", "Novák & syn", 242, dayNumber(2025, 12, 3));
  // Record 0 is invoice 1/2025. The TSV list shows it paid on 2025-12-10 with the document "PD
  // 17", and the other invoices stay unpaid.
  ASSERT_TRUE(store.recordPayment(0, dayNumber(2025, 12, 10), "PD 17"));
}

TEST_F(BillingCli, CustomersWithTheirAddressesAndInvoices) {
  ASSERT_NO_FATAL_FAILURE(writeCustomers(work_));
  RunResult r = z({"customers", "--addresses"});
  ASSERT_EQ(r.exitCode, 0) << r;
  auto lines = linesOf(r.out);
  // The six lines are the header, Novák & syn with its two address lines, Pension Lípa with its
  // one, and one more line.
  ASSERT_EQ(lines.size(), 6u) << r;
  EXPECT_EQ(lines[0], "Odběratel (firma/ident.)                 Adresy Faktury  Paušál");
  // Novák & syn has two addresses, two invoices (1/2025 and 3/2025) and a flat fee of 100.
  EXPECT_EQ(lines[1], "Novák & syn                                   2       2  100.00");
  EXPECT_EQ(lines[2], "    Dlouhá 5, 60200 Brno, Novák Jan");
  EXPECT_EQ(lines[3], "    Krátká 7, 60200 Brno");

  r = z({"customers", "--format", "tsv"});
  ASSERT_EQ(r.exitCode, 0) << r;
  lines = splitLines(r.out);
  // A header and one row per customer.
  ASSERT_EQ(lines.size(), 3u) << r;
  EXPECT_EQ(lines[0], "record\tname\tico\tdic\taccount\tbank_code\tbank_name\tvat_payer\tflat_fee\taddresses\tinvoices");
  // The TAB in the name comes out as a space, so the row keeps its eleven columns.
  EXPECT_EQ(lines[2], "1\tPension Lípa\t87654321\tCZ87654321\t\t\t\t1\t0.00\t1\t1");

  r = z({"customers", "--format", "csv"});
  // A bad option value exits with 2, and the message names the allowed formats.
  EXPECT_EQ(r.exitCode, 2) << r;
  EXPECT_NE(r.err.find("--format must be text or tsv"), std::string::npos) << r;
  // With the work folder gone, the list exits 0 and names the customer file it looked for.
  fs::remove_all(work_);
  r = z({"customers"});
  EXPECT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.out, "No customers in " + (work_ / "Zunda.zff").string() + "\n");
}

TEST_F(BillingCli, InvoicesListedFilteredAndWrittenAsTheirFiles) {
  ASSERT_NO_FATAL_FAILURE(writeCustomers(work_));
  RunResult r = z({"invoices", "--format", "tsv"});
  ASSERT_EQ(r.exitCode, 0) << r;
  auto lines = splitLines(r.out);
  ASSERT_EQ(lines.size(), 4u) << r;
  EXPECT_EQ(lines[0], "record\tnumber\tissued\tdue\tordered\tpaid\tcustomer\tamount\tvat\tdocument\tvariable_symbol");
  // The "ordered" column stays empty; only the paid invoice has a paid date and a document.
  EXPECT_EQ(lines[1], "0\t1/2025\t2025-12-01\t2025-12-15\t\t2025-12-10\tNovák & syn\t1210.00\t1\tPD 17\t20251");
  EXPECT_EQ(lines[2], "1\t2/2025\t2025-12-02\t2025-12-16\t\t\tPension Lípa\t99.50\t1\t\t20252");

  // The filter keeps the header, 1/2025 and 3/2025. --with-text adds the invoice text as the last
  // column.
  r = z({"invoices", "--customer", "Novák & syn", "--format", "tsv", "--with-text"});
  ASSERT_EQ(r.exitCode, 0) << r;
  lines = splitLines(r.out);
  ASSERT_EQ(lines.size(), 3u) << r;
  EXPECT_TRUE(endsWith(lines[2], "\t242.00\t1\t\t20253\tTelefonní hovory  listopad 2025")) << lines[2];

  r = z({"invoices"});
  ASSERT_EQ(r.exitCode, 0) << r;
  lines = linesOf(r.out);
  // The text list also has four lines: a header and the three invoices, each amount at the end of
  // its line.
  ASSERT_EQ(lines.size(), 4u) << r;
  EXPECT_TRUE(startsWith(lines[1], "1/2025")) << lines[1];
  EXPECT_TRUE(endsWith(lines[1], " 1210.00")) << lines[1];
  EXPECT_TRUE(endsWith(lines[3], " 242.00")) << lines[3];

  const fs::path out = folder() / "out";
  fs::create_directories(out);
  // --write writes the list in all five formats into the given folder and reports each file it
  // wrote.
  r = z({"invoices", "--write", out.string()});
  ASSERT_EQ(r.exitCode, 0) << r;
  for (const char* name : {"Faktury.spo", "Faktury.htm", "Faktury.rtf", "Faktury.dbf", "Faktury.xml"}) {
    EXPECT_NE(r.out.find("Wrote " + (out / name).string() + "\n"), std::string::npos) << name << "\n" << r;
    EXPECT_TRUE(fs::exists(out / name)) << name;
  }
  // The written files are in CP1250, so they are converted before searching. The ampersand in the
  // name must appear escaped as &amp;.
  const std::string xml = fromCp1250(test::slurp(out / "Faktury.xml"));
  EXPECT_NE(xml.find("Novák &amp; syn"), std::string::npos) << xml;
  // The XML check only runs where xmllint is installed.
  if (test::haveProgram("xmllint")) {
    RunResult lint = test::runProgram({"xmllint", "--noout", (out / "Faktury.xml").string()});
    EXPECT_EQ(lint.exitCode, 0) << lint;
  }
  // An unknown option exits with 2.
  EXPECT_EQ(z({"invoices", "--ods", "x"}).exitCode, 2);
}

TEST_F(BillingCli, ATornInvoiceFileIsReadToItsLastWholeRecordAndReported) {
  ASSERT_NO_FATAL_FAILURE(writeCustomers(work_));
  const fs::path file = work_ / "Zunda.zfk";
  std::string bytes = test::slurp(file);
  // Cutting 100 bytes off the end leaves the third invoice incomplete. The warning reports the
  // 4738 bytes of it that remain, and the list shows only the header and two invoices.
  writeFileAtomic(file, bytes.substr(0, bytes.size() - 100));
  RunResult r = z({"invoices", "--format", "tsv"});
  // A torn tail is a warning on stderr, not a failure; the exit code stays 0.
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(splitLines(r.out).size(), 3u) << r;
  EXPECT_NE(r.err.find("warning: " + file.string() + " ends with 4738 bytes of a cut-short record; read its 2 whole"),
            std::string::npos)
      << r;
}

// A record with an empty customer name is a deleted one, no invoice: no list shows it.
TEST_F(BillingCli, TheInvoiceListLeavesOutDeletedRecords) {
  ASSERT_NO_FATAL_FAILURE(writeCustomers(work_));
  InvoiceRecord deleted;
  deleted.invoiceNumber = "9/2025";
  deleted.amount = 500;
  // The record's customer is left empty, and it is appended after the three real invoices.
  InvoiceStore(work_, "Zunda").appendInvoice(deleted);

  RunResult r = z({"invoices", "--format", "tsv"});
  ASSERT_EQ(r.exitCode, 0) << r;
  // Still a header and three invoices; the deleted record adds no row.
  EXPECT_EQ(splitLines(r.out).size(), 4u) << r;
  r = z({"invoices"});
  EXPECT_EQ(r.out.find("9/2025"), std::string::npos) << r;
  const fs::path out = folder() / "out";
  fs::create_directories(out);
  ASSERT_EQ(z({"invoices", "--write", out.string()}).exitCode, 0);
  const auto text = linesOf(fromCp1250(test::slurp(out / "Faktury.spo")));
  // The footer of the text report counts three rows, not four.
  EXPECT_TRUE(hasLine(text, "Počet řádků sestavy: 3")) << join(text, "\n");
  for (const char* name : {"Faktury.spo", "Faktury.htm", "Faktury.xml"})
    EXPECT_EQ(test::slurp(out / name).find("9/2025"), std::string::npos) << name;
  // dBase: a header of 5 fields (193 bytes), 3 records of 185 bytes, the end mark.
  EXPECT_EQ(fs::file_size(out / "Faktury.dbf"), 193u + 3 * 185u + 1u);
}

// An issued invoice printed again from its stored fields, as text and as the printed page in PDF.
TEST_F(BillingCli, AnIssuedInvoicePrintedAgain) {
  ASSERT_NO_FATAL_FAILURE(writeCustomers(work_));
  // --number prints the one stored invoice as its page instead of a list.
  RunResult r = z({"invoices", "--number", "3/2025"});
  ASSERT_EQ(r.exitCode, 0) << r;
  const auto lines = linesOf(r.out);
  for (const char* line : {"Faktura a daňový doklad", "Odběratel:", "Novák & syn", "Předmět plnění:",
                           "Telefonní hovory", "listopad 2025"})
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return trim(l) == line; }))
        << line << "\n" << r;
  EXPECT_NE(r.out.find("Číslo: 3/2025"), std::string::npos) << r;
  // The issue date is printed as dd.mm.yyyy.
  EXPECT_NE(r.out.find("Vystaveno:03.12.2025"), std::string::npos) << r;

  r = z({"invoices", "--number", "3/2025", "--kind", "strip"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_NE(r.out.find("Účtenka č. 3/2025"), std::string::npos) << r;
  // An unknown --kind and a --dbf together with --number are both rejected with exit code 2.
  EXPECT_EQ(z({"invoices", "--number", "3/2025", "--kind", "a3"}).exitCode, 2);
  EXPECT_EQ(z({"invoices", "--number", "3/2025", "--dbf", "x.dbf"}).exitCode, 2);

  // The PDF part needs pdftotext. Without it, the test ends here and still passes.
  if (!test::haveProgram("pdftotext")) return;
  const fs::path pdf = folder() / "invoice.pdf";
  r = z({"invoices", "--number", "3/2025", "--pdf", pdf.string()});
  if (r.exitCode == 2) return;  // a build without PDF
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.out, "Wrote " + pdf.string() + "\n");
  RunResult text = test::runProgram({"pdftotext", "-layout", pdf.string(), "-"});
  ASSERT_EQ(text.exitCode, 0) << text;
  const std::string shown = test::squeezed(text.out);
  for (const char* line : {"Faktura a daňový doklad", "Číslo: 3/2025", "Novák & syn", "Telefonní hovory"})
    EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;
}

// Before each test, the bundled hotel sample is copied into work_, so the calls come from the
// sample's files.
class HotelCli : public BillingCli {
 protected:
  void SetUp() override {
    BillingCli::SetUp();
    ASSERT_NO_FATAL_FAILURE(test::HotelSample::copyTo(work_));
  }
};

TEST_F(HotelCli, ReceiptBillsTheCallsOfTheChosenExtensions) {
  // Extension 15 is the room "Pokoj 101". Its 69 calls and 713.62 match its row in the extension
  // settlement below.
  RunResult r = z({"receipt", "--ignore-stored", "--extensions", "15", "--issued-by", "Recepční"});
  ASSERT_EQ(r.exitCode, 0) << r;
  auto lines = linesOf(r.out);
  for (const char* line : {"Účtenka za telefonní hovory", "Pobočka pro:  Pokoj 101", "Číslo linky:  15",
                           "Počet hovorů: 69", "Účtováno:     713.62 Kč", "Vystavil: Recepční"})
    EXPECT_TRUE(hasLine(lines, line)) << line << "\n" << r;

  // A guest with an arrival, over two rooms, written as the three files.
  const fs::path out = folder() / "out";
  fs::create_directories(out);
  // One guest over extensions 15 and 16, written as text, HTML and RTF. The 130 calls equal the 69
  // of extension 15 plus the 61 that the room list later shows for 16.
  r = z({"receipt", "--ignore-stored", "--extensions", "15,16", "--guest", "--name", "Jan Novák", "--arrival",
         "2025-10-31 14:30", "--issued-by", "Recepční", "--text", (out / "uctenka.txt").string(), "--html",
         (out / "uctenka.htm").string(), "--rtf", (out / "uctenka.rtf").string()});
  ASSERT_EQ(r.exitCode, 0) << r;
  // The text receipt is written in CP1250 and is converted before its lines are compared.
  lines = linesOf(fromCp1250(test::slurp(out / "uctenka.txt")));
  for (const char* line : {"Host/pokoj:   Jan Novák", "Číslo linky:  15,16", "Počet hovorů: 130",
                           "Od příchodu:  31.10.2025 14:30:00", "Účtováno:     1 570.34 Kč"})
    EXPECT_TRUE(hasLine(lines, line)) << line << "\n" << join(lines, "\n");
  const std::string html = fromCp1250(test::slurp(out / "uctenka.htm"));
  EXPECT_NE(html.find("Jan Novák"), std::string::npos);
  if (test::haveProgram("xmllint")) {
    RunResult lint = test::runProgram({"xmllint", "--html", "--noout", (out / "uctenka.htm").string()});
    EXPECT_EQ(lint.exitCode, 0) << lint;
  }
  // In RTF, the non-ASCII letter of the name appears as a hex escape.
  EXPECT_NE(test::slurp(out / "uctenka.rtf").find("Jan Nov\\'e1k"), std::string::npos);

  // No call of the extension: nothing to bill. A record of a faulty line (it has no extension)
  // is no call of any extension.
  r = z({"receipt", "--ignore-stored", "--extensions", "99"});
  // Nothing to bill exits with 1, puts the shared message on stderr and writes nothing to stdout.
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_EQ(r.err, std::string(kNoCheckedRecordsMessage) + "\n");
  EXPECT_EQ(r.out, "");
  // Month 13 fails the date parse, and a bad --arrival exits with 2.
  r = z({"receipt", "--ignore-stored", "--extensions", "15", "--arrival", "2025-13-01"});
  EXPECT_EQ(r.exitCode, 2) << r;
  EXPECT_NE(r.err.find("--arrival: not a date: 2025-13-01"), std::string::npos) << r;
}

// The new guest of room 15 arrived on 10 November at 14:00: the receipt and the guest's account
// bill the 48 calls from then on, not the 21 of the previous guest, whichever way the arrival is
// written.
TEST_F(HotelCli, AGuestIsBilledFromTheArrivalOn) {
  // The date and the time of the arrival may come as two separate arguments.
  RunResult r = z({"guests", "checkin", "15", "Jan Novák", "--arrival", "2025-11-10", "14:00"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.out, "Room 15: Jan Novák, arrival 2025-11-10 14:00:00\n");
  // The three spellings are one argument, two arguments, and day.month.year with seconds. Each
  // must yield the same 48 calls and 485.70.
  const std::vector<std::vector<std::string>> spellings = {
      {"--arrival", "2025-11-10 14:00"}, {"--arrival", "2025-11-10", "14:00"}, {"--arrival", "10.11.2025", "14:00:00"}};
  for (const auto& arrival : spellings) {
    std::vector<std::string> args = {"receipt", "--ignore-stored", "--extensions", "15", "--guest"};
    args.insert(args.end(), arrival.begin(), arrival.end());
    r = z(args);
    ASSERT_EQ(r.exitCode, 0) << arrival[1] << "\n" << r;
    const auto lines = linesOf(r.out);
    for (const char* line : {"Počet hovorů: 48", "Od příchodu:  10.11.2025 14:00:00", "Účtováno:     485.70 Kč"})
      EXPECT_TRUE(hasLine(lines, line)) << line << "\n" << r;
  }
  // The guest's account drops the fraction: 485.70 is billed as 485.00, not rounded up to 486.
  r = z({"guests", "account", "15", "--ignore-stored", "--all"});
  EXPECT_TRUE(hasLine(linesOf(r.out), "Počet hovorů: 48")) << r;
  EXPECT_TRUE(hasLine(linesOf(r.out), "Účtováno:     485.00 Kč")) << r;
  r = z({"guests", "list", "--ignore-stored", "--all", "--format", "tsv"});
  // Row 5 is room 15, because the header is row 0 and the rooms follow in extension order from 11.
  EXPECT_TRUE(endsWith(splitLines(r.out)[5], "\t48\t0\t485.70")) << r;
  // More than one time after the date is rejected with exit code 2.
  EXPECT_EQ(z({"receipt", "--extensions", "15", "--arrival", "2025-11-10", "14:00", "15:00"}).exitCode, 2)
      << "one time at most";
}

TEST_F(HotelCli, SettlementOfExtensionsLinesAndGroups) {
  RunResult r = z({"settlement", "extensions", "--ignore-stored", "--all", "--format", "tsv"});
  ASSERT_EQ(r.exitCode, 0) << r;
  auto lines = splitLines(r.out);
  ASSERT_EQ(lines.size(), 20u) << r;  // the header and the 19 extensions of the installation
  EXPECT_EQ(lines[0], "unit\tname\tcalls\tprice");
  EXPECT_EQ(lines[1], "11\tRecepce\t88\t1030.30");
  EXPECT_EQ(lines[5], "15\tPokoj 101\t69\t713.62");
  EXPECT_EQ(lines[19], "29\tApartmá 305\t0\t0.00");
  int calls = 0;
  // Column 2 of each TSV row is the number of calls; the header row is skipped.
  for (std::size_t i = 1; i < lines.size(); ++i) calls += std::stoi(split(lines[i], '\t')[2]);
  EXPECT_EQ(calls, 742);  // every call but the faulty line's record, which has no extension

  r = z({"settlement", "lines", "--ignore-stored", "--all", "--non-empty"});
  ASSERT_EQ(r.exitCode, 0) << r;
  lines = linesOf(r.out);
  EXPECT_TRUE(hasLine(lines, "01                192   2341.81 Kč --")) << r;
  EXPECT_TRUE(hasLine(lines, "04                184   2322.66 Kč --")) << r;
  EXPECT_TRUE(hasLine(lines, "Celkem hovorů 742 za 8982.32 Kč.")) << r;
  EXPECT_TRUE(hasLine(lines, "Počet řádků sestavy: 4")) << r;  // lines 05 to 09 have no calls

  const fs::path out = folder() / "out";
  fs::create_directories(out);
  // The group settlement is written as the five CenaSkp files into the given folder.
  r = z({"settlement", "groups", "--ignore-stored", "--all", "--write", out.string()});
  ASSERT_EQ(r.exitCode, 0) << r;
  for (const char* name : {"CenaSkp.spo", "CenaSkp.htm", "CenaSkp.rtf", "CenaSkp.dbf", "CenaSkp.xml"})
    EXPECT_TRUE(fs::exists(out / name)) << name << "\n" << r;
  if (test::haveProgram("xmllint")) {
    RunResult lint = test::runProgram({"xmllint", "--noout", (out / "CenaSkp.xml").string()});
    EXPECT_EQ(lint.exitCode, 0) << lint;
  }

  // Only extensions, lines and groups are units; any other word exits with 2.
  r = z({"settlement", "rooms"});
  EXPECT_EQ(r.exitCode, 2) << r;
  EXPECT_NE(r.err.find("the units are extensions, lines or groups, not rooms"), std::string::npos) << r;
}

TEST_F(HotelCli, BulkRunWritesListingsOrStoresInvoicesPerUnit) {
  const fs::path out = folder() / "listings";
  fs::create_directories(out);
  // --listings writes one .lst file per extension into the given folder.
  RunResult r = z({"bulk", "extensions", "--all-units", "--listings", out.string(), "--ignore-stored", "--all"});
  ASSERT_EQ(r.exitCode, 0) << r;
  // One listing per extension with calls (16 of the 19 have calls), no invoice.
  int listings = 0;
  for (const auto& e : fs::directory_iterator(out)) listings += e.path().extension() == ".lst" ? 1 : 0;
  EXPECT_EQ(listings, 16) << r;
  auto text = readTextLines(out / "pob-15.lst");
  ASSERT_TRUE(text.has_value());
  // rfind with position 0 is a test for a prefix: the first line must begin with the heading for
  // extension 15.
  EXPECT_EQ(text->front().rfind("Tisk záznamů o hovorech výčtem pro pobočku 15 od ", 0), 0u) << text->front();
  // Listings alone store no invoice, so the invoice file is never created.
  EXPECT_FALSE(fs::exists(work_ / "Zunda.zfk"));

  r = z({"bulk", "extensions", "--units", "15,16", "--invoices", "--ignore-stored", "--all"});
  // Storing invoices without --yes exits with 1 and writes nothing.
  EXPECT_EQ(r.exitCode, 1) << "asks for --yes";
  EXPECT_FALSE(fs::exists(work_ / "Zunda.zfk"));
  r = z({"bulk", "extensions", "--units", "15,16", "--invoices", "--yes", "--ignore-stored", "--all"});
  ASSERT_EQ(r.exitCode, 0) << r;
  // One invoice per unit, in the order given. Each is named after the extension's room, and the
  // first amount equals the settlement price of extension 15, 713.62.
  const auto invoices = InvoiceStore(work_, "Zunda").invoices();
  ASSERT_EQ(invoices.size(), 2u);
  EXPECT_EQ(invoices[0].customer, "Pokoj 101");
  EXPECT_NEAR(invoices[0].amount, 713.62, 0.001);
  EXPECT_EQ(invoices[0].text.rfind("Úhrada hovorného na pobočce 15", 0), 0u);
  EXPECT_EQ(invoices[1].customer, "Pokoj 102");

  // An unknown unit exits with 2, even with --yes.
  r = z({"bulk", "extensions", "--units", "99", "--invoices", "--yes"});
  EXPECT_EQ(r.exitCode, 2) << r;
  EXPECT_NE(r.err.find("there is no unit 99"), std::string::npos) << r;
}

TEST_F(HotelCli, GuestCheckedInBilledAndClearedOut) {
  // The guest row later shows all 69 calls and 713.62, the same as the extension settlement, so
  // this arrival leaves out none of room 15's calls.
  RunResult r = z({"guests", "checkin", "15", "Jan Novák", "--arrival", "2025-10-31 12:00"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.out, "Room 15: Jan Novák, arrival 2025-10-31 12:00:00\n");

  r = z({"guests", "list", "--ignore-stored", "--all", "--format", "tsv"});
  ASSERT_EQ(r.exitCode, 0) << r;
  auto lines = splitLines(r.out);
  ASSERT_EQ(lines.size(), 20u) << r;  // the header and a room per extension
  EXPECT_EQ(lines[0], "room\tguest\tarrival\tcalls\timpulses\tprice");
  EXPECT_TRUE(startsWith(lines[5], "15\tJan Novák\t")) << lines[5];
  EXPECT_TRUE(endsWith(lines[5], "\t69\t0\t713.62")) << lines[5];
  // <VOLNO> marks a vacant room.
  EXPECT_TRUE(startsWith(lines[6], "16\t<VOLNO>\t")) << lines[6];

  // The guest's account is billed in whole crowns.
  r = z({"guests", "account", "15", "--ignore-stored", "--all", "--issued-by", "Recepční"});
  ASSERT_EQ(r.exitCode, 0) << r;
  lines = linesOf(r.out);
  for (const char* line : {"Host/pokoj:   Jan Novák", "Číslo linky:  15", "Počet hovorů: 69",
                           "Od příchodu:  31.10.2025 12:00:00", "Účtováno:     713.00 Kč"})
    EXPECT_TRUE(hasLine(lines, line)) << line << "\n" << r;

  // Clearing asks first; then the room's calls leave the working file and the room is vacant.
  const std::string before = test::slurp(work_ / "Zunda.tf");
  r = z({"guests", "clear", "15"});
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_NE(r.err.find("add --yes to clear"), std::string::npos) << r;
  EXPECT_EQ(test::slurp(work_ / "Zunda.tf"), before);
  r = z({"guests", "clear", "15", "--yes"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.out, "Removed 69 calls of 15; the rooms are vacant\n");
  r = z({"guests", "list", "--ignore-stored", "--all", "--format", "tsv"});
  lines = splitLines(r.out);
  ASSERT_EQ(lines.size(), 20u) << r;
  // The vacant room 15 has an empty arrival and zero calls, impulses and price.
  EXPECT_EQ(lines[5], "15\t<VOLNO>\t\t0\t0\t0.00");
  EXPECT_TRUE(endsWith(lines[6], "\t61\t0\t856.71")) << lines[6];  // the next room keeps its calls
  // With its calls removed, extension 15 has nothing to bill, so the receipt exits with 1.
  EXPECT_EQ(z({"receipt", "--ignore-stored", "--extensions", "15"}).exitCode, 1);

  // Each case gives the arguments, the expected exit code and the start of stderr. An unknown
  // subcommand exits with 2; an unknown room or a bad name exits with 1.
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* message;
  } errors[] = {
      {{"guests", "checkin", "99", "Eva"}, 1, "zunda-cli guests: there is no room 99\n"},
      {{"guests", "checkin", "16", "<VOLNO>"}, 1, "zunda-cli guests: a guest needs a name other than <VOLNO>\n"},
      {{"guests", "account", "99"}, 1, "zunda-cli guests: there is no room 99\n"},
      {{"guests", "clear", "15,99", "--yes"}, 1, "zunda-cli guests: there is no room 99\n"},
      {{"guests", "vacate", "99"}, 1, "zunda-cli guests: there is no room 99\n"},
      {{"guests", "checkout", "15"}, 2, "zunda-cli guests: unknown subcommand checkout\n"},
  };
  // Only the start of stderr is compared, so more text may follow the message.
  for (const auto& e : errors) {
    r = z(e.args);
    EXPECT_EQ(r.exitCode, e.exitCode) << e.args[1] << "\n" << r;
    EXPECT_TRUE(startsWith(r.err, e.message)) << e.args[1] << "\n" << r;
  }
}

}  // namespace
}  // namespace zunda
