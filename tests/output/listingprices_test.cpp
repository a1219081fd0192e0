#include "output/listingprices.h"

#include <gtest/gtest.h>

#include "base/configdata.h"
#include "output/listing_fixture.h"
#include "output/textlisting.h"
#include "tariffs/userlists.h"

namespace zunda {
namespace {

using test::listingConfig;
using test::sampleCall;

// Real prices: the number list's discount once, the adjustment from 2004 (x 20/21), the line-use
// fee only in sums, and the money text of the settings.
TEST(TariffListing, LineAndSummedPricesWithTheTariffUnit) {
  TConfig c = listingConfig();
  c.optDisplay = display::Extension | display::Price | display::PlaceName | display::NameAndPlace;
  c.optParameters |= opt::LineUseFee;
  c.fiPayImpuls = 2.9;
  c.syInternalKcMask = "%11.2n";
  c.syThousandKcSep = " ";
  c.syDotKcFloat = ",";
  ConfigData data;
  data.SC = {"224000000=S50,Úřad"};
  data.UZL = {"2240=0,Uzel Praha"};
  UserLists lists;
  lists.rebuild(data);
  ListingLayout layout(c, tariffListingServices(c, lists));

  TPhoneX local = sampleCall("21", "224000000", 21.0, "Praha", "");
  local.setBand(0);
  const PricedCall p = layout.price(local);
  EXPECT_DOUBLE_EQ(p.linePrice, 10.0);           // 21 x 50 % x 20/21
  EXPECT_DOUBLE_EQ(p.summedPrice, 10.0 + 2.9);   // with one impulse as the line-use fee
  EXPECT_EQ(p.record.secondText(), "Úřad");
  EXPECT_EQ(p.record.description(), "Uzel Praha");
  EXPECT_DOUBLE_EQ(local.price(), 21.0);  // the stored record stays as it was
  EXPECT_EQ(layout.ListingLine(1, p), "21-      10,00 Kč   [Úřad] Uzel Praha");

  TPhoneX big = sampleCall("21", "5", 1234.5 * 21 / 20, "", "");
  big.setKind(5);
  std::vector<TPhoneX> calls = {local, big};
  auto lines = textListingLines(layout, "T", CallSequence(calls), 1);
  EXPECT_EQ(lines[4], "21-   1 234,50 Kč  ");
  EXPECT_EQ(lines.back(), "Cena spočtená:            1 250,30 Kč  ");  // 12.90 + 1234.50 + 2.90
  EXPECT_EQ(layout.DurationText(3725, true), "1h 02m 05s");
  EXPECT_EQ(layout.DurationText(0, false), "-");
}

// Each thread keeps the money texts it made; a second set of services with other separators, used
// in turn with the first, still writes its own, and prices that round alike share a text.
TEST(TariffListing, MoneyTextsFollowTheirOwnServices) {
  TConfig comma = listingConfig(), dot = listingConfig();
  comma.syInternalKcMask = dot.syInternalKcMask = "%11.2n";
  comma.syThousandKcSep = dot.syThousandKcSep = " ";
  comma.syDotKcFloat = ",";
  dot.syDotKcFloat = ".";
  UserLists lists;
  const ListingServices a = tariffListingServices(comma, lists), b = tariffListingServices(dot, lists);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(a.money(1234.5), "   1 234,50");
    EXPECT_EQ(b.money(1234.5), "   1 234.50");
    EXPECT_EQ(a.money(2.675), "       2,68");
    EXPECT_EQ(a.money(2.6750000001), "       2,68");
    EXPECT_EQ(a.money(-0.004), "       0,00");
  }
}

}  // namespace
}  // namespace zunda
