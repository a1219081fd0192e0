#include "engine/orderedlinework.h"

#include <algorithm>

#include "core/strutil.h"

namespace zunda {

OrderedLineWork::OrderedLineWork(InputLineReader& reader, bool trimLines,
                                 std::vector<std::unique_ptr<CallLineWork>> works, std::size_t chunkLines)
    : reader_(reader), trim_(trimLines), works_(std::move(works)), chunkLines_(std::max<std::size_t>(1, chunkLines)) {
  // Three chunks a thread: one being worked out, one done and waiting to be taken, one read ahead.
  ring_.resize(std::max<std::size_t>(2, 3 * works_.size()));
  threads_.reserve(works_.size() - 1);
  try {
    for (std::size_t i = 1; i < works_.size(); ++i) threads_.emplace_back([this, i] { workerLoop(*works_[i]); });
  } catch (...) {
    // No thread could be started: the threads started so far and the calling thread do the work.
  }
}

OrderedLineWork::~OrderedLineWork() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  workWaiting_.notify_all();
  for (auto& t : threads_) t.join();
}

void OrderedLineWork::fill(Chunk& c) {
  c.text.clear();
  c.lines.clear();
  c.readError = nullptr;
  c.workError = nullptr;
  c.done = false;
  try {
    while (c.lines.size() < chunkLines_) {
      const std::size_t start = c.text.size();
      if (!reader_.appendNext(c.text)) {
        endOfInput_ = true;
        break;
      }
      const std::string_view read = std::string_view(c.text).substr(start);
      const std::string_view view = trim_ ? trimView(read) : read;
      Line l;
      l.offset = start + static_cast<std::size_t>(view.data() - read.data());
      l.size = view.size();
      l.readSize = read.size();
      l.bytesRead = reader_.bytesRead();
      c.lines.push_back(l);
    }
  } catch (...) {
    c.readError = std::current_exception();
    endOfInput_ = true;
  }
}

void OrderedLineWork::workOn(Chunk& c, CallLineWork& work) noexcept {
  try {
    c.outcomes.resize(c.lines.size());
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      const Line& l = c.lines[i];
      work.process(std::string_view(c.text).substr(l.offset, l.size), c.outcomes[i]);
    }
  } catch (...) {
    c.workError = std::current_exception();
  }
}

void OrderedLineWork::workerLoop(CallLineWork& work) {
  std::unique_lock lock(mutex_);
  for (;;) {
    workWaiting_.wait(lock, [this] { return stop_ || claimed_ < filled_; });
    if (stop_) return;
    Chunk& c = ring_[claimed_++ % ring_.size()];
    lock.unlock();
    workOn(c, work);
    lock.lock();
    c.done = true;
    chunkDone_.notify_one();
  }
}

bool OrderedLineWork::next(TakenLine& out) {
  for (;;) {
    if (current_) {
      Chunk& c = *current_;
      if (at_ < c.lines.size()) {
        const Line& l = c.lines[at_];
        out.line = std::string_view(c.text).substr(l.offset, l.size);
        out.readSize = l.readSize;
        out.bytesRead = l.bytesRead;
        out.outcome = &c.outcomes[at_];
        ++at_;
        return true;
      }
      std::exception_ptr readError = std::exchange(c.readError, nullptr);
      std::lock_guard lock(mutex_);
      ++taken_;
      current_ = nullptr;
      if (readError) std::rethrow_exception(readError);
    }

    // Read ahead into every free place of the ring.
    while (!endOfInput_ && filled_ - taken_ < ring_.size()) {
      Chunk& c = ring_[filled_ % ring_.size()];
      fill(c);
      if (c.lines.empty() && !c.readError) break;
      {
        std::lock_guard lock(mutex_);
        ++filled_;
      }
      workWaiting_.notify_one();
    }

    std::unique_lock lock(mutex_);
    if (taken_ == filled_) return false;
    Chunk& head = ring_[taken_ % ring_.size()];
    while (!head.done) {
      if (claimed_ < filled_) {
        // Work out a waiting chunk here rather than wait idle.
        Chunk& c = ring_[claimed_++ % ring_.size()];
        lock.unlock();
        workOn(c, *works_[0]);
        lock.lock();
        c.done = true;
      } else {
        chunkDone_.wait(lock);
      }
    }
    lock.unlock();
    if (head.workError) {
      std::exception_ptr error = std::exchange(head.workError, nullptr);
      head.lines.clear();
      head.readError = nullptr;
      current_ = &head;
      at_ = 0;
      endOfInput_ = true;
      std::rethrow_exception(error);
    }
    current_ = &head;
    at_ = 0;
  }
}

}  // namespace zunda
