#pragma once
// A serial port of the system (/dev/ttyS*, /dev/ttyUSB*, /dev/ttyACM*, or a pseudo-terminal) over
// termios, with the line settings of the capture: speed, parity N/O/E/M/S, 5 … 8 data bits, stop
// bits, hardware and software flow control, and the DTR and RTS lines.
//
// One and a half stop bits: termios knows one or two. "H" selects two; a UART sends one and a half
// stop bits when the character has five data bits and two otherwise, and its receiver checks only
// the first stop bit, so data from an exchange that sends one and a half is read correctly.
//
// The port is opened non-blocking and for this program alone (an advisory lock plus TIOCEXCL), so
// two captures never share the bytes of one line.
#include <string>
#include <string_view>
#include <vector>

#include "exchange/capturefdio.h"
#include "exchange/capturesettings.h"

namespace zunda {

struct SerialLineSettings {
  std::string device;
  int baudRate = 2400;
  char parity = 'N';    // N O E M S
  int dataBits = 8;     // 5 … 8
  char stopBits = '1';  // '1', 'H' (one and a half), '2'
  Handshake handshake = Handshake::RtsCts;

  static SerialLineSettings from(const CaptureSettings& settings, std::string device);
};

class SerialPort {
 public:
  SerialPort() = default;
  ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // Opens the device and applies the settings; throws Error naming the device and the reason.
  void open(const SerialLineSettings& settings);
  bool isOpen() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  // Clears DTR and closes the port.
  void close();

  bool write(std::string_view bytes, int timeoutMs, std::string& error);
  fdio::ReadStatus readAvailable(std::string& out, std::size_t max, std::string& error);
  // The modem control lines; a device without them (a pseudo-terminal) ignores the call.
  void setDtr(bool on);
  void setRts(bool on);
  // Before closing: tells the exchange to hold its data by the line's own means: DTR down, RTS
  // down with hardware flow control, XOFF with software flow control. The next open() lets it go
  // on (DTR and RTS up, XON).
  void holdSender();

 private:
  void setModemLine(int line, bool on);
  int fd_ = -1;
  SerialLineSettings settings_;
};

// The device the original's COMn maps to: /dev/ttyS(n-1).
std::string defaultSerialDevice(int portNo);
// The serial devices of the system for the user to pick: ttyS* ports that have a UART, ttyUSB*,
// ttyACM*, sorted.
std::vector<std::string> listSerialDevices();

namespace serialdetail {
// Sets a speed termios has no constant for (14400 and the like) through the kernel's termios2;
// false with errno set when the driver refuses it.
bool setCustomBaudRate(int fd, int baudRate);
}  // namespace serialdetail

}  // namespace zunda
