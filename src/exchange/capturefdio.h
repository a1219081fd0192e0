#pragma once
// Small helpers over non-blocking file descriptors, shared by the serial port and the network
// channels of the capture: read what is there, write everything within a time limit, wait.
#include <cstddef>
#include <string>
#include <string_view>

namespace zunda::fdio {

enum class ReadStatus {
  Data,     // bytes were appended
  Nothing,  // nothing is waiting
  Closed,   // the other end is gone (end of file, hang-up, I/O error); see the error text
};

// Appends everything the descriptor has ready, up to `max` bytes, without waiting.
ReadStatus readAvailable(int fd, std::string& out, std::size_t max, std::string& error);

// Writes every byte, waiting for the descriptor to take them for at most timeoutMs in all.
bool writeAll(int fd, std::string_view bytes, int timeoutMs, std::string& error);

// Waits until `fd` is readable (true), the stop descriptor is readable or the time is up (false).
// A negative timeout waits without limit; fd may be -1 to wait for the stop descriptor or the time.
bool waitReadable(int fd, int stopFd, int timeoutMs);

// Both readable at once: which of the two descriptors (or neither) became readable first.
struct Ready {
  bool first = false, second = false, stop = false;
};
Ready waitEither(int first, int second, int stopFd, int timeoutMs);

// A descriptor pair that wakes a waiting loop: notify() may be called from a signal handler or
// another thread; the read end is what waitReadable() watches.
class Wakeup {
 public:
  Wakeup();
  ~Wakeup();
  Wakeup(const Wakeup&) = delete;
  Wakeup& operator=(const Wakeup&) = delete;
  int fd() const { return fds_[0]; }
  void notify() const;  // async-signal-safe
  bool pending() const;

 private:
  int fds_[2] = {-1, -1};
};

}  // namespace zunda::fdio
