#pragma once
// Installing an exchange: the whole configuration data file a new installation writes, made from
// the chosen definition, the kind of line operation and the digital-network choice.
//
// The file holds, in this order: [DEF] with the definition; [INT] with one entry per extension
// ("number=index,** NEOBSAZENO **"); [EXT] with one entry per outside line ("line=index,",
// "D" when digital, the operation letter and U"".. ); [SV] with the holidays; [SC] with the
// number list when a reinstallation keeps it; [SLZ] with the line services of the PEXA / TLINE /
// CTLINE family (empty for other types); [END]. Indexes count from 0 over each whole list.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "exchange/exchangedefinition.h"

namespace zunda {

// The kinds of line operation ("druh provozu"): the letter written into each outside-line entry
// and the code the installation hands back.
struct LineOperation {
  char letter;
  std::uint8_t code;
  const char* caption;
};
const std::vector<LineOperation>& lineOperations();  // P 1, T 0, C 3, S 4
const LineOperation* findLineOperation(char letter);

struct InstallRequest {
  ExchangeDefinition definition;  // the mask may still carry its display quotes
  bool useSerialLine = true;      // "Použití sériové linky je možné"; off writes ",,,,"
  bool digital = true;            // "Digitální síť"
  char operation = 0;             // P, T, C or S; 0 when none was chosen
  bool firstInstall = true;
};

// What the installation takes from the other units.
struct InstallSources {
  std::vector<std::string> holidays;    // the built-in holiday lines of [SV]
  std::vector<std::string> numberList;  // the current [SC] list, kept when not a first installation
  // When set, a [CFG] section with this operation code as fiPreferencesTariff and syFirstTime=255
  // is written, so that a later process (the command-line tool) can apply the first-start rules
  // with it. The desktop hands the code to the engine directly and leaves this unset.
  std::optional<std::uint8_t> recordOperationCode;
};

// The message when a type or an operation kind is missing; empty when the request can be installed.
std::string validateInstallRequest(const InstallRequest& request);

// Whether a type key belongs to the PEXA / TLINE / CTLINE family (compared without regard to case).
bool isPexaFamily(std::string_view typeKey);

// The lines of the configuration data file. Throws zunda::Error for an invalid request (the
// message of validateInstallRequest) or a range text that cannot be expanded.
std::vector<std::string> buildInstallationLines(const InstallRequest& request, const InstallSources& sources);

// The section lists of a configuration data file's lines (an installation held in memory).
ConfigData configDataFromLines(const std::vector<std::string>& lines);

// Writes the configuration data file safely (the previous file is kept as "<file>.bak") and
// returns the operation kind code. Throws zunda::Error as above, FileError when writing fails.
std::uint8_t InstallExchange(const fs::path& file, const InstallRequest& request, const InstallSources& sources);

}  // namespace zunda
