#pragma once
// Shrink, the dynamic LZW coder of zip method 1: codes of 9 to 13 bits written least-significant
// bit first, literals 0..255, the control code 256 (followed by 1: one bit more per code; by 2:
// partial clearing, which frees every code that is no prefix of another), free codes taken in
// ascending order from 257, at most 8192 codes.
#include <cstdint>
#include <string>
#include <string_view>

#include "archive/zipcodec.h"

namespace zunda::zip {

// Packs bytes with Shrink.
std::string shrink(std::string_view data, const Progress& progress = {});

// Unpacks a Shrink stream that must yield exactly `size` bytes. Throws DataError when the stream
// is malformed, ends before `size` bytes or would yield more.
void unshrink(std::string_view packed, std::uint64_t size, const Sink& sink);

}  // namespace zunda::zip
