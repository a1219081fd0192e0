#pragma once
// A set of the program's own files that exist, collected by file kind, by the extension of a file
// beside the executable, or by a pattern "*.ext" in the program's folders. Each file is taken once
// (by its real path), in the order it was first named. Used to fill backups and service files.
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zunda {

class ProgramFiles;

class ProgramFileSet {
 public:
  explicit ProgramFileSet(const ProgramFiles& files) : files_(files) {}
  // The file of a kind (work folder, or the "tf" folder).
  ProgramFileSet& kind(std::string_view kind);
  // The base name with this extension beside the executable, in the given case, lower or upper case.
  ProgramFileSet& beside(std::string_view extension);
  // Every "*.<extension>" file (any case) of the program folder and of the work folder, sorted.
  ProgramFileSet& pattern(std::string_view extension);
  ProgramFileSet& path(const std::filesystem::path& file);
  const std::vector<std::filesystem::path>& files() const { return found_; }

 private:
  const ProgramFiles& files_;
  std::vector<std::filesystem::path> found_;
  std::set<std::filesystem::path> seen_;
};

}  // namespace zunda
