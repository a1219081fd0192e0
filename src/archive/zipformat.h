#pragma once
// The PKZIP file format as this program reads and writes it: local headers with the member data,
// the central directory and its end record (all little-endian). Reading walks the central
// directory and checks every size and offset against the file, so a damaged archive is refused
// with a clear message instead of being read out of bounds.
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.h"

namespace zunda::zip {

// An archive that cannot be read: not a zip file, damaged, or of a form outside the format here.
class ArchiveError : public Error {
 public:
  using Error::Error;
};

constexpr std::uint32_t kLocalSignature = 0x04034B50;
constexpr std::uint32_t kCentralSignature = 0x02014B50;
constexpr std::uint32_t kEndSignature = 0x06054B50;
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::size_t kCentralHeaderSize = 46;
constexpr std::size_t kEndRecordSize = 22;

// Flag bits of the general purpose field.
constexpr std::uint16_t kFlagEncrypted = 0x0001;
constexpr std::uint16_t kFlagDataDescriptor = 0x0008;
constexpr std::uint16_t kFlagUtf8 = 0x0800;

// The fields of the 30-byte local file header (the name and extra lengths come from the entry).
struct LocalHeader {
  std::uint16_t versionNeeded = 10;
  std::uint16_t flags = 0;
  std::uint16_t method = 0;
  std::uint16_t time = 0;  // DOS time
  std::uint16_t date = 0;  // DOS date
  std::uint32_t crc = 0;
  std::uint32_t compressedSize = 0;
  std::uint32_t size = 0;
};

// Fields of the central directory that a member read from an archive keeps as they were, so that
// members written by other tools keep their attributes and extra data.
struct CentralFields {
  std::uint16_t versionMadeBy = 0;
  std::uint16_t internalAttributes = 0;
  std::uint32_t externalAttributes = 0;
  std::string extra;
};

struct ZipEntry {
  LocalHeader header;
  std::string rawName;     // the stored name, as stored
  std::string name;        // the same as UTF-8; members are found by it
  std::string extra;       // the local extra field
  std::string rawComment;  // the member comment from the central directory, as stored
  std::optional<CentralFields> central;  // for members read from an archive
  std::string data;        // the compressed data
  // The local header gives its sizes in a ZIP64 extra field (0xFFFFFFFF in the header), as some
  // writers do even for small members; kept so when written back.
  bool zip64LocalSizes = false;

  bool isFolder() const { return !name.empty() && name.back() == '/'; }
};

struct ZipImage {
  std::vector<ZipEntry> entries;
  std::string rawComment;  // the archive comment, as stored
};

// The external attributes written for new members: the archive bit.
constexpr std::uint32_t kArchiveAttribute = 32;
// "Version made by" of a member made on a Unix system, version 1.0.
constexpr std::uint16_t kUnixMadeBy = 0x030A;

// Reads an archive held in memory. An empty file (0 bytes) is no archive.
ZipImage parseArchive(std::string_view bytes);

// Limits against archives made to fill the disk ("zip bombs"). Deflate packs at most about 1030:1
// and the program's own data (calls, settings, texts) about 10:1; a member that claims to unpack
// to more than kMaxRatio times its packed size, once it is larger than kRatioFreeSize, is refused,
// and so is an archive whose members together claim more than kMaxRatio times the archive's size
// or more than kMaxTotalSize. The declared sizes bound what extraction writes (a member never
// yields more than it declares), so checking them before anything is written is enough.
inline constexpr std::uint64_t kRatioFreeSize = 1u << 20;
inline constexpr std::uint64_t kMaxRatio = 200;
inline constexpr std::uint64_t kMaxTotalSize = 8ull << 30;
// Why a member must not be unpacked; empty when it may be.
std::string absurdMember(const ZipEntry& entry);
// Why no member of the archive must be unpacked (the members not refused on their own claim too
// much together); empty when they may be.
std::string absurdArchive(const std::vector<ZipEntry>& entries, std::uint64_t archiveSize);

// Writes an archive in one pass (local parts, central directory, end record) to `out`. Throws
// ArchiveError when it does not fit the format (more than 65535 members, 4 GiB or longer).
void writeArchive(const std::vector<ZipEntry>& entries, std::string_view rawComment,
                  const std::function<void(std::string_view)>& out);

// Text stored in a name or comment as UTF-8: flagged UTF-8 as it is, other bytes as UTF-8 when
// they are valid UTF-8 with a multi-byte character, otherwise as Windows-1250.
std::string storedTextToUtf8(std::string_view raw, bool flaggedUtf8);
bool isAscii(std::string_view text);

// DOS date and time of a moment in local time (clamped to the years 1980..2107), and back.
void toDosDateTime(std::time_t t, std::uint16_t& date, std::uint16_t& time);
std::time_t fromDosDateTime(std::uint16_t date, std::uint16_t time);

}  // namespace zunda::zip
