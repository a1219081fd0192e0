#pragma once
// Keeps what a running capture is doing in its status file and watches the exchange for silence,
// on a thread of its own, so that neither depends on where the capture itself waits (for a peer to
// connect, before reconnecting, for the next byte). The capture's events feed it from the capture's
// thread; the thread checks the silence every second and rewrites the status file when something
// changed and at least every kCaptureStatusEvery seconds.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "exchange/capturesession.h"
#include "exchange/capturewatch.h"

namespace zunda {

class CaptureMonitor {
 public:
  struct Options {
    fs::path statusFile;
    std::string source;             // where the capture reads from, for the status
    std::int64_t silenceLimit = 0;  // seconds; 0 watches nothing
    long pid = 0;
    std::function<std::int64_t()> clock;  // seconds since the epoch; the system clock when empty
  };
  // The silence warning and the line that says the data came back; `warning` for the first. Called
  // from the monitor's rounds (tick, finish), after the status file says the same.
  using Log = std::function<void(const std::string& text, bool warning)>;

  CaptureMonitor(Options options, Log log);
  ~CaptureMonitor();
  CaptureMonitor(const CaptureMonitor&) = delete;
  CaptureMonitor& operator=(const CaptureMonitor&) = delete;

  // Starts the thread that calls tick() every second.
  void start();
  // Stops the thread and writes the last status, with the state the capture ended in.
  void finish(const std::string& state);

  void connected(const std::string& where);
  // The connection is gone or was never made; `state` says what the capture does now.
  void disconnected(const std::string& state);
  void counted(const CaptureCounters& counters);

  // One round of the watch: the silence warning, and the status file when it is due.
  void tick();
  CaptureStatus status() const;

 private:
  std::int64_t now() const;
  // With the lock held; what to log when the file cannot be written (once until it can again).
  std::string writeStatusLocked(std::int64_t now);

  Options options_;
  Log log_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  CaptureStatus status_;
  SilenceWatch watch_;
  std::string resumed_;  // the line saying that data came again, for the next round
  bool dirty_ = true;
  bool stopping_ = false;
  bool writeFailed_ = false;
  std::int64_t written_ = 0;
  std::thread thread_;
};

}  // namespace zunda
