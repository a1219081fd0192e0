#pragma once
// The own-number question at start: while the configured own number is not a valid number of the
// numbering plan, the user is asked for it.
#include <functional>
#include <optional>
#include <string>

namespace zunda {

inline constexpr const char* kOwnNumberTitle = "Lokalita (tel.č. s volačkou)";
// The question asks for the number of the firm or hotel itself, not for a caller's.
inline constexpr const char* kOwnNumberPrompt = "Vlastní telefonní číslo firmy či hotelu (s volačkou):";
// Why an answer was refused: nothing usable in it, or a number the tariff tables do not place.
inline constexpr const char* kOwnNumberEmpty = "Vaše telefonní číslo (s volačkou UTO) musí být zadáno.";
inline constexpr const char* kOwnNumberRefused = "Vaše volačka UTO není zadána dobře.";

struct OwnNumberHooks {
  // Whether a number is a valid number of the numbering plan.
  std::function<bool(const std::string&)> isValid;
  // The renumbering of old numbers (identity when absent).
  std::function<std::string(const std::string&)> renumber;
  // Asks the user with the given preset; nothing when the user cancels.
  std::function<std::optional<std::string>(const std::string& preset)> ask;
  // The engine's ClientPlace setter: true when it accepted the number.
  std::function<bool(const std::string&)> accept;
  // Tells the user why an answer was refused before the question comes again.
  std::function<void(const std::string& message)> refused;
};

// The number to keep, or nothing when the user cancelled the question (the start then ends:
// the program cannot run without its own number, and a question that cannot be left would hold
// the user in the program). A valid number is kept without asking.
std::optional<std::string> resolveOwnNumber(const std::string& configured, const OwnNumberHooks& hooks);

}  // namespace zunda
