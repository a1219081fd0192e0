#pragma once
// The rows of a listing made on every core and handed on in list order: each call passes once
// through the listing price and is formatted by the writer's row function on one of the threads
// of formatInOrder; the totals are added in call order, so they are the same to the last bit as
// those of one thread.
#include <cstddef>
#include <functional>
#include <string>

#include "output/callsequence.h"
#include "output/listinglayout.h"
#include "output/orderedformat.h"

namespace zunda {

// Sums over the listed calls: the summed prices and the impulses.
struct ListingTotals {
  std::size_t count = 0;
  double price = 0;
  long long impulses = 0;
};

// Appends the text of call number `seq` (from 1 over the whole listing) to `out`. It runs on
// several threads at once: it may only read what they share (thread_local scratch is fine).
using FormatListingRow = std::function<void(long seq, const PricedCall& call, std::string& out)>;

// Formats every call and hands the text to `emit` in order, block by block; returns the totals.
ListingTotals formatListingRows(const ListingLayout& layout, const CallBlocks& calls, const FormatListingRow& row,
                                const EmitText& emit, unsigned threads = outputThreads());

}  // namespace zunda
