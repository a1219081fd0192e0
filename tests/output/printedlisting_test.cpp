#include "output/printedlisting.h"

#include <gtest/gtest.h>

#include "output/listing_fixture.h"

namespace zunda {
namespace {

using test::listingConfig;
using test::plainServices;
using test::sampleCall;

// Metrics of a toy printer: every line 10 units high, every character 2 units wide.
PrintMetrics toyMetrics(int pageHeight) {
  PrintMetrics m;
  m.pageHeight = pageHeight;
  m.lineHeight = [](const PrintFont&) { return 10; };
  m.textWidth = [](const PrintFont&, std::string_view s) { return static_cast<int>(2 * s.size()); };
  return m;
}

TEST(PrintedListing, PageBreaksHeadsFootsAndTotal) {
  TConfig c = listingConfig();
  c.optDisplay = display::Extension;
  ListingLayout layout(c, plainServices());
  std::vector<TPhoneX> calls(5, sampleCall());
  std::vector<PrintPage> pages;
  // Page of 90 units: head 3 lines (y 0..29), lines while y < 60: three per page.
  ASSERT_TRUE(PrintListing(layout, c, "Výpis", CallSequence(calls), toyMetrics(90), {dayNumber(2024, 4, 2), 3600},
                           [&](const PrintPage& p) {
                             pages.push_back(p);
                             return true;
                           }));
  ASSERT_EQ(pages.size(), 2u);
  const auto& first = pages[0].texts;
  ASSERT_EQ(first.size(), 3u + 3u + 1u);  // head, three lines (y 30, 40, 50), foot
  EXPECT_EQ(first[0].text, "Tarifikační program Zunda");
  EXPECT_EQ(first[0].font, (PrintFont{11, true, false, false}));
  EXPECT_EQ(first[1].text, "Výpis");
  EXPECT_EQ(first[1].font, (PrintFont{8, true, true, false}));
  EXPECT_EQ(first[2].font, (PrintFont{8, true, false, true}));
  EXPECT_EQ(first[3].text, "21-");
  EXPECT_EQ(first[3].y, 30);
  EXPECT_EQ(first[3].x, 16);  // eight blanks of the left tabulator
  EXPECT_EQ(first[6].text, "Dne: 02.04.2024 v 01:00:00 Stránka 1");
  EXPECT_EQ(first[6].y, 80);
  const auto& second = pages[1].texts;
  EXPECT_EQ(pages[1].number, 2);
  EXPECT_EQ(second[3].y, 30);
  EXPECT_EQ(second[5].y, 50);  // the total line follows the last call
  EXPECT_EQ(second[second.size() - 2].text,
            "Celkem vytištěných záznamů o hovorech: 5 v celkové ceně: 67.50 Kč {15 tarifních impulsů}");
  EXPECT_EQ(second.back().text, "Dne: 02.04.2024 v 01:00:00 Stránka 2");
}

TEST(PrintedListing, SwitchesNoCallsAndCancelling) {
  TConfig c = listingConfig();
  c.optDisplay = display::Extension;
  c.tiWriteHeader = false;
  c.tiPageNumbering = false;
  ListingLayout layout(c, plainServices());
  std::vector<TPhoneX> none;
  int sunk = 0;
  auto count = [&](const PrintPage&) { return ++sunk, true; };
  EXPECT_TRUE(PrintListing(layout, c, "T", CallSequence(none), toyMetrics(80), {}, count));
  EXPECT_EQ(sunk, 0);

  std::vector<TPhoneX> calls(20, sampleCall());
  std::vector<PrintPage> pages;
  EXPECT_TRUE(PrintListing(layout, c, "T", CallSequence(calls), toyMetrics(80), {}, [&](const PrintPage& p) {
    pages.push_back(p);
    return true;
  }));
  EXPECT_EQ(pages[0].texts.front().text, std::string(layout.HeaderLine()));  // no title lines
  for (const auto& p : pages) EXPECT_NE(p.texts.back().text.rfind("Dne:", 0), 0u);  // no foot

  sunk = 0;
  EXPECT_FALSE(PrintListing(layout, c, "T", CallSequence(calls), toyMetrics(80), {}, [&](const PrintPage&) {
    return ++sunk < 2;
  }));
  EXPECT_EQ(sunk, 2);
}

}  // namespace
}  // namespace zunda
