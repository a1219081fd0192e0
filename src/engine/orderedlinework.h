#pragma once
// The lines of an input worked out on several threads and taken in input order. The calling
// thread reads the input in chunks of whole lines; each chunk is worked out by one CallLineWork
// (calllinework.h) on a worker thread, or on the calling thread while it waits; the calling thread
// takes the lines back one by one in the order it read them. With one CallLineWork no thread is
// started and every chunk is worked out on the calling thread.
//
// What is taken does not depend on the number of threads or the chunk size: every line's outcome
// depends on the line alone, and the caller does everything that carries over from line to line.
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/calllinework.h"
#include "exchange/inputlines.h"

namespace zunda {

// One line taken, valid until the next call of OrderedLineWork::next.
struct TakenLine {
  std::string_view line;        // what was worked out: the line read, trimmed when asked
  std::size_t readSize = 0;     // the line's length as read
  std::uint64_t bytesRead = 0;  // the reader's count of bytes taken after this line
  LineOutcome* outcome = nullptr;
};

class OrderedLineWork {
 public:
  // `works` holds one CallLineWork per thread (at least one; the first is the calling thread's).
  // `trimLines` trims characters 0..32 from both ends of each line before it is worked out.
  OrderedLineWork(InputLineReader& reader, bool trimLines, std::vector<std::unique_ptr<CallLineWork>> works,
                  std::size_t chunkLines);
  // Stops the worker threads (a chunk being worked out is finished first) and waits for them.
  ~OrderedLineWork();
  OrderedLineWork(const OrderedLineWork&) = delete;
  OrderedLineWork& operator=(const OrderedLineWork&) = delete;

  // The next line in input order; false after the last. An error of reading the input is thrown
  // where it happened: after the lines read before it.
  bool next(TakenLine& out);

 private:
  struct Line {
    std::size_t offset = 0, size = 0, readSize = 0;
    std::uint64_t bytesRead = 0;
  };
  struct Chunk {
    std::string text;  // the lines as read, one after the other
    std::vector<Line> lines;
    std::vector<LineOutcome> outcomes;
    std::exception_ptr readError;  // reading failed after this chunk's lines
    std::exception_ptr workError;  // working out the chunk failed (no memory)
    bool done = false;
  };

  void fill(Chunk& c);
  void workOn(Chunk& c, CallLineWork& work) noexcept;
  void workerLoop(CallLineWork& work);

  InputLineReader& reader_;
  const bool trim_;
  std::vector<std::unique_ptr<CallLineWork>> works_;
  const std::size_t chunkLines_;
  std::vector<Chunk> ring_;
  // Chunks by sequence number: [taken_, filled_) are in the ring, [claimed_, filled_) wait for a
  // thread. filled_ and taken_ are changed by the calling thread only.
  std::uint64_t filled_ = 0, claimed_ = 0, taken_ = 0;
  bool endOfInput_ = false, stop_ = false;
  std::mutex mutex_;
  std::condition_variable workWaiting_, chunkDone_;
  std::vector<std::thread> threads_;
  Chunk* current_ = nullptr;
  std::size_t at_ = 0;
};

}  // namespace zunda
