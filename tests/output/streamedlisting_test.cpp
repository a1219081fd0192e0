// Calls handed to the writers in many blocks (as zunda-cli reads them from the working file) make
// the same files as the same calls in one sequence: numbering, totals and the dBase record count
// carry over from block to block.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/safefile.h"
#include "output/callwriters.h"
#include "output/csvexport.h"
#include "output/listing_fixture.h"
#include "output/scriptrows.h"
#include "output/textlisting.h"
#include "test_support.h"

namespace zunda {
namespace {

using test::listingConfig;
using test::plainServices;
using test::sampleCall;

// The calls in blocks of the given sizes, taken in turn; each block is a copy that lives only
// while it is visited.
CallBlocks inBlocks(const std::vector<TPhoneX>& calls, std::vector<std::size_t> sizes) {
  // The lambda keeps calls by reference and copies sizes, so the returned CallBlocks may be
  // visited only while the vector passed in is alive. Sizes must be non-empty and hold a non-zero
  // entry, or the modulo divides by zero or the loop never advances.
  return CallBlocks([&calls, sizes](const CallBlocks::Visit& visit) {
    std::size_t k = 0;
    for (std::size_t at = 0; at < calls.size();) {
      // Sizes are taken in a cycle and the last block is cut to what is left: for 40,000 calls and
      // {1, 0, 7, 5000, 20011} the blocks are 1, 0, 7, 5000, 20011, 1, 0, 7, 5000 and then 9973. A
      // size of 0 hands the writer an empty block.
      const std::size_t n = std::min(sizes[k++ % sizes.size()], calls.size() - at);
      std::vector<TPhoneX> block(calls.begin() + static_cast<long>(at), calls.begin() + static_cast<long>(at + n));
      visit(CallSequence(block));
      at += n;
    }
  });
}

// Each field varies on its own modulus (17 extensions, 991 numbers, 977 prices, 9 impulse counts),
// so rows rarely repeat. Places and names hold "&", "<", quotes and a comma for the writers to
// escape. The date moves on one day every 2000 calls.
std::vector<TPhoneX> manyCalls(int count) {
  std::vector<TPhoneX> calls;
  const char* places[] = {"Praha", "Plzeň & okolí", "Brno <jih>", "Ústí \"nad\" Labem"};
  const char* names[] = {"", "Novák", "Dvořák, Jan", ""};
  for (int i = 0; i < count; ++i) {
    TPhoneX r = sampleCall(std::to_string(20 + i % 17).c_str(), std::to_string(224000000 + i % 991).c_str(),
                           (i % 977) * 0.37 + 0.01, places[i % 4], names[(i / 3) % 4]);
    r.setDate(dayNumber(2024, 3, 1 + i / 2000));
    r.setTime((i * 37) % 86400);
    r.setDuration(i % 5000);
    r.setImpulses(i % 9);
    calls.push_back(r);
  }
  return calls;
}

// One uniform signature for every format, so a single loop drives them all; name also names the
// output files and the trace.
struct Writer {
  const char* name;
  std::function<void(const ListingLayout&, const TConfig&, const CallBlocks&, const fs::path&)> write;
};

void writeScript(const ListingLayout& layout, const CallBlocks& calls, const fs::path& path, bool json) {
  AtomicFileWriter file(path);
  // The listing arrives as pieces of text, each appended to the file in turn; commit comes only
  // after the whole stream has been passed on.
  streamScriptListing(layout, calls, json, [&file](std::string_view text) { file.write(text); });
  file.commit();
}

const std::vector<Writer>& writers() {
  // Built once on first use; each lambda adapts its writer's own parameter order, and the dBase
  // writer gets a fixed date so both files carry the same header date.
  static const std::vector<Writer> all = {
      {"text", [](auto& l, auto& c, auto& calls, auto& p) { WriteTextListing(l, c, "Výčet", p, calls); }},
      {"rtf", [](auto& l, auto& c, auto& calls, auto& p) { WriteRtfListing(l, c, "Výčet", calls, p, {"Zunda", "Já"}); }},
      {"html", [](auto& l, auto& c, auto& calls, auto& p) { WriteHtml(l, calls, p, "Zunda", "Výčet", c.fiPreferencesTariff); }},
      {"dbf", [](auto& l, auto&, auto& calls, auto& p) { WriteDbf(l, calls, p, dayNumber(2024, 4, 2)); }},
      {"xml", [](auto& l, auto&, auto& calls, auto& p) { WriteXml(l, calls, p, "Zunda", "Výčet"); }},
      {"csv", [](auto& l, auto& c, auto& calls, auto& p) { WriteCsv(l, c, calls, p, csvDialect(',')); }},
      {"tsv", [](auto& l, auto&, auto& calls, auto& p) { writeScript(l, calls, p, false); }},
      {"json", [](auto& l, auto&, auto& calls, auto& p) { writeScript(l, calls, p, true); }},
  };
  return all;
}

class StreamedListing : public test::TempFolderTest {};

TEST_F(StreamedListing, EveryWriterMakesTheSameFileFromBlocks) {
  TConfig c = listingConfig();
  // The same two paths are reused for every count, so each round's files replace the previous
  // round's instead of being added to.
  c.tiLstOverWrite = true;
  c.optDisplay |= display::Sequence | display::PlaceName | display::NameAndPlace | display::DayName;
  ListingLayout layout(c, plainServices());
  // 0 and 1 test the empty listing and a single call.
  for (int count : {0, 1, 40000}) {  // 40,000: more than one round of the formatting threads
    const std::vector<TPhoneX> calls = manyCalls(count);
    for (const auto& w : writers()) {
      SCOPED_TRACE(std::string(w.name) + ", " + std::to_string(count) + " calls");
      const fs::path whole = folder() / (std::string("whole.") + w.name);
      const fs::path blocks = folder() / (std::string("blocks.") + w.name);
      w.write(layout, c, CallSequence(calls), whole);
      w.write(layout, c, inBlocks(calls, {1, 0, 7, 5000, 20011}), blocks);
      // Byte-for-byte equality: any numbering, total or record count restarted per block would
      // show up here.
      EXPECT_EQ(*readFileBytes(blocks), *readFileBytes(whole));
    }
  }
}

TEST_F(StreamedListing, BlocksAreNumberedAndTotalledAcrossTheListing) {
  TConfig c = listingConfig();
  c.tiLstOverWrite = true;
  // Three columns only, so every row starts with its sequence number.
  c.optDisplay = display::Sequence | display::Extension | display::Price;
  ListingLayout layout(c, plainServices());
  const std::vector<TPhoneX> calls = manyCalls(5);
  std::vector<std::string> lines;
  // Blocks of 2 over 5 calls give 2, 2 and 1, so call 5 lies in the third block. Header and total
  // lines arrive one by one; each row is formatted with a trailing newline and split back into
  // lines.
  streamTextListing(
      layout, "T", inBlocks(calls, {2}), 1, [&](std::string_view l) { lines.emplace_back(l); },
      [](std::string_view l, std::string& out) { (out += l) += '\n'; },
      [&](std::string_view text) {
        // Relies on every piece ending in "\n"; without it find would return npos and at would
        // wrap to 0 and loop.
        for (std::size_t at = 0; at < text.size();) {
          const std::size_t end = text.find('\n', at);
          lines.emplace_back(text.substr(at, end - at));
          at = end + 1;
        }
      });
  // Title, empty line, heading, five rows, separator, count and price: 11 lines, so rows sit at 3
  // to 7.
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[3].substr(0, 6), "    1.");
  EXPECT_EQ(lines[7].substr(0, 6), "    5.");
  EXPECT_EQ(lines[9], "Počet hovorů:          5");
}

TEST(ScriptRows, TextsAreConvertedAndEscapedPerForm) {
  TPhoneX r = sampleCall("21", "224000000", 1.5, "a\tb\nc\rd", "Ř\"\\\x01");
  r.setDate(-1);
  r.setTime(-1);
  const PricedCall p{r, 1.5, 2.25};
  std::string tsv, json;
  ScriptRowWriter(false).row(tsv, r, p);
  ScriptRowWriter(true).row(json, r, p);
  EXPECT_EQ(tsv, "21\t91\t224000000\t3\t125\t\t\t2\t0\t1.5\t2.25\ta b c d\tŘ\"\\\x01\t\t0\t\n");
  EXPECT_EQ(json,
            "{\"ext\":\"21\",\"outline\":\"91\",\"number\":\"224000000\",\"impulses\":3,\"duration\":125,"
            "\"date\":\"\",\"time\":\"\",\"kind\":2,\"band\":0,\"price\":1.5,\"listing_price\":2.25,"
            "\"description\":\"a\\u0009b\\u000ac\\u000dd\",\"name\":\"Ř\\\"\\\\\\u0001\",\"mark\":\"\",\"status\":0,"
            "\"loaded\":\"\"}\n");
}

}  // namespace
}  // namespace zunda
