// The cash receipt (what it bills, its titles and lines, its files) and the direct computation.
#include <gtest/gtest.h>

#include <algorithm>

#include "billing/directaccount.h"
#include "billing/receipt.h"
#include "billing_fixture.h"
#include "core/cp1250.h"
#include "core/textfile.h"
#include "tariffs/tzudm2002.h"
#include "tariffs/userlists.h"
#include "test_support.h"
#include "views/checklist.h"

namespace zunda {
namespace {

using test::billingConfig;

// Prices and impulses are summed over the chosen calls, so impulses come to 2 + 0 + 1 + 0 = 3. The
// pricing callable doubles each price: 2 × (1.5 + 2.25 + 0.25 + 0) = 8.0. Extensions are listed
// sorted, once each, and joined by commas.
TEST(Receipt, SelectionAndCollection) {
  std::vector<TPhoneX> store = {test::call("22", "91", 1.5, 1, 2), test::call("21", "91", 2.25, 1, 0),
                                test::call("22", "92", 0.25, 1, 1), test::call("", "92", 0, 1, 0)};
  CheckList list = checkListOf(store);
  // None checked: every row counts; afterwards nothing is checked.
  EXPECT_EQ(takeBillingSelection(list), (std::vector<std::size_t>{0, 1, 2, 3}));
  list.setChecked(0, true);
  list.setChecked(2, true);
  // Only the checked rows are returned, and taking the selection clears every check.
  const auto picked = takeBillingSelection(list);
  EXPECT_EQ(picked, (std::vector<std::size_t>{0, 2}));
  EXPECT_EQ(list.checkedCount(), 0u);
  CheckList empty;
  EXPECT_TRUE(takeBillingSelection(empty).empty());

  // Without an Arrival argument, the receipt takes today from the pinned clock as the arrival date
  // and 0 as the arrival time.
  test::PinnedClock clock(dayNumber(2024, 4, 10), 3600);
  // The last call has no extension: it is counted but adds no empty name to the list.
  const std::vector<std::size_t> all = {0, 1, 2, 3};
  const ReceiptInput in = receiptOfCalls(CallSequence(store, all), "Novák", [](const TPhoneX& r) { return r.price() * 2; });
  EXPECT_EQ(in.extensions, "21,22");
  EXPECT_EQ(in.calls, 4);
  EXPECT_EQ(in.impulses, 3);
  EXPECT_DOUBLE_EQ(in.price, 8.0);
  EXPECT_EQ(in.arrivalDate, dayNumber(2024, 4, 10));
  EXPECT_EQ(in.arrivalTime, 0);
  EXPECT_TRUE(in.generalUser);
}

// A call counts when its date and time are at or after the arrival. A missing arrival date lets
// every call count, and an arrival without a time admits a call at 00:00 on its day. A call
// without a time is left out when the arrival has one, while a call without a date counts.
TEST(Receipt, BillsOnlyTheCallsFromTheArrivalOn) {
  const DayNumber d = dayNumber(2025, 11, 10);
  const DaySeconds t14 = 14 * 3600;
  auto at = [](DayNumber day, DaySeconds time) {
    TPhoneX r = test::call("15", "01", 1, day, 1);
    r.setTime(time);
    return r;
  };
  struct {
    const char* what;
    TPhoneX call;
    DayNumber arrivalDate;
    DaySeconds arrivalTime;
    bool counts;
  } cases[] = {
      {"the day before", at(d - 1, 23 * 3600), d, t14, false},
      {"the arrival day, before", at(d, t14 - 1), d, t14, false},
      {"at the arrival", at(d, t14), d, t14, true},
      {"the day after, early", at(d + 1, 60), d, t14, true},
      {"no arrival date", at(d - 30, 0), kNoDate, kNoTime, true},
      {"arrival without a time", at(d, 0), d, kNoTime, true},
      {"call without a time, arrival 14:00", at(d, kNoTime), d, t14, false},
      {"call without a date", at(kNoDate, 0), d, t14, true},
  };
  for (const auto& k : cases) EXPECT_EQ(callFromArrival(k.call, k.arrivalDate, k.arrivalTime), k.counts) << k.what;

  // The earlier guest's calls stay off the receipt; the extensions are those of every call.
  std::vector<TPhoneX> store = {at(d, 9 * 3600), at(d, 15 * 3600), at(d + 1, 8 * 3600)};
  store[0].setExtension("16");
  const std::vector<std::size_t> all = {0, 1, 2};
  // The empty pricing callable leaves each call's own price, so the total is 1 + 1 = 2.0.
  const ReceiptInput in = receiptOfCalls(CallSequence(store, all), "Novák", {}, Arrival{d, t14});
  EXPECT_EQ(in.calls, 2);
  EXPECT_EQ(in.impulses, 2);
  EXPECT_DOUBLE_EQ(in.price, 2.0);
  EXPECT_EQ(in.extensions, "15,16");
  EXPECT_EQ(in.arrivalDate, d);
  EXPECT_EQ(in.arrivalTime, t14);
}

// Formatting shows the date as dd.mm.yyyy and the price with two decimals. Parsing takes the
// leading integer of each count box, so "3,9 ks" gives 3. It accepts a space-grouped price with a
// decimal comma and a currency, and turns 08:30:00 into 30600 s. An impossible date, or a price
// with no number, makes the whole apply fail.
TEST(Receipt, DialogValues) {
  const TConfig config = billingConfig();
  ReceiptInput in;
  in.price = 12.5;
  in.arrivalDate = dayNumber(2024, 4, 10);
  ReceiptDialogValues v = receiptDialogValues(in, config);
  EXPECT_EQ(v.arrivalDate, "10.04.2024");
  EXPECT_EQ(v.price, "12.50");
  v.extensions = "21,22";
  v.calls = "3,9 ks";
  v.impulses = "7 imp";
  v.price = "1 234,56 Kč";
  v.arrivalTime = "08:30:00";
  ASSERT_TRUE(applyReceiptDialog(v, config, in));
  EXPECT_EQ(in.calls, 3);
  EXPECT_EQ(in.impulses, 7);
  EXPECT_DOUBLE_EQ(in.price, 1234.56);
  EXPECT_EQ(in.arrivalTime, 8 * 3600 + 30 * 60);
  v.arrivalDate = "31.02.2024";
  EXPECT_FALSE(applyReceiptDialog(v, config, in));
  v.arrivalDate = "01.03.2024";
  v.price = "zdarma";
  EXPECT_FALSE(applyReceiptDialog(v, config, in));
}

struct TitleCase {
  long calls;
  long impulses;
  std::string title;
  bool impulseLine;
};

// The title is singular for 0 or 1 call and plural for 2, and the impulse line appears only when
// there is at least one impulse. The title sits at index 4, after the program line, the issue line
// and two blanks.
TEST(Receipt, ContentTitlesAndOptionalLines) {
  const TConfig config = billingConfig();
  const TitleCase cases[] = {{1, 0, "Účtenka za telefonní hovor", false},
                             {2, 5, "Účtenka za telefonní hovory", true},
                             {0, 1, "Účtenka za telefonní hovor", true}};
  for (const auto& c : cases) {
    ReceiptInput in;
    in.userName = "Pokoj 21";
    in.extensions = "21";
    in.calls = c.calls;
    in.impulses = c.impulses;
    in.price = 12.5;
    in.arrivalDate = dayNumber(2024, 4, 8);
    in.arrivalTime = 14 * 3600;
    in.generalUser = false;
    const ReceiptContent rc = receiptContent(in, supplierBlock(test::sampleSupplier()), "recepční", config,
                                             dayNumber(2024, 4, 10), 9 * 3600 + 30 * 60);
    const auto lines = receiptTextLines(rc);
    EXPECT_EQ(lines[4], c.title);
    EXPECT_EQ(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("Počet impulsů:", 0) == 0; }),
              c.impulseLine);
  }
  ReceiptInput in;
  in.calls = 1;
  in.price = 1234.5;
  in.userName = "Novák";
  in.extensions = "21";
  in.arrivalDate = dayNumber(2024, 4, 8);
  in.arrivalTime = 0;
  SupplierData s = test::sampleSupplier();
  s.name.clear();
  // A supplier without a name puts its contact person in the operator line and leaves the
  // Provozovatel label bare. Issued at 9 * 3600 s, the time reads 09:00:00, and 10.04.2024 is a
  // Wednesday. With no impulses, the impulse line is absent.
  const ReceiptContent rc = receiptContent(in, supplierBlock(s), "recepční", config, dayNumber(2024, 4, 10), 9 * 3600);
  EXPECT_EQ(rc.weekday, "Středa");
  EXPECT_EQ(rc.operatorName, "Šťastná Jiřina") << "without a name the contact person stands first";
  const std::vector<std::string> expected = {"Tarifikační program Zunda",
                                             "",
                                             "Vystaveno: Středa 10.04.2024 v 09:00:00",
                                             "",
                                             "Účtenka za telefonní hovor",
                                             "",
                                             "Pobočka pro:  Novák",
                                             "Číslo linky:  21",
                                             "Počet hovorů: 1",
                                             "Od příchodu:  08.04.2024 00:00:00",
                                             "Účtováno:     1 234.50 Kč",
                                             "",
                                             "Provozovatel: ",
                                             "              Šťastná Jiřina",
                                             "              Náměstí 12, 11000 Praha 1",
                                             "              Telef.: (2) 24000000",
                                             "              IČ: 12345678 Plátce DPH",
                                             "",
                                             "Vystavil: recepční"};
  EXPECT_EQ(receiptTextLines(rc), expected);
  // The short arrival form drops the century and the seconds.
  EXPECT_EQ(rc.arrivalShort, "08.04.24 00:00");
  // d and i are both DayNumber. Each of the seven days from 7.4.2024, a Sunday, has a name.
  for (DayNumber d = dayNumber(2024, 4, 7), i = 0; i < 7; ++i) EXPECT_FALSE(czechWeekdayName(d + i).empty());
  EXPECT_EQ(czechWeekdayName(dayNumber(2024, 4, 7)), "Neděle");
  EXPECT_EQ(czechWeekdayName(0), "Sobota");
}

class ReceiptFiles : public test::TempFolderTest {};

// All four targets are switched on. The print dialog agrees only to one copy, so the receipt is
// printed, and the three file targets yield three written files. Each format escapes the name its
// own way: RTF escapes only the braces, HTML escapes <, >, & and the quote but keeps braces, and
// the text file keeps the name as typed.
TEST_F(ReceiptFiles, EveryChosenTarget) {
  const TConfig config = billingConfig();
  ReceiptInput in;
  in.userName = "Host <VIP> & \"spol\" {x}";
  in.generalUser = false;
  in.extensions = "21,22";
  in.calls = 2;
  in.price = 10;
  in.arrivalDate = dayNumber(2024, 4, 8);
  TTargetOfPrintRec t;
  t.toRtf = t.toHtml = t.toFile = t.toPrinter = true;
  t.rtfPath = (folder() / "u.rtf").string();
  t.htmlPath = (folder() / "u.htm").string();
  t.filePath = (folder() / "u.lst").string();
  BillingOutput out(config);
  out.author = {"Zunda 0.1", "Operátor"};
  out.today = dayNumber(2024, 4, 10);
  out.now = 3600;
  out.metrics = simplePrintMetrics(1000);
  PrintJob printed;
  out.printDialog = [](int copies) { return copies == 1; };
  out.print = [&](const PrintJob& job) { printed = job; };
  const WrittenFiles w = writeReceipt(in, supplierBlock(test::sampleSupplier()), "recepční", t, out);
  EXPECT_TRUE(w.printed);
  EXPECT_EQ(w.files.size(), 3u);

  ASSERT_EQ(printed.pages.size(), 1u);
  const auto& texts = printed.pages[0].texts;
  // The first printed text is 13-point bold, and the title, the third text, is 15-point.
  EXPECT_EQ(texts[0].font, (PrintFont{13, true}));
  EXPECT_EQ(texts[2].text, "Účtenka za telefonní hovory");
  EXPECT_EQ(texts[2].font.size, 15);

  const std::string rtf = *readFileBytes(t.rtfPath);
  EXPECT_EQ(rtf.find("W_"), std::string::npos);
  EXPECT_NE(rtf.find("Host/pokoj:"), std::string::npos) << "the name line's label is the placeholder and a colon";
  EXPECT_NE(rtf.find("Host <VIP> & \"spol\" \\{x\\}"), std::string::npos);
  EXPECT_NE(rtf.find("08.04.24 00:00"), std::string::npos);
  EXPECT_NE(rtf.find("\\paperw11906\\paperh5669"), std::string::npos) << "a page of 210 x 100 mm";

  // The HTML file is Windows-1250 encoded, so it is decoded before searching. It is checked with
  // xmllint only where that program is installed.
  const std::string html = fromCp1250(*readFileBytes(t.htmlPath));
  EXPECT_NE(html.find("<title>Účtenka za hotové</title>"), std::string::npos);
  EXPECT_NE(html.find("Host &lt;VIP&gt; &amp; &quot;spol&quot; {x}"), std::string::npos);
  EXPECT_NE(html.find("<u><b>10.00 Kč</b></u>"), std::string::npos);
  if (test::haveProgram("xmllint")) {
    auto r = test::runProgram({"xmllint", "--html", "--noout", t.htmlPath});
    EXPECT_EQ(r.exitCode, 0) << r;
  }

  // The label is padded to 14 characters, the same column as "Pobočka pro:" on the named-user
  // receipt.
  EXPECT_EQ(readTextLines(t.filePath).value()[6], "Host/pokoj:   Host <VIP> & \"spol\" {x}");
  // Cancelling the print dialog skips only the printer.
  out.printDialog = [](int) { return false; };
  EXPECT_FALSE(writeReceipt(in, supplierBlock(std::nullopt), "", t, out).printed);
}

// spinDuration adds the step and keeps the result within 0 to 1000, so 5 − 10 gives 0 and 995 + 10
// gives 1000. keypad stops at 23 characters, so the later digits and B are not added, and C clears
// the number. The last checks pin single entries of the line-kind and tariff-program tables.
TEST(DirectAccount, FormRules) {
  EXPECT_EQ(spinDuration(5, -10), 0);
  EXPECT_EQ(spinDuration(995, 10), 1000);
  EXPECT_EQ(spinDuration(60, 10), 70);
  std::string number;
  for (char k : std::string("60212345678901234567890123456B")) keypad(number, k);
  EXPECT_EQ(number, "60212345678901234567890");
  keypad(number, 'C');
  EXPECT_TRUE(number.empty());
  EXPECT_EQ(durationCaption(0), "Délka [s]:");
  EXPECT_EQ(durationCaption(1), "Tar.Imp.:");
  EXPECT_EQ(directLineKinds()[2].trafficType, 3);
  EXPECT_EQ(directTariffPrograms()[9].group, 1);
  EXPECT_EQ(directTariffPrograms()[9].program, 5);
}

// The config is copied and four line defaults are set before the classifier is built. Computing
// must leave every one of them as it was set.
TEST(DirectAccount, ComputesAndRestoresTheLineDefaults) {
  TConfig config = billingConfig();
  config.fiPreferencesTariff = 2;
  config.syDigitalStL = false;
  config.defaultTariffGroup = 1;
  config.defaultProgramNumber = 4;
  UserLists lists;
  Classifier classifier(config, TzuDM2002::shared(), lists);

  DirectAccountForm form;
  // A number of only spaces computes nothing and shows a price of 0 Kč.
  form.number = "  ";
  DirectAccountResult r = computeDirectAccount(classifier, form);
  EXPECT_FALSE(r.computed);
  EXPECT_EQ(r.priceText, "0 Kč");

  // The empty duration is taken as 60 s, the invalid 25:00:00 becomes kNoTime, and the date
  // parses. The result has a non-zero price in Kč, a place and an identifier.
  form.number = "0049301234567";
  form.duration = "";
  form.date = "10.04.2024";
  form.time = "25:00:00";
  r = computeDirectAccount(classifier, form);
  ASSERT_TRUE(r.computed);
  EXPECT_EQ(r.record.duration(), 60) << "an empty duration counts as 60 s";
  EXPECT_EQ(r.record.time(), kNoTime) << "an invalid time is missing";
  EXPECT_EQ(r.record.date(), dayNumber(2024, 4, 10));
  EXPECT_NE(r.priceText, "0 Kč");
  EXPECT_TRUE(endsWith(r.priceText, " Kč")) << r.priceText;
  EXPECT_FALSE(r.place.empty());
  EXPECT_FALSE(r.identifier.empty());
  EXPECT_EQ(config.fiPreferencesTariff, 2);
  EXPECT_FALSE(config.syDigitalStL);
  EXPECT_EQ(config.defaultTariffGroup, 1);
  EXPECT_EQ(config.defaultProgramNumber, 4);

  // On a metering-impulse line the box counts impulses.
  form.lineKind = 1;
  form.duration = "3";
  r = computeDirectAccount(classifier, form);
  EXPECT_EQ(r.record.impulses(), 3);
}

}  // namespace
}  // namespace zunda
