#pragma once
// Formats a long run of calls on the machine's cores and hands the text on in input order: each
// round splits a stretch of calls into blocks, one per thread, every thread appends its calls'
// text to a buffer of its own, and the buffers are passed on one after the other. The output is
// byte for byte what one thread makes; the formatting may only read what the threads share.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace zunda {

// Appends the text of call `index` to `out`.
using FormatCall = std::function<void(std::size_t index, std::string& out)>;
using EmitText = std::function<void(std::string_view text)>;

// The threads the listing writers use: the machine's cores, at most 8.
unsigned outputThreads();

// Calls format(0 .. count-1) and emit with their text in order; `threads` 1 formats on the
// caller's thread alone. An exception of a formatting thread is thrown here after the round.
void formatInOrder(std::size_t count, const FormatCall& format, const EmitText& emit, unsigned threads = outputThreads(),
                   std::size_t block = 16384);

}  // namespace zunda
