#include "output/listinglayout.h"

#include <gtest/gtest.h>

#include "output/listing_fixture.h"

namespace zunda {
namespace {

using test::listingConfig;
using test::plainServices;
using test::sampleCall;

std::string lineOf(const TConfig& c, const TPhoneX& r, long seq = 1) {
  ListingLayout layout(c, plainServices());
  return layout.ListingLine(seq, layout.price(r));
}

TEST(ListingLayout, DefaultColumnsLineAndHeader) {
  TConfig c = listingConfig();
  ListingLayout layout(c, plainServices());
  EXPECT_EQ(layout.ListingLine(1, layout.price(sampleCall())),
            std::string("21-") + "91-" + "224000000 =" + "0003 " + "   2:05 " + "09:05 " + "Út 05.03.2024 " +
                "      12.50 Kč  " + " [Novák] Praha");
  EXPECT_EQ(layout.HeaderLine(), std::string("Pb ") + "VnL" + " Číslo     " + " Imp." + " Délka  " + " Čas  " +
                                     "   " + " Datum " + "        " + "Cena     " + " " + " Místo/Jméno");
  EXPECT_EQ(layout.HeaderSections(), "18\b\t20\bPb\t20\bVnL\t60\bČíslo\t30\bImp.\t35\bDélkaR\t40\bČas\t75\bDatum+\t56\bCena"
                                     "\t160\bMísto/Jméno");
}

TEST(ListingLayout, EveryVariantOfTheColumns) {
  TConfig c = listingConfig();
  c.optDisplay = display::Sequence | display::Extension | display::Number | display::WideNumber | display::FillNumber |
                 display::Duration | display::Time | display::TimeSeconds | display::Date;
  c.exIntsIdents = 3;
  c.fiLongChar = '.';
  c.headerSectionWidths[0] = 31;
  EXPECT_EQ(lineOf(c, sampleCall(), 7), "    7." " 21-" "224000000.......=" "0125 " "09:05:07 " "05.03.24 ");
  ListingLayout layout(c, plainServices());
  EXPECT_EQ(layout.HeaderLine(), "Poř.  Pb  " " Číslo           " " Délka" " Čas    " " Datum         ");
  EXPECT_EQ(layout.HeaderSections(), "18\b\t31\bPoř.\t20\bPb\t80\bČíslo..\t25\bDélka\t50\bČas+\t60\bDatum");
}

TEST(ListingLayout, NumberColumnCutAndFill) {
  TConfig c = listingConfig();
  c.optDisplay = display::Number | display::FillNumber;
  c.fiLongChar = '.';
  // The narrow column keeps its ten characters; a longer number is cut with a mark, never silently,
  // while the view's cell (the tables, HTML and XML) holds the whole number.
  struct {
    const char* number;
    const char* line;
    const char* cell;
  } cases[] = {
      {"0043065388627", "004306538…=", "0043065388627"},
      {"0043065388", "0043065388=", "0043065388"},
      {"00430653886", "004306538…=", "00430653886"},
      {"2240000", "2240000...=", "2240000..."},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(lineOf(c, sampleCall("21", k.number)), k.line) << k.number;
    ListingLayout layout(c, plainServices());
    EXPECT_EQ(layout.ViewLine(1, layout.price(sampleCall("21", k.number)), false), std::string("L\b") + k.cell + "\t");
  }
  c.fiLongChar = 0;  // no fill character stored: blanks
  EXPECT_EQ(lineOf(c, sampleCall("21", "2240000")), "2240000   =");
  c.fiLongChar = '.';
  c.optDisplay |= display::WideNumber;
  EXPECT_EQ(lineOf(c, sampleCall("21", "0043065388627")), "0043065388627...=");
}

TEST(ListingLayout, PlaceAndNameRules) {
  TConfig c = listingConfig();
  struct {
    std::uint32_t display;
    const char* place;
    const char* name;
    const char* lineEnd;
    const char* viewCell;  // the last cell of the view line, tab included when there is one
  } cases[] = {
      {display::PlaceName | display::NameAndPlace, "Praha", "Novák", " [Novák] Praha", "X\b [Novák] Praha"},
      {display::PlaceName, "Praha", "Novák", " [Novák]", "X\b [Novák]"},
      {display::PlaceName, "Praha", "", "Praha", "X\bPraha\t"},
      {display::PlaceName, "", "", "", "X\b\t"},
      {display::NameOnly, "Praha", "Novák", " [Novák]", "X\b [Novák]"},
      {display::NameOnly | display::NameAndPlace, "Praha", "", "Praha", "X\bPraha\t"},
  };
  for (const auto& k : cases) {
    c.optDisplay = display::Extension | k.display;
    ListingLayout layout(c, plainServices());
    PricedCall p = layout.price(sampleCall("21", "1", 1, k.place, k.name));
    EXPECT_EQ(layout.ListingLine(1, p), std::string("21-") + k.lineEnd);
    EXPECT_EQ(layout.ViewLine(1, p, false), std::string("C\b21\t") + k.viewCell);
  }
}

TEST(ListingLayout, ViewLineTagsAndHtmlEscaping) {
  TConfig c = listingConfig();
  c.optDisplay = display::Sequence | display::Impulses | display::Duration | display::DurationHms | display::Price |
                 display::PlaceName | display::NameAndPlace;
  ListingLayout layout(c, plainServices());
  PricedCall p = layout.price(sampleCall("21", "1", 1, "A&B", "<Jan> \"Q\""));
  EXPECT_EQ(layout.ViewLine(3, p, false), "R\b3\tR\b3\tR\b   2:05\tU\b       1.00 Kč  \tX\b [<Jan> \"Q\"] A&B");
  EXPECT_EQ(layout.ViewLine(3, p, true),
            "R\b3\tR\b3\tR\b   2:05\tU\b       1.00 Kč  \tX\b [&lt;Jan&gt; &quot;Q&quot;] A&amp;B");
}

TEST(ListingLayout, TitlesAndPriceLines) {
  TConfig c = listingConfig();
  EXPECT_EQ(ListTitle(ViewKind::Extension, "21 [Novák]", c),
            "Tisk záznamů o hovorech výčtem pro pobočku 21 [Novák] od 01.03.2024 do 31.03.2024.");
  EXPECT_EQ(ListTitle(ViewKind::General, "", c), "Tisk všech záznamů o hovorech ve výběru  od 01.03.2024 do 31.03.2024.");
  // A window that is not whole days names its times.
  struct {
    DaySeconds from, to;
    bool toSet;
    const char* period;
  } windows[] = {
      {0, 7 * 3600, false, " od 01.03.2024 do 31.03.2024."},
      {0, 86399, true, " od 01.03.2024 do 31.03.2024."},
      {0, 7 * 3600 + 136, true, " od 01.03.2024 00:00:00 do 31.03.2024 07:02:16."},
      {8 * 3600, 0, false, " od 01.03.2024 08:00:00 do 31.03.2024 23:59:59."},
  };
  for (const auto& w : windows) {
    c.fiTimeFrom = w.from;
    c.fiTimeTo = w.to;
    c.fiTimeToSet = w.toSet;
    EXPECT_EQ(ListTitle(ViewKind::Group, "A", c), std::string("Tisk záznamů o hovorech výčtem pro skupinu A") + w.period);
  }
  struct {
    int pref;
    long long imp;
    const char* line;
  } cases[] = {
      {0, 5, "Cena z tarifních imp.: 12.00 Kč {5 tarifních impulsů}"},
      {1, 5, "Cena spočtená:         12.00 Kč"},
      {2, 0, "Koncová cena:          12.00 Kč"},
      {3, 1, "Cena z časových imp.:  12.00 Kč {1 tarifních impulsů}"},
      {4, 2, "Cena ze spouštěcího imp.: 12.00 Kč {2 tarifních impulsů}"},
  };
  for (const auto& k : cases) EXPECT_EQ(priceLine(k.pref, "12.00 Kč", k.imp), k.line) << k.pref;
}

}  // namespace
}  // namespace zunda
