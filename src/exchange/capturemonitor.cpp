/*
 * Monitors a running capture from a thread of its own. The capture events connected, disconnected
 * and counted update a shared CaptureStatus under mutex_ and set dirty_ where a prompt write is
 * wanted. The thread's tick() runs the SilenceWatch, writes the status file when it is dirty or
 * due, and logs outside the lock. start() launches the thread. finish() joins it and writes the
 * final status, while the destructor only joins.
 */
#include "exchange/capturemonitor.h"

#include <chrono>
#include <ctime>

#include "core/error.h"

namespace zunda {

namespace {
std::int64_t systemNow() {
  return static_cast<std::int64_t>(std::time(nullptr));
}
}  // namespace

CaptureMonitor::CaptureMonitor(Options options, Log log)
    : options_(std::move(options)), log_(std::move(log)), watch_(options_.silenceLimit, now()) {
  status_.pid = options_.pid;
  status_.started = now();
  status_.source = options_.source;
  status_.state = "starting";
  // A negative limit appears as 0 in the status.
  status_.silenceLimit = options_.silenceLimit > 0 ? options_.silenceLimit : 0;
}

CaptureMonitor::~CaptureMonitor() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // Joins only if start() ran. No final status is written here.
  if (thread_.joinable()) thread_.join();
}

std::int64_t CaptureMonitor::now() const {
  return options_.clock ? options_.clock() : systemNow();
}

void CaptureMonitor::start() {
  thread_ = std::thread([this] {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
      lock.unlock();
      tick();
      lock.lock();
      // Wakes early when an event sets dirty_, so a change reaches the file without waiting out
      // the second; otherwise each wait lasts at most one second.
      wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stopping_ || dirty_; });
    }
  });
}

void CaptureMonitor::finish(const std::string& state) {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  std::string failure, resumed;
  {
    std::lock_guard lock(mutex_);
    // The thread was joined above, so a resumed line that no round has logged yet is logged here.
    resumed.swap(resumed_);
    status_.state = state;
    status_.connected = false;
    status_.ended = true;
    failure = writeStatusLocked(now());
  }
  if (!resumed.empty() && log_) log_(resumed, false);
  if (!failure.empty() && log_) log_(failure, true);
}

void CaptureMonitor::connected(const std::string& where) {
  {
    std::lock_guard lock(mutex_);
    status_.connected = true;
    status_.source = where;
    status_.state = "connected";
    dirty_ = true;
  }
  wake_.notify_all();
}

void CaptureMonitor::disconnected(const std::string& state) {
  {
    std::lock_guard lock(mutex_);
    status_.connected = false;
    status_.state = state;
    dirty_ = true;
  }
  wake_.notify_all();
}

void CaptureMonitor::counted(const CaptureCounters& c) {
  bool resumed = false;
  {
    std::lock_guard lock(mutex_);
    const bool data = c.received > status_.received;
    // Only a change between zero and non-zero held bytes marks the status dirty. Plain count
    // changes reach the file at the periodic write.
    const bool heldChanged = (c.held > 0) != (status_.held > 0);
    status_.received = c.received;
    status_.stored = c.stored;
    status_.lines = c.lines;
    status_.held = c.held;
    if (heldChanged) dirty_ = true;
    if (data) {
      const std::int64_t t = now();
      // Measured before watch_.data(t) moves the last-data time: with last data at 100 and now at
      // 400, quietFor is 300 seconds.
      const std::int64_t quietFor = t - watch_.lastData();
      status_.lastData = t;
      if (status_.connected) status_.state = "receiving";
      if (watch_.data(t) == SilenceWatch::Change::Resumed) {
        status_.silentSince = 0;
        dirty_ = true;
        // Said by the watch's next round, once the status file says so too.
        resumed_ = "data from the exchange again after " + silenceDuration(quietFor) + " of silence";
        resumed = true;
      }
    }
  }
  // Wakes the thread so the file is rewritten and the resumed line is logged without waiting out
  // the second.
  if (resumed) wake_.notify_all();
}

void CaptureMonitor::tick() {
  std::string warning, failure, resumed;
  {
    std::lock_guard lock(mutex_);
    const std::int64_t t = now();
    // Taken before the file is written below, so the line is logged only after the status file
    // shows that data came back.
    resumed.swap(resumed_);
    if (watch_.check(t) == SilenceWatch::Change::BecameSilent) {
      status_.silentSince = watch_.lastData();
      dirty_ = true;
      warning = "warning: no data from the exchange for " + silenceDuration(t - watch_.lastData()) + " (the limit is " +
                silenceDuration(watch_.limit()) + "); " +
                (status_.lastData ? "the source is " : "nothing received since the start; the source is ") +
                (status_.connected ? "connected" : "not connected") + " (" + status_.state + ")";
    }
    // written_ starts at 0 and dirty_ at true, so the first round always writes.
    if (dirty_ || t - written_ >= kCaptureStatusEvery) failure = writeStatusLocked(t);
  }
  // Logged without the lock, after the file is written: the log takes a lock of its own, which a
  // capture event may hold while it calls in here, and a reader of the log finds the file agreeing.
  if (!resumed.empty() && log_) log_(resumed, false);
  if (!warning.empty() && log_) log_(warning, true);
  if (!failure.empty() && log_) log_(failure, true);
}

std::string CaptureMonitor::writeStatusLocked(std::int64_t t) {
  // dirty_ and written_ are reset even when there is no status file or the write fails. A failing
  // write is then retried only on the next change or period, not every second.
  dirty_ = false;
  written_ = t;
  status_.updated = t;
  if (options_.statusFile.empty()) return {};
  try {
    writeCaptureStatus(options_.statusFile, status_);
    writeFailed_ = false;
    return {};
  } catch (const Error& e) {
    // A status file that cannot be written does not stop the capture; it is said once.
    if (writeFailed_) return {};
    // writeFailed_ is cleared on success, so a later failure is reported again.
    writeFailed_ = true;
    return "warning: cannot write the status file " + options_.statusFile.string() + ": " + e.what();
  }
}

CaptureStatus CaptureMonitor::status() const {
  std::lock_guard lock(mutex_);
  // Returns a copy taken under the lock.
  return status_;
}

}  // namespace zunda
