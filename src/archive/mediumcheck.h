#pragma once
// Whether a folder can take a lasting backup, and how much room it has. The reasons follow what
// the user meets on this system: a folder that is not there (a medium not mounted), a read-only
// file system (a CD-ROM or any medium mounted read-only), a memory file system (tmpfs, ramfs:
// gone at the next start), or a file system that reports no measurable space.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace zunda {

enum class MediumState { Ready, Unavailable, ReadOnly, MemoryDisk, NoSpace };

namespace mediumtext {
inline constexpr std::string_view Unavailable = "Zadaný disk je patrně nedostupný.";
inline constexpr std::string_view ReadOnly = "Na disk CD-ROM není možné přímo zapisovat.";
inline constexpr std::string_view MemoryDisk = "Na RAM-disk není možné udělat trvalou zálohu.";
inline constexpr std::string_view NoSpace = "Disk se jeví jako nedostupný.";
}  // namespace mediumtext

// What the system tells about the folder's file system.
struct MediumFacts {
  bool exists = false;      // an existing folder
  bool readOnly = false;    // mounted read-only, or an optical disc's file system
  bool memory = false;      // tmpfs or ramfs
  bool measurable = false;  // the file system reports its size
  std::uint64_t freeBytes = 0;  // room for an unprivileged user
};

struct MediumCheck {
  MediumState state = MediumState::Unavailable;
  std::uint64_t freeBytes = 0;
  bool ready() const { return state == MediumState::Ready; }
  // The message for a medium that cannot take the backup; empty when ready.
  std::string message() const;
};

MediumFacts probeMedium(const std::filesystem::path& folder);
MediumCheck judgeMedium(const MediumFacts& facts);
inline MediumCheck CheckMedium(const std::filesystem::path& folder) { return judgeMedium(probeMedium(folder)); }

}  // namespace zunda
