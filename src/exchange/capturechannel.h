#pragma once
// The connection a capture reads from: a serial port, or a network connection to an exchange that
// sends the same lines over TCP (capturetcp.h). The runner (capturerunner.h) drives any of them.
#include <string>
#include <string_view>

#include "exchange/capturefdio.h"
#include "exchange/serialport.h"

namespace zunda {

class CaptureChannel {
 public:
  virtual ~CaptureChannel() = default;
  // Opens the connection, waiting where it has to (for a network peer) until it is up or the stop
  // descriptor becomes readable. Throws Error when it cannot be opened; false when stopped.
  virtual bool open(int stopFd) = 0;
  virtual bool isOpen() const = 0;
  // The descriptor that becomes readable when data (or the end of the connection) arrives.
  virtual int fd() const = 0;
  virtual fdio::ReadStatus read(std::string& out, std::string& error) = 0;
  virtual bool send(std::string_view bytes, int timeoutMs, std::string& error) = 0;
  // Asks the other side to stop sending before the connection closes, where the link can say so.
  virtual void quiesce() {}
  virtual void close() = 0;
  // Where the data comes from, for messages: "/dev/ttyS0", "192.168.1.20:9100".
  virtual std::string describe() const = 0;
  // A listening channel: the descriptor that becomes readable when a new connection waits, and
  // taking it over in place of the current one (true when it did).
  virtual int pendingFd() const { return -1; }
  virtual bool takePending(int /*stopFd*/) { return false; }
  // Opens a connection that is already waiting, without waiting for one (a listening channel after
  // a stop: the exchange has connected and sent, the system has taken its data); false when none is.
  virtual bool openIfWaiting() { return false; }
  // Whether open() waits for the other side to come (no pause is needed before opening again).
  virtual bool waitsForPeer() const { return false; }
  // Whether a new connection carries on the byte stream of the one before (a serial line), rather
  // than starting a stream of its own at a line's beginning (a network connection).
  virtual bool continuesStream() const { return false; }
};

// The maximum a single read takes: what has accumulated since the last read forms one block.
inline constexpr std::size_t kMaxCaptureBlock = 1 << 20;

class SerialChannel : public CaptureChannel {
 public:
  explicit SerialChannel(SerialLineSettings settings) : settings_(std::move(settings)) {}
  bool open(int stopFd) override;
  bool isOpen() const override { return port_.isOpen(); }
  int fd() const override { return port_.fd(); }
  fdio::ReadStatus read(std::string& out, std::string& error) override;
  bool send(std::string_view bytes, int timeoutMs, std::string& error) override;
  // Holds the exchange's data by DTR, RTS or XOFF (SerialPort::holdSender).
  void quiesce() override;
  void close() override { port_.close(); }
  std::string describe() const override { return settings_.device; }
  bool continuesStream() const override { return true; }
  const SerialLineSettings& settings() const { return settings_; }

 private:
  SerialLineSettings settings_;
  SerialPort port_;
};

}  // namespace zunda
