/*
 * Tests the call writers one format at a time: the dBase III file byte by byte (header, field
 * descriptors, fixed-width records, a short file that fails), the HTML page's escaping, headings
 * and totals, and the XML export's attribute names and records. Each test writes into the
 * fixture's temporary folder and reads the file back raw or decoded from Windows-1250. The
 * listings are built from a ListingLayout over the shared listing config, so which columns appear
 * follows optDisplay.
 */
#include "output/callwriters.h"

#include <gtest/gtest.h>

#include "core/binary.h"
#include "core/cp1250.h"
#include "core/error.h"
#include "core/safefile.h"
#include "core/strutil.h"
#include "output/listing_fixture.h"
#include "output/xmlrecords.h"
#include "test_support.h"

namespace zunda {
namespace {

using test::listingConfig;
using test::plainServices;
using test::sampleCall;

class Writers : public test::TempFolderTest {};

TEST_F(Writers, DbfLayoutValuesAndFieldOverflow) {
  TConfig c = listingConfig();
  ListingLayout layout(c, plainServices());
  std::vector<TPhoneX> calls = {sampleCall(), sampleCall("22", "603123456", 1234567.891),
                                sampleCall("23", "1", 0, std::string(80, 'x').c_str(), "Žluťoučký kůň")};
  calls[2].setDate(kNoDate);
  calls[2].setTime(kNoTime);
  const auto path = folder() / "calls.dbf";
  WriteDbf(layout, CallSequence(calls), path, dayNumber(2024, 4, 2));
  const std::string f = *readFileBytes(path);
  const auto* b = reinterpret_cast<const unsigned char*>(f.data());
  // The 353-byte header is 32 bytes of file header, ten 32-byte field descriptors and the 13
  // terminator. Each record is 211 bytes: the deletion flag plus fields of 8, 8, 24, 8, 8, 8, 8,
  // 10, 64 and 64. That gives 353 + 633 + 1 = 987 with the closing byte 26.
  ASSERT_EQ(f.size(), 353u + 3 * 211u + 1u);
  EXPECT_EQ(b[0], 3);
  EXPECT_EQ(b[1], 24);
  EXPECT_EQ(b[2], 4);
  EXPECT_EQ(b[3], 2);
  // Little-endian record count, header length and record length; bytes 1 to 3 are the date passed
  // as the last update.
  EXPECT_EQ(le::u32(b + 4), 3u);
  EXPECT_EQ(le::u16(b + 8), 353);
  EXPECT_EQ(le::u16(b + 10), 211);
  // A descriptor is an 11-byte zero-padded name, the type at byte 11, the width at 16 and the
  // decimals at 17; CENA is the eighth field.
  EXPECT_EQ(f.substr(32, 12), std::string("INT\0\0\0\0\0\0\0\0N", 12));
  EXPECT_EQ(b[32 + 16], 8);
  EXPECT_EQ(f.substr(32 + 7 * 32, 4), "CENA");
  EXPECT_EQ(b[32 + 7 * 32 + 11], 'F');
  EXPECT_EQ(b[32 + 7 * 32 + 17], 2);
  EXPECT_EQ(b[352], 13);
  EXPECT_EQ(b[f.size() - 1], 26);

  // Offsets count from the record's start; offset 0 is the deletion flag, a space for a live
  // record.
  auto field = [&](int record, std::size_t offset, std::size_t width) { return f.substr(353 + record * 211 + offset, width); };
  EXPECT_EQ(field(0, 0, 1), " ");
  EXPECT_EQ(field(0, 1, 8), "21      ");
  EXPECT_EQ(field(0, 17, 24), "224000000" + std::string(15, ' '));
  EXPECT_EQ(field(0, 41, 8), "3       ");
  EXPECT_EQ(field(0, 49, 8), "125     ");
  EXPECT_EQ(field(0, 57, 8), "09:05:07");
  EXPECT_EQ(field(0, 65, 8), "20240305");
  EXPECT_EQ(field(0, 73, 10), "     13.50");  // the summed price, "." as decimal point
  EXPECT_EQ(field(0, 83, 64), "Praha" + std::string(59, ' '));
  EXPECT_EQ(field(0, 147, 64), "Nov\xE1k" + std::string(59, ' '));
  // 1234567.891 rounded to two places fills the 10-character field exactly.
  EXPECT_EQ(field(1, 73, 10), "1234568.89");
  EXPECT_EQ(field(2, 57, 16), std::string(16, ' '));  // no time, no date: blank
  EXPECT_EQ(field(2, 83, 64), std::string(64, 'x'));   // an 80-character place is cut to its field
  EXPECT_EQ(field(2, 147, 64), toCp1250("Žluťoučký kůň") + std::string(51, ' '));
}

TEST_F(Writers, DbfNumbersThatDoNotFitBecomeAsterisks) {
  // Numbers are right-aligned to the width; "123456789.00" has 12 characters, more than 10, so the
  // whole field is asterisks.
  EXPECT_EQ(dbfNumber("12.50", 10), "     12.50");
  EXPECT_EQ(dbfNumber("123456789.00", 10), "**********");
  // Announcing more records than are written is an error, and the target is not created.
  const auto path = folder() / "short.dbf";
  {
    // Two records announced, one posted: close throws, and the path is left missing.
    TDBase3Plus dbf(path, {{"A", 'C', 4, 0}}, 2, dayNumber(2024, 1, 1));
    dbf.set(0, "x");
    dbf.post();
    EXPECT_THROW(dbf.close(), zunda::Error);
  }
  EXPECT_FALSE(fs::exists(path));
}

// A record's texts are Windows-1250 already (what it lacks was stored as "?"); titles may hold
// anything and keep it as numeric references.
TEST_F(Writers, HtmlEscapesEveryTextAndKeepsWhatWindows1250Lacks) {
  TConfig c = listingConfig();
  c.optDisplay = display::Sequence | display::Extension | display::PlaceName | display::NameAndPlace;
  ListingLayout layout(c, plainServices());
  std::vector<TPhoneX> calls = {sampleCall("21", "1", 1, "Brno & okolí", "<b>Jan</b> Ω")};
  const auto path = folder() / "calls.html";
  // The title's Ω is not in Windows-1250 and becomes &#937;, while the record's Ω was already
  // stored as "?".
  WriteHtml(layout, CallSequence(calls), path, "Hlavička <x> Ω", "Tisk \"všech\"", 1);
  auto lines = test::readCp1250(path);
  ASSERT_EQ(lines.size(), 10u + 3u + 1u + 5u + 6u);
  EXPECT_EQ(lines[1], "<META http-equiv=Content-Type content=\"text/html; charset=windows-1250\">");
  EXPECT_EQ(lines[3], "<title>Hlavička &lt;x&gt; &#937;</title>");
  EXPECT_EQ(lines[7], "<b><font size=4 color=\"#0000ff\">Tisk &quot;všech&quot;</font></b><br>");
  EXPECT_EQ(lines[10], "<th bgcolor=\"#EFA529\"><font color=\"#FFFFFF\">Poř.</font></th>");
  EXPECT_EQ(lines[15], "<td align=\"right\" bgcolor=\"#EFEFEF\">1</td>");
  EXPECT_EQ(lines[17], "<td align=\"left\" bgcolor=\"#EFEFEF\">[&lt;b&gt;Jan&lt;/b&gt; ?] Brno &amp; okolí</td>");
  EXPECT_EQ(lines.back(), "</html>");
}

// The page holds what the text listing holds: whole numbers, the columns' names (not the markers
// of their variants), prices to the right, and the count and price totals.
TEST_F(Writers, HtmlHasTheTotalsWholeNumbersAndPlainHeadings) {
  TConfig c = listingConfig();  // the default columns: narrow number, "DélkaR", "Datum+"
  ListingLayout layout(c, plainServices());
  std::vector<TPhoneX> calls = {sampleCall("21", "0043065388627", 10), sampleCall("22", "224000000", 15.5)};
  const auto path = folder() / "calls.html";
  struct {
    int preferencesTariff;
    const char* priceLine;
  } cases[] = {{1, "Cena spočtená: 27.50 Kč</b></p>"}, {2, "Koncová cena: 27.50 Kč {6 tarifních impulsů}</b></p>"}};
  for (const auto& k : cases) {
    WriteHtml(layout, CallSequence(calls), path, "Zunda", "Tisk", k.preferencesTariff);
    const std::string page = join(test::readCp1250(path), "\n");
    for (const char* heading : {">Číslo<", ">Délka<", ">Datum<", ">Cena<"})
      EXPECT_NE(page.find(heading), std::string::npos) << heading;
    for (const char* marker : {"DélkaR", "Datum+", "Číslo.."}) EXPECT_EQ(page.find(marker), std::string::npos) << marker;
    EXPECT_NE(page.find(">0043065388627</td>"), std::string::npos);
    EXPECT_NE(page.find("<td align=\"right\" bgcolor=\"#EFEFEF\">10.00 Kč</td>"), std::string::npos);
    EXPECT_NE(page.find("</table>\n<p><b>Počet hovorů: 2<br>\n" + std::string(k.priceLine)), std::string::npos) << page;
  }
}

TEST_F(Writers, XmlAttributeNamesAndValues) {
  struct {
    const char* caption;
    const char* name;
  } names[] = {{"Poř.", "Por"}, {"Místo/Jméno", "MistoJmeno"}, {"Číslo..", "Cislo"}, {"Délka R", "DelkaR"},
               {"...", ""},     {"1. sloupec", "_1sloupec"}, {"Ťťő", "Tto"}};
  // Diacritics are dropped and anything not a letter or digit removed; a leading digit gets "_",
  // and a caption of punctuation alone gives an empty name.
  for (const auto& n : names) EXPECT_EQ(xmlAttributeName(n.caption), n.name) << n.caption;

  const auto path = folder() / "r.xml";
  XmlRecordsWriter xml(path, "H", "T & T", {"A", "A", "?", "B", "C"});
  // A repeated caption gets "_2"; an empty name keeps its place so values still line up by
  // position.
  EXPECT_EQ(xml.attributeNames(), (std::vector<std::string>{"A", "A_2", "", "B", "C"}));
  // The value under the empty name is left out, as is the empty value for B. " 1 " is trimmed,
  // \x01 becomes "?", and U+0081 (the bytes C2 81) becomes &#129;.
  xml.record({" 1 ", "x<y", "skipped", "", "a\x01\"b\" Ω\xC2\x81"});
  xml.record({});
  xml.finish();
  auto lines = test::readCp1250(path);
  EXPECT_EQ(lines, (std::vector<std::string>{"<?xml version=\"1.0\" encoding=\"windows-1250\"?>", "<tisk>",
                                             "<title>H</title>", "<nazev>T &amp; T</nazev>", "<records>",
                                             "<record A=\"1\" A_2=\"x&lt;y\" C=\"a?&quot;b&quot; &#937;&#129;\"/>",
                                             "<record/>", "</records>", "</tisk>"}));
}

TEST_F(Writers, XmlOfCallsUsesTheCaptionsOfTheShownColumns) {
  TConfig c = listingConfig();
  c.optDisplay = display::Sequence | display::Extension | display::Price | display::PlaceName;
  ListingLayout layout(c, plainServices());
  std::vector<TPhoneX> calls = {sampleCall("21", "1", 2, "", "<Jan>")};
  const auto path = folder() / "calls.xml";
  WriteXml(layout, CallSequence(calls), path, "Zunda", "Tisk");
  auto lines = test::readCp1250(path);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[5], "<record Por=\"1\" Pb=\"21\" Cena=\"2.00 Kč\" MistoJmeno=\"[&lt;Jan&gt;]\"/>");
}

}  // namespace
}  // namespace zunda
