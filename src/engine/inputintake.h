#pragma once
// The intake of input files: a load of an input file as one transaction, the same for both
// programs.
//
// The input is taken over under a name of its own for the load ("NAME~loading.EXT"), so that a
// capture appending to the file meanwhile starts a new file instead of writing into one that is
// about to be moved away. A journal (loadjournal.h) names the load before anything changes. After a
// successful load the journal says that the calls are stored; the bytes that reached the file
// during the load after what the load read go back under the input's name; the file goes into the
// backup folder. After a failed load the working file is cut back to its length before the load
// and the file goes back under its name (a newer file of that name, written meanwhile, is appended
// to it, so that its lines follow the older ones). A load that was interrupted (kill, power cut) is
// completed or rolled back in the same way at the next start of either program
// (recoverInterruptedLoad, run by TTarificator::InternalExchangeInit): no call is lost or doubled.
//
// Hosts load through it in place of calling LoadFromData themselves:
//
//   InputIntake intake(engine);
//   IntakeResult r = intake.load(file, count, showProgress);  // IntakeOptions{.moveInput = false} keeps it in place
//
// and report r (where the input went) and engine.lastLoad() (what was read and stored). The
// engine's events fire as they do in LoadFromData (OnSave and OnPushData for the records of the
// load); OnRemoveFile still fires, with the taken-over name, but the host must not move the file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/tarificator.h"

namespace zunda {

namespace fs = std::filesystem;

// Where the input file is after a load.
enum class InputFate {
  Missing,        // there was no such file: nothing was read (a file mode still replayed the stored records)
  LeftInPlace,    // it stayed under its name (not to be moved, or not loaded)
  MovedToBackup,  // loaded and moved into the backup folder
  Restored,       // taken over but not loaded: back under its own name
  Pending,        // loaded, but moving it on failed: it waits under its taken-over name for the next start
};

struct IntakeOptions {
  // Take the file over and move it into the backup folder after a successful load; false leaves
  // it where it is (a file that is only viewed, zunda-cli load --keep-input).
  bool moveInput = true;
};

struct IntakeResult {
  fs::path input;                    // the input file's own name
  bool loaded = false;               // its calls are stored (the load succeeded, or an interrupted one was completed)
  InputFate fate = InputFate::Missing;
  fs::path inputNow;                 // where the file is now (its own name, its backup copy, its taken-over name)
  std::uint64_t restBytes = 0;       // bytes written to it during the load after what was read: back under its name
  std::int64_t recordsRemoved = 0;   // records of an interrupted load cut off the working file (recovery)
  std::string problem;               // what could not be done; the journal stays and the next start tries again
};

class InputIntake {
 public:
  explicit InputIntake(TTarificator& engine) : engine_(engine) {}

  // Loads `input` (LoadFromData with the engine's loading mode) as one transaction. Throws Error
  // when another program is loading into the same working file, when an interrupted load cannot
  // be finished first, or when the file cannot be taken over; nothing has changed then.
  IntakeResult load(const fs::path& input, int& count, bool showProgress, const IntakeOptions& options = {});

 private:
  TTarificator& engine_;
};

// The free name "NAME~loading.EXT" (then "NAME~loading1.EXT", ...) beside an input file.
fs::path takeOverName(const fs::path& input);

// Finds the journal of an interrupted load of `workingFile` and completes the load (its calls were
// stored) or rolls it back. Nothing when there is no journal, or when the load is still running in
// another process.
std::optional<IntakeResult> recoverInterruptedLoad(const fs::path& workingFile);

}  // namespace zunda
