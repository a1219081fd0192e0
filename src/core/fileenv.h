#pragma once
// The one seam through which the program changes its files. The safe-save helper, the working
// file and the intake of input files call these functions instead of the system calls, so that a
// test can put another environment in place and make a chosen write fail (a full disk, an I/O
// error) or end the process at a chosen operation, the way LevelDB's Env and KeePassXC's
// FailDevice let their tests do. Reads do not go through it.
//
// The functions return what the system calls return and leave the reason in errno.
#include <sys/types.h>

#include <cstddef>

namespace zunda {

class FileEnv {
 public:
  virtual ~FileEnv() = default;

  virtual ssize_t write(int fd, const void* data, std::size_t size);
  virtual ssize_t pwrite(int fd, const void* data, std::size_t size, off_t offset);
  virtual int fsync(int fd);
  virtual int fdatasync(int fd);
  virtual int ftruncate(int fd, off_t size);
  virtual int rename(const char* from, const char* to);
  // Gives `from` the name `to` only when no file has that name (EEXIST otherwise); on file
  // systems without an atomic form the name is claimed with a hard link, or checked and renamed.
  virtual int renameNoReplace(const char* from, const char* to);
  virtual int link(const char* from, const char* to);
  virtual int unlink(const char* path);

  // The environment in use: the system's, unless a test has put another in place.
  static FileEnv& current();
  // The system's environment.
  static FileEnv& system();

 private:
  friend class ScopedFileEnv;
  static FileEnv* swap(FileEnv* env);
};

// Puts an environment in place for its lifetime (tests).
class ScopedFileEnv {
 public:
  explicit ScopedFileEnv(FileEnv& env) : previous_(FileEnv::swap(&env)) {}
  ~ScopedFileEnv() { FileEnv::swap(previous_); }
  ScopedFileEnv(const ScopedFileEnv&) = delete;
  ScopedFileEnv& operator=(const ScopedFileEnv&) = delete;

 private:
  FileEnv* previous_;
};

// Writes every byte through the current environment (retrying short writes and EINTR); false
// with errno set when it failed.
bool writeFully(int fd, const void* data, std::size_t size);
bool pwriteFully(int fd, const void* data, std::size_t size, off_t offset);

}  // namespace zunda
