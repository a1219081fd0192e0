#pragma once
// Temporary files that a killed process left behind. A safe save writes "." + NAME + ".XXXXXX"
// beside its target (safefile.h); a save killed before its rename leaves that file, and such files
// pile up. The next save of the same target removes them, but only files that
//  - are named exactly by that pattern (the six characters mkstemp fills in),
//  - are regular files of this user (not links, not folders),
//  - were last written before this process started, and
//  - are not held by a running save: every save keeps a lock on its temporary file until it has
//    been renamed (holdTemporary), and one that is locked is left alone.
// Anything else, the user's own files included, is never touched.
#include <filesystem>
#include <string_view>

namespace zunda {

// Removes the stale temporary files of saves of `target`; returns how many went. Never throws.
int removeStaleTemporaries(const std::filesystem::path& target);

// Marks an open temporary file as being written (an exclusive lock, released when it is closed).
void holdTemporary(int fd);

// Temporary folders "<prefix>XXXXXX" (mkdtemp) in `parent` that a killed process left behind, with
// their files. Only folders of this user, not links, last changed before this process started,
// holding nothing but regular files, and not held by a running process (TemporaryFolderHold).
// Returns how many went. Never throws.
int removeStaleTemporaryFolders(const std::filesystem::path& parent, std::string_view prefix);

// Marks a temporary folder as in use for as long as the hold lives (an exclusive lock on it).
class TemporaryFolderHold {
 public:
  explicit TemporaryFolderHold(const std::filesystem::path& folder);
  ~TemporaryFolderHold();
  TemporaryFolderHold(const TemporaryFolderHold&) = delete;
  TemporaryFolderHold& operator=(const TemporaryFolderHold&) = delete;

 private:
  int fd_ = -1;
};

// Whether `name` is a temporary file name of saves of `targetName` ("." + targetName + ".XXXXXX").
bool isTemporaryName(std::string_view name, std::string_view targetName);

}  // namespace zunda
