#include "output/listingrows.h"

#include <cstdint>
#include <vector>

namespace zunda {

ListingTotals formatListingRows(const ListingLayout& layout, const CallBlocks& calls, const FormatListingRow& row,
                                const EmitText& emit, unsigned threads) {
  ListingTotals totals;
  std::vector<double> summed;
  std::vector<std::int32_t> impulses;
  OrderedFormatter formatter(emit, threads);
  calls.forEach([&](const CallSequence& block) {
    const std::size_t first = totals.count;
    summed.resize(block.size());
    impulses.resize(block.size());
    formatter.run(
        block.size(),
        [&](std::size_t i, std::string& out) {
          const PricedCall p = layout.price(block[i]);
          summed[i] = p.summedPrice;
          impulses[i] = p.record.impulses();
          row(static_cast<long>(first + i + 1), p, out);
        });
    for (std::size_t i = 0; i < block.size(); ++i) {
      totals.price += summed[i];
      totals.impulses += impulses[i];
    }
    totals.count += block.size();
  });
  formatter.finish();
  return totals;
}

}  // namespace zunda
