#pragma once
// The definition mask prepared for decoding: for every letter the position of its field.
//
// A field is the first run of its letter in the mask: from the first position holding the letter
// to the end of the unbroken run that begins there. A second run of the same letter elsewhere in
// the mask is never read. Letters are compared in lower case; every character that is not a
// letter of the legend (by convention "x", blanks and the exchange's punctuation) is ignored.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zunda {

struct FieldSpan {
  std::uint32_t begin = 0;
  std::uint32_t length = 0;
  bool present() const { return length > 0; }
};

class DefinitionMask {
 public:
  DefinitionMask() = default;
  explicit DefinitionMask(std::string_view mask);

  const std::string& text() const { return mask_; }  // lower-cased
  std::size_t size() const { return mask_.size(); }
  bool has(char letter) const { return span(letter).present(); }
  FieldSpan span(char letter) const {
    return (letter >= 'a' && letter <= 'z') ? spans_[static_cast<std::size_t>(letter - 'a')] : FieldSpan{};
  }
  // The field's characters in a line of at least the mask's length, trimmed of codes 0..32 at both
  // ends; empty for a letter the mask lacks. A shorter line gives only what it holds. Inline: the
  // decoder reads some twenty fields of every line.
  std::string_view fieldText(std::string_view line, char letter) const {
    FieldSpan s = span(letter);
    if (!s.present() || s.begin >= line.size()) return {};
    const char* p = line.data() + s.begin;
    std::size_t n = std::min<std::size_t>(s.length, line.size() - s.begin);
    while (n > 0 && static_cast<unsigned char>(*p) <= 32) ++p, --n;
    while (n > 0 && static_cast<unsigned char>(p[n - 1]) <= 32) --n;
    return {p, n};
  }

 private:
  std::string mask_;
  std::array<FieldSpan, 26> spans_{};
};

}  // namespace zunda
