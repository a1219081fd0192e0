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

OrderedFormatter::~OrderedFormatter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (auto& h : helpers_) h.join();
}

void OrderedFormatter::emitPending() {
  if (pending_ < 0) return;
  const auto& set = buffers_[pending_];
  pending_ = -1;
  for (std::size_t k = 0; k < pendingUsed_; ++k) emit_(set[k]);
}

void OrderedFormatter::work(unsigned t) {
  try {
    for (std::size_t k = next_++; k < chunks_; k = next_++) {
      // The chunk is formatted into a string on this thread's stack and put back after: the
      // buffers' string headers lie side by side, and appending to them in place from two
      // threads made their cache lines bounce on every character.
      std::string out = std::move((*round_)[k]);
      out.clear();
      const std::size_t from = start_ + k * chunk_, to = std::min(end_, from + chunk_);
      for (std::size_t i = from; i < to; ++i) (*format_)(i, out);
      (*round_)[k] = std::move(out);
    }
  } catch (...) {
    errors_[t] = std::current_exception();
    next_ = chunks_;  // the round is lost: the others stop too
  }
}

void OrderedFormatter::helperLoop(unsigned t) {
  std::uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return stop_ || roundNumber_ != seen; });
      if (stop_) return;
      seen = roundNumber_;
    }
    work(t);
    std::lock_guard<std::mutex> lock(mutex_);
    if (--active_ == 0) done_.notify_one();
  }
}

void OrderedFormatter::waitForHelpers(std::unique_lock<std::mutex>& lock) {
  done_.wait(lock, [&] { return active_ == 0; });
}

void OrderedFormatter::run(std::size_t count, const FormatCall& format) {
  for (std::size_t start = 0; start < count; start += block_ * threads_) {
    const int set = pending_ == 0 ? 1 : 0;
    format_ = &format;
    round_ = &buffers_[set];
    start_ = start;
    end_ = std::min(count, start + block_ * threads_);
    chunks_ = (end_ - start_ + chunk_ - 1) / chunk_;
    next_ = 0;
    for (auto& e : errors_) e = nullptr;
    // A round of one chunk is not worth waking a thread for.
    if (helpers_.empty() && threads_ > 1 && chunks_ > 1)
      for (unsigned t = 1; t < threads_; ++t) helpers_.emplace_back([this, t] { helperLoop(t); });
    const bool helped = !helpers_.empty() && chunks_ > 1;
    if (helped) {
      std::lock_guard<std::mutex> lock(mutex_);
      active_ = static_cast<unsigned>(helpers_.size());
      ++roundNumber_;
      wake_.notify_all();
    }
    try {
      emitPending();
    } catch (...) {
      next_ = chunks_;
      if (helped) {
        std::unique_lock<std::mutex> lock(mutex_);
        waitForHelpers(lock);
      }
      throw;
    }
    work(0);
    if (helped) {
      std::unique_lock<std::mutex> lock(mutex_);
      waitForHelpers(lock);
    }
    for (const auto& e : errors_)
      if (e) std::rethrow_exception(e);
    pending_ = set;
    pendingUsed_ = chunks_;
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
