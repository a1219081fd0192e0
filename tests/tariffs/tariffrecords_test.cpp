// Parsing table lines into records: field order, optional fields, and the lines that are refused.
#include <gtest/gtest.h>

#include "tariffs/tariffrecords.h"

namespace zunda {
namespace {

// A seven-field world line is prefix, name, kind and four prices. The test shows that without the
// optional eighth and ninth fields the minimum is 60 and the multiplier is 1. The call
// price(group, strong) picks one price: group 0 gives 19 strong and 16 weak, and group 1 gives
// 18.5 strong.
TEST(TariffRecords, WorldLineMapsStrongAndWeakPricesPerGroup) {
  auto r = parseWorldLine("90,\"Turecko\",0,19,16,18.5,16");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->name, "Turecko");
  EXPECT_EQ(r->minimum, 60);
  EXPECT_EQ(r->multiplier, 1);
  EXPECT_DOUBLE_EQ(r->price(0, true), 19);
  EXPECT_DOUBLE_EQ(r->price(0, false), 16);
  EXPECT_DOUBLE_EQ(r->price(1, true), 18.5);
  EXPECT_DOUBLE_EQ(r->price(2, true), 18.5);  // ISDN: the BUSINESS prices
  // The eighth field is read as the minimum (90) and the ninth as the multiplier (2).
  auto nine = parseWorldLine("44,UK,0,8,6.9,7,6.9,90,2");
  ASSERT_TRUE(nine);
  EXPECT_EQ(nine->minimum, 90);
  EXPECT_EQ(nine->multiplier, 2);
  // A line written by formatWorldLine must parse back to the same prices and multiplier.
  auto back = parseWorldLine(formatWorldLine(*nine));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->prices, nine->prices);
  EXPECT_EQ(back->multiplier, 2);
}

// Each error names the field's position and role, so the user can find the bad value in the line.
TEST(TariffRecords, LinesWhoseNumbersDoNotConvertAreRefusedWithTheField) {
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      // A decimal comma splits a price in two and shifts the fields: the line does not convert.
      {"49,Německo,0,8,6,9,7,6.9", "field 8 (minimum) \"6.9\" is not a whole number"},
      {"49,Německo,0,8,6;9,7,6.9", "field 5 (HOME weak price) \"6;9\" is not a price"},
      {"49,Německo,0,8", "4 fields where 7 to 9 are expected"},
      {"+49,Německo,0,8,6.9,7,6.9", "field 1 (prefix) \"+49\" must be digits"},
      {"49,Německo,x,8,6.9,7,6.9", "field 3 (kind) \"x\" is not a whole number"},
      {"49,Německo,7,8,6.9,7,6.9", "field 3 (kind) \"7\" is not 0 to 4"},
      {"49,Německo,0,8,6.9,7,6.9,abc", "field 8 (minimum) \"abc\" is not a whole number"},
  };
  for (const auto& c : cases) {
    std::string error;
    auto r = parseWorldLine(c.line, &error);
    // A line is expected to parse only when its error text is empty; every case in this table has
    // an error text, so every line must be refused.
    EXPECT_EQ(r.has_value(), *c.error == '\0') << c.line;
    EXPECT_EQ(error, c.error) << c.line;
  }
  std::string error;
  // Cross-call lines need exactly six fields, unlike world lines.
  EXPECT_FALSE(parseXCallLine("49,Německo,5.0,60,1", &error));
  EXPECT_EQ(error, "5 fields where 6 are expected");
  // This line has six fields but the negative value is refused; the error text is not checked
  // here.
  EXPECT_FALSE(parseXCallLine("49,Německo,5.0,60,-1,0", &error));
  // Service form 1 is parsed from fields already split, so "1,45" arrives whole and fails as a
  // price instead of shifting the fields.
  EXPECT_FALSE(parseService1Fields({"1241X", "Služby", "1,45", "120", "60", "0.8", "120", "60"}, &error));
  EXPECT_EQ(error, "field 3 (strong price) \"1,45\" is not a price");
}

// In service form 1, field 3 is the strong price.
TEST(TariffRecords, ServiceAndInternetFieldOrder) {
  auto s1 = parseService1Fields({"844", "Modrá linka", "1.7", "60", "1", "1", "60", "1"});
  ASSERT_TRUE(s1);
  EXPECT_DOUBLE_EQ(s1->strongPrice, 1.7);
  EXPECT_DOUBLE_EQ(s1->weakPrice, 1);
  // The fields are: prefix, name, band start and band end as HHMMSS, the first-minutes count (10),
  // ten "first" prices for programs 0 to 9, a spare field (1), then ten "later" prices.
  auto in = parseInternetLine(
      "971,Internet2002,060000,180000,10,2,1.4,1.4,1.4,1.4,1.38,1.35,1.32,1.3,0.98,1,1.15,0.8,0.8,0.75,0.75,0.79,"
      "0.77,0.75,0.73,0.67");
  ASSERT_TRUE(in);
  // "060000" gives 6 * 3600 = 21600 seconds after midnight.
  EXPECT_EQ(in->bandStart, 6 * 3600);
  EXPECT_EQ(in->bandEnd, 18 * 3600);
  EXPECT_EQ(in->firstMinutes, 10);
  EXPECT_EQ(in->spare, 1);
  EXPECT_DOUBLE_EQ(in->programs[0].first, 2);
  EXPECT_DOUBLE_EQ(in->programs[9].first, 0.98);
  EXPECT_DOUBLE_EQ(in->programs[0].later, 1.15);
  EXPECT_DOUBLE_EQ(in->programs[9].later, 0.67);
  // Written back, the band reads the same (the lists dialog writes edited bands this way).
  for (const char* line :
       {"971,Internet2002,060000,180000,10,2,1.4,1.4,1.4,1.4,1.38,1.35,1.32,1.3,0.98,1,1.15,0.8,0.8,0.75,0.75,0.79,"
        "0.77,0.75,0.73,0.67",
        "971,Internet2002,180001,055959,10,0.8,0.55,0.55,0.55,0.55,0.61,0.61,0.61,0.61,0.5,1,0.35,0.25,0.25,0.23,"
        "0.23,0.28,0.28,0.28,0.28,0.23"})
    EXPECT_EQ(formatInternetLine(*parseInternetLine(line)), line);
}

// HHMMSS becomes seconds since midnight: 070000 gives 7 * 3600 = 25200. Any other shape, including
// the empty string, gives -1.
TEST(TariffRecords, TableTimes) {
  EXPECT_EQ(parseTableTime("070000"), 25200);
  EXPECT_EQ(parseTableTime("055959"), 5 * 3600 + 59 * 60 + 59);
  EXPECT_EQ(parseTableTime("240000"), 0);  // modulo one day
  EXPECT_EQ(parseTableTime("7:00"), -1);
  EXPECT_EQ(parseTableTime(""), -1);
}

}  // namespace
}  // namespace zunda
