#include "archive/mediumcheck.h"

#include <sys/statfs.h>
#include <sys/statvfs.h>

namespace zunda {

namespace {
// File system magic numbers (linux/magic.h).
constexpr unsigned long kTmpfs = 0x01021994;
constexpr unsigned long kRamfs = 0x858458f6;
constexpr unsigned long kIso9660 = 0x9660;
constexpr unsigned long kUdf = 0x15013346;
}  // namespace

std::string MediumCheck::message() const {
  switch (state) {
    case MediumState::Ready:
      return {};
    case MediumState::Unavailable:
      return std::string(mediumtext::Unavailable);
    case MediumState::ReadOnly:
      return std::string(mediumtext::ReadOnly);
    case MediumState::MemoryDisk:
      return std::string(mediumtext::MemoryDisk);
    case MediumState::NoSpace:
      return std::string(mediumtext::NoSpace);
  }
  return {};
}

MediumFacts probeMedium(const std::filesystem::path& folder) {
  MediumFacts f;
  std::error_code ec;
  f.exists = !folder.empty() && std::filesystem::is_directory(folder, ec);
  if (!f.exists) return f;
  struct statfs fs {};
  if (::statfs(folder.c_str(), &fs) == 0) {
    auto type = static_cast<unsigned long>(fs.f_type);
    f.memory = type == kTmpfs || type == kRamfs;
    f.readOnly = type == kIso9660 || type == kUdf;
  }
  struct statvfs vfs {};
  if (::statvfs(folder.c_str(), &vfs) == 0) {
    f.readOnly = f.readOnly || (vfs.f_flag & ST_RDONLY);
    f.measurable = vfs.f_blocks > 0;
    f.freeBytes = static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
  }
  return f;
}

MediumCheck judgeMedium(const MediumFacts& f) {
  MediumCheck c;
  c.freeBytes = f.freeBytes;
  if (!f.exists)
    c.state = MediumState::Unavailable;
  else if (f.readOnly)
    c.state = MediumState::ReadOnly;
  else if (f.memory)
    c.state = MediumState::MemoryDisk;
  else if (!f.measurable)
    c.state = MediumState::NoSpace;
  else
    c.state = MediumState::Ready;
  return c;
}

}  // namespace zunda
