#pragma once
// Text files of the program: Windows-1250 on disk, UTF-8 in memory, CR LF line ends when written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/safefile.h"

namespace zunda {

// Splits text into lines at CR LF, LF or a lone CR; a final line end adds no empty line.
std::vector<std::string> splitLines(std::string_view text);
// Joins lines, each followed by CR LF.
std::string joinLinesCrlf(const std::vector<std::string>& lines);

// Whether bytes are UTF-8 rather than Windows-1250: a UTF-8 byte-order mark, or valid UTF-8 with
// at least one multi-byte character (Czech Windows-1250 text practically never is).
bool looksLikeUtf8(std::string_view bytes);
// Reads a Windows-1250 text file as UTF-8 lines; a file that looksLikeUtf8 (edited in a UTF-8
// editor) is taken as UTF-8. Nothing when the file cannot be opened.
std::optional<std::vector<std::string>> readTextLines(const fs::path& path);
// Writes UTF-8 lines as a Windows-1250 file with CR LF line ends, safely (see safefile.h).
void writeTextLines(const fs::path& path, const std::vector<std::string>& lines, const SaveOptions& options = {});

}  // namespace zunda
