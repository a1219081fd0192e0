#pragma once
// What the operator dialogs do to the mobile table, without the windows: adding an operator from a
// pattern, deleting one, converting an operator's prices to per-minute prices, saving one operator
// (its record and its [MJT] lines) to files and loading it back, and making an outside line the
// gateway of an operator. Errors are thrown as zunda::Error with the text the dialog shows
// (FileError, naming the file, for a failed write).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tariffs/mobileinternational.h"
#include "tariffs/mobiletable.h"

namespace zunda {

namespace fs = std::filesystem;

// Why a name cannot be an operator's name, or nothing when it can: it must not be blank, must fit
// the record (24 characters), must not repeat another operator's name (the slot `except` excluded;
// -1 for none) since lines find their operator by name, and must not hold "." or a double quote,
// which the outside-line entry that names the operator cannot carry.
std::optional<std::string> operatorNameProblem(const TMobileTable& table, std::string_view name, int except = -1);

// Adds an operator in the first empty slot: the record starts zeroed, takes a copy of the pattern
// (when given) and then the new name. Returns the slot. Throws Error when all six slots are used or
// the name is not acceptable.
int addOperator(TMobileTable& table, std::string_view name, const TMobileOperator* pattern = nullptr);
// The patterns the new-operator dialog offers ("Předvyplnit dle operátora"): the operators of the
// table by name, then the operator files "*.mob" of the folder, listed with a leading "." before
// the file's name without extension, sorted by that name.
struct OperatorPattern {
  std::string label;
  int slot = -1;  // an operator of the table, or -1
  fs::path file;  // an operator file (read with readOperatorFile)
};
std::vector<OperatorPattern> operatorPatterns(const TMobileTable& table, const fs::path& folder);

// Empties a slot (the operator's [MJT] lines are left as they are).
void deleteOperator(TMobileTable& table, int slot);

// "Ceny jsou za minutu" with the conversion confirmed: every price of the operator (price table,
// separate networks, fixed-network long distance, all five programs) is multiplied by 60 / quantum
// (a quantum below 1 counts as 1) and the prices are marked as per minute.
void convertPricesToPerMinute(TMobileOperator& op);

// The operator's record from an operator file: a file of exactly 1936 bytes, or a whole mobile
// table file (11616 bytes), whose first record is taken. Throws Error with exactly the text the
// dialog shows, "Soubor %s se nepodařilo úspěšně otevřít.", otherwise.
TMobileOperator readOperatorFile(const fs::path& file);

// The file name the save dialog proposes: the operator's name with ".mob" (characters that cannot
// stand in a file name replaced by "_").
std::string proposedOperatorFileName(const TMobileOperator& op);
// The companion file of the operator's [MJT] lines: the same name with ".mjt".
fs::path mjtCompanionOf(const fs::path& file);
// The backup of an existing file: the same name whose extension is the old one with "~" before it.
fs::path tildeBackupOf(const fs::path& file);

// The [MJT] lines of operator 1..6 (those beginning with its number and ",").
std::vector<std::string> operatorMjtLines(const std::vector<std::string>& mjt, int operatorNo);

// The international tariffs dialog's result: the operator's [MJT] lines are replaced by the given
// ones (written by formatMjtLine), in the place of its first old line, or at the end.
void setOperatorMjtLines(std::vector<std::string>& mjt, int operatorNo, const std::vector<TOperTarifMSParam>& lines);

// "Ulož data operátora": writes the record (1936 bytes, nothing else) to the file and the
// operator's [MJT] lines to the companion ".mjt" file. An existing file is first kept as its "~"
// backup (replacing an older backup). When the operator has no [MJT] lines, an existing companion
// of an earlier save is moved to its backup, so that loading the file does not bring back lines
// that no longer belong to it. Returns whether a companion file was written.
bool saveOperatorData(const fs::path& file, const TMobileTable& table, int slot, const std::vector<std::string>& mjt);

// "Načti data operátora": the record of the file replaces the slot's record (its name included),
// the slot's [MJT] lines are deleted, and the lines of the companion ".mjt" file, when it exists,
// are appended with their operator number replaced by the slot's. Nothing changes when reading
// fails.
void loadOperatorData(const fs::path& file, TMobileTable& table, int slot, std::vector<std::string>& mjt);

// The gateway dialog ("Nastavení GSM-brány"): the outside line's entry in [EXT] gets the operator's
// name as its phone number; "Vnější linka je mobilní stanice." sets the mobile flag "M" (cleared
// otherwise); "GSM-brána poskytuje impulsy 16-kHz" turns a pseudotariff line ("P") into a line
// with metering impulses ("T"). The other parameters of the entry are kept; a line without an entry
// gets one ("id=,<flags>"".<name>."). Throws Error for a name an entry cannot carry.
void assignGateway(std::vector<std::string>& extLines, std::string_view lineId, std::string_view operatorName,
                   bool mobileStation, bool gatewayImpulses);

}  // namespace zunda
