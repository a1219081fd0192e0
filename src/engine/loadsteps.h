#pragma once
// The steps that end a load transaction, shared by the intake, the engine's own loads and the
// recovery at start. Each step can be interrupted at any point and run again from the journal
// with the same result: nothing is done twice, nothing is left half done.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/inputintake.h"
#include "engine/loadjournal.h"

namespace zunda::loadsteps {

namespace fs = std::filesystem;

// A free name beside `file`: its stem, `tag`, a number from the second on, its extension
// ("data.zu" with "~loading": "data~loading.zu", "data~loading1.zu", ...).
fs::path freeNameBeside(const fs::path& file, const std::string& tag);

// Rolls a load back: its records (those after the journal's length that carry its stamp) are cut
// off the working file and a taken-over input goes back under its name. Removes the journal.
// Throws Error when that cannot be done (the journal then stays).
void rollBack(LoadJournal& j, const fs::path& journalPath, IntakeResult& r);

// Completes a load whose records are stored: the bytes written to the input after what the load
// read go back under its name, and the input goes into the backup folder. Removes the journal.
// Throws Error when that cannot be done (the journal then stays).
void complete(LoadJournal& j, const fs::path& journalPath, IntakeResult& r);

// With the load lock held: finishes the interrupted load of `workingFile`, if there is one.
// Throws Error when its journal cannot be read or the load cannot be finished.
std::optional<IntakeResult> recoverLocked(const fs::path& workingFile);

}  // namespace zunda::loadsteps
