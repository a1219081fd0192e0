#pragma once
// Archiving and deleting call records of the working file.
//
// Archiving moves records into the program's zip archive (base name + ".zip"): all of them, those
// of chosen load batches, or the user's selection; optionally split into one member per extension
// and month ("pob-21-dat-3m2003y.tf"), else one member per run ("Arc-20030321-101500.tf") or, for
// all data, the working file itself. Members hold records in the working file's layout.
// Deleting marks the chosen records deleted. Both change the working file only through the
// records' status byte followed by packing, so an interrupted run leaves every record either
// untouched or marked.
//
// Order of work, chosen so that no call can get lost: the archive is written completely first;
// only then are the records marked archived and the working file packed. A failed archive save
// leaves the working file as it was. A member that already exists in the archive keeps its
// records and receives the new ones after them, so archiving the same extension and month twice
// never drops the calls archived the first time.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/phonex.h"
#include "core/daynumber.h"
#include "exchange/maintenance.h"

namespace zunda {

class ProgramFiles;

namespace archivetext {
inline constexpr std::string_view ConfirmArchive =
    "Operace udělá zásah do souboru. Opravdu si přejete archivovat záznamy ?";
inline constexpr std::string_view ConfirmDelete =
    "Operace udělá zásah do souboru. Opravdu si přejete odstranit záznamy ?";
inline constexpr std::string_view ArchiveCaption = "Archivace dat";
inline constexpr std::string_view DeleteCaption = "Výmazy dat";
inline constexpr std::string_view ChoiceAll = "Všechna data";
inline constexpr std::string_view ChoiceStamps = "Dle datumu vložení";
inline constexpr std::string_view ChoiceSelection = "Dle aktuálního výběru";
inline constexpr std::string_view SplitBox = "Data rozhodit po měsících a pobočkách";
inline constexpr std::string_view ArchiveLog = "Archivace záznamů";
inline constexpr std::string_view ArchiveDone = "Archivace byla úspěšně ukončena.";
inline constexpr std::string_view ArchiveFailed =
    "Archivace skončila s chybou (-55854).\r\nData se nepodařilo uložit do ";
inline constexpr std::string_view DeleteLog = "Vymazávání záznamů";
inline constexpr std::string_view DeleteDone = "Vymazávání bylo úspěšně ukončeno.";
inline constexpr std::string_view DeleteFailed = "Vymazávání nebylo úspěšně dokončeno.";
inline constexpr std::string_view MarkFailed = "Data na disku se nepodařilo označit. \r\nOperace skončila neúspěšně.";
inline constexpr std::string_view NothingChecked = "Soubor neobsahuje žádné označené záznamy.";
// Operation names of the log lines.
inline constexpr std::string_view ArchiveOperation = "Archive";
inline constexpr std::string_view DeleteOperation = "Delete";
}  // namespace archivetext

// A load stamp: the moment a batch of records entered the working file, as "yyyymmddhhmmss".
std::string loadStampText(DayNumber day, DaySeconds seconds);
std::string loadStampOf(const TPhoneX& record);
// The day and seconds of a stamp; nothing when the text is not 14 digits of a real moment.
std::optional<std::pair<DayNumber, DaySeconds>> parseLoadStamp(std::string_view stamp);
// The distinct load stamps of records, sorted (records without a load date are left out).
std::vector<std::string> LoadStamps(const std::vector<TPhoneX>& records);

// The member of a record when archiving with splitting: "pob-" + extension + "-dat-" + month +
// "m" + year + "y.tf", month without a leading zero; a record without a date gives month 0 and
// year 0. Characters of the extension that would make a path ("/", "\", control characters) are
// written as "_", so an extension text can never place a member in a folder.
std::string splitMemberName(std::string_view extension, DayNumber date);
// The member of one run without splitting: "Arc-yyyymmdd-hhmmss.tf".
std::string runMemberName(DayNumber day, DaySeconds seconds);

// Which records an operation takes.
struct RecordChoice {
  enum class By { AllData, LoadStamps, Selection };
  By by = By::Selection;
  std::vector<std::string> stamps;        // LoadStamps: the chosen stamps
  std::vector<std::int64_t> recordSlots;  // Selection: record numbers (0-based) in the working file
};

// The working-file record numbers of records the host holds (its loaded list keeps copies, not
// positions). Each record is matched to the first live record of the file (status neither
// deleted nor archived) with the same 250 bytes, each file record at most once, so two equal
// calls selected twice take two records. Records without a match are left out.
std::vector<std::int64_t> slotsOfRecords(const std::filesystem::path& workingFile, const std::vector<TPhoneX>& records);

struct RecordArchiveFiles {
  std::filesystem::path workingFile;  // file kind "tf"
  std::filesystem::path archive;      // file kind "zip"
  MaintenanceFiles maintenance;       // "$$$", "bad", "del": packing
  static RecordArchiveFiles of(const ProgramFiles& files);
};

struct RecordOperationResult {
  bool ok = false;                        // done (also when there was nothing to do)
  std::int64_t records = 0;               // records archived or deleted
  std::vector<std::int64_t> recordSlots;  // their record numbers before packing
  std::vector<std::string> members;       // members written to the archive
  bool packed = false;
};

// Archives the chosen records (see the file comment); with AllData and no splitting the whole
// working file becomes one member named like the file and the file is removed. Logs
// "Archivace záznamů" and tells the outcome through events.message. Throws FileError when the
// working file cannot be read or marked (the archive may then already hold the records; the
// working file still holds them too, so nothing is lost).
RecordOperationResult ArchiveRecords(const RecordArchiveFiles& files, const RecordChoice& choice, bool split,
                                     const MaintenanceEvents& events);

// Deletes the chosen records (load stamps or selection; AllData is not offered): marks them
// deleted and packs. Logs "Vymazávání záznamů" and tells the outcome.
RecordOperationResult DeleteRecords(const RecordArchiveFiles& files, const RecordChoice& choice,
                                    const MaintenanceEvents& events);

}  // namespace zunda
