#pragma once
// TDialer: dials a number through a modem on a serial device. It sends "ATDT" (tone) or "ATDP"
// (pulse) with the number, lets the user pick up the handset, then sends "ATH" so that the modem
// hangs up and the handset keeps the line. The device's line settings are left as they are.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/config.h"

namespace zunda {

enum class TMethod { dmTone, dmPulse };

enum class DialResult {
  Dialled,     // the dial command went out (and the hang-up command after the user's go-ahead)
  Cancelled,   // the user answered No to the confirmation
  OpenFailed,  // "Unable to open " + device
  WriteFailed, // "Unable to dial number"
};

class TDialer {
 public:
  std::string ComPort;   // the serial device, e.g. "/dev/ttyS1" or "/dev/ttyACM0"
  bool Confirm = false;  // ask before dialing
  TMethod Method = TMethod::dmTone;
  std::string NumberToDial;
  int WriteTimeoutMs = 5000;  // how long a command may wait for room in the device's output

  // Yes/No question before dialing (with Confirm); unattached counts as No.
  std::function<bool(const std::string& question)> OnConfirm;
  // The information "Pick up phone": returns when the user has confirmed it.
  std::function<void(const std::string& message)> OnPickUp;
  // The error messages of the two failures.
  std::function<void(const std::string& message)> OnError;

  // The dial sequence with the four properties.
  DialResult Dial();

  // The command for the number and method: "ATDT" / "ATDP" + number + CR LF.
  static std::string dialCommand(std::string_view number, TMethod method);
};

// The serial device of a modem setting: syModemDevice when set, otherwise the n-th standard port
// for syModemPort n (1..4, other values as 1): /dev/ttyS0 ... /dev/ttyS3.
std::string modemDevice(const TConfig& config);

// The serial devices of the system (/dev/ttyS*, /dev/ttyUSB*, /dev/ttyACM*), sorted by kind and
// number, for the user to pick from. Of the ttyS ports only those backed by hardware are listed.
std::vector<std::string> serialDevices(const std::string& devFolder = "/dev",
                                       const std::string& sysFolder = "/sys/class/tty");

}  // namespace zunda
