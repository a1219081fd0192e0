/*
 * Watches the source for silence, keeps the capture's status file, and judges a status for a
 * status query. SilenceWatch reports each change between speaking and silent once.
 * captureStatusText writes a status as key=value lines and parseCaptureStatus reads them back,
 * with writeCaptureStatus and readCaptureStatus adding the file I/O. captureHealth turns a parsed
 * status, the current time and whether its process lives into user text and an exit code.
 */
#include "exchange/capturewatch.h"

#include <ctime>

#include "core/strutil.h"

namespace zunda {

// Every arrival moves last_; only the first data after silence reports Resumed.
SilenceWatch::Change SilenceWatch::data(std::int64_t now) {
  last_ = now;
  if (!silent_) return Change::None;
  silent_ = false;
  return Change::Resumed;
}

SilenceWatch::Change SilenceWatch::check(std::int64_t now) {
  // Silence needs strictly more than the limit: with limit 60 and last data at 100, check(160)
  // gives None and check(161) gives BecameSilent, then None again until data().
  if (limit_ <= 0 || silent_ || now - last_ <= limit_) return Change::None;
  silent_ = true;
  return Change::BecameSilent;
}

// Negative input counts as 0; units truncate: 119 gives "1 min", 7500 gives "2 h 05 min" (7500 /
// 60 = 125, 125 % 60 = 5), 273600 gives "3 d 04 h".
std::string silenceDuration(std::int64_t s) {
  if (s < 0) s = 0;
  auto two = [](std::int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  if (s < 60) return std::to_string(s) + " s";
  if (s < 3600) return std::to_string(s / 60) + " min";
  if (s < 86400) return std::to_string(s / 3600) + " h " + two(s / 60 % 60) + " min";
  return std::to_string(s / 86400) + " d " + two(s / 3600 % 24) + " h";
}

namespace {

// Local time "YYYY-MM-DD HH:MM:SS" of an epoch second.
std::string localTime(std::int64_t t) {
  std::time_t tt = static_cast<std::time_t>(t);
  std::tm tm{};
  localtime_r(&tt, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

// One line of a value: a line break would start a key of its own.
std::string oneLine(std::string v) {
  for (char& c : v)
    if (c == '\r' || c == '\n') c = ' ';
  return v;
}

}  // namespace

std::string captureStatusText(const CaptureStatus& s) {
  std::string t;
  auto put = [&](const char* key, const std::string& value) { t += std::string(key) + "=" + oneLine(value) + "\n"; };
  put("pid", std::to_string(s.pid));
  put("started", std::to_string(s.started));
  put("updated", std::to_string(s.updated));
  put("source", s.source);
  put("state", s.state);
  put("connected", s.connected ? "1" : "0");
  put("ended", s.ended ? "1" : "0");
  put("received", std::to_string(s.received));
  put("stored", std::to_string(s.stored));
  put("lines", std::to_string(s.lines));
  put("held", std::to_string(s.held));
  put("last_data", std::to_string(s.lastData));
  put("silence_limit", std::to_string(s.silenceLimit));
  put("silent_since", std::to_string(s.silentSince));
  return t;
}

std::optional<CaptureStatus> parseCaptureStatus(std::string_view text) {
  CaptureStatus s;
  bool any = false;
  for (const auto& line : split(text, '\n')) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    auto num = [&](auto& field) {
      auto v = toInt64(value);
      // A value that is not a number or is negative leaves the field at its default.
      if (v && *v >= 0) field = static_cast<std::remove_reference_t<decltype(field)>>(*v);
    };
    // Any line holding '=' counts, even with an unknown key, which is ignored.
    any = true;
    if (key == "pid")
      num(s.pid);
    else if (key == "started")
      num(s.started);
    else if (key == "updated")
      num(s.updated);
    else if (key == "source")
      s.source = value;
    else if (key == "state")
      s.state = value;
    else if (key == "connected")
      s.connected = value == "1";
    else if (key == "ended")
      s.ended = value == "1";
    else if (key == "received")
      num(s.received);
    else if (key == "stored")
      num(s.stored);
    else if (key == "lines")
      num(s.lines);
    else if (key == "held")
      num(s.held);
    else if (key == "last_data")
      num(s.lastData);
    else if (key == "silence_limit")
      num(s.silenceLimit);
    else if (key == "silent_since")
      num(s.silentSince);
  }
  // A status without a positive pid counts as no status at all.
  if (!any || s.pid <= 0) return std::nullopt;
  return s;
}

void writeCaptureStatus(const fs::path& file, const CaptureStatus& status) {
  writeFileAtomic(file, captureStatusText(status));
}

std::optional<CaptureStatus> readCaptureStatus(const fs::path& file) {
  auto bytes = readFileBytes(file);
  if (!bytes) return std::nullopt;
  return parseCaptureStatus(*bytes);
}

CaptureHealth captureHealth(const std::optional<CaptureStatus>& status, std::int64_t now, bool alive) {
  CaptureHealth h;
  if (!status) {
    h.text = "No capture is running (no status file).";
    return h;
  }
  const CaptureStatus& s = *status;
  if (s.ended) {
    h.text = "No capture is running: the capture of process " + std::to_string(s.pid) + " from " + s.source +
             " ended at " + localTime(s.updated) + " (" + s.state + ").";
    return h;
  }
  // A capture that has not rewritten its file for six of its rounds is hung or gone.
  if (!alive || now - s.updated > 6 * kCaptureStatusEvery) {
    h.text = "No capture is running: process " + std::to_string(s.pid) + " last wrote its status at " +
             localTime(s.updated) + (alive ? " and has not written it since." : " and has ended.");
    return h;
  }
  h.text = "Capture from " + s.source + " (process " + std::to_string(s.pid) + ", since " + localTime(s.started) +
           "): " + s.state + ".\n";
  h.text += "Received " + std::to_string(s.received) + " bytes";
  if (s.lines) h.text += ", " + std::to_string(s.lines) + (s.lines == 1 ? " line" : " lines");
  h.text += "; last data " + (s.lastData ? localTime(s.lastData) + ", " + silenceDuration(now - s.lastData) + " ago"
                                         : std::string("none yet"));
  h.text += ".";
  if (s.held) h.text += "\nWarning: " + std::to_string(s.held) + " bytes are held in memory: a file cannot be written.";
  // Before any data, silence is measured from the start of the run.
  const std::int64_t quietFrom = s.lastData ? s.lastData : s.started;
  if (s.silenceLimit > 0 && now - quietFrom > s.silenceLimit) {
    h.code = kCaptureSilent;
    h.text += "\nWarning: no data from the exchange for " + silenceDuration(now - quietFrom) + " (the limit is " +
              silenceDuration(s.silenceLimit) + ").";
  } else {
    // Bytes held in memory give kCaptureSilent even without silence.
    h.code = s.held ? kCaptureSilent : kCaptureRunning;
  }
  return h;
}

}  // namespace zunda
