#include "dialer/dialer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <tuple>

#include "core/safefile.h"
#include "core/strutil.h"

namespace zunda {

namespace {

// An open modem device: exclusive while open, closed on every path.
class ModemPort {
 public:
  explicit ModemPort(const std::string& path) {
    // Non-blocking, so that opening does not wait for a carrier; no controlling terminal.
    fd_ = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) return;
    struct stat st {};
    termios tio{};
    // Only a serial terminal is a modem; the line settings are read, never changed.
    if (::fstat(fd_, &st) != 0 || !S_ISCHR(st.st_mode) || ::tcgetattr(fd_, &tio) != 0 ||
        ::flock(fd_, LOCK_EX | LOCK_NB) != 0 || ::ioctl(fd_, TIOCEXCL) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~ModemPort() {
    if (fd_ < 0) return;
    ::ioctl(fd_, TIOCNXCL);
    ::close(fd_);
  }
  ModemPort(const ModemPort&) = delete;
  ModemPort& operator=(const ModemPort&) = delete;
  bool isOpen() const { return fd_ >= 0; }

  // Writes the whole command, waiting up to the timeout for room in the output.
  bool write(std::string_view bytes, int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!bytes.empty()) {
      ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n > 0) {
        bytes.remove_prefix(static_cast<std::size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd p{fd_, POLLOUT, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) return false;
    }
    return true;
  }

 private:
  int fd_ = -1;
};

}  // namespace

std::string TDialer::dialCommand(std::string_view number, TMethod method) {
  return std::string(method == TMethod::dmPulse ? "ATDP" : "ATDT") + std::string(number) + "\r\n";
}

DialResult TDialer::Dial() {
  if (Confirm) {
    std::string question = "About to dial the number \"" + NumberToDial + "\". Are you sure?";
    if (!OnConfirm || !OnConfirm(question)) return DialResult::Cancelled;
  }
  ModemPort port(ComPort);
  if (!port.isOpen()) {
    if (OnError) OnError("Unable to open " + ComPort);
    return DialResult::OpenFailed;
  }
  if (!port.write(dialCommand(NumberToDial, Method), WriteTimeoutMs)) {
    if (OnError) OnError("Unable to dial number");
    return DialResult::WriteFailed;
  }
  if (OnPickUp) OnPickUp("Pick up phone");
  port.write("ATH\r\n", WriteTimeoutMs);
  return DialResult::Dialled;
}

std::string modemDevice(const TConfig& config) {
  if (!trimView(config.syModemDevice).empty()) return trim(config.syModemDevice);
  int port = config.syModemPort >= 1 && config.syModemPort <= 4 ? config.syModemPort : 1;
  return "/dev/ttyS" + std::to_string(port - 1);
}

std::vector<std::string> serialDevices(const std::string& devFolder, const std::string& sysFolder) {
  namespace fs = std::filesystem;
  static const std::string kinds[] = {"ttyS", "ttyUSB", "ttyACM"};
  struct Found {
    int kind;
    long number;
    std::string path;
  };
  std::vector<Found> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(devFolder, ec)) {
    std::string name = entry.path().filename().string();
    for (int k = 0; k < 3; ++k) {
      if (!startsWith(name, kinds[k]) || !isDigits(name.substr(kinds[k].size()))) continue;
      // The kernel keeps placeholder ttyS ports without hardware; those have no port type.
      if (k == 0) {
        auto type = readFileBytes(fs::path(sysFolder) / name / "type");
        if (type && toIntDef(trim(*type), 0) == 0) break;
      }
      found.push_back({k, std::stol(name.substr(kinds[k].size())), entry.path().string()});
      break;
    }
  }
  std::sort(found.begin(), found.end(),
            [](const Found& a, const Found& b) { return std::tie(a.kind, a.number) < std::tie(b.kind, b.number); });
  std::vector<std::string> out;
  for (auto& f : found) out.push_back(std::move(f.path));
  return out;
}

}  // namespace zunda
