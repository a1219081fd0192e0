#pragma once
// Where a loaded input file goes: the backup folder of the work folder, under its own name with the
// moment of the load added, so that every loaded file is kept and none overwrites another.
#include <filesystem>

#include "engine/tarificatortypes.h"

namespace zunda {

namespace fs = std::filesystem;

// The name in the backup folder: the file's name without its extension, "[", the load's date as
// ddmmyyyy and time as hhmmss, "]" and the extension ("data.zu" loaded on 5 March 2024 at 14:03:09
// becomes "data[05032024140309].zu"). When that name is taken, "-2", "-3", ... is put before the
// extension.
fs::path backupNameFor(const fs::path& backupFolder, const fs::path& input, DateTimeRec when);

// Moves `file` to the backup name made from `name` (the name the file was loaded under; usually the
// file itself) and returns the new path. A move to another file system copies and then removes.
// Throws FileError.
fs::path moveToBackup(const fs::path& file, const fs::path& name, const fs::path& backupFolder, DateTimeRec when);

}  // namespace zunda
