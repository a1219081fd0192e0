#include "engine/inputbackup.h"

#include <cstdio>
#include <cstring>

#include "core/error.h"
#include "core/fileenv.h"
#include "core/safefile.h"
#include "core/picture.h"

namespace zunda {

fs::path backupNameFor(const fs::path& backupFolder, const fs::path& input, DateTimeRec when) {
  std::string stamp = "[" + formatDate(when.day, "ddmmyyyy") + formatTime(when.seconds < 0 ? 0 : when.seconds, "hhmmss") + "]";
  std::string stem = input.stem().string(), ext = input.extension().string();
  fs::path candidate = backupFolder / (stem + stamp + ext);
  std::error_code ec;
  for (int n = 2; fs::exists(candidate, ec); ++n) candidate = backupFolder / (stem + stamp + "-" + std::to_string(n) + ext);
  return candidate;
}

fs::path moveToBackup(const fs::path& file, const fs::path& name, const fs::path& backupFolder, DateTimeRec when) {
  std::error_code ec;
  fs::create_directories(backupFolder, ec);
  fs::path target = backupNameFor(backupFolder, name.empty() ? file : name, when);
  if (FileEnv::current().rename(file.c_str(), target.c_str()) == 0) {
    syncFolder(backupFolder);
    syncFolder(file.parent_path());
    return target;
  }
  if (errno != EXDEV) throw FileError(file.string(), std::string("přesun do zálohy selhal: ") + std::strerror(errno));
  // Another file system: a complete copy first, the original removed only then.
  {
    AtomicFileWriter copy(target);
    copy.write(readFileOrThrow(file));
    copy.commit();
  }
  if (FileEnv::current().unlink(file.c_str()) != 0)
    throw FileError(file.string(), std::string("soubor nelze odstranit: ") + std::strerror(errno));
  syncFolder(file.parent_path());
  return target;
}

}  // namespace zunda
