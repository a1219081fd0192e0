#pragma once
// What the engine does for the gateway path at its start and finish: the mobile table loaded from
// its file and remembered as it was, written back at the finish only when it changed, and the
// default traffic type of outside lines derived from the outside-line list.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tariffs/mobiletable.h"

namespace zunda {

struct TConfig;

// The mobile table of a run: the table the dialogs edit and its state at start.
struct MobileTableState {
  fs::path file;
  TMobileTable table;
  TMobileTable atStart;
  MobileTableLoad load;

  // Loads the file (the built-in defaults without one) and remembers the result as the state at start.
  static MobileTableState open(const fs::path& file);
  // The save of the finish (see SaveMobiles).
  MobileSave save(std::string& error) const { return SaveMobiles(file, table, atStart, error); }
};

// The default traffic type of outside lines from the traffic letters of the [EXT] entries: 0 when
// every line has "T", 1 when every line has "P", 3 when every line has "C", 4 when every line has
// "S", 2 when some lines have "T", some "P" and some "S" and none "C", otherwise 1 (also for an
// empty list). A line's letter is the first of T, P, C, S it holds.
std::uint8_t deriveDefaultTraffic(const std::vector<std::string>& extLines);

// Start step of the engine when a configuration data file existed: fiPreferencesTariff becomes the
// derived traffic type, and the listing's impulses column (bit 0x8 of optDisplay) is switched on
// for 0, 2, 3 and 4 and off for 1.
void applyDefaultTraffic(TConfig& config, const std::vector<std::string>& extLines);

// The bit of optDisplay for the column "Počet tarifních impulsů".
inline constexpr std::uint32_t kDisplayImpulsesColumn = 0x8;

}  // namespace zunda
