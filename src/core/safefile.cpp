#include "core/safefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "core/error.h"
#include "core/fileenv.h"
#include "core/staletemp.h"

namespace zunda {

void syncFolder(const fs::path& folder) {
  int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    FileEnv::current().fsync(dfd);
    ::close(dfd);
  }
}

namespace {

// Keeps the current target under the backup name: a hard link where possible, a copy otherwise.
void keepBackup(const fs::path& target, const fs::path& backup) {
  std::error_code ec;
  if (backup.empty() || !fs::exists(target, ec)) return;
  fs::remove(backup, ec);
  if (FileEnv::current().link(target.c_str(), backup.c_str()) == 0) return;
  fs::copy_file(target, backup, fs::copy_options::overwrite_existing, ec);
  if (ec) throw FileError(backup.string(), "záložní kopii nelze vytvořit: " + ec.message());
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(fs::path target, SaveOptions options)
    : target_(std::move(target)), options_(std::move(options)) {
  fs::path folder = target_.parent_path();
  // Temporary files of earlier saves of this target that were killed go first (staletemp.h).
  removeStaleTemporaries(target_);
  std::string pattern = (folder / ("." + target_.filename().string() + ".XXXXXX")).string();
  fd_ = ::mkstemp(pattern.data());
  if (fd_ < 0) throw FileError(target_.string(), std::string("nelze vytvořit dočasný soubor: ") + std::strerror(errno));
  holdTemporary(fd_);  // held until it has been renamed: no other save takes it for stale
  temp_ = pattern;
  // mkstemp creates the file for the owner only; a saved file gets the usual permissions unless
  // it is meant to stay private.
  if (!options_.ownerOnly) {
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd_, 0666 & ~mask);
  }
}

AtomicFileWriter::~AtomicFileWriter() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !temp_.empty()) {
    std::error_code ec;
    fs::remove(temp_, ec);
  }
}

void AtomicFileWriter::fail(const std::string& what) {
  std::string reason = what + ": " + std::strerror(errno);
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  std::error_code ec;
  fs::remove(temp_, ec);
  throw FileError(target_.string(), reason);
}

void AtomicFileWriter::write(std::string_view bytes) {
  if (fd_ < 0) throw FileError(target_.string(), "soubor není otevřen");
  if (!writeFully(fd_, bytes.data(), bytes.size())) fail("zápis selhal");
  // A large file asks the disk to start writing every few megabytes, so that the flush of the
  // commit waits for the last of them only. Only a hint: nothing is promised before the flush,
  // and a failure changes nothing.
  constexpr std::uint64_t kWritebackBytes = 8u << 20;
  written_ += bytes.size();
  unsynced_ += bytes.size();
  if (unsynced_ >= kWritebackBytes) {
    (void)::sync_file_range(fd_, static_cast<off_t>(written_ - unsynced_), static_cast<off_t>(unsynced_),
                            SYNC_FILE_RANGE_WRITE);
    unsynced_ = 0;
  }
}

void AtomicFileWriter::writeAt(std::uint64_t offset, std::string_view bytes) {
  if (fd_ < 0) throw FileError(target_.string(), "soubor není otevřen");
  if (!pwriteFully(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset))) fail("zápis selhal");
}

void AtomicFileWriter::commit() {
  if (fd_ < 0) throw FileError(target_.string(), "soubor není otevřen");
  if (FileEnv::current().fsync(fd_) != 0) fail("zápis na disk selhal");
  keepBackup(target_, options_.backup);
  if (FileEnv::current().rename(temp_.c_str(), target_.c_str()) != 0) fail("přejmenování selhalo");
  committed_ = true;
  // Closed only now: its lock kept other saves from taking it for a stale one until the rename.
  ::close(fd_);
  fd_ = -1;
  syncFolder(target_.parent_path());
}

void writeFileAtomic(const fs::path& target, std::string_view bytes, const SaveOptions& options) {
  AtomicFileWriter w(target, options);
  w.write(bytes);
  w.commit();
}

std::optional<std::string> readFileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return data;
}

std::string readFileOrThrow(const fs::path& path) {
  auto data = readFileBytes(path);
  if (!data) throw FileError(path.string(), "soubor nelze číst");
  return std::move(*data);
}

void appendToFile(const fs::path& path, std::string_view bytes) {
  AppendingFile file(path);
  file.append(bytes);
  file.sync();
}

AppendingFile::~AppendingFile() {
  if (fd_ >= 0) ::close(fd_);
}

void AppendingFile::append(std::string_view bytes) {
  if (fd_ < 0) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd_ < 0) throw FileError(path_.string(), std::string("soubor nelze otevřít: ") + std::strerror(errno));
  }
  if (!writeFully(fd_, bytes.data(), bytes.size()))
    throw FileError(path_.string(), std::string("zápis selhal: ") + std::strerror(errno));
}

void AppendingFile::sync() {
  if (fd_ >= 0 && FileEnv::current().fsync(fd_) != 0)
    throw FileError(path_.string(), std::string("zápis selhal: ") + std::strerror(errno));
}

void replaceFile(const fs::path& source, const fs::path& target, const SaveOptions& options) {
  keepBackup(target, options.backup);
  if (FileEnv::current().rename(source.c_str(), target.c_str()) != 0)
    throw FileError(target.string(), std::string("přejmenování selhalo: ") + std::strerror(errno));
  syncFolder(target.parent_path());
}


}  // namespace zunda
