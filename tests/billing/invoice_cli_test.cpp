// zunda-cli customer, supplier and invoice, end to end: a customer made on the command line, an
// invoice issued for the hotel sample's calls and read back from the invoice file, paid and
// cancelled; names with quotes, "<" and "&" escaped in every output.
#include <gtest/gtest.h>

#include "billing/invoicestore.h"
#include "billing/supplier.h"
#include "core/cp1250.h"
#include "core/daynumber.h"
#include "hotel_sample.h"
#include "test_support.h"

namespace zunda {
namespace {

using test::RunResult;

class InvoiceCli : public test::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    work_ = folder() / "work";
    ASSERT_NO_FATAL_FAILURE(test::HotelSample::copyTo(work_));
  }
  RunResult z(std::vector<std::string> args) {
    return test::runCliIn(work_, std::move(args));
  }
  InvoiceStore store() const { return InvoiceStore(work_, "Zunda"); }
  fs::path work_;
};

const std::string kName = "Šťastný \"U Lípy\" <a> & spol.";

TEST_F(InvoiceCli, IssuedForCallsReadBackPaidAndCancelled) {
  RunResult r = z({"customer", "add", kName, "--street", "Na Příkopě", "--house", "12", "--postal-code", "11000",
                   "--flat-fee", "50"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_TRUE(r.err.empty()) << r;
  // The town came from the built-in postal codes.
  CustomerRecord c;
  std::vector<AddressRecord> addresses;
  ASSERT_TRUE(store().readCustomer(kName, c, addresses));
  ASSERT_EQ(addresses.size(), 1u);
  EXPECT_FALSE(addresses[0].town.empty());
  EXPECT_EQ(c.flatFee, 50);
  // A second customer of the same name is refused.
  r = z({"customer", "add", kName, "--street", "X", "--town", "Y", "--postal-code", "11000"});
  EXPECT_EQ(r.exitCode, 1) << r;

  r = z({"supplier", "set", "--name", "Hotel <Růže> & \"spol\"", "--ico", "12345678", "--vat-payer"});
  ASSERT_EQ(r.exitCode, 0) << r;
  r = z({"supplier"});
  EXPECT_NE(r.out.find("name\tHotel <Růže> & \"spol\""), std::string::npos) << r;

  const fs::path html = folder() / "f.html", rtf = folder() / "f.rtf", text = folder() / "f.lst";
  r = z({"invoice", "issue", "--customer", kName, "--calls", "--ignore-stored", "--extensions", "15", "--vat", "21", "--html", html.string(),
         "--rtf", rtf.string(), "--text", text.string()});
  ASSERT_EQ(r.exitCode, 0) << r;
  const auto invoices = store().invoices();
  ASSERT_EQ(invoices.size(), 1u);
  const InvoiceRecord& i = invoices[0];
  EXPECT_EQ(i.customer, kName);
  EXPECT_EQ(i.invoiceNumber, "1/" + std::to_string(civilDate(today()).year));
  EXPECT_GT(i.amount, 0);
  EXPECT_TRUE(i.vat);
  EXPECT_NE(i.text.find("za pobočku 15"), std::string::npos) << i.text;
  EXPECT_EQ(i.paymentDate, kNoDate);

  const std::string page = fromCp1250(test::slurp(html));
  EXPECT_NE(page.find("Šťastný &quot;U Lípy&quot; &lt;a&gt; &amp; spol."), std::string::npos);
  EXPECT_EQ(page.find("<a> & spol."), std::string::npos);
  EXPECT_NE(page.find("Hotel &lt;Růže&gt; &amp;"), std::string::npos);
  const std::string doc = test::slurp(rtf);
  // RTF escapes only its own syntax and the characters beyond ASCII.
  EXPECT_NE(doc.find("U L\\'edpy\" <a> & spol."), std::string::npos);
  EXPECT_NE(fromCp1250(test::slurp(text)).find(kName), std::string::npos);

  // A number given by hand that is taken is refused; nothing is stored.
  r = z({"invoice", "issue", "--customer", kName, "--amount", "10", "--number", i.invoiceNumber});
  EXPECT_EQ(r.exitCode, 2) << r;
  r = z({"invoice", "issue", "--customer", kName, "--amount", "nan"});
  EXPECT_NE(r.exitCode, 0) << r;
  r = z({"invoice", "issue", "--customer", kName, "--amount", "-5"});
  EXPECT_NE(r.exitCode, 0) << r;
  EXPECT_EQ(store().invoices().size(), 1u);

  r = z({"invoice", "pay", i.invoiceNumber, "--date", "2025-12-20", "--document", "PD 3"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(store().invoices()[0].paymentDate, dayNumber(2025, 12, 20));
  EXPECT_EQ(store().invoices()[0].paymentDocument, "PD 3");

  r = z({"invoice", "cancel", i.invoiceNumber});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_TRUE(store().invoices().empty());
  EXPECT_TRUE(fs::exists(store().invoiceBackupFile()));
  r = z({"invoices"});
  EXPECT_EQ(r.out.find(i.invoiceNumber), std::string::npos) << r;
}

TEST_F(InvoiceCli, CustomerEditedAndRenamed) {
  ASSERT_EQ(z({"customer", "add", "Firma", "--street", "A", "--town", "B", "--postal-code", "11000"}).exitCode, 0);
  RunResult r = z({"customer", "edit", "Firma", "--ico", "1234", "--bank-code", "0800", "--vat-payer"});
  ASSERT_EQ(r.exitCode, 0) << r;
  r = z({"customer", "rename", "Firma", "--to", "Firma <Nová>"});
  ASSERT_EQ(r.exitCode, 0) << r;
  CustomerRecord c;
  std::vector<AddressRecord> addresses;
  ASSERT_TRUE(store().readCustomer("Firma <Nová>", c, addresses));
  EXPECT_EQ(c.ico, "1234");
  EXPECT_EQ(c.bankName, "Česká spořitelna a.s.");
  EXPECT_TRUE(c.vatPayer);
  EXPECT_EQ(addresses.size(), 1u);
  EXPECT_FALSE(store().customerExists("Firma"));
}

TEST_F(InvoiceCli, SupplierSurvivesABusinessCard) {
  RunResult r = z({"supplier", "set", "--name", "Hotel <Růže> & \"spol\"", "--contact", "Nováková Jana", "--street",
                   "Vodičkova", "--house", "8", "--postal-code", "11000", "--town", "Praha 1", "--trunk", "224",
                   "--phone", "123456", "--email", "recepce@ruze.cz"});
  ASSERT_EQ(r.exitCode, 0) << r;
  const fs::path card = folder() / "ruze.vcf";
  ASSERT_EQ(z({"supplier", "vcard", "--output", card.string()}).exitCode, 0);
  ASSERT_EQ(z({"supplier", "set", "--name", "Jiný", "--street", "Jiná", "--phone", "1"}).exitCode, 0);
  r = z({"supplier", "set", "--from-vcard", card.string()});
  ASSERT_EQ(r.exitCode, 0) << r;
  r = z({"supplier"});
  for (const char* line : {"name\tHotel <Růže> & \"spol\"", "contact\tNováková Jana", "street\tVodičkova", "house\t8",
                           "town\tPraha 1", "postal-code\t11000", "trunk\t224", "phone\t123456",
                           "email\trecepce@ruze.cz"})
    EXPECT_NE(r.out.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << r;
}

}  // namespace
}  // namespace zunda
