#pragma once
// Watching a running capture from outside: the silence watch (the exchange has sent nothing for
// longer than a set time, as when a cable is cut) and the status file the capture keeps in the work
// folder, which `zunda-cli capture --status` and monitoring tools read. Times are seconds since
// the epoch.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/safefile.h"

namespace zunda {

// Tells when the exchange falls silent and when it speaks again. The run's start counts as the
// last data until the first byte arrives, so an exchange that never sends is noticed too.
class SilenceWatch {
 public:
  enum class Change { None, BecameSilent, Resumed };

  // A limit of 0 or less watches nothing.
  SilenceWatch(std::int64_t limitSeconds, std::int64_t start) : limit_(limitSeconds), last_(start) {}

  // Data arrived at `now`: Resumed when the line had been silent.
  Change data(std::int64_t now);
  // BecameSilent once, when the limit has just been passed.
  Change check(std::int64_t now);

  bool silent() const { return silent_; }
  std::int64_t lastData() const { return last_; }
  std::int64_t limit() const { return limit_; }

 private:
  std::int64_t limit_;
  std::int64_t last_;
  bool silent_ = false;
};

// "45 s", "12 min", "2 h 05 min", "3 d 04 h".
std::string silenceDuration(std::int64_t seconds);

// What a running capture writes about itself.
struct CaptureStatus {
  long pid = 0;
  std::int64_t started = 0;
  std::int64_t updated = 0;  // the capture rewrites the file at least every kCaptureStatusEvery seconds
  std::string source;        // "/dev/ttyUSB0", "192.168.1.20:9100", "listening on :9100"
  std::string state;         // "connected", "waiting for the exchange", "receiving", ...
  bool connected = false;
  bool ended = false;  // the capture has ended; the state says how
  std::uint64_t received = 0, stored = 0, lines = 0, held = 0;
  std::int64_t lastData = 0;      // 0: nothing received in this run
  std::int64_t silenceLimit = 0;  // seconds; 0: not watched
  std::int64_t silentSince = 0;   // 0: not silent (beyond the limit)
};

inline constexpr std::int64_t kCaptureStatusEvery = 10;

// The status file of the capture into a work folder: <base name>.capture-status.
inline fs::path captureStatusFile(const fs::path& workFolder, std::string_view baseName) {
  return workFolder / (std::string(baseName) + ".capture-status");
}

// The status file: key=value lines (UTF-8), written safely so a reader never sees half of it.
std::string captureStatusText(const CaptureStatus& status);
std::optional<CaptureStatus> parseCaptureStatus(std::string_view text);
void writeCaptureStatus(const fs::path& file, const CaptureStatus& status);
std::optional<CaptureStatus> readCaptureStatus(const fs::path& file);

// What `capture --status` says and its exit code: 0 the capture runs and data come within the
// limit, 1 the exchange has been silent longer than the limit, 3 no capture runs (no status file,
// its process has ended, or it has not written the file for a long time).
inline constexpr int kCaptureRunning = 0, kCaptureSilent = 1, kCaptureNotRunning = 3;
struct CaptureHealth {
  int code = kCaptureNotRunning;
  std::string text;  // lines for the user
};
// `alive`: whether the status's process still runs.
CaptureHealth captureHealth(const std::optional<CaptureStatus>& status, std::int64_t now, bool alive);

}  // namespace zunda
