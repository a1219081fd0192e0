/*
 * Tells whether a line holds at least one byte above the blank other than DEL, so that lines of
 * only blanks and control bytes can be refused.
 */
#include "exchange/lineshape.h"

namespace zunda {

bool hasVisibleCharacter(std::string_view line) {
  for (char c : line) {
    auto b = static_cast<unsigned char>(c);
    if (b > 32 && b != 127) return true;
  }
  return false;
}

}  // namespace zunda
