#pragma once
// The own-number question at start: while the configured own number is not a valid number of the
// numbering plan, the user is asked for it.
#include <functional>
#include <optional>
#include <string>

namespace zunda {

inline constexpr const char* kOwnNumberTitle = "Lokalita (tel.č. s volačkou)";
inline constexpr const char* kOwnNumberPrompt = "Číslo volajícího:";

struct OwnNumberHooks {
  // Whether a number is a valid number of the numbering plan.
  std::function<bool(const std::string&)> isValid;
  // The renumbering of old numbers (identity when absent).
  std::function<std::string(const std::string&)> renumber;
  // Asks the user with the given preset; nothing when the user cancels.
  std::function<std::optional<std::string>(const std::string& preset)> ask;
  // The engine's ClientPlace setter: true when it accepted the number.
  std::function<bool(const std::string&)> accept;
};

// The number to keep, or nothing when the user cancelled the question (the start then ends:
// the program cannot run without its own number, and a question that cannot be left would hold
// the user in the program). A valid number is kept without asking.
std::optional<std::string> resolveOwnNumber(const std::string& configured, const OwnNumberHooks& hooks);

}  // namespace zunda
