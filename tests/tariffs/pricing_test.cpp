// What a priced call shows: adjusted and listing prices, money texts and durations.
#include <gtest/gtest.h>

#include "base/configdata.h"
#include "base/moneytext.h"
#include "tariffs/classifier.h"
#include "tariffs/pricing.h"
#include "test_support.h"

namespace zunda {
namespace {

class ListingPrices : public ::testing::Test {
 protected:
  void SetUp() override {
    ReadConfig(config, {});
    applyPostReadCorrections(config);
    config.optParameters = 0;
    data.SC = {"224230030=S80C50,Jan", "224230031=S80,Jen silný", "224230032=I,Ignorovat", "0049=0,Německo"};
    data.UZL = {"2242=0,Uzel Praha", "22423=1,Uzel Vinohrady"};
    lists.rebuild(data);
  }
  TPhoneX record(const char* number, int kind, int bandOfCall, double price, DayNumber date) {
    TPhoneX r;
    r.setNumber(number);
    r.setKind(static_cast<std::uint8_t>(kind));
    r.setBand(static_cast<std::uint8_t>(bandOfCall));
    r.setPrice(price);
    r.setDate(date);
    r.setDescription("místní <Pražský>");
    return r;
  }
  TConfig config;
  ConfigData data;
  UserLists lists;
};

TEST_F(ListingPrices, AdjustedPriceConvertsFrom2004AndAddsSurchargeAndTax) {
  const DayNumber d2003 = dayNumber(2003, 12, 31), d2004 = dayNumber(2004, 1, 1);
  EXPECT_DOUBLE_EQ(AdjustedPrice(config, d2004, 21), 20);
  EXPECT_DOUBLE_EQ(AdjustedPrice(config, d2003, 21), 21);
  config.fiPayUpTop = 10;
  config.fiPayFinalTop = 19;
  EXPECT_EQ(roundToHaler(AdjustedPrice(config, d2003, 100)), 12900);  // both on the same amount
  EXPECT_EQ(roundToHaler(AdjustedPrice(config, d2004, 21)), 2580);    // 20 + 2 + 3.80
}

TEST_F(ListingPrices, DiscountNodesNameAndLineUseFee) {
  const DayNumber d = dayNumber(2003, 5, 6);
  struct Case {
    const char* what;
    const char* number;
    int kind, band;
    double listing;
    const char* secondText;
    const char* description;
  } cases[] = {
      {"local strong: S 80 %", "224230030", 2, 0, 2.24, "Jan", "Uzel Vinohrady"},
      {"local weak: C 50 %", "224230030", 2, 1, 1.40, "Jan", "Uzel Vinohrady"},
      {"long distance night: C 50 %", "224230030", 4, 2, 1.40, "Jan", "Uzel Vinohrady"},
      {"no C: weak price kept", "224230031", 2, 1, 2.80, "Jen silný", "Uzel Vinohrady"},
      {"international: no discount, no node", "224230030", 5, 3, 2.80, "Jan", "místní <Pražský>"},
      {"incoming", "224230030", 7, 3, 2.80, "== PŘÍCHOZÍ z Jan", "místní <Pražský>"},
      {"incoming, not listed", "123", 7, 3, 2.80, "", "místní <Pražský>"},
  };
  for (const auto& c : cases) {
    TPhoneX r = record(c.number, c.kind, c.band, 2.80, d);
    EXPECT_NEAR(ListingPrice(r, config, lists), c.listing, 1e-9) << c.what;
    EXPECT_EQ(r.secondText(), c.secondText) << c.what;
    EXPECT_EQ(r.description(), c.description) << c.what;
  }
  config.optParameters = opt::LineUseFee;
  config.fiPayImpulsFar = 3.1;
  TPhoneX far = record("0183645123", 4, 0, 10, d);
  EXPECT_NEAR(ListingPrice(far, config, lists), 13.10, 1e-9);
  TPhoneX unknown = record("0183645123", 1, 3, 0, d);
  EXPECT_NEAR(ListingPrice(unknown, config, lists), 0, 1e-9);
  EXPECT_TRUE(isIgnoredNumber("224230032", config, lists));
  EXPECT_FALSE(isIgnoredNumber("224230030", config, lists));
}

TEST(MoneyText, DecimalRoundingMaskAndSeparators) {
  MoneyFormat f;  // "%11.2n", blank thousands, "." decimal
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0.1 + 0.2, "       0.30"},   {1234.5, "   1 234.50"}, {2.675, "       2.68"},
      {8.1 / 60 * 75, "      10.13"}, {-1234567.891, "-1 234 567.89"}, {0, "       0.00"},
      {0.005, "       0.01"},   {1e9, "1 000 000 000.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(moneyText(c.value, f), c.text) << c.value;

  f.mask = "%.2f Kč";
  EXPECT_EQ(moneyText(1234.5, f), "1234.50 Kč");
  f = MoneyFormat{"%-9.1n|", "\xC2\xA0", ","};  // a non-breaking space counts as one character
  EXPECT_EQ(moneyText(1234.56, f), "1\xC2\xA0" "234,6  |");
  EXPECT_EQ(moneyFixed2(12.3), "12.30");
  EXPECT_EQ(roundToHaler(1.005), 101);
  EXPECT_EQ(roundToHaler(-1.005), -101);

  TConfig config;
  config.syInternalKcMask = "%11.2n";
  config.syThousandKcSep = "";
  config.syDotKcFloat = ",x";
  MoneyFormat fromConfig = moneyFormatOf(config);
  EXPECT_EQ(fromConfig.thousands, " ");
  EXPECT_EQ(fromConfig.decimal, ",");
}

TEST(FormatDuration, LongAndShortForms) {
  struct Case {
    long long seconds;
    const char* longForm;
    const char* shortForm;
  } cases[] = {
      {3725, "1h 02m 05s", "1:02:05"}, {90061, "1d 01h 01m 01s", "1.01:01:01"}, {59, "59s", "59"},
      {3600, "1h 00m 00s", "1:00:00"}, {60, "1m 00s", "1:00"},                  {0, "-", "-"},
      {-5, "-", "-"},                  {86400, "1d 00h 00m 00s", "1.00:00:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDuration(true, c.seconds), c.longForm) << c.seconds;
    EXPECT_EQ(FormatDuration(false, c.seconds), c.shortForm) << c.seconds;
  }
}

TEST(Holidays, RebuildTakesTheYearFromTheClock) {
  test::PinnedClock clock(dayNumber(2008, 6, 1), 0);
  std::vector<std::string> sv;
  RebuildHolidays(sv);
  ASSERT_EQ(sv.size(), 12u);
  EXPECT_EQ(sv[1], "24/03/2008=,Pondělí Velikonoční");
}

TEST(CallKinds, Labels) {
  std::array<std::string, 6> ops = {"O2 GSM", "T-Mobile", "Vodafone", "", "Pátý", "Šestý"};
  EXPECT_EQ(callKindLabel(0), "Chybné, neotarifovatelné");
  EXPECT_EQ(callKindLabel(6), "Volání na Internet");
  EXPECT_EQ(callKindLabel(9, &ops), "T-Mobile");
  EXPECT_EQ(callKindLabel(17, &ops), "Šestý");
  EXPECT_EQ(callKindLabel(15), "Mobily do dálkových sítí");
}

}  // namespace
}  // namespace zunda
