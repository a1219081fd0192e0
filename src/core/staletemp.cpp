#include "core/staletemp.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <string>
#include <vector>

namespace zunda {

namespace {

// The moment this process started (as near as a static can tell): a temporary file written after
// it may belong to a save of this very process.
const timespec kProcessStart = [] {
  timespec t{};
  ::clock_gettime(CLOCK_REALTIME, &t);
  return t;
}();

bool before(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

bool isAlnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isTemporaryFolderName(std::string_view name, std::string_view prefix) {
  if (prefix.empty() || name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix) return false;
  for (char c : name.substr(prefix.size()))
    if (!isAlnum(c)) return false;
  return true;
}

// Removes the files of the open folder `fd` when it holds nothing but regular files; false (and
// nothing removed) when it holds anything else.
bool removeFilesOf(int fd) {
  DIR* dir = ::fdopendir(::dup(fd));
  if (!dir) return false;
  std::vector<std::string> files;
  bool onlyFiles = true;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    if (::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) onlyFiles = false;
    files.emplace_back(name);
  }
  ::closedir(dir);
  if (!onlyFiles) return false;
  for (const std::string& name : files) ::unlinkat(fd, name.c_str(), 0);
  return true;
}

// Opens every entry of `folder` whose name `matches` with `openFlags` and lets `removeIfStale`
// decide on it (given the folder, the name and the open entry); returns how many it removed.
template <typename Match, typename Remove>
int sweep(const char* folder, Match matches, int openFlags, Remove removeIfStale) {
  int dirFd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return 0;
  DIR* dir = ::fdopendir(dirFd);
  if (!dir) {
    ::close(dirFd);
    return 0;
  }
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    if (!matches(entry->d_name)) continue;
    int fd = ::openat(dirFd, entry->d_name, openFlags | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    // A running process holds its lock on its own; a killed one holds none.
    const bool old = ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && before(st.st_mtim, kProcessStart);
    if (old && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && removeIfStale(dirFd, entry->d_name, fd, st)) ++removed;
    ::close(fd);
  }
  ::closedir(dir);
  return removed;
}

}  // namespace

TemporaryFolderHold::TemporaryFolderHold(const std::filesystem::path& folder) {
  fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd_ >= 0) ::flock(fd_, LOCK_EX | LOCK_NB);
}

TemporaryFolderHold::~TemporaryFolderHold() {
  if (fd_ >= 0) ::close(fd_);
}

int removeStaleTemporaryFolders(const std::filesystem::path& parent, std::string_view prefix) {
  return sweep(
      parent.c_str(), [prefix](std::string_view name) { return isTemporaryFolderName(name, prefix); }, O_DIRECTORY,
      [](int dirFd, const char* name, int fd, const struct stat&) {
        return removeFilesOf(fd) && ::unlinkat(dirFd, name, AT_REMOVEDIR) == 0;
      });
}

bool isTemporaryName(std::string_view name, std::string_view targetName) {
  // "." + target + "." + six letters or digits
  if (targetName.empty() || name.size() != targetName.size() + 8 || name[0] != '.' ||
      name.substr(1, targetName.size()) != targetName || name[targetName.size() + 1] != '.')
    return false;
  for (char c : name.substr(targetName.size() + 2))
    if (!isAlnum(c)) return false;
  return true;
}

void holdTemporary(int fd) {
  ::flock(fd, LOCK_EX | LOCK_NB);
}

int removeStaleTemporaries(const std::filesystem::path& target) {
  const std::string folder = target.has_parent_path() ? target.parent_path().string() : std::string(".");
  const std::string targetName = target.filename().string();
  return sweep(
      folder.c_str(), [&targetName](std::string_view name) { return isTemporaryName(name, targetName); },
      O_RDONLY | O_NONBLOCK, [](int dirFd, const char* name, int, const struct stat& st) {
        return S_ISREG(st.st_mode) && ::unlinkat(dirFd, name, 0) == 0;
      });
}

}  // namespace zunda
