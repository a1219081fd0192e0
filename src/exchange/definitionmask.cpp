/*
 * Builds the letter-to-span table from the lower-cased mask: each letter's first run sets its
 * span, and later runs are skipped because the span is already present.
 */
#include "exchange/definitionmask.h"

#include "core/strutil.h"

namespace zunda {

DefinitionMask::DefinitionMask(std::string_view mask) : mask_(lowerAscii(mask)) {
  for (std::size_t i = 0; i < mask_.size(); ++i) {
    char c = mask_[i];
    if (c < 'a' || c > 'z') continue;
    FieldSpan& s = spans_[static_cast<std::size_t>(c - 'a')];
    if (s.present()) continue;
    std::size_t j = i;
    while (j < mask_.size() && mask_[j] == c) ++j;
    s.begin = static_cast<std::uint32_t>(i);
    s.length = static_cast<std::uint32_t>(j - i);
  }
}

}  // namespace zunda
