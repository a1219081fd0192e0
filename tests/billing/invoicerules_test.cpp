// The invoice's money and texts: VAT and payable lines, the group breakdown with its VAT
// coefficients, the flat-fee box, the pre-filled text and the wizard's page.
#include <gtest/gtest.h>

#include "billing/invoicestore.h"
#include "billing/invoicewizard.h"
#include "billing_fixture.h"
#include "core/textfile.h"
#include "test_support.h"

namespace zunda {
namespace {

using test::billingConfig;

// Money is printed right-aligned in 11 characters, with a space between thousands and a dot before
// the decimals. 121 becomes "     121.00" and 1000.01 becomes "   1 000.01", which is why the
// payable lines below differ in their run of spaces.
const MoneyFormat kMoney{"%11.2n", " ", "."};

TEST(InvoiceAmounts, VatLines) {
  struct Case {
    double amount;
    bool vat;
    int pct;
    std::vector<std::string> lines;
  } cases[] = {
      {121, true, 21,
       {"Částka bez DPH (21%):      100.00 Kč", "DPH (21%):       21.00 Kč", "Částka k úhradě:      121.00 Kč"}},
      {121, true, 0, {"Částka k úhradě:      121.00 Kč"}},
      {121, false, 21, {"Částka k úhradě:      121.00 Kč"}},
      {1000.005, true, 5,
       {"Částka bez DPH (5%):      952.39 Kč", "DPH (5%):       47.62 Kč", "Částka k úhradě:    1 000.01 Kč"}},
  };
  for (const auto& c : cases) EXPECT_EQ(invoiceAmountLines(c.amount, c.vat, c.pct, kMoney, "Kč"), c.lines) << c.amount;
  // The percentage is the whole part of the text, so 21.9 is cut to 21 and not rounded. Spaces
  // around the number are allowed, and text that is no number yields 0.
  EXPECT_EQ(vatPercentOf("21.9"), 21);
  EXPECT_EQ(vatPercentOf(" 5 "), 5);
  EXPECT_EQ(vatPercentOf("x"), 0);
}

// Rounding works on the decimal value as written, half away from zero. 2.675 and -1.005 have
// binary values just below their halves, yet they give 2.68 and -1.01. The sum 0.30000000000000004
// still prints as 0.30.
TEST(InvoiceAmounts, Fixed2RoundsDecimally) {
  EXPECT_EQ(fixed2(2.675), "2.68");
  EXPECT_EQ(fixed2(0.1 + 0.2), "0.30");
  EXPECT_EQ(fixed2(-1.005), "-1.01");
  EXPECT_EQ(fixed2(0), "0.00");
}

// The rate depends on the year of the entry's day. In 2003 the row uses 5 % although the
// configured rate is 19; from 2004 it uses fiPayFinalTop. The gross is split, never raised, so the
// grand total stays 105 in each case: 105 / 1.21 gives 86.78 net and 18.22 VAT.
TEST(GroupBreakdown, CoefficientByYearOfLatestCall) {
  struct Case {
    int year;
    double finalTop;
    std::string line;
  } cases[] = {
      // 105 at 5 %: 100.00 without VAT, 5.00 VAT.
      {2003, 19, "  21         100.00           0.00         5%           5.00        105.00"},
      // From 2004 the configured rate: 121 at 21 %.
      {2004, 21, "  21          86.78           0.00        21%          18.22        105.00"},
      // No positive rate: coefficient 1, VAT 0.00.
      {2004, 0, "  21         105.00           0.00         0%           0.00        105.00"},
  };
  for (const auto& c : cases) {
    TConfig config = billingConfig();
    config.fiPayFinalTop = c.finalTop;
    // Each entry gives the extension, a name, its gross call amount and a day number. The empty
    // callable adds no flat fee, so the flat-fee column stays 0.00.
    const GroupBreakdown b = buildGroupBreakdown({{"21", "Novák", 105, dayNumber(c.year, 12, 31)}}, config, {});
    const auto lines = splitLines(b.text);
    // Indexes 0 to 4 hold the heading lines and a blank, so the single extension's row is at index
    // 5. The size check keeps that index in range.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[5], c.line) << c.year << " " << c.finalTop;
    EXPECT_EQ(b.grandTotal, 105);
  }
}

TEST(GroupBreakdown, WholeTextWithFlatFees) {
  TConfig config = billingConfig();
  config.fiPayFinalTop = 21;
  const GroupBreakdown b = buildGroupBreakdown(
      {{"21", "Novák", 60.5, dayNumber(2024, 3, 2)}, {"1234567", "Dvořák", 0.5, dayNumber(2003, 1, 1)}}, config,
      [](std::string_view customer) { return customer == "Novák" ? 121.0 : 0.0; });
  // After the totals, the text ends with a dashed rule of 75 characters, the payable total and the
  // marker line "@@@1e@c". The group invoice text further down carries the same marker.
  const std::vector<std::string> expected = {
      "Předmět plnění:",
      "Přefakturované telekomunikační poplatky.",
      "Pobočka  Cena bez daně  Cena bez daně  sazba % DPH       DPH   Cena s daní",
      "         (hovorné) Kč   (paušál)  Kč                     Kč            Kč",
      "",
      "  21          50.00         100.00        21%          31.50        181.50",
      "1234567         0.48           0.00         5%           0.02          0.50",
      "",
      "Celkem        50.48         100.00                     31.52        182.00",
      std::string(75, '-'),
      "Celkem k úhradě                                                     182.00",
      "@@@1e@c"};
  EXPECT_EQ(splitLines(b.text), expected);
  // 182 is the sum of both rows' gross totals, 181.50 + 0.50.
  EXPECT_EQ(b.grandTotal, 182);
  EXPECT_TRUE(buildGroupBreakdown({}, config, {}).text.empty()) << "no extension contributed: no breakdown";
}

// Checking adds the fee to the amount and writes the fee line. It replaces an existing fee line in
// place (index 0 in the third case) or appends a new one. Unchecking subtracts the fee and drops
// any line that contains the fee text, even after other characters, as the "x ..." case shows. 300
// − 250 gives 50, while 100 − 250 is held at 0.
TEST(FlatFee, NormalMode) {
  struct Case {
    bool checked;
    double fee, amount;
    std::vector<std::string> before;
    double expectedAmount;
    std::vector<std::string> after;
  } cases[] = {
      {true, 0, 10, {"a"}, 10, {"a"}},  // a fee of 0 changes nothing
      {true, 250, 10, {"a"}, 260, {"a", "Paušální poplatek je stanoven na 250.00 Kč"}},
      {true, 250, 10, {"Paušální poplatek je stanoven na 99.00 Kč", "b"}, 260,
       {"Paušální poplatek je stanoven na 250.00 Kč", "b"}},
      {false, 250, 300, {"x Paušální poplatek je stanoven na 250.00 Kč", "b"}, 50, {"b"}},
      {false, 250, 100, {"b"}, 0, {"b"}},  // never below 0
  };
  for (const auto& c : cases) {
    // The second argument, false, selects the plain text line rather than a breakdown row.
    const FlatFeeChange r = applyFlatFee(c.checked, false, c.fee, c.amount, c.before, kMoney, "Kč");
    EXPECT_EQ(r.amount, c.expectedAmount);
    EXPECT_EQ(r.lines, c.after);
  }
}

TEST(FlatFee, BreakdownMode) {
  const FlatFeeChange on = applyFlatFee(true, true, 105, 200, {"x"}, kMoney, "Kč");
  EXPECT_EQ(on.amount, 305);
  ASSERT_EQ(on.lines.size(), 2u);
  EXPECT_EQ(on.lines[1], "Paušální poplatek:          100.00        5%          5.00        105.00");
  const FlatFeeChange off = applyFlatFee(false, true, 105, on.amount, {"Paušální poplatek: 1", "y", "Paušální poplatek: 2"},
                                         kMoney, "Kč");
  EXPECT_EQ(off.amount, 200);
  EXPECT_EQ(off.lines, (std::vector<std::string>{"Paušální poplatek: 1", "y"})) << "the last such line goes";
}

// The ending follows the count: 1 takes none, 2 to 4 take "y", and 0 or 5 and above take "ů". 22
// also takes "ů", so the whole count decides, not its last digit.
TEST(PrefilledInvoice, TextAndPluralEndings) {
  struct Case {
    long count;
    std::string_view ending;
  } endings[] = {{0, "ů"}, {1, ""}, {2, "y"}, {4, "y"}, {5, "ů"}, {22, "ů"}};
  for (const auto& e : endings) EXPECT_EQ(hovorEnding(e.count), e.ending) << e.count;

  // The pinned clock makes today 10.04.2024. That sets the year of the invoice number, the issue
  // date and the due date 14 days later.
  test::PinnedClock clock(dayNumber(2024, 4, 10), 3600);
  const TConfig config = billingConfig();
  SelectionTotals s;
  s.view = ViewKind::Extension;
  s.ident = "21";
  s.name = "Novák";
  s.count = 3;
  s.price = 1234.5;
  // The last argument is the highest number used so far, so 41 yields 42/2024. The text has three
  // lines, each ended by CR LF. They hold the extension with the name in brackets, the count with
  // its plural ending and the space-grouped price, and the period taken from the config.
  const InvoiceRecord r = prefilledInvoice(s, config, 41);
  EXPECT_EQ(r.text,
            "Úhrada hovorného za pobočku 21 [Novák] \r\n za 3 hovory v celkové ceně 1 234.50 Kč\r\n"
            " v období od 01.03.2024 00:00:00 do 31.03.2024 23:59:59.\r\n");
  EXPECT_EQ(r.invoiceNumber, "42/2024");
  EXPECT_EQ(r.amount, 1234.5);
  TConfig stale = config;
  stale.fiTimeTo = 7 * 3600;  // stored, never chosen: the period runs to the end of its last day
  EXPECT_EQ(periodTexts(stale).toTime, "23:59:59");
  // Once the stored time is marked as chosen, 7 * 3600 s shows as 07:00:00.
  stale.fiTimeToSet = true;
  EXPECT_EQ(periodTexts(stale).toTime, "07:00:00");
  EXPECT_EQ(r.issueDate, dayNumber(2024, 4, 10));
  EXPECT_EQ(r.dueDate, dayNumber(2024, 4, 24));
  // A prefilled invoice declares one attachment sheet, whereas the wizard's blank page proposes 0.
  EXPECT_EQ(r.attachmentSheets, "1");
  EXPECT_EQ(r.constantSymbol, "0308");
  // The customer is left for the user to pick.
  EXPECT_TRUE(r.customer.empty());

  // The general view names no extension, which leaves two spaces before the line break. A count of
  // 1 takes the singular with no ending.
  s.view = ViewKind::General;
  s.count = 1;
  EXPECT_TRUE(startsWith(prefilledInvoiceText(s, config), "Úhrada hovorného  \r\n za 1 hovor v celkové"));

  // A group bills its breakdown's grand total and carries the breakdown after the text.
  s.view = ViewKind::Group;
  s.ident = "Recepce";
  // The selection's price still holds 1234.5 from above, so an amount of 105 shows that the
  // breakdown's total is used instead.
  s.breakdown = buildGroupBreakdown({{"21", "Novák", 105, dayNumber(2003, 6, 1)}}, config, {});
  const InvoiceRecord g = prefilledInvoice(s, config, 0);
  EXPECT_EQ(g.amount, 105);
  EXPECT_NE(g.text.find("za skupinu Recepce"), std::string::npos);
  EXPECT_NE(g.text.find("\r\n@@@1e@c"), std::string::npos);
}

// Each test gets its own temporary folder, where the store creates its files.
class InvoiceWizard : public test::TempFolderTest {};

// The store holds a customer with an address, one without an address, and a single invoice
// numbered 9/2023. The proposal is the highest leading integer over all invoices plus one, with
// the current year, so 9 gives 10/2024 although the year has changed.
TEST_F(InvoiceWizard, OpeningWithARecordAndACustomer) {
  test::PinnedClock clock(dayNumber(2024, 4, 10), 3600);
  const TConfig config = billingConfig();
  InvoiceStore store(folder(), "Zunda");
  ASSERT_TRUE(store.createCustomer(test::sampleCustomer("Novák"), test::sampleAddress("Novák")));
  ASSERT_TRUE(store.saveCustomer(false, test::sampleCustomer("Bez adresy")));
  InvoiceRecord old;
  old.invoiceNumber = "9/2023";
  store.appendInvoice(old);

  // An empty customer name and a null record give the blank page: today as issue date, a due date
  // 14 days later, and no VAT.
  const WizardStart empty = openInvoiceWizard(store, config, "", nullptr);
  EXPECT_EQ(empty.page.invoiceNumber, "10/2024");
  EXPECT_EQ(empty.page.issueDate, "10.04.2024");
  EXPECT_EQ(empty.page.dueDate, "24.04.2024");
  EXPECT_EQ(empty.page.attachmentSheets, "0");
  EXPECT_EQ(empty.page.constantSymbol, "0308");
  EXPECT_FALSE(empty.page.vat);

  InvoiceRecord unit;
  unit.orderDate = 0;  // below 1: left empty
  unit.issueDate = dayNumber(2024, 4, 1);
  unit.invoiceNumber = "77";
  unit.amount = 55;
  // The text carries the breakdown marker line and the 0x1a terminator. The wizard then reports
  // breakdown mode and puts only the text before the marker on the page.
  unit.text = "Úhrada\r\n@@@1e@c\x1a";
  const WizardStart w = openInvoiceWizard(store, config, "Novák", &unit);
  EXPECT_TRUE(w.breakdownMode);
  EXPECT_EQ(w.page.text, "Úhrada");
  EXPECT_EQ(w.page.orderDate, "");
  EXPECT_EQ(w.page.issueDate, "01.04.2024");
  EXPECT_EQ(w.page.invoiceNumber, "10/2024") << "the number stays the proposal";
  EXPECT_EQ(w.page.amount, 55);
  EXPECT_TRUE(w.jumpToInvoicePage);
  // The flat fee and the address come from the stored customer. Having an address lets the wizard
  // go straight to the invoice page.
  EXPECT_EQ(w.flatFee, 100);
  ASSERT_TRUE(w.address);
  EXPECT_EQ(w.address->town, "Brno");

  // This customer was saved without any address record.
  const WizardStart noAddress = openInvoiceWizard(store, config, "Bez adresy", nullptr);
  EXPECT_EQ(noAddress.customer, "Bez adresy");
  EXPECT_FALSE(noAddress.jumpToInvoicePage) << "a customer without addresses stays on the customer page";

  // The stored record: the page's dates (invalid ones -1), stored today, unpaid.
  InvoicePage page = w.page;
  // 31 February is no date, so it is stored as kNoDate. The 100-character delivery method survives
  // encoding only as its first 64 characters.
  page.dueDate = "31.02.2024";
  page.deliveryMethod = std::string(100, 'd');
  const InvoiceRecord stored = invoiceFromPage(page, "Novák", config);
  EXPECT_EQ(stored.dueDate, kNoDate);
  // The stored date is today from the pinned clock, and the payment date stays empty, as for an
  // unpaid invoice.
  EXPECT_EQ(stored.storedDate, dayNumber(2024, 4, 10));
  EXPECT_EQ(stored.paymentDate, kNoDate);
  EXPECT_EQ(InvoiceRecord::decode(stored.encode(), 0).deliveryMethod.size(), 64u);
}

// The remembered-entry file is named after the store file's stem, plus a word for the box and
// .txt, in the same folder. Until that file exists, loading gives five preset entries. Remembering
// an entry already listed returns false; a new entry returns true and is appended to the file.
TEST_F(InvoiceWizard, RememberedEntries) {
  const fs::path file = rememberedFile(folder() / "Zunda.zfk", RememberedBox::DeliveryMethod);
  EXPECT_EQ(file.filename(), "Zunda.Dodano.txt");
  EXPECT_EQ(rememberedFile(folder() / "Zunda.zfk", RememberedBox::IssuedBy).filename(), "Zunda.Vystaveno.txt");
  auto items = loadRemembered(file, RememberedBox::DeliveryMethod);
  EXPECT_EQ(items.size(), 5u) << "the presets until the file exists";
  EXPECT_FALSE(rememberEntry(file, items, "Poštou"));
  EXPECT_TRUE(rememberEntry(file, items, "Kurýrem"));
  EXPECT_EQ(loadRemembered(file, RememberedBox::DeliveryMethod).back(), "Kurýrem");
  // The caption counts characters, not UTF-8 bytes: "Příliš" is 6 characters out of 4096.
  EXPECT_EQ(invoicemsg::textCaption("Příliš"), "Text faktury (6 z 4096 zn.):");
}

}  // namespace
}  // namespace zunda
