#pragma once
// Capture over the network: many exchanges send the lines of their serial printer output over TCP.
// TcpClientChannel connects to the exchange; TcpListenChannel waits for the exchange to connect.
// Both switch on TCP keep-alive so that a connection whose other end vanished is noticed and
// replaced instead of waited on forever.
#include <string>
#include <vector>

#include "exchange/capturechannel.h"

namespace zunda {

// "HOST:PORT", "[v6 address]:PORT"; for listening also "PORT" alone. Throws Error when malformed.
struct HostPort {
  std::string host;
  int port = 0;
};
HostPort parseHostPort(const std::string& text, bool hostOptional);

class TcpClientChannel : public CaptureChannel {
 public:
  TcpClientChannel(std::string host, int port, int connectTimeoutMs = 10000)
      : host_(std::move(host)), port_(port), connectTimeoutMs_(connectTimeoutMs) {}
  ~TcpClientChannel() override { close(); }
  bool open(int stopFd) override;
  bool isOpen() const override { return fd_ >= 0; }
  int fd() const override { return fd_; }
  fdio::ReadStatus read(std::string& out, std::string& error) override;
  bool send(std::string_view bytes, int timeoutMs, std::string& error) override;
  void close() override;
  std::string describe() const override;

 private:
  std::string host_;
  int port_;
  int connectTimeoutMs_;
  int fd_ = -1;
};

class TcpListenChannel : public CaptureChannel {
 public:
  // An empty bind address listens on every interface. When `allowed` is not empty, only peers with
  // one of those addresses (numeric, or names resolved when listening starts) are accepted; others
  // are closed at once.
  TcpListenChannel(std::string bindAddress, int port, std::vector<std::string> allowed = {})
      : bindAddress_(std::move(bindAddress)), port_(port), allowedText_(std::move(allowed)) {}
  ~TcpListenChannel() override;
  // Starts listening (open() does it when not done yet); throws Error when the port cannot be had.
  void listen();
  int boundPort() const { return boundPort_; }

  bool open(int stopFd) override;
  bool isOpen() const override { return fd_ >= 0; }
  int fd() const override { return fd_; }
  fdio::ReadStatus read(std::string& out, std::string& error) override;
  bool send(std::string_view bytes, int timeoutMs, std::string& error) override;
  void close() override;
  std::string describe() const override { return peer_; }
  // A new connection while one is open replaces it: an exchange that restarted connects anew
  // while the old connection may not have been noticed as dead yet.
  int pendingFd() const override { return fd_ >= 0 ? listenFd_ : -1; }
  bool takePending(int stopFd) override;
  bool openIfWaiting() override;
  bool waitsForPeer() const override { return true; }
  // The peers refused so far (for messages and tests).
  const std::vector<std::string>& refused() const { return refused_; }

 private:
  // Accepts one waiting connection from an allowed peer; -1 when none is waiting.
  int acceptOne(std::string& peer);
  std::string bindAddress_;
  int port_;
  std::vector<std::string> allowedText_;
  std::vector<std::string> allowed_;  // numeric forms
  int listenFd_ = -1;
  int boundPort_ = 0;
  int fd_ = -1;
  std::string peer_;
  std::vector<std::string> refused_;
};

}  // namespace zunda
