#pragma once
// Tools for raw data of the PEXA / TLINE exchanges, whose lines begin with "ii-ee" (two-digit
// extension and outside line) and end with the start time "hh:mm", a blank and the date
// "dd/mm/yy": shifting wrong dates and times, and merging the data of several exchanges into one
// numbering.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/daynumber.h"
#include "exchange/maintenance.h"

namespace zunda {

namespace fs = std::filesystem;

struct PexaStamp {
  DayNumber date = kNoDate;
  DaySeconds time = kNoTime;
};

// The date of a line's last 8 characters ("dd/mm/yy"; years below 92 are 20yy, others 19yy) and
// the time "hh:mm" that stands before it, separated by one character. Nothing when the line has no
// valid date and time there.
std::optional<PexaStamp> pexaLineStamp(std::string_view line);
// The line with its date and time moved by whole days and seconds; a time that leaves the day
// moves the date by one day (a day has 86 400 seconds). Nothing when the line has no stamp.
std::optional<std::string> shiftPexaLine(std::string_view line, std::int32_t days, std::int32_t seconds);
// The stamp of the first line that has one (the "old date and time" the user corrects).
std::optional<PexaStamp> firstPexaStamp(const fs::path& file);

// Shifts every line's date and time; lines without a stamp stay as they are. The file is replaced
// in one step. Returns the number of lines changed and tells the user "Oprava je hotova".
std::int64_t repairPexaDates(const fs::path& file, std::int32_t days, std::int32_t seconds,
                             const MaintenanceEvents& events);

enum class PexaRole { Second, Third };
// Renumbers one line for the given role:
//  second exchange: extensions 2x/3x become 4x/5x; outside lines 9x become 8x with "evenly",
//                   otherwise 91..94 become 95..98;
//  third exchange:  extensions 2x/3x become 6x/7x; outside lines 91, 92, 93, 94 become 96, 97, 86,
//                   87 with "evenly", otherwise 9x becomes 8x.
std::string mergePexaLine(std::string_view line, PexaRole role, bool evenly);
// Asks "Přejete si sloučit data z jiné ústředny\ra upravit soubor %s ?"; on yes keeps the file as
// "<name>.OLD", renumbers every line and replaces the file. True when the file was rewritten.
bool mergePexaData(const fs::path& file, PexaRole role, bool evenly, const MaintenanceEvents& events);

}  // namespace zunda
