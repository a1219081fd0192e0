#pragma once
// The data manager ("Připojovač jiných souborů"): finds older raw data files of the checked types
// in a folder, analyses each with the installed exchange definition (records, first and last
// date, days, total call time), and appends the chosen ones to the program's capture file so that
// the next load processes them.
//
// The analysis only reads: it counts in memory and touches none of the program's files (the
// "bad" file keeps what earlier loads put there). Appending never joins two calls into one line:
// when the capture file does not end with a line break, one is written before the appended file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/config.h"
#include "core/daynumber.h"
#include "exchange/maintenance.h"

namespace zunda {

class LineDecoder;

namespace managertext {
inline constexpr std::string_view Caption = "Připojovač jiných souborů";
inline constexpr std::string_view NoConfirmBox = "Nezobrazovat potvrzovací dialog";
inline constexpr std::string_view Attach = "Př&ipoj";
inline constexpr std::string_view ViewFile = "Prohlédni obsah souboru";
inline constexpr std::string_view AttachQuestion = "Připojit soubor %s k pracovnímu souboru ?";
inline constexpr std::string_view AttachDone = "Připojování souborů bylo úspěšně dokončeno.";
inline constexpr std::string_view HeaderSettingsKey = "HeaderManagPaneSections";
// Analysis columns after name, size, date and time.
inline constexpr std::string_view AnalysisColumns[] = {"Záznamů", "1.Datum", "n.Datum", "Dnů", "Čas celk."};
inline constexpr std::string_view Operation = "Manager";
}  // namespace managertext

// A file type of the list: a check box with an editable extension.
struct RawFileType {
  bool checked = false;
  std::string extension;  // without the dot
};
// "ZU" (checked), "SAV", "ML", "TEL".
std::vector<RawFileType> defaultRawFileTypes();

struct RawFileAnalysis {
  bool done = false;
  std::int64_t records = 0;
  std::int64_t badLines = 0;
  DayNumber firstDate = kNoDate;  // earliest date of the records
  DayNumber lastDate = kNoDate;   // latest
  std::int64_t days = 0;          // distinct dates
  std::int64_t totalSeconds = 0;  // summed call time
  std::string error;              // why the file could not be analysed
};

struct RawFileRow {
  std::filesystem::path path;
  std::uint64_t size = 0;
  DayNumber date = kNoDate;  // of the file's modification
  DaySeconds time = kNoTime;
  RawFileAnalysis analysis;
};

// The files "*.<extension>" of each checked type in the folder (the extension compared without
// regard to case), sorted by name; `captureFile`, the program's own capture file, is never listed.
std::vector<RawFileRow> ListRawFiles(const std::filesystem::path& folder, const std::vector<RawFileType>& types,
                                     const std::filesystem::path& captureFile);

// Decodes every line of the file as a load would (the exchange type's converter, raw framing, the
// exact-length rule). With the external routine switched on (fiExternalRoutineActive and a path),
// the file is first converted by it and its ".ZU$" output analysed and removed.
RawFileAnalysis AnalyseRawFile(const std::filesystem::path& file, const TConfig& config, LineDecoder& decoder);

// The row texts of an analysis: records, first date, last date, days, total time (long form).
std::vector<std::string> analysisTexts(const RawFileAnalysis& analysis);

struct AttachResult {
  std::vector<std::filesystem::path> attached;  // their rows leave the list
  std::vector<std::filesystem::path> declined;  // answered No: their rows are unticked
  std::vector<std::filesystem::path> failed;    // could not be read or appended (told)
};

// Appends each file, byte for byte, to the capture file (created when missing). Unless
// `skipConfirmation`, each is confirmed first. Tells "Připojování souborů bylo úspěšně
// dokončeno." at the end when nothing failed. The capture file itself is never appended to
// itself.
AttachResult AttachRawFiles(const std::vector<std::filesystem::path>& files, const std::filesystem::path& captureFile,
                            bool skipConfirmation, const MaintenanceEvents& events);

}  // namespace zunda
