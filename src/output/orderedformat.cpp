#include "output/orderedformat.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace zunda {

unsigned outputThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(cores, 1u, 8u);
}

OrderedFormatter::OrderedFormatter(EmitText emit, unsigned threads, std::size_t block, std::size_t chunk)
    : emit_(std::move(emit)),
      threads_(std::max(threads, 1u)),
      block_(std::max<std::size_t>(block, 1)),
      chunk_(std::clamp<std::size_t>(chunk, 1, block_)) {
  const std::size_t chunks = (block_ * threads_ + chunk_ - 1) / chunk_;
  buffers_[0].resize(chunks);
  buffers_[1].resize(chunks);
  errors_.resize(threads_);
}

void OrderedFormatter::emitPending() {
  if (pending_ < 0) return;
  const auto& set = buffers_[pending_];
  pending_ = -1;
  for (std::size_t k = 0; k < pendingUsed_; ++k) emit_(set[k]);
}

void OrderedFormatter::run(std::size_t count, const FormatCall& format) {
  for (std::size_t start = 0; start < count; start += block_ * threads_) {
    const std::size_t end = std::min(count, start + block_ * threads_);
    const std::size_t chunks = (end - start + chunk_ - 1) / chunk_;
    const int set = pending_ == 0 ? 1 : 0;
    std::vector<std::string>& buffers = buffers_[set];
    std::atomic<std::size_t> next{0};
    auto work = [&](unsigned t) {
      try {
        for (std::size_t k = next++; k < chunks; k = next++) {
          std::string& out = buffers[k];
          out.clear();
          const std::size_t from = start + k * chunk_, to = std::min(end, from + chunk_);
          for (std::size_t i = from; i < to; ++i) format(i, out);
        }
      } catch (...) {
        errors_[t] = std::current_exception();
        next = chunks;  // the round is lost: the others stop too
      }
    };
    for (auto& e : errors_) e = nullptr;
    // One thread per two chunks at most: a short round is not worth a thread.
    const unsigned helpers = static_cast<unsigned>(std::min<std::size_t>(threads_ - 1, chunks / 2));
    std::vector<std::thread> workers;
    for (unsigned t = 1; t <= helpers; ++t) workers.emplace_back(work, t);
    try {
      emitPending();
    } catch (...) {
      next = chunks;
      for (auto& w : workers) w.join();
      throw;
    }
    work(0);
    for (auto& w : workers) w.join();
    for (const auto& e : errors_)
      if (e) std::rethrow_exception(e);
    pending_ = set;
    pendingUsed_ = chunks;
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
