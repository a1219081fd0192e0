#pragma once
// Archiving a working file up to a date: the records dated on or before the chosen day leave the
// file, which is first kept whole as "<name>.tf.zaloha_N.tfz" (the first N = 1, 2, ... not taken).
#include <cstdint>
#include <filesystem>
#include <vector>

#include "base/phonex.h"
#include "core/daynumber.h"
#include "exchange/maintenance.h"

namespace zunda {

// The distinct dates the records hold, in ascending order (unset dates left out).
std::vector<DayNumber> datesOfRecords(const std::vector<TPhoneX>& records);
// The first free backup name for a working file.
fs::path archiveBackupName(const fs::path& workingFile);

struct ArchiveResult {
  bool done = false;          // the file was backed up and rewritten
  std::int64_t archived = 0;  // records removed from the file
  std::int64_t total = 0;
  fs::path backup;
};

// Asks the two questions, backs the file up, rewrites it with the records dated after `upTo`, and
// tells the user each step. Throws FileError when the file cannot be read or rewritten (the backup
// then holds every record).
ArchiveResult archiveUpToDate(const fs::path& workingFile, DayNumber upTo, const MaintenanceEvents& events);

}  // namespace zunda
