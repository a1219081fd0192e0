#include "shell/ownnumber.h"

#include "core/strutil.h"

namespace zunda {

std::optional<std::string> resolveOwnNumber(const std::string& configured, const OwnNumberHooks& hooks) {
  if (hooks.isValid && hooks.isValid(configured)) return configured;
  std::string number = configured;
  if (hooks.renumber) {
    std::string prefixed = "0" + configured;
    std::string renumbered = hooks.renumber(prefixed);
    if (renumbered != prefixed) number = renumbered;
  }
  for (;;) {
    auto answer = hooks.ask ? hooks.ask(number) : std::nullopt;
    if (!answer) return std::nullopt;
    number = digitsOnly(*answer);
    if (!number.empty() && (!hooks.accept || hooks.accept(number))) return number;
    if (hooks.refused) hooks.refused(number.empty() ? kOwnNumberEmpty : kOwnNumberRefused);
  }
}

}  // namespace zunda
