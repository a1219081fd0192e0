#include "output/textlisting.h"

#include <gtest/gtest.h>

#include "core/error.h"
#include "core/safefile.h"
#include "output/listing_fixture.h"
#include "test_support.h"
#include "file_faults.h"

namespace zunda {
namespace {

using test::listingConfig;
using test::plainServices;
using test::sampleCall;

class TextListing : public test::TempFolderTest {};

TEST_F(TextListing, LinesTotalsAndPriceLine) {
  TConfig c = listingConfig();
  c.optDisplay = display::Extension | display::Price;
  ListingLayout layout(c, plainServices());
  std::vector<TPhoneX> calls = {sampleCall("21", "1", 10), sampleCall("22", "2", 2.25)};
  auto lines = textListingLines(layout, "Titulek", CallSequence(calls), 0);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "Titulek");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "Pb Cena      ");
  EXPECT_EQ(lines[3], "21-      10.00 Kč  ");
  EXPECT_EQ(lines[5], std::string(13, '='));
  EXPECT_EQ(lines[6], "Počet hovorů:          2");
  // The sum is of the summed prices (the stand-in adds 1 to each) and the impulses of both.
  EXPECT_EQ(lines[7], "Cena z tarifních imp.:       14.25 Kč   {6 tarifních impulsů}");
}

TEST_F(TextListing, AppendingPutsOneSeparatorBetweenOldAndNew) {
  const auto path = folder() / "listing.lst";
  saveTextListing(path, {"první", "řádek"}, false);  // the file does not exist yet: written
  saveTextListing(path, {"druhý"}, false);
  EXPECT_EQ(test::readCp1250(path), (std::vector<std::string>{"první", "řádek", ">" + std::string(40, '-') + "<", "druhý"}));
  saveTextListing(path, {"nový"}, true);
  EXPECT_EQ(test::readCp1250(path), (std::vector<std::string>{"nový"}));
  // Windows-1250 on disk, CR LF line ends.
  EXPECT_EQ(*readFileBytes(path), "nov\xFD\r\n");
}

TEST_F(TextListing, AFailedWriteLeavesTheOldFile) {
  const auto path = folder() / "listing.lst";
  saveTextListing(path, {"starý obsah"}, true);
  test::FailingWrites fullDisk(4);
  EXPECT_THROW(saveTextListing(path, {"nový obsah, který se nevejde"}, false), zunda::Error);
  fullDisk.end();
  EXPECT_EQ(test::readCp1250(path), (std::vector<std::string>{"starý obsah"}));
}

}  // namespace
}  // namespace zunda
