/*
 * Opens TCP connections for capture, either by connecting out to a host and port or by listening
 * for the exchange and accepting it. Each channel keeps one nonblocking connection descriptor in
 * fd_ (-1 when closed), turns on keep-alive for it, and passes reading and sending to fdio,
 * reading at most kMaxCaptureBlock at a time. The client tries each resolved address in turn,
 * waiting with poll on the connecting socket and an optional stop descriptor, and throws Error
 * with the last failure when none connects. The listener binds once, then accepts peers one at a
 * time, closing those missing from its allowed list, and can swap an open connection for a newly
 * waiting one.
 */
#include "exchange/capturetcp.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "core/error.h"
#include "core/strutil.h"

namespace zunda {

namespace {

struct AddrInfoDeleter {
  void operator()(addrinfo* a) const { ::freeaddrinfo(a); }
};
using AddrInfoPtr = std::unique_ptr<addrinfo, AddrInfoDeleter>;

// Throws Error with the getaddrinfo message on failure; an empty host passes null, which with
// `passive` yields the wildcard address for binding. The port goes in as numeric service text, so
// 9100 becomes "9100".
AddrInfoPtr resolve(const std::string& host, int port, bool passive) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV | (passive ? AI_PASSIVE : 0);
  addrinfo* out = nullptr;
  std::string service = std::to_string(port);
  int rc = ::getaddrinfo(host.empty() ? nullptr : host.c_str(), service.c_str(), &hints, &out);
  if (rc != 0) throw Error(host + ": " + ::gai_strerror(rc));
  return AddrInfoPtr(out);
}

// The numeric form of an address; an IPv4 address seen through an IPv6 socket loses its prefix.
std::string numericHost(const sockaddr* sa, socklen_t len, int* port = nullptr) {
  char host[NI_MAXHOST] = "";
  char serv[NI_MAXSERV] = "";
  // On failure returns "?" and leaves *port untouched.
  if (::getnameinfo(sa, len, host, sizeof host, serv, sizeof serv, NI_NUMERICHOST | NI_NUMERICSERV) != 0) return "?";
  std::string h = host;
  if (startsWith(h, "::ffff:") && h.find('.') != std::string::npos) h = h.substr(7);
  if (port) *port = std::atoi(serv);
  return h;
}

std::string joinHostPort(const std::string& host, int port) {
  bool v6 = host.find(':') != std::string::npos;
  return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

void keepAlive(int fd) {
  // First probe after 60 idle seconds, then one every 10 s, and the connection is dropped after 6
  // unanswered probes, so a vanished peer is noticed after about 60 + 6 × 10 = 120 s. Failures of
  // setsockopt are ignored.
  int on = 1, idle = 60, interval = 10, count = 6;
  ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
  ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
  ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
  ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof count);
}

// Closes only a valid descriptor and always leaves -1, so a second call does nothing.
void closeFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

// A bracketed host needs ':' right after ']'; otherwise the text is split at its last colon, so an
// unbracketed host that still holds a colon is refused. With no colon at all, the whole text is
// the port, and only when `hostOptional`. The port must be all digits within 1–65535, or 0 as well
// when `hostOptional`.
HostPort parseHostPort(const std::string& text, bool hostOptional) {
  HostPort hp;
  std::string portText;
  if (!text.empty() && text[0] == '[') {
    auto close = text.find(']');
    if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != ':')
      throw Error("expected [ADDRESS]:PORT, not " + text);
    hp.host = text.substr(1, close - 1);
    portText = text.substr(close + 2);
  } else {
    auto colon = text.rfind(':');
    if (colon == std::string::npos) {
      if (!hostOptional) throw Error("expected HOST:PORT, not " + text);
      portText = text;
    } else {
      hp.host = text.substr(0, colon);
      portText = text.substr(colon + 1);
      if (hp.host.find(':') != std::string::npos) throw Error("write an IPv6 address in brackets: [" + hp.host + "]");
    }
  }
  // For example "[::1]:9100" gives host "::1" and port 9100; "9100" with `hostOptional` gives an
  // empty host and port 9100.
  auto port = toInt(portText);
  if (!isDigits(portText) || !port || *port < (hostOptional ? 0 : 1) || *port > 65535)
    throw Error("not a port number: " + portText);
  if (hp.host.empty() && !hostOptional) throw Error("missing host in " + text);
  hp.port = *port;
  return hp;
}

// ---- connecting to the exchange ----

bool TcpClientChannel::open(int stopFd) {
  // Drops any earlier connection first; resolve may throw before any socket is made.
  close();
  AddrInfoPtr list = resolve(host_, port_, false);
  std::string lastError = "no address";
  for (addrinfo* a = list.get(); a; a = a->ai_next) {
    // Nonblocking, so connect returns at once with EINPROGRESS and the wait below can end through
    // the stop or connectTimeoutMs_.
    int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) {
      lastError = std::strerror(errno);
      continue;
    }
    if (::connect(fd, a->ai_addr, a->ai_addrlen) != 0 && errno != EINPROGRESS) {
      lastError = std::strerror(errno);
      ::close(fd);
      continue;
    }
    // Wait for the connection to complete (writable) or the stop.
    pollfd p[2] = {{fd, POLLOUT, 0}, {stopFd, POLLIN, 0}};
    int r;
    // Retried on EINTR; with a negative stopFd only the socket is watched.
    do r = ::poll(p, stopFd >= 0 ? 2 : 1, connectTimeoutMs_);
    while (r < 0 && errno == EINTR);
    // A connection made just as the stop came is taken: the exchange may already have sent its
    // data, which the stop then reads out.
    if (stopFd >= 0 && (p[1].revents & POLLIN) && !(p[0].revents & (POLLOUT | POLLERR | POLLHUP))) {
      ::close(fd);
      return false;
    }
    // A poll timeout (r == 0) counts as ETIMEDOUT; after a ready poll, SO_ERROR tells whether the
    // connection succeeded.
    int soError = r == 0 ? ETIMEDOUT : 0;
    socklen_t len = sizeof soError;
    if (r > 0) ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len);
    if (soError != 0) {
      lastError = std::strerror(soError);
      ::close(fd);
      continue;
    }
    keepAlive(fd);
    fd_ = fd;
    return true;
  }
  throw Error(joinHostPort(host_, port_) + ": " + lastError);
}

fdio::ReadStatus TcpClientChannel::read(std::string& out, std::string& error) {
  return fdio::readAvailable(fd_, out, kMaxCaptureBlock, error);
}

bool TcpClientChannel::send(std::string_view bytes, int timeoutMs, std::string& error) {
  return fdio::writeAll(fd_, bytes, timeoutMs, error);
}

void TcpClientChannel::close() {
  closeFd(fd_);
}

std::string TcpClientChannel::describe() const {
  return joinHostPort(host_, port_);
}

// ---- waiting for the exchange ----

TcpListenChannel::~TcpListenChannel() {
  closeFd(fd_);
  closeFd(listenFd_);
}

// Does nothing once listening, so allowed names are resolved only on the first call. They are
// turned into numeric forms because acceptOne compares text.
void TcpListenChannel::listen() {
  if (listenFd_ >= 0) return;
  allowed_.clear();
  for (const auto& a : allowedText_) {
    AddrInfoPtr list = resolve(a, 0, false);
    for (addrinfo* i = list.get(); i; i = i->ai_next) allowed_.push_back(numericHost(i->ai_addr, i->ai_addrlen));
  }
  AddrInfoPtr list = resolve(bindAddress_, port_, true);
  // Without a bind address prefer the IPv6 wildcard, which takes IPv4 connections too.
  std::vector<addrinfo*> order;
  for (addrinfo* a = list.get(); a; a = a->ai_next) order.push_back(a);
  // Stable, so IPv6 addresses come first and the resolver's order is kept otherwise.
  std::stable_sort(order.begin(), order.end(),
                   [](addrinfo* x, addrinfo* y) { return x->ai_family == AF_INET6 && y->ai_family != AF_INET6; });
  std::string lastError = "no address";
  for (addrinfo* a : order) {
    int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) {
      lastError = std::strerror(errno);
      continue;
    }
    int on = 1, off = 0;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // With V6ONLY off, one IPv6 socket also takes IPv4 peers as mapped addresses, which
    // numericHost turns back to dotted form for the allowed check.
    if (a->ai_family == AF_INET6) ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
    if (::bind(fd, a->ai_addr, a->ai_addrlen) != 0 || ::listen(fd, 4) != 0) {
      lastError = std::strerror(errno);
      ::close(fd);
      continue;
    }
    sockaddr_storage ss{};
    socklen_t len = sizeof ss;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&ss), &len);
    // Reads back the port actually bound, which differs from port_ when port_ is 0.
    numericHost(reinterpret_cast<sockaddr*>(&ss), len, &boundPort_);
    listenFd_ = fd;
    return;
  }
  throw Error(joinHostPort(bindAddress_.empty() ? "*" : bindAddress_, port_) + ": " + lastError);
}

// Loops past EINTR, ECONNABORTED and refused peers, so one call returns either an allowed
// connection or -1 once accept4 fails otherwise, as when nothing is waiting on the nonblocking
// listener.
int TcpListenChannel::acceptOne(std::string& peer) {
  for (;;) {
    sockaddr_storage ss{};
    socklen_t len = sizeof ss;
    int fd = ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&ss), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return -1;
    }
    int port = 0;
    std::string host = numericHost(reinterpret_cast<sockaddr*>(&ss), len, &port);
    // An empty allowed list accepts every peer; each refused peer is recorded by numeric host.
    if (!allowed_.empty() && std::find(allowed_.begin(), allowed_.end(), host) == allowed_.end()) {
      refused_.push_back(host);
      ::close(fd);
      continue;
    }
    keepAlive(fd);
    peer = joinHostPort(host, port);
    return fd;
  }
}

bool TcpListenChannel::open(int stopFd) {
  closeFd(fd_);
  listen();
  for (;;) {
    // Waits without a time limit and returns false as soon as fdio::waitReadable does; when
    // acceptOne finds nothing allowed, the wait starts again.
    if (!fdio::waitReadable(listenFd_, stopFd, -1)) return false;
    std::string peer;
    int fd = acceptOne(peer);
    if (fd >= 0) {
      fd_ = fd;
      peer_ = peer;
      return true;
    }
  }
}

// The open connection is replaced only when a new one was accepted; otherwise it stays as it is.
bool TcpListenChannel::takePending(int /*stopFd*/) {
  std::string peer;
  int fd = acceptOne(peer);
  if (fd < 0) return false;
  closeFd(fd_);
  fd_ = fd;
  peer_ = peer;
  return true;
}

bool TcpListenChannel::openIfWaiting() {
  closeFd(fd_);
  // Checks with a zero timeout, so it never blocks; the old connection is already closed even when
  // nothing is waiting.
  if (listenFd_ < 0 || !fdio::waitReadable(listenFd_, -1, 0)) return false;
  std::string peer;
  int fd = acceptOne(peer);
  if (fd < 0) return false;
  fd_ = fd;
  peer_ = peer;
  return true;
}

fdio::ReadStatus TcpListenChannel::read(std::string& out, std::string& error) {
  return fdio::readAvailable(fd_, out, kMaxCaptureBlock, error);
}

bool TcpListenChannel::send(std::string_view bytes, int timeoutMs, std::string& error) {
  return fdio::writeAll(fd_, bytes, timeoutMs, error);
}

void TcpListenChannel::close() {
  closeFd(fd_);
}

}  // namespace zunda
