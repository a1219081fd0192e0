#pragma once
// The configuration data file: one sectioned Windows-1250 text file holding the exchange
// definition, the extension and outside-line lists, the user tariff lists, the number list, the
// guest book, the supplier data and the [CFG] settings. Read once at start into one string list
// per section, written once at the finish.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/config.h"

namespace zunda {

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;

class ConfigData {
 public:
  Lines DEF, INT, EXT, SV, UZL, MSC, SPC, XCL, SC, RCP, SLZ, ICL, USR, MJT, CFG;

  // The section names in the order they are written.
  static const std::array<std::string_view, 15>& sectionNames();
  // The list of a known section (exact name), or nullptr.
  Lines* section(std::string_view name);
  const Lines* section(std::string_view name) const;
  void clear();

  struct LoadResult {
    bool found = false;             // the file existed and was read
    bool hadCfg = false;            // a [CFG] section was read
    bool olderThanExecutable = false;
    bool iclRejected = false;       // an [ICL] section was dropped for its first line
    bool hadEnd = false;            // the [END] marker was found
    std::vector<std::string> droppedSections;  // unknown sections, not written back
  };

  // Reads the file into the section lists and the [CFG] lines into the record (every default when
  // the file has no [CFG] section; a missing file leaves lists and record as they are). When the file is older than `executable`, syFirstTime becomes 255. The caller
  // then completes the built-in lists and regenerates the year's holidays (the tariff unit).
  LoadResult LoadConfigData(const fs::path& file, TConfig& config, const fs::path& executable = {});

  // The whole file as lines: headers and lists in section order, optional empty sections left out,
  // [CFG] written freshly from the record, [END] last.
  Lines buildLines(const TConfig& config) const;

  // Writes the file safely: the new file is written completely beside the old one, which is kept
  // as "<file>.bak" and replaced only then. False with `error` set to the message for the log
  // ("Chyba při uložení dat konfigurace do souboru " and the file name) when writing fails; the
  // old file is then untouched.
  // Writes the file safely; the previous file becomes file + ".bak" (without a stored password).
  bool SaveAllDat(const fs::path& file, const TConfig& config, std::string& error) const;

  // Extension list [INT] ("extension=group,name"); exact, case-sensitive comparisons.
  std::string ExtensionName(std::string_view extension) const;
  bool InGroup(std::string_view group, std::string_view extension) const;
  std::string GroupList() const;  // distinct non-empty groups, trimmed, sorted, one per line
  void RenameGroupOrName(std::string_view newText, std::string_view oldText);
  void SetCallerName(std::string_view extension, std::string_view name);
};

inline constexpr std::string_view kUnassignedExtension = "** NEOBSAZENO **";

// The parts of an [INT] line: key (before the first "="), group (up to the first ","), name.
struct ExtensionEntry {
  std::string extension, group, name;
};
ExtensionEntry parseExtensionLine(std::string_view line);
std::string formatExtensionLine(const ExtensionEntry& e);

// The parts of an [EXT] line: line identifier, index text, and the parameters after the first ",".
struct OutsideLineEntry {
  std::string line, index, parameters;
};
OutsideLineEntry parseOutsideLine(std::string_view text);

// The bytes of a configuration data file with the value of fiUserPalmes in its [CFG] section
// emptied (versions before the hashed user store kept the last user's password there, reversibly);
// nothing when the file holds no such value.
std::optional<std::string> withoutStoredPassword(std::string_view bytes);

}  // namespace zunda
