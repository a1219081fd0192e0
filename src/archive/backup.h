#pragma once
// Backups of the program's data ("Zálohovat") and their restore ("Obnovit").
//
// A backup packs the files of the checked groups into "zal-yyyymmdd-hhmmss.zip", built in a
// private folder of the system's temporary folder with names relative to the program folder, and
// moves it onto the chosen medium only after the medium was checked and the zip found to fit its
// free space. Nothing on the medium is written before that. A move that fails leaves the zip where
// it was built and says where. The protocol of the run is saved beside the zip as ".txt".
// A restore unpacks every member into the program folder, replacing files of the same name; a
// member whose name would lead outside that folder is refused.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/mediumcheck.h"
#include "exchange/maintenance.h"

namespace zunda {

class ProgramFiles;

namespace backuptext {
inline constexpr std::string_view PageBackup = "Zálohovat";
inline constexpr std::string_view PageRestore = "Obnovit";
inline constexpr std::string_view PageService = "Servisní menu";
inline constexpr std::string_view ProtocolBox = "Protokol o zálohování";
inline constexpr std::string_view ProtocolStart = "Protokol...";
inline constexpr std::string_view StatusFile = "zálohuji ";
inline constexpr std::string_view StatusFolder = "adresář ";
inline constexpr std::string_view ProtocolFile = "záloha .. ";
inline constexpr std::string_view ProtocolOk = "OK.";
inline constexpr std::string_view ProtocolCancelled = "Operace odvolána...";
inline constexpr std::string_view SaveFailed = "Data se nepodařilo řádně uložit !";
inline constexpr std::string_view Done = "Operace byla ukončena .";
inline constexpr std::string_view MoveFailed = "Operace meproběhla správně .";
inline constexpr std::string_view FindItHere = "Soubor byste měli nalézt zde ";
inline constexpr std::string_view NoRoom = "Na vybraném médiu není zřejmě dost místa,\r\nvyberte jiné médium.";
inline constexpr std::string_view ChooseOther = "Vyberte jiné médium/adresář";
inline constexpr std::string_view RestoreQuestion =
    "Pokud bude nalezen stejný soubor, bude přepsán tím ze zálohy.\r\n\r\nPřejete si pokračovat ?";
// The file filter of the restore page. The backups this program writes are zip files.
inline constexpr std::string_view RestoreFilter = "Zálohové soubory (*.zip)|*.zip|Všechny soubory (*.*)|*.*";
inline constexpr std::string_view RestoreAskBox = "Dotázat se na přepsání při obnově";
inline constexpr std::string_view Operation = "Backup";
}  // namespace backuptext

enum class BackupGroup { Data, Configuration, Logs, Lists, Parameters, Folders };

struct BackupGroupInfo {
  BackupGroup group;
  std::string_view caption;  // the check list's item
  bool checkedByDefault;
  std::string_view key;      // a short name for the command line
};
const std::array<BackupGroupInfo, 6>& backupGroups();

// What a group takes: existing files (absolute), and for the folder group the folders whose files
// (with their subfolders) are taken.
struct BackupSources {
  std::vector<std::filesystem::path> files;
  std::vector<std::filesystem::path> folders;
};
BackupSources backupSources(BackupGroup group, const ProgramFiles& files);

// "zal-yyyymmdd-hhmmss.zip" of the current moment.
std::string backupZipName();

struct BackupRequest {
  std::filesystem::path folder;            // the chosen medium
  std::vector<BackupGroup> groups;         // the checked groups
  bool showProtocol = true;
  std::filesystem::path programFolder;     // names in the zip are relative to it
  std::filesystem::path temporaryFolder;   // empty: the system's
};

struct BackupEvents : MaintenanceEvents {
  // The status line while files are packed.
  std::function<void(const std::string& text)> status;
  // Another medium when the zip does not fit; none cancels. Unattached: cancel.
  std::function<std::optional<std::filesystem::path>(const std::string& caption)> chooseFolder;
  // Replaces the look at the medium (tests).
  std::function<MediumFacts(const std::filesystem::path& folder)> probe;
};

struct BackupResult {
  bool done = false;          // the zip lies on the medium
  bool cancelled = false;     // no medium with room was chosen: the zip was removed
  bool moveFailed = false;    // the zip stays at `zip`, where it was built
  std::filesystem::path zip;  // where the zip is now (empty when there is none)
  std::filesystem::path protocolFile;
  std::vector<std::string> protocol;
  bool showProtocol = false;  // the host shows the protocol
  std::vector<std::string> skipped;  // files that could not be packed
};

BackupResult RunBackup(const ProgramFiles& files, const BackupRequest& request, const BackupEvents& events);

struct RestoreResult {
  bool done = false;  // every member was restored
  std::vector<std::string> restored;
  std::vector<std::string> refused;
};

// Unpacks every member of the backup into the program folder, replacing files (the question is
// the host's, asked before). Refused or damaged members are told and left out; the others are
// restored. Tells "Operace byla ukončena ." at the end. Throws FileError when the backup cannot
// be read.
RestoreResult RestoreBackup(const std::filesystem::path& backup, const std::filesystem::path& programFolder,
                            const MaintenanceEvents& events);

}  // namespace zunda
