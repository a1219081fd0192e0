#pragma once
// A first look at an input file, to tell the user what a file none of whose lines decodes is:
// exchange output is single-byte text (Windows-1250 or ASCII); a UTF-16 copy of it, or binary data
// read as text, gives no call at all and deserves a message that names it.
#include <filesystem>
#include <string>
#include <string_view>

namespace zunda {

enum class InputKind {
  Text,    // nothing unusual (or too little to tell)
  Utf16,   // a byte order mark of UTF-16, or NUL bytes at every other position
  Binary,  // many NUL bytes or control characters that no text holds
};

// Looks at the first bytes of the data (up to 64 KiB are enough).
InputKind sniffInputKind(std::string_view head);
// The same for a file; Text when it cannot be read.
InputKind sniffInputFile(const std::filesystem::path& file);

// A sentence about the kind for a message ("the file is UTF-16 text, ..."), empty for Text.
std::string describeInputKind(InputKind kind);

// Why no line of a file is a call, when its first bytes tell: UTF-16 text always; binary data only
// when the file is read as text lines (input read as raw records is binary by nature). Empty when
// they tell nothing.
std::string explainUndecodableInput(const std::filesystem::path& file, bool readAsText);

}  // namespace zunda
