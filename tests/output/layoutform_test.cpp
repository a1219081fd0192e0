#include "output/layoutform.h"

#include <gtest/gtest.h>

#include "output/listing_fixture.h"

namespace zunda {
namespace {

TEST(LayoutForm, SwitchesCoverEveryBitAndFollowTheMask) {
  std::uint32_t all = 0;
  for (const auto& s : layoutSwitches()) all |= s.bit;
  EXPECT_EQ(all, 0x3FFFFu);  // bytes 0 and 1 and the two bits of byte 2
  const auto& sw = layoutSwitches();
  EXPECT_EQ(sw[0].caption, "Pořadové číslo záznamu");
  EXPECT_FALSE(layoutSwitchEnabled(sw[1], 0x7E));  // no "i" in the mask: no extension column
  EXPECT_TRUE(layoutSwitchEnabled(sw[1], 0x01));
  EXPECT_FALSE(layoutSwitchEnabled(sw[11], 0x20));  // the date needs 64
  EXPECT_TRUE(layoutSwitchEnabled(sw[17], 0));
}

TEST(LayoutForm, DefaultsMaskRuleApplyAndSample) {
  TConfig c = test::listingConfig();
  LayoutForm f = openLayoutForm(c);
  EXPECT_EQ(f.display, 46079u);
  layoutDefaults(f);
  f.thousandSep.clear();
  fixMoneyMask(f);
  EXPECT_EQ(f.moneyMask, "%11.2f");
  f.thousandSep = ".";
  fixMoneyMask(f);
  EXPECT_EQ(f.moneyMask, "%11.2n");
  f.timeChar.clear();
  f.dateChar = "/x";
  f.fillChar.clear();
  f.padding = " 72abc";
  f.display = display::Number | display::FillNumber | display::Time | display::Date;
  applyLayoutForm(f, c);
  EXPECT_EQ(c.fiTimeChar, ':');
  EXPECT_EQ(c.fiDateChar, '/');
  EXPECT_EQ(c.fiLongChar, ' ');
  EXPECT_EQ(c.fiPadding, 72);
  EXPECT_EQ(c.syDotKcFloat, ",");
  EXPECT_EQ(layoutSampleLine(c, test::plainServices()), "0224233322=10:15 05/03/24 ");

  EXPECT_TRUE(storeHeaderWidth(c, "DélkaR", 44));
  EXPECT_EQ(c.headerSectionWidths[7], 44);
  EXPECT_TRUE(storeHeaderWidth(c, "", 25));
  EXPECT_EQ(c.checkBoxColumnWidth, 18);
  EXPECT_FALSE(storeHeaderWidth(c, "Nic", 10));
}

}  // namespace
}  // namespace zunda
