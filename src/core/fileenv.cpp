#include "core/fileenv.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace zunda {

namespace {

std::atomic<FileEnv*> installed{nullptr};

}  // namespace

ssize_t FileEnv::write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }

ssize_t FileEnv::pwrite(int fd, const void* data, std::size_t size, off_t offset) {
  return ::pwrite(fd, data, size, offset);
}

int FileEnv::fsync(int fd) { return ::fsync(fd); }

int FileEnv::fdatasync(int fd) { return ::fdatasync(fd); }

int FileEnv::ftruncate(int fd, off_t size) { return ::ftruncate(fd, size); }

int FileEnv::rename(const char* from, const char* to) { return ::rename(from, to); }

int FileEnv::renameNoReplace(const char* from, const char* to) {
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
  // The file system has no atomic form: a hard link claims the name only when it is free.
  if (::link(from, to) == 0) return ::unlink(from);
  if (errno == EEXIST) return -1;
  struct stat st {};
  if (::lstat(to, &st) == 0) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(from, to);
}

int FileEnv::link(const char* from, const char* to) { return ::link(from, to); }

int FileEnv::unlink(const char* path) { return ::unlink(path); }

FileEnv& FileEnv::system() {
  static FileEnv env;
  return env;
}

FileEnv& FileEnv::current() {
  FileEnv* env = installed.load(std::memory_order_acquire);
  return env ? *env : system();
}

FileEnv* FileEnv::swap(FileEnv* env) { return installed.exchange(env, std::memory_order_acq_rel); }

bool writeFully(int fd, const void* data, std::size_t size) {
  FileEnv& env = FileEnv::current();
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = env.write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool pwriteFully(int fd, const void* data, std::size_t size, off_t offset) {
  FileEnv& env = FileEnv::current();
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = env.pwrite(fd, p, size, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    size -= static_cast<std::size_t>(n);
    offset += n;
  }
  return true;
}

}  // namespace zunda
