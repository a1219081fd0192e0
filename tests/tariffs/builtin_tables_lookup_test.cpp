// The built-in tables as the program reads them: the rows the tables are known by answer as the
// lookups promise.
#include <gtest/gtest.h>

#include "core/strutil.h"
#include "tariffs/tzudm2002.h"

namespace zunda {
namespace {

TEST(BuiltinTables, TellingRowsAnswerThroughTheLookups) {
  const TzuDM2002& t = TzuDM2002::shared();
  // The test is skipped, rather than failed, when the world table is empty.
  if (t.world().empty()) GTEST_SKIP() << "no built-in tables compiled in";
  struct Case {
    const char* number;
    const char* description;
  } world[] = {
      {"4915112345", "Německo[Mobil]"}, {"357992123", "Kypr[Mobil]"},   {"12425551234", "Bahamy"},
      {"73271234567", "Kazachstán"},    {"12015551234", "USA.New Jersey.Newark"},
  };
  for (const auto& c : world) EXPECT_EQ(t.PriceWorld(c.number, 60, nullptr, true, 2, 0).description, c.description);
  // Only the start of the description is compared, so text after "Rusko" is allowed.
  EXPECT_TRUE(startsWith(t.PriceWorld("74951234567", 60, nullptr, true, 2, 0).description, "Rusko"));
  // "7100" falls in neither the Russian nor the Kazakh sub-table, so the lookup reports that
  // nothing was found.
  EXPECT_FALSE(t.PriceWorld("71001234567", 60, nullptr, true, 2, 0).found);
  // The thirty entries match the exact count pinned for XCall2002 in the data test.
  EXPECT_EQ(t.xcall().entries().size(), 30u);

  EXPECT_EQ(t.PriceService("800123456", "", 60, nullptr, true, 2, 0).description, "Free Phone");
  // International freephone: a 55-minute call costs the caller nothing.
  const auto freephone = t.PriceWorld("80012345678", 3300, nullptr, true, 2, 0);
  EXPECT_EQ(freephone.description, "Mezinárodní bezplatná čísla");
  EXPECT_EQ(freephone.price, 0.0);
  EXPECT_TRUE(t.PriceService("12845", "", 60, nullptr, true, 2, 0).found);
  // The "128XX" pattern matches only five-digit numbers, so a sixth digit leaves the number
  // unmatched.
  EXPECT_FALSE(t.PriceService("128456", "", 60, nullptr, true, 2, 0).found);

  const RenumberingTable& r = t.renumbering();
  EXPECT_EQ(r.convertOldNumber("0183645123"), "374625123");
  EXPECT_EQ(r.convertOldNumber("0601234567"), "601234567");
  EXPECT_EQ(r.convertOldNumber("0531234567"), "531234567");
  EXPECT_EQ(r.townOf("374625123"), "Stříbro");
  EXPECT_EQ(r.townOf("601234567"), "");
  EXPECT_EQ(t.LookupArea("0183645123", "0").matchedLength, 3u);  // C_UTO longest first
  EXPECT_EQ(t.PragueDistrict("262821234"), "Žižkov");
}

}  // namespace
}  // namespace zunda
