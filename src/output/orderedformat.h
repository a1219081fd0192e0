#pragma once
// Formats a long run of calls on the machine's cores and hands the text on in input order: each
// round splits a stretch of calls into small chunks, the threads take the chunks one after the
// other as they get free, each chunk's text goes to a buffer of its own, and the buffers are
// passed on in chunk order. The output is byte for byte what one thread makes; the formatting may
// only read what the threads share.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace zunda {

// Appends the text of call `index` to `out`.
using FormatCall = std::function<void(std::size_t index, std::string& out)>;
using EmitText = std::function<void(std::string_view text)>;

// The threads the listing writers use: the machine's cores, at most 8.
unsigned outputThreads();

// Formats runs of calls one after the other into one stream of text. The text of a round is
// handed to `emit` on the calling thread while the other threads format the next round, so
// writing the text out overlaps the formatting (the calling thread joins the formatting when it
// has written); the last round's text goes out at the next run or at finish(). The buffers are
// kept from run to run, and so are the formatting threads (started at the first round with more
// than one chunk), whose thread_local scratch stays warm. `emit` runs while formatting threads run:
// it must not touch what they read. A round is `block` calls a thread, in chunks of `chunk` calls.
class OrderedFormatter {
 public:
  explicit OrderedFormatter(EmitText emit, unsigned threads = outputThreads(), std::size_t block = 16384,
                            std::size_t chunk = 1024);
  ~OrderedFormatter();
  OrderedFormatter(const OrderedFormatter&) = delete;
  OrderedFormatter& operator=(const OrderedFormatter&) = delete;

  // Calls format(0 .. count-1); `threads` 1 formats on the caller's thread alone. An exception of
  // a formatting thread is thrown here after its round; the text of that round is dropped.
  void run(std::size_t count, const FormatCall& format);
  // Hands on the text not yet handed on.
  void finish();

 private:
  void emitPending();
  // Takes chunks of the current round until none is left; `t` is the thread's error slot.
  void work(unsigned t);
  void helperLoop(unsigned t);
  void waitForHelpers(std::unique_lock<std::mutex>& lock);

  EmitText emit_;
  unsigned threads_;
  std::size_t block_, chunk_;
  std::vector<std::string> buffers_[2];  // one per chunk of a round
  std::vector<std::exception_ptr> errors_;
  int pending_ = -1;  // the set of buffers whose text waits for emit
  std::size_t pendingUsed_ = 0;

  // The round being formatted, shared with the helper threads.
  const FormatCall* format_ = nullptr;
  std::vector<std::string>* round_ = nullptr;
  std::size_t start_ = 0, end_ = 0, chunks_ = 0;
  std::atomic<std::size_t> next_{0};

  std::vector<std::thread> helpers_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::uint64_t roundNumber_ = 0;  // helpers start a round when it changes
  unsigned active_ = 0;            // helpers still in the round
  bool stop_ = false;
};

// One run: calls format(0 .. count-1) and emit with their text in order.
void formatInOrder(std::size_t count, const FormatCall& format, const EmitText& emit, unsigned threads = outputThreads(),
                   std::size_t block = 16384);

}  // namespace zunda
