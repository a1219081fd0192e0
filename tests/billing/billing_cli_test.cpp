// zunda-cli receipt, guests and invoices over a small work folder: a guest is billed from the
// arrival on, and the invoice list holds only invoices.
#include <gtest/gtest.h>

#include "base/workingfile.h"
#include "billing/invoicestore.h"
#include "core/daynumber.h"
#include "core/strutil.h"
#include "tariffs/cli_runner.h"

namespace zunda {
namespace {

class BillingCli : public test::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    fs::create_directories(work());
  }
  fs::path work() const { return folder() / "work"; }
  test::CliResult cli(std::vector<std::string> args) {
    args.insert(args.begin(), {"--workdir", work().string()});
    return test::runCli(folder(), args);
  }
};

// Room 15 had a guest until the 10th at noon; the new guest arrived at 14:00.
TEST_F(BillingCli, AGuestIsBilledFromTheArrivalOn) {
  ASSERT_EQ(cli({"install", "PANSONA"}).exitCode, 0);
  auto call = [](DayNumber day, int hour, double price) {
    TPhoneX r;
    r.setExtension("15");
    r.setLine("01");
    r.setNumber("224000000");
    r.setKind(2);
    r.setDuration(60);
    r.setDate(day);
    r.setTime(hour * 3600);
    r.setPrice(price);
    return r;
  };
  const DayNumber d = dayNumber(2025, 11, 10);
  writeWorkingFile(work() / "Zunda.tf", {call(d - 1, 18, 10), call(d, 11, 20), call(d, 15, 1), call(d + 1, 9, 2)});

  auto r = cli({"guests", "checkin", "15", "Jan Novák", "--arrival", "2025-11-10", "14:00"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Room 15: Jan Novák, arrival 2025-11-10 14:00:00\n");
  const std::vector<std::vector<std::string>> spellings = {{"--arrival", "2025-11-10 14:00"},
                                                           {"--arrival", "2025-11-10", "14:00"},
                                                           {"--arrival", "10.11.2025", "14:00:00"}};
  for (const auto& arrival : spellings) {
    std::vector<std::string> args = {"receipt", "--ignore-stored", "--extensions", "15", "--guest"};
    args.insert(args.end(), arrival.begin(), arrival.end());
    r = cli(args);
    ASSERT_EQ(r.exitCode, 0) << arrival[1] << ": " << r.err;
    EXPECT_NE(r.out.find("Počet hovorů: 2\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Od příchodu:  10.11.2025 14:00:00"), std::string::npos) << r.out;
  }
  r = cli({"receipt", "--ignore-stored", "--extensions", "15"});
  EXPECT_NE(r.out.find("Počet hovorů: 4"), std::string::npos) << "without an arrival every selected call";
  r = cli({"guests", "account", "15", "--ignore-stored"});
  EXPECT_NE(r.out.find("Počet hovorů: 2"), std::string::npos) << r.out;
  EXPECT_EQ(cli({"receipt", "--arrival", "2025-11-10", "14:00", "15:00"}).exitCode, 2) << "one time at most";
}

TEST_F(BillingCli, TheInvoiceListLeavesOutDeletedRecords) {
  InvoiceStore store(work(), "Zunda");
  auto invoice = [](const char* number, const char* customer) {
    InvoiceRecord i;
    i.invoiceNumber = number;
    i.customer = customer;
    i.issueDate = dayNumber(2025, 11, 1);
    i.amount = 100;
    return i;
  };
  store.appendInvoice(invoice("1", "Hotel Praha"));
  store.appendInvoice(invoice("2", ""));  // deleted
  store.appendInvoice(invoice("3", "Pension Brno"));

  auto r = cli({"invoices", "--format", "tsv"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(split(trim(r.out), '\n').size(), 3u) << r.out;
  r = cli({"invoices"});
  EXPECT_EQ(r.out.find("\n2 "), std::string::npos) << r.out;
  r = cli({"invoices", "--write", folder().string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string text = join(test::readCp1250(folder() / "Faktury.spo"), "\n");
  EXPECT_NE(text.find("Počet řádků sestavy: 2"), std::string::npos) << text;
  EXPECT_EQ(fs::file_size(folder() / "Faktury.dbf"), 32u * 5 + 33 + 2 * (32 + 3 * 8 + 128 + 1) + 1);
  const std::string xml = test::slurp(folder() / "Faktury.xml");
  EXPECT_EQ(xml.find("<cisfakt>2</cisfakt>"), std::string::npos);
}

}  // namespace
}  // namespace zunda
