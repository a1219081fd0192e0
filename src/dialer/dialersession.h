#pragma once
// One showing of the line-services dialog as logic: the copies of the number list and the service
// codes it works on, the mark that a new number was added, what goes back to the program when it
// closes, and the dialer set up from the modem settings.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/config.h"
#include "dialer/dialer.h"
#include "dialer/diallist.h"

namespace zunda {

namespace fs = std::filesystem;

class DialerSession {
 public:
  DialerSession(std::vector<std::string> numbers, std::vector<std::string> services)
      : numbers_(std::move(numbers)), services_(std::move(services)) {}

  const std::vector<std::string>& numbers() const { return numbers_; }
  const std::vector<std::string>& services() const { return services_; }
  bool numbersChanged() const { return changed_; }

  // Sorting by a header column; it does not mark the list as changed.
  void sortNumbers(NumberColumn column) { numbers_ = sortNumberList(numbers_, column); }

  // The new-number dialog's outcome: appends the entry and marks the list when the rule of
  // newDialEntry gives one; the number to dial then, or nothing.
  std::optional<std::string> addNewNumber(std::string_view number, std::string_view label, bool insertIntoList,
                                          bool accepted = true);

  // The service codes of a file ("&Otevři") replace the list; throws FileError. "&Ulož" writes them.
  void loadServices(const fs::path& file);
  void saveServices(const fs::path& file) const;

  // What goes back to the program at closing: the number list ordered by decreasing number length,
  // only when a new number was added; nothing otherwise. The service codes never go back.
  std::optional<std::vector<std::string>> numbersToKeep() const;

 private:
  std::vector<std::string> numbers_, services_;
  bool changed_ = false;
};

// The dialer of the current modem settings, dialing the number of a list entry (the text before
// its first "="); the outside-line prefix is not put in front.
TDialer dialerFor(const TConfig& config, std::string_view entry);

}  // namespace zunda
