#include "output/orderedformat.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

namespace zunda {

unsigned outputThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(cores, 1u, 8u);
}

void formatInOrder(std::size_t count, const FormatCall& format, const EmitText& emit, unsigned threads,
                   std::size_t block) {
  if (threads < 1) threads = 1;
  if (block < 1) block = 1;
  std::vector<std::string> buffers(threads);
  std::vector<std::exception_ptr> errors(threads);
  auto run = [&](unsigned t, std::size_t from, std::size_t to) {
    try {
      for (std::size_t i = from; i < to; ++i) format(i, buffers[t]);
    } catch (...) {
      errors[t] = std::current_exception();
    }
  };
  for (std::size_t start = 0; start < count; start += block * threads) {
    std::vector<std::thread> workers;
    unsigned used = 0;
    for (unsigned t = 0; t < threads; ++t) {
      const std::size_t from = start + t * block;
      if (from >= count) break;
      const std::size_t to = std::min(count, from + block);
      buffers[t].clear();
      ++used;
      // The last block of the round is formatted on this thread.
      if (t + 1 < threads && to < count)
        workers.emplace_back(run, t, from, to);
      else
        run(t, from, to);
    }
    for (auto& w : workers) w.join();
    for (unsigned t = 0; t < used; ++t)
      if (errors[t]) std::rethrow_exception(errors[t]);
    for (unsigned t = 0; t < used; ++t) emit(buffers[t]);
  }
}

}  // namespace zunda
