#pragma once
// The packed tariff update file (base name + ".tar.zuq" beside the program's own files): new
// texts of the built-in 2002 tariff tables, read at start so that users receive tariff changes
// without a new program. Layout (little-endian): CRC-32 of the unpacked text (4 bytes), packed
// length (4), unpacked length (4), then the text packed with Shrink. The text is Windows-1250
// lines: "[HEAD]" and its lines (ignored), then sections such as "[WORLD]" each followed by the
// lines of that table, and "[END]". A damaged file is ignored as a whole.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/sections.h"

namespace zunda {

class ProgramFiles;

// The sections an update may carry, in the order they are written: "WORLD", "XCALL",
// "SERVICES1", "SERVICES2", "INTERNET", "LOCAL", "INTERCITY", "CUTO", "NSC2002".
const std::vector<std::string>& tariffUpdateSectionNames();

// The file's bytes for the given sections (by their names, written in the order above; lines in
// UTF-8) and head lines. Throws Error for an unknown section, a repeated one, or a line that would
// read as a section header.
std::string packTariffUpdate(const std::vector<TextSection>& sections,
                             const std::vector<std::string>& head = {});

// The known sections of an update file's bytes ("[WORLD]" ... with their lines in UTF-8), in file
// order (a repeated section keeps its last text); nothing when the file is incomplete, damaged or
// fails its CRC, with the reason in `problem` when given. The tariff tables apply them
// (TzuDM2002::applyUpdate).
std::optional<std::vector<TextSection>> unpackTariffUpdate(std::string_view bytes, std::string* problem = nullptr);

// Reads an update file; nothing when it does not exist (no problem then) or is unusable.
std::optional<std::vector<TextSection>> readTariffUpdate(const std::filesystem::path& file,
                                                         std::string* problem = nullptr);

// Where the program looks for its update: beside its own files, named after the base name.
std::filesystem::path tariffUpdateFile(const ProgramFiles& files);

// Reads the program's update file (a damaged one is ignored as a whole) and hands it to the shared
// tariff tables, before their first use. The programs call it once at start.
void installTariffUpdate(const ProgramFiles& files);

}  // namespace zunda
