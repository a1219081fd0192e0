#include "output/orderedformat.h"

#include <algorithm>
#include <thread>

namespace zunda {

unsigned outputThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(cores, 1u, 8u);
}

OrderedFormatter::OrderedFormatter(EmitText emit, unsigned threads, std::size_t block)
    : emit_(std::move(emit)), threads_(std::max(threads, 1u)), block_(std::max<std::size_t>(block, 1)) {
  buffers_[0].resize(threads_);
  buffers_[1].resize(threads_);
  errors_.resize(threads_);
}

void OrderedFormatter::emitPending() {
  if (pending_ < 0) return;
  const auto& set = buffers_[pending_];
  pending_ = -1;
  for (unsigned t = 0; t < pendingUsed_; ++t) emit_(set[t]);
}

void OrderedFormatter::run(std::size_t count, const FormatCall& format) {
  for (std::size_t start = 0; start < count; start += block_ * threads_) {
    const int set = pending_ == 0 ? 1 : 0;
    std::vector<std::string>& buffers = buffers_[set];
    auto work = [&](unsigned t, std::size_t from, std::size_t to) {
      try {
        for (std::size_t i = from; i < to; ++i) format(i, buffers[t]);
      } catch (...) {
        errors_[t] = std::current_exception();
      }
    };
    std::vector<std::thread> workers;
    unsigned used = 0;
    std::size_t lastFrom = 0, lastTo = 0;
    for (unsigned t = 0; t < threads_; ++t) {
      const std::size_t from = start + t * block_;
      if (from >= count) break;
      const std::size_t to = std::min(count, from + block_);
      buffers[t].clear();
      errors_[t] = nullptr;
      ++used;
      // The last block of the round is formatted on this thread, after the last round's text
      // has gone out.
      if (t + 1 < threads_ && to < count) {
        workers.emplace_back(work, t, from, to);
      } else {
        lastFrom = from;
        lastTo = to;
      }
    }
    try {
      emitPending();
    } catch (...) {
      for (auto& w : workers) w.join();
      throw;
    }
    work(used - 1, lastFrom, lastTo);
    for (auto& w : workers) w.join();
    for (unsigned t = 0; t < used; ++t)
      if (errors_[t]) std::rethrow_exception(errors_[t]);
    pending_ = set;
    pendingUsed_ = used;
  }
}

void OrderedFormatter::finish() { emitPending(); }

void formatInOrder(std::size_t count, const FormatCall& format, const EmitText& emit, unsigned threads,
                   std::size_t block) {
  OrderedFormatter formatter(emit, threads, block);
  formatter.run(count, format);
  formatter.finish();
}

}  // namespace zunda
