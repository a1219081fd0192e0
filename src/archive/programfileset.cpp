#include "archive/programfileset.h"

#include <algorithm>

#include "base/programfiles.h"
#include "core/strutil.h"

namespace zunda {

namespace fs = std::filesystem;

ProgramFileSet& ProgramFileSet::path(const fs::path& file) {
  std::error_code ec;
  if (file.empty() || !fs::is_regular_file(file, ec)) return *this;
  fs::path real = fs::canonical(file, ec);
  if (ec) real = file;
  if (seen_.insert(real).second) found_.push_back(file);
  return *this;
}

ProgramFileSet& ProgramFileSet::kind(std::string_view kind) { return path(files_.FileOfKind(kind)); }

ProgramFileSet& ProgramFileSet::beside(std::string_view extension) {
  std::string ext(extension);
  for (const std::string& e : {ext, lowerAscii(ext), upperAscii(ext)}) path(files_.BesideExecutable("." + e));
  return *this;
}

ProgramFileSet& ProgramFileSet::pattern(std::string_view extension) {
  const std::string wanted = "." + lowerAscii(extension);
  for (const fs::path& folder : {files_.HomeFolder(), files_.WorkFolder()}) {
    std::vector<fs::path> matches;
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) continue;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
      std::error_code e2;
      if (entry.is_regular_file(e2) && lowerAscii(entry.path().extension().string()) == wanted)
        matches.push_back(entry.path());
    }
    std::sort(matches.begin(), matches.end());
    for (const auto& m : matches) path(m);
  }
  return *this;
}

}  // namespace zunda
