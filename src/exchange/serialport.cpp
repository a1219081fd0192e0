/*
 * Opens and configures a serial device through termios and drives its DTR and RTS lines. open()
 * checks the settings, opens the device non-blocking and locks it, turns SerialLineSettings into a
 * raw termios block with applyLineSettings, and uses setCustomBaudRate for speeds that have no
 * termios constant. It stores the descriptor only after every step succeeds, then raises DTR and
 * RTS. holdSender() and close() drop that signalling again, and the read and write methods pass
 * through to fdio once a descriptor is held.
 */
#include "exchange/serialport.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/error.h"
#include "core/strutil.h"
#include "exchange/serialport_termios.h"

namespace zunda {

namespace fs = std::filesystem;

namespace {

struct SpeedConstant {
  int rate;
  speed_t constant;
};
// Rates that have a termios constant. A rate not listed here, such as 14400, makes
// applyLineSettings return false.
constexpr SpeedConstant kSpeeds[] = {{50, B50},         {75, B75},         {110, B110},       {134, B134},
                                     {150, B150},       {200, B200},       {300, B300},       {600, B600},
                                     {1200, B1200},     {1800, B1800},     {2400, B2400},     {4800, B4800},
                                     {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600},
                                     {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600}};

// Each open failure names the device first, for example "/dev/ttyS0: not a serial device".
[[noreturn]] void fail(const std::string& device, const std::string& what) {
  throw Error(device + ": " + what);
}

}  // namespace

bool serialdetail::applyLineSettings(termios& t, const SerialLineSettings& s) {
  ::cfmakeraw(&t);
  // Clears every framing and flow bit before the requested ones are set, so settings left on the
  // device from an earlier use do not carry over.
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  t.c_cflag |= CLOCAL | CREAD;
  static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
  // The clamp keeps the index within 0..3 whatever the input, so 7 data bits picks kSizes[2],
  // which is CS7.
  t.c_cflag |= kSizes[std::clamp(s.dataBits, 5, 8) - 5];
  switch (s.parity) {
    case 'O':
      t.c_cflag |= PARENB | PARODD;
      break;
    case 'E':
      t.c_cflag |= PARENB;
      break;
    case 'M':
      // Mark parity sets CMSPAR so the parity bit is fixed, and PARODD makes it 1. Space parity
      // below leaves PARODD clear for a fixed 0. 'N' or any other character leaves parity off.
      t.c_cflag |= PARENB | CMSPAR | PARODD;
      break;
    case 'S':
      t.c_cflag |= PARENB | CMSPAR;
      break;
    default:
      break;
  }
  // Bytes with a parity error are passed on as received (no INPCK): the loader judges the line.
  if (s.stopBits == 'H' || s.stopBits == '2') t.c_cflag |= CSTOPB;
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  if (s.handshake == Handshake::RtsCts || s.handshake == Handshake::Both) t.c_cflag |= CRTSCTS;
  if (s.handshake == Handshake::XonXoff || s.handshake == Handshake::Both) {
    t.c_iflag |= IXON | IXOFF;
    t.c_cc[VSTART] = 0x11;  // Ctrl+Q
    t.c_cc[VSTOP] = 0x13;   // Ctrl+S
  }
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  auto speed = std::find_if(std::begin(kSpeeds), std::end(kSpeeds), [&](auto& k) { return k.rate == s.baudRate; });
  // On false, the speed fields keep what tcgetattr returned, and open() then sets the rate through
  // termios2.
  if (speed == std::end(kSpeeds)) return false;
  ::cfsetispeed(&t, speed->constant);
  ::cfsetospeed(&t, speed->constant);
  return true;
}

SerialLineSettings SerialLineSettings::from(const CaptureSettings& s, std::string device) {
  SerialLineSettings l;
  l.device = std::move(device);
  l.baudRate = s.baudRate;
  l.parity = s.effectiveParity();
  l.dataBits = s.dataBits;
  l.stopBits = s.effectiveStopBits();
  l.handshake = s.effectiveHandshake();
  return l;
}

SerialPort::~SerialPort() {
  close();
}

void SerialPort::open(const SerialLineSettings& s) {
  // Because fd_ is set only at the end, a throw anywhere below leaves the object closed.
  close();
  if (s.dataBits < 5 || s.dataBits > 8) fail(s.device, "unsupported number of data bits " + std::to_string(s.dataBits));
  if (s.baudRate <= 0) fail(s.device, "unsupported speed " + std::to_string(s.baudRate));
  // O_NOCTTY keeps the device from becoming the process's controlling terminal, and O_NONBLOCK
  // keeps open from waiting for carrier.
  int fd = ::open(s.device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) fail(s.device, std::strerror(errno));
  // bail closes the new descriptor before throwing, because fd_ does not hold it yet and neither
  // close() nor the destructor would release it.
  auto bail = [&](const std::string& what) {
    ::close(fd);
    fail(s.device, what);
  };
  if (!::isatty(fd)) bail("not a serial device");
  // With LOCK_NB a second program fails at once instead of waiting. TIOCEXCL then refuses further
  // opens of the tty.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) bail("the port is in use by another program");
  ::ioctl(fd, TIOCEXCL);

  termios t{};
  if (::tcgetattr(fd, &t) != 0) bail(std::strerror(errno));
  bool standardSpeed = serialdetail::applyLineSettings(t, s);
  if (::tcsetattr(fd, TCSANOW, &t) != 0) bail(std::strerror(errno));
  // The termios2 speed is written after tcsetattr, so that this write, which carries the speed
  // left in t, does not replace it.
  if (!standardSpeed && !serialdetail::setCustomBaudRate(fd, s.baudRate))
    bail("unsupported speed " + std::to_string(s.baudRate) + ": " + std::strerror(errno));

  fd_ = fd;
  settings_ = s;
  // fd_ must already be set here, because setModemLine does nothing while fd_ is negative.
  setDtr(true);
  setRts(true);
  // An exchange held with XOFF by an earlier capture goes on sending.
  if (s.handshake == Handshake::XonXoff || s.handshake == Handshake::Both) ::tcflow(fd, TCION);
}

void SerialPort::holdSender() {
  if (fd_ < 0) return;
  Handshake h = settings_.handshake;
  if (h == Handshake::RtsCts || h == Handshake::Both) {
    // With automatic flow control the driver would raise RTS again: take it over first.
    termios t{};
    if (::tcgetattr(fd_, &t) == 0) {
      t.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
      ::tcsetattr(fd_, TCSANOW, &t);
    }
    setRts(false);
  }
  // TCIOFF sends the STOP character to the other end.
  if (h == Handshake::XonXoff || h == Handshake::Both) ::tcflow(fd_, TCIOFF);
  setDtr(false);
}

void SerialPort::close() {
  if (fd_ < 0) return;
  // DTR is dropped while the descriptor is still open.
  setDtr(false);
  ::close(fd_);
  fd_ = -1;
}

bool SerialPort::write(std::string_view bytes, int timeoutMs, std::string& error) {
  if (fd_ < 0) {
    error = "the port is not open";
    return false;
  }
  return fdio::writeAll(fd_, bytes, timeoutMs, error);
}

fdio::ReadStatus SerialPort::readAvailable(std::string& out, std::size_t max, std::string& error) {
  if (fd_ < 0) {
    error = "the port is not open";
    return fdio::ReadStatus::Closed;
  }
  return fdio::readAvailable(fd_, out, max, error);
}

void SerialPort::setModemLine(int line, bool on) {
  if (fd_ < 0) return;
  // A pseudo-terminal has no modem lines (ENOTTY/EINVAL): nothing to do there.
  ::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &line);
}

void SerialPort::setDtr(bool on) {
  setModemLine(TIOCM_DTR, on);
}
void SerialPort::setRts(bool on) {
  setModemLine(TIOCM_RTS, on);
}

std::string defaultSerialDevice(int portNo) {
  // Port 1 gives /dev/ttyS0 and port 3 gives /dev/ttyS2. Zero or a negative number also gives
  // /dev/ttyS0.
  return "/dev/ttyS" + std::to_string(portNo > 0 ? portNo - 1 : 0);
}

std::vector<std::string> listSerialDevices() {
  std::vector<std::string> out;
  // With an error_code, a missing /sys/class/tty gives an empty list instead of an exception.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/sys/class/tty", ec)) {
    std::string name = entry.path().filename().string();
    bool usb = startsWith(name, "ttyUSB") || startsWith(name, "ttyACM");
    if (!usb && !startsWith(name, "ttyS")) continue;
    if (!usb) {
      // Most ttyS entries are placeholders without a UART: their type is 0.
      std::ifstream type(entry.path() / "type");
      int t = 0;
      // A ttyS entry whose type file cannot be read is dropped as well.
      if (!(type >> t) || t == 0) continue;
    }
    out.push_back("/dev/" + name);
  }
  // Natural order: ttyS2 before ttyS10.
  auto key = [](const std::string& d) {
    std::size_t i = d.size();
    while (i > 0 && d[i - 1] >= '0' && d[i - 1] <= '9') --i;
    // "/dev/ttyS10" becomes ("/dev/ttyS", 10) and "/dev/ttyS2" becomes ("/dev/ttyS", 2), so ttyS2
    // sorts first. The prefix compares first, and a name without trailing digits gets -1.
    return std::make_pair(d.substr(0, i), i < d.size() ? std::stol(d.substr(i)) : -1L);
  };
  std::sort(out.begin(), out.end(), [&](const std::string& a, const std::string& b) { return key(a) < key(b); });
  return out;
}

}  // namespace zunda
