/*
 * Serial implementation of the capture channel: each call goes to its SerialPort, with reads
 * capped at kMaxCaptureBlock bytes.
 */
#include "exchange/capturechannel.h"

namespace zunda {

bool SerialChannel::open(int /*stopFd*/) {
  // A serial port never waits for a peer, so this always returns true. Failure can only come as an
  // exception.
  port_.open(settings_);
  return true;
}

fdio::ReadStatus SerialChannel::read(std::string& out, std::string& error) {
  return port_.readAvailable(out, kMaxCaptureBlock, error);
}

bool SerialChannel::send(std::string_view bytes, int timeoutMs, std::string& error) {
  return port_.write(bytes, timeoutMs, error);
}

void SerialChannel::quiesce() {
  port_.holdSender();
}

}  // namespace zunda
