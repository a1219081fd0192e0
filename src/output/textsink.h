#pragma once
// A Windows-1250 text file written line by line through the safe-saving writer: the lines are
// UTF-8 in the program, converted at the edge, each followed by CR LF. Nothing replaces the
// target until commit(); an uncommitted file leaves the old one as it was.
#include <string>
#include <string_view>

#include "core/safefile.h"

namespace zunda {

// Appends UTF-8 text as Windows-1250: runs of ASCII go in one copy, which is nearly all of a
// listing; "?" stands for a character the code page lacks.
void appendCp1250(std::string& out, std::string_view utf8);

class TextSink {
 public:
  explicit TextSink(const fs::path& target) : writer_(target) {}
  // One line of UTF-8 text; characters Windows-1250 lacks become "?".
  void line(std::string_view utf8);
  // UTF-8 text that carries its own line ends.
  void text(std::string_view utf8);
  // Bytes written as they are (already Windows-1250 or ASCII).
  void raw(std::string_view bytes);
  void commit();

 private:
  void flushIfFull();
  AtomicFileWriter writer_;
  std::string buffer_;
};

}  // namespace zunda
