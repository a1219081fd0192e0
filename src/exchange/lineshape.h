#pragma once
// What can be a line of exchange output. Exchanges print call lines of a few hundred bytes; a
// stretch of more than kMaxLineLength bytes without a line end is not a call record. Every reader of
// exchange output (input files, raw framing, the capture) keeps at most kMaxLineLength + 1 bytes
// of a line and skips the rest of it, so that an endless line costs bounded memory and still
// reaches the decoder as one line that is too long, which it refuses.
#include <cstddef>
#include <string_view>

namespace zunda {

inline constexpr std::size_t kMaxLineLength = 4096;
// What a reader keeps of a longer line: enough to tell that it is too long.
inline constexpr std::size_t kKeptOfLongLine = kMaxLineLength + 1;

// Whether the line shows anything: a line of blanks, NUL bytes and other control characters
// (codes 0..32 and 127) holds no call, whatever the mask would read from it.
bool hasVisibleCharacter(std::string_view line);

}  // namespace zunda
