#include "exchange/capturestore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zunda {

namespace {

bool endsInsideLine(const std::filesystem::path& file) {
  if (file.empty()) return false;
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char last = '\n';
  struct stat st {};
  bool inside = ::fstat(fd, &st) == 0 && st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n' &&
                last != '\r';
  ::close(fd);
  return inside;
}

}  // namespace

CaptureStore::CaptureStore(CaptureFiles files, std::uint64_t holdLimit)
    : files_(std::move(files)),
      holdLimit_(holdLimit),
      raw_{CaptureTarget::Raw, files_.raw, {}},
      safety_{CaptureTarget::Safety, files_.safety, {}},
      bad_{CaptureTarget::Bad, files_.bad, {}} {
  if (!files_.raw.empty()) openLineFile_ = files_.raw.parent_path() / ("." + files_.raw.filename().string() + ".open");
}

void CaptureStore::markReading() {
  if (openLineFile_.empty() || openLineKept_) return;
  int fd = ::open(openLineFile_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  ::close(fd);
  openLineKept_ = true;
}

void CaptureStore::keepOpenLine(std::string_view head, bool keep) {
  if (openLineFile_.empty()) return;
  if (head.empty() && !keep) {
    if (openLineKept_ || std::filesystem::exists(openLineFile_)) {
      std::error_code ec;
      std::filesystem::remove(openLineFile_, ec);
    }
    openLineKept_ = false;
    return;
  }
  // Without a flush to the disk: it matters after a killed process, not after a power cut.
  int fd = ::open(openLineFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  openLineKept_ = head.empty() || ::write(fd, head.data(), head.size()) == static_cast<ssize_t>(head.size());
  ::close(fd);
}

std::optional<std::string> CaptureStore::openLineLeft() const {
  if (openLineFile_.empty()) return std::nullopt;
  std::string head;
  int fd = ::open(openLineFile_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  char buf[4096];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0 && head.size() < (1u << 20);)
    head.append(buf, static_cast<std::size_t>(n));
  ::close(fd);
  return head;
}

const std::string& CaptureStore::error(CaptureTarget target) const {
  return target == CaptureTarget::Raw ? raw_.error : target == CaptureTarget::Safety ? safety_.error : bad_.error;
}

std::string CaptureStore::heldForSafety() const {
  std::string all;
  for (const auto& p : toSafety_) all += p.bytes;
  return all;
}

void CaptureStore::store(std::string_view bytes) {
  if (bytes.empty()) return;
  if (safety_.file.empty()) {
    toRaw_.append(bytes);
  } else {
    toSafety_.push_back({std::string(bytes), true});
    safetyHeld_ += bytes.size();
  }
}

void CaptureStore::setAside(std::string_view bytes) {
  if (bytes.empty()) return;
  if (!bad_.file.empty()) toBad_.append(bytes);
  if (!safety_.file.empty()) {
    toSafety_.push_back({std::string(bytes), false});
    safetyHeld_ += bytes.size();
  }
}

void CaptureStore::endOpenLines() {
  if (endsInsideLine(safety_.file)) {
    toSafety_.push_front({"\r\n", false});
    safetyHeld_ += 2;
  }
  if (endsInsideLine(raw_.file)) toRaw_.insert(0, "\r\n");
  flush();
}

bool CaptureStore::flush() {
  bool done = writeHeld();
  syncWritten();
  return done;
}

bool CaptureStore::writeHeld() {
  // All writes first, then the flushes to the disk: the files differ only for the moment between
  // two writes, not for the time a flush to the disk takes (a killed capture loses nothing that
  // it has written; only a power cut needs the flush).
  bool safetyDone = flushSafety();
  // The raw data file gets only what the safety file already holds (moved on by flushSafety).
  bool rawDone = flushQueue(raw_, toRaw_);
  bool badDone = flushQueue(bad_, toBad_);
  return safetyDone && rawDone && badDone;
}

void CaptureStore::syncWritten() {
  for (auto& [target, fd] : toSync_) {
    if (::fsync(fd) != 0 && errno != EINVAL) {
      // The data stay written (the system holds them); the disk is told to be failing.
      report(*target, std::string("flush to the disk failed: ") + std::strerror(errno));
    }
    ::close(fd);
  }
  toSync_.clear();
}

bool CaptureStore::flushSafety() {
  if (toSafety_.empty()) return true;
  std::string all = heldForSafety();
  std::string error;
  std::size_t written = append(safety_, all, error);
  // Pass what reached the safety file on: its data to the raw data file.
  while (written > 0 && !toSafety_.empty()) {
    Piece& front = toSafety_.front();
    std::size_t n = std::min(written, front.bytes.size());
    if (front.data) toRaw_.append(front.bytes, 0, n);
    safetyHeld_ -= n;
    written -= n;
    if (n == front.bytes.size())
      toSafety_.pop_front();
    else
      front.bytes.erase(0, n);
  }
  report(safety_, std::move(error));
  return toSafety_.empty();
}

bool CaptureStore::flushQueue(Target& target, std::string& queue) {
  if (queue.empty()) return true;
  std::string error;
  std::size_t written = append(target, queue, error);
  if (target.kind == CaptureTarget::Raw) storedInRaw_ += written;
  queue.erase(0, written);
  report(target, std::move(error));
  return queue.empty();
}

std::size_t CaptureStore::append(Target& target, std::string_view bytes, std::string& error) {
  int fd = ::open(target.file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = std::string("cannot open it: ") + std::strerror(errno);
    return 0;
  }
  struct stat st {};
  off_t before = ::fstat(fd, &st) == 0 ? st.st_size : -1;
  std::size_t done = 0;
  int failure = 0;
  while (done < bytes.size()) {
    ssize_t n = files_.write ? files_.write(fd, bytes.data() + done, bytes.size() - done)
                             : ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      failure = n < 0 ? errno : ENOSPC;
      break;
    }
  }
  if (failure != 0) {
    // Cut the file back to where it ended, so that it never ends in part of a line; what cannot be
    // cut back stays written and only the rest is tried again.
    if (before >= 0 && ::ftruncate(fd, before) == 0) done = 0;
    ::close(fd);
    error = std::strerror(failure);
    return done;
  }
  toSync_.emplace_back(&target, fd);
  return done;
}

void CaptureStore::report(Target& target, std::string error) {
  if (error == target.error) return;
  target.error = std::move(error);
  if (onTrouble_) onTrouble_({target.kind, target.file, target.error, held()});
}

}  // namespace zunda
