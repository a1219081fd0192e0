#pragma once
// Rebuilding the working file from the input files kept in the backup folder: every file that a
// load moved there ("NAME[ddmmyyyyhhmmss].EXT") is loaded again, oldest first, with today's
// settings, lists and tariffs, into a new working file. This is also how the calls of the past
// are priced again after the tariffs or the lists have changed.
//
// The new file is built by an engine of its own in the folder "REBUILD" beside the working file (the
// configuration data file and the mobile table are copied there); the working file is untouched
// until the new one is complete. Then, under the load lock (no load can run meanwhile), the old
// working file is kept as "<working file>.bak" and the new one is renamed over it. A rebuild that is
// interrupted leaves the old working file as it was; the next rebuild starts its folder afresh.
// Calls that were deleted or archived since their load come back: the backup files hold them all.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/programfiles.h"
#include "engine/tarificatortypes.h"

namespace zunda {

namespace fs = std::filesystem;

// The input files of the backup folder that loads left there, oldest load first (by the moment in
// their names, then by name). Other files of the folder are not inputs and are left out.
std::vector<fs::path> backupInputFiles(const fs::path& backupFolder);

struct RebuildEvents {
  // Before each file: its place (from 1), the count and the file.
  std::function<void(int index, int count, const fs::path& file)> onFile;
  // A message of the engine (a bad line, a failed conversion), UTF-8.
  std::function<void(const std::string& text)> onMessage;
  // Asked between files and lines; false stops the rebuild (the working file stays as it was).
  std::function<bool()> keepGoing;
  // The external conversion routine, when the settings ask for one (the host runs it); unset: not run.
  std::function<void(const std::string& program, const std::string& input, bool& ok)> onRun;
};

struct RebuildResult {
  bool replaced = false;  // the working file is the rebuilt one
  int files = 0;          // backup files loaded
  std::int64_t oldRecords = 0;
  std::int64_t newRecords = 0;
  std::int64_t badLines = 0;
  fs::path keptOld;                      // the old working file's copy, when there was one
  std::string problem;                   // why nothing was replaced (no backup file, stopped, a failed load, ...)
  std::vector<std::string> failedFiles;  // files whose load ended in an error
};

// Rebuilds the working file of `files`. Throws FileError when a file cannot be written.
RebuildResult RebuildWorkingFile(const ProgramFiles& files, const RebuildEvents& events = {});

}  // namespace zunda
