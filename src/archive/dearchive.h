#pragma once
// De-archiving: chosen members of the program's archive are unpacked and
// joined into one record file, "ZUNDA.TF", whose records the host then loads in memory only (the
// engine's lmMemoryOnly mode, fed by RecordFeed) and shows under the name "<ZIP-ARC>"; nothing
// is written to the working file. The record file is deleted afterwards.
//
// Members are unpacked in memory and only their records are written, so no stored member name
// ever becomes a path (names that would lead outside the folder are refused all the same); each
// member adds its whole records only, so a member whose length is not a multiple of the record size
// cannot shift the records of the members after it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/phonex.h"
#include "exchange/maintenance.h"

namespace zunda {

namespace dearchivetext {
inline constexpr std::string_view Caption = "Dearchivace z diskety";
inline constexpr std::string_view StartLog = "Zahájení dearchivace";
inline constexpr std::string_view EndLog = "Ukončení dearchivace";
inline constexpr std::string_view Open = "Ote&vři";
inline constexpr std::string_view Operation = "Dearchive";
// The name the views show for records loaded from the archive.
inline constexpr std::string_view SourceName = "<ZIP-ARC>";
// The record file in the DATA folder.
inline constexpr std::string_view RecordFile = "ZUNDA.TF";
// Column captions of the member list.
inline constexpr std::string_view Columns[] = {"Soubor", "Délka+", "Délka-", "-%", "Datum", "Čas"};
}  // namespace dearchivetext

// One row of the member list, from the archive's listing line.
struct ArchiveMemberRow {
  std::string name;
  std::uint64_t size = 0;
  std::uint64_t packedSize = 0;
  std::string ratio;  // e.g. "-60%"
  std::string date;   // "dd.mm.yyyy"
  std::string time;   // "hh:mm:ss"
};

// The members of an archive; none when it does not exist. Throws FileError when it is damaged.
std::vector<ArchiveMemberRow> ArchiveMembers(const std::filesystem::path& archive);

struct DearchiveResult {
  std::filesystem::path recordFile;  // DATA/ZUNDA.TF, empty when nothing was unpacked
  std::int64_t records = 0;
  std::vector<std::string> unpacked;  // members joined into the record file
  std::vector<std::string> failed;    // members refused or damaged (told through events)
  std::uint64_t droppedBytes = 0;     // bytes of cut-short records left out
};

// Logs "Zahájení dearchivace", unpacks the chosen members (in memory, each checked against its
// CRC) and joins their records into `dataFolder`/ZUNDA.TF, replacing an older one. With no member chosen nothing happens. Throws FileError when the
// archive cannot be read or the record file cannot be written.
DearchiveResult Dearchive(const std::filesystem::path& archive, const std::vector<std::string>& members,
                          const std::filesystem::path& dataFolder, const MaintenanceEvents& events);

// Reads the record file, hands its records to `show` (the host loads them in memory only),
// deletes the file and logs "Ukončení dearchivace". Nothing when the file does not exist.
void LoadDearchived(const std::filesystem::path& recordFile,
                    const std::function<void(const std::vector<TPhoneX>& records)>& show,
                    const MaintenanceEvents& events);

// The engine's record source for a load in memory only (its OnGetItem): hands out the records one
// by one with the total as the maximum, then answers IsValid = false.
class RecordFeed {
 public:
  explicit RecordFeed(std::vector<TPhoneX> records) : records_(std::move(records)) {}
  void operator()(TPhoneX& data, bool& isValid, int& max);
  std::size_t handedOut() const { return next_; }

 private:
  std::vector<TPhoneX> records_;
  std::size_t next_ = 0;
};

}  // namespace zunda
