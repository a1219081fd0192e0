#include "dialer/dialersession.h"

#include "core/error.h"
#include "core/textfile.h"

namespace zunda {

std::optional<std::string> DialerSession::addNewNumber(std::string_view number, std::string_view label,
                                                       bool insertIntoList, bool accepted) {
  auto entry = newDialEntry(number, label, insertIntoList, accepted);
  if (!entry) return std::nullopt;
  numbers_.push_back(*entry);
  changed_ = true;
  return numberToDial(*entry);
}

void DialerSession::loadServices(const fs::path& file) {
  auto lines = readTextLines(file);
  if (!lines) throw FileError(file.string(), "soubor nelze číst");
  services_ = std::move(*lines);
}

void DialerSession::saveServices(const fs::path& file) const { writeTextLines(file, services_); }

std::optional<std::vector<std::string>> DialerSession::numbersToKeep() const {
  if (!changed_) return std::nullopt;
  return orderByNumberLength(numbers_);
}

TDialer dialerFor(const TConfig& config, std::string_view entry) {
  TDialer d;
  d.ComPort = modemDevice(config);
  d.Confirm = config.syModemGetMsgs;
  d.Method = config.syModemTone ? TMethod::dmTone : TMethod::dmPulse;
  d.NumberToDial = numberToDial(entry);
  return d;
}

}  // namespace zunda
