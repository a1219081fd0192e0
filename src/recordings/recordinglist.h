#pragma once
// The recordings of a folder: one entry per wave file, with its length and the time of its last
// change (when the recording ended), listed as "name (12.3s) dd.mm.yy hh:nn:ss".
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/daynumber.h"

namespace zunda {

namespace fs = std::filesystem;

struct RecordingEntry {
  std::string fileName;
  double seconds = 0;        // the playing length
  DayNumber day = kNoDate;   // local date and time of the file's last change
  DaySeconds time = kNoTime;

  // "name (" length "%4.1f" trimmed "s) dd.mm.yy hh:nn:ss", with the process decimal separator.
  std::string text() const;
  // The whole seconds of the length as the text shows it (29.96 s shows as 30.0 and counts 30).
  std::int64_t wholeSeconds() const;
  friend bool operator==(const RecordingEntry&, const RecordingEntry&) = default;
};

// The entries of every file of the folder whose extension is ".wav" in any letter case, sorted by
// their text without regard to case. A folder that cannot be read gives no entries.
std::vector<RecordingEntry> listRecordings(const fs::path& folder);

// The file to play for an entry: only a ".wav" file (any case) whose full name has at most 250
// characters; nothing otherwise.
std::optional<fs::path> playableRecording(const fs::path& folder, const RecordingEntry& entry);

}  // namespace zunda
