#pragma once
// The main window's work on raw data files: appending one file to another, the overflow-buffer
// import and the removal of duplicate lines of the test command. Every operation keeps the data it starts from until its result is
// complete on the disk.
#include <cstdint>
#include <filesystem>
#include <functional>

namespace zunda {

namespace fs = std::filesystem;

// Appends the bytes of `source` to `target` (created when missing) and forces them to the disk.
// Throws FileError.
void appendFileTo(const fs::path& source, const fs::path& target);

// The overflow-buffer import: a ".RS$" file left by an earlier attempt is appended first; then
// the buffer file is renamed to the same name with the extension ".RS$", its content appended to
// the save file and to the default data file, and the ".RS$" file removed. Returns the number of
// bytes imported (0 when there was nothing). Throws FileError; the ".RS$" file then stays for the
// next attempt.
std::uint64_t importOverflowBuffer(const fs::path& buffer, const fs::path& saveFile, const fs::path& dataFile);
// The name of the buffer while it is being imported.
fs::path pendingOverflowName(const fs::path& buffer);

struct DuplicateLines {
  std::size_t lines = 0;    // lines read
  std::size_t refused = 0;  // repeated lines left out
  bool rewritten = false;
  fs::path kept;            // where the file as it was is kept
};

// Duplicate lines of a raw data file (the test command): the distinct lines of `chosen`, sorted
// as text. When some line repeats: if `chosen` is the raw data file, an existing `keptFile` (kind
// "zl") is renamed with "~" before its extension's letters, the raw data file becomes `keptFile`
// and the distinct lines are written as the new raw data file; any other chosen file is kept as
// its "~" copy and rewritten with its distinct lines. `progress` receives the bytes read.
DuplicateLines removeDuplicateLines(const fs::path& chosen, const fs::path& rawDataFile, const fs::path& keptFile,
                                    const std::function<void(std::uint64_t)>& progress = {});
// "x.zl" -> "x.~zl".
fs::path tildeName(const fs::path& file);

}  // namespace zunda
