#pragma once
// Faults injected through the program's file seam (core/fileenv.h): writes that fail as on a full
// disk, and a process that ends (SIGKILL, like a power cut) at a chosen file operation.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <initializer_list>
#include <optional>
#include <set>

#include "core/fileenv.h"

namespace zunda::test {

enum class FileOp { Write, PositionedWrite, Sync, Truncate, Rename, Link, Unlink };

class FaultyFileEnv : public FileEnv {
 public:
  // Writes of the given kinds fail with ENOSPC once `bytes` more bytes have been written by them
  // (the write that would cross the limit fails whole); a negative value switches this off.
  void failWritesAfter(long long bytes, std::initializer_list<FileOp> kinds = {FileOp::Write, FileOp::PositionedWrite}) {
    failKinds_ = kinds;
    budget_ = bytes;
  }
  // Operations of the given kind fail with EIO.
  void failAll(FileOp kind) { failing_.insert(kind); }
  // The process is killed when its n-th operation (counted from 1, of any kind) begins; a write is
  // then cut in half first, as a power cut may leave it.
  void killAtOperation(long n) { killAt_ = n; }
  long operations() const { return count_; }

  ssize_t write(int fd, const void* data, std::size_t size) override {
    if (!step(FileOp::Write, fd, data, size, -1)) return -1;
    return FileEnv::write(fd, data, size);
  }
  ssize_t pwrite(int fd, const void* data, std::size_t size, off_t offset) override {
    if (!step(FileOp::PositionedWrite, fd, data, size, offset)) return -1;
    return FileEnv::pwrite(fd, data, size, offset);
  }
  int fsync(int fd) override { return step(FileOp::Sync) ? FileEnv::fsync(fd) : -1; }
  int fdatasync(int fd) override { return step(FileOp::Sync) ? FileEnv::fdatasync(fd) : -1; }
  int ftruncate(int fd, off_t size) override { return step(FileOp::Truncate) ? FileEnv::ftruncate(fd, size) : -1; }
  int rename(const char* from, const char* to) override { return step(FileOp::Rename) ? FileEnv::rename(from, to) : -1; }
  int renameNoReplace(const char* from, const char* to) override {
    return step(FileOp::Rename) ? FileEnv::renameNoReplace(from, to) : -1;
  }
  int link(const char* from, const char* to) override { return step(FileOp::Link) ? FileEnv::link(from, to) : -1; }
  int unlink(const char* path) override { return step(FileOp::Unlink) ? FileEnv::unlink(path) : -1; }

 private:
  bool step(FileOp kind, int fd = -1, const void* data = nullptr, std::size_t size = 0, off_t offset = -1) {
    long n = ++count_;
    if (n == killAt_) {
      if (size > 1) {
        if (offset < 0) (void)FileEnv::write(fd, data, size / 2);
        else (void)FileEnv::pwrite(fd, data, size / 2, offset);
      }
      ::kill(::getpid(), SIGKILL);
    }
    if (failing_.count(kind)) {
      errno = EIO;
      return false;
    }
    if (budget_ >= 0 && failKinds_.count(kind)) {
      if (static_cast<long long>(size) > budget_) {
        budget_ = 0;
        errno = ENOSPC;
        return false;
      }
      budget_ -= static_cast<long long>(size);
    }
    return true;
  }

  std::atomic<long> count_{0};
  long killAt_ = -1;
  long long budget_ = -1;
  std::set<FileOp> failKinds_, failing_;
};

// Writes through the seam fail once `bytes` more bytes have been written, until end() or the end of
// the scope; again() starts over with a new limit.
class FailingWrites {
 public:
  explicit FailingWrites(long long bytes) { again(bytes); }
  void again(long long bytes) {
    env_.failWritesAfter(bytes);
    if (!scope_) scope_.emplace(env_);
  }
  void end() { scope_.reset(); }

 private:
  FaultyFileEnv env_;
  std::optional<ScopedFileEnv> scope_;
};

}  // namespace zunda::test
