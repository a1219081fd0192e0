/*
 * Helpers over POSIX descriptors for the capture. They drain what a descriptor has ready, write a
 * whole buffer against one overall deadline, and poll up to two descriptors plus a stop
 * descriptor. Wakeup is a self-pipe whose read end can serve as that stop descriptor. The loops
 * retry on EINTR.
 */
#include "exchange/capturefdio.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "core/error.h"

namespace zunda::fdio {

namespace {

using Clock = std::chrono::steady_clock;

int remainingMs(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  // Clamped at zero, so a passed deadline gives an immediate poll, never a negative timeout that
  // would wait forever.
  return left < 0 ? 0 : static_cast<int>(left);
}

}  // namespace

ReadStatus readAvailable(int fd, std::string& out, std::size_t max, std::string& error) {
  char buffer[4096];
  std::size_t got = 0;
  // Reads in chunks of at most 4096 bytes: with max 10000 and plenty ready, the reads take 4096,
  // 4096 and 1808 bytes. The descriptor must be non-blocking, or the last read would wait.
  while (got < max) {
    std::size_t want = std::min(sizeof buffer, max - got);
    ssize_t n = ::read(fd, buffer, want);
    if (n > 0) {
      out.append(buffer, static_cast<std::size_t>(n));
      got += static_cast<std::size_t>(n);
      continue;
    }
    if (n == 0) {
      if (got > 0) return ReadStatus::Data;  // report the end on the next call
      error = "the connection was closed";
      return ReadStatus::Closed;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) break;
    // An error after some data also returns the data first, and leaves the failure for a later
    // call.
    if (got > 0) return ReadStatus::Data;
    error = std::strerror(errno);
    return ReadStatus::Closed;
  }
  return got > 0 ? ReadStatus::Data : ReadStatus::Nothing;
}

bool writeAll(int fd, std::string_view bytes, int timeoutMs, std::string& error) {
  // The deadline covers the whole write. At least one attempt is made even with a zero timeout.
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  std::size_t done = 0;
  bool socket = true;
  while (done < bytes.size()) {
    // A socket whose peer has gone must give an error here, not SIGPIPE.
    ssize_t n = -1;
    if (socket) {
      n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
      // ENOTSOCK, as on a serial line, switches to plain write for the rest of the call.
      if (n < 0 && errno == ENOTSOCK) socket = false;
    }
    if (!socket) n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      error = std::strerror(errno);
      return false;
    }
    pollfd p{fd, POLLOUT, 0};
    int left = remainingMs(deadline);
    // Polls only when the descriptor took nothing. A spent deadline fails with "timed out".
    if (left == 0) {
      error = "timed out";
      return false;
    }
    int r = ::poll(&p, 1, left);
    if (r < 0 && errno != EINTR) {
      error = std::strerror(errno);
      return false;
    }
    // An error or hang-up without POLLOUT ends the write. If POLLOUT is also set, or poll was
    // interrupted, the loop writes again and the write reports any error.
    if (r > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)) && !(p.revents & POLLOUT)) {
      error = "the connection was closed";
      return false;
    }
  }
  return true;
}

Ready waitEither(int first, int second, int stopFd, int timeoutMs) {
  pollfd p[3];
  int n = 0;
  int iFirst = -1, iSecond = -1, iStop = -1;
  // Negative descriptors are left out of the poll set. Their index stays -1, so their flag stays
  // false.
  if (first >= 0) p[iFirst = n++] = pollfd{first, POLLIN, 0};
  if (second >= 0) p[iSecond = n++] = pollfd{second, POLLIN, 0};
  if (stopFd >= 0) p[iStop = n++] = pollfd{stopFd, POLLIN, 0};
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
  Ready ready;
  for (;;) {
    int r = ::poll(p, static_cast<nfds_t>(n), timeoutMs < 0 ? -1 : remainingMs(deadline));
    if (r < 0 && errno == EINTR) continue;
    // A timeout (0) or a poll error other than EINTR returns with every flag false.
    if (r <= 0) return ready;
    // A hang-up or an error counts as readable: the read that follows reports it.
    auto hit = [&](int i) { return i >= 0 && (p[i].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0; };
    ready.first = hit(iFirst);
    ready.second = hit(iSecond);
    ready.stop = hit(iStop);
    return ready;
  }
}

bool waitReadable(int fd, int stopFd, int timeoutMs) {
  Ready r = waitEither(fd, -1, stopFd, timeoutMs);
  // A readable stop descriptor wins, even when fd is readable too.
  return r.first && !r.stop;
}

Wakeup::Wakeup() {
  // The pipe is non-blocking so notify() never blocks on a full pipe. Close-on-exec keeps it out
  // of child programs.
  if (::pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0) throw Error(std::string("pipe: ") + std::strerror(errno));
}

Wakeup::~Wakeup() {
  ::close(fds_[0]);
  ::close(fds_[1]);
}

void Wakeup::notify() const {
  // errno is restored because notify() may run inside a signal handler.
  int saved = errno;
  char b = 1;
  [[maybe_unused]] ssize_t n = ::write(fds_[1], &b, 1);  // a full pipe already wakes the loop
  errno = saved;
}

bool Wakeup::pending() const {
  pollfd p{fds_[0], POLLIN, 0};
  // Only polls and never reads the byte, so once notified the pipe stays readable.
  return ::poll(&p, 1, 0) > 0;
}

}  // namespace zunda::fdio
