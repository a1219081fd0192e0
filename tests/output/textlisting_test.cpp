#include "output/textlisting.h"

#include <gtest/gtest.h>

#include <tuple>

#include "core/cp1250.h"
#include "core/error.h"
#include "core/safefile.h"
#include "output/listing_fixture.h"
#include "output/orderedformat.h"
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

// A file written on several threads holds exactly the lines one thread makes, its totals included,
// and the preview gets the same lines; the formatting rounds pass their text on in call order.
TEST_F(TextListing, TheFileOfManyCallsIsTheOneThreadListing) {
  TConfig c = listingConfig();
  c.tiLstOverWrite = true;
  ListingLayout layout(c, plainServices());
  std::vector<TPhoneX> calls;
  for (int i = 0; i < 40000; ++i)  // more than two rounds of blocks
    calls.push_back(sampleCall(std::to_string(20 + i % 17).c_str(), std::to_string(1 + i % 3).c_str(), (i % 977) * 0.37 + 0.01));
  const CallSequence sequence(calls);
  std::vector<std::string> lines = textListingLines(layout, "Výčet", sequence, c.fiPreferencesTariff);
  std::string expected;
  for (const auto& l : lines) expected += toCp1250(l) + "\r\n";
  const auto path = folder() / "listing.lst";
  WriteTextListing(layout, c, "Výčet", path, sequence);
  EXPECT_EQ(*readFileBytes(path), expected);
  std::vector<std::string> kept;
  WriteTextListing(layout, c, "Výčet", path, sequence, &kept);
  EXPECT_EQ(kept, lines);
  EXPECT_EQ(*readFileBytes(path), expected);
}

TEST(OrderedFormat, PassesTheTextOnInOrderWhateverTheThreadsAndBlocks) {
  auto text = [](unsigned threads, std::size_t block) {
    std::string all;
    formatInOrder(
        1001, [](std::size_t i, std::string& out) { out += std::to_string(i) + ","; },
        [&all](std::string_view t) { all += t; }, threads, block);
    return all;
  };
  const std::string one = text(1, 5000);
  for (auto [threads, block] : {std::pair{2u, 1ul}, {3u, 7ul}, {8u, 100ul}, {4u, 5000ul}}) EXPECT_EQ(text(threads, block), one);
  EXPECT_THROW(formatInOrder(
                   50, [](std::size_t i, std::string&) { if (i == 33) throw Error("bad call"); },
                   [](std::string_view) {}, 4, 5),
               Error);
}

// Runs of one formatter make one stream: a round's text goes out while the next is formatted and the
// last at finish(), in order whatever the threads and chunks.
TEST(OrderedFormat, RunsOfOneFormatterMakeOneStream) {
  std::string expected;
  for (std::size_t count : {0ul, 1001ul, 3ul, 40ul})
    for (std::size_t i = 0; i < count; ++i) expected += std::to_string(count) + ":" + std::to_string(i) + ",";
  for (auto [threads, block, chunk] : {std::tuple{1u, 5000ul, 64ul}, {2u, 10ul, 3ul}, {3u, 7ul, 1ul}, {8u, 100ul, 1000ul}}) {
    std::string all;
    OrderedFormatter formatter([&all](std::string_view t) { all += t; }, threads, block, chunk);
    for (std::size_t count : {0ul, 1001ul, 3ul, 40ul})
      formatter.run(count, [count](std::size_t i, std::string& out) { out += std::to_string(count) + ":" + std::to_string(i) + ","; });
    formatter.finish();
    EXPECT_EQ(all, expected) << threads << " threads, blocks of " << block << ", chunks of " << chunk;
  }
}

}  // namespace
}  // namespace zunda
