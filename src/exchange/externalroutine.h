#pragma once
// Starting other programs: the external conversion routine that the engine runs on an input file
// before loading it, and the external loading program that the user starts to fetch data from the
// exchange. Programs get an argument vector and are never run through a shell, so a file name or
// a parameter may contain any character (blanks, quotes, ";", "$(...)") and stays one argument.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zunda {

namespace fs = std::filesystem;

struct ProgramRun {
  std::string program;                 // a path, or a name looked up in PATH
  std::vector<std::string> arguments;  // each handed over as one argument
  bool wait = true;                    // wait for the program to end
  bool hidden = false;                 // no terminal: input from and output to /dev/null
  fs::path workingFolder;              // empty: the current one
  // Asked every 50 ms while waiting; false ends the program (SIGTERM) and stops waiting.
  std::function<bool()> keepWaiting;
};

struct ProgramResult {
  bool started = false;
  int exitCode = -1;  // the exit code when it was waited for and exited normally
  int signal = 0;     // the signal that ended it, if one did
  std::string error;  // why it could not be started
  bool succeeded() const { return started && exitCode == 0; }
};

// Starts the program and, when asked, waits for it.
ProgramResult RunProgram(const ProgramRun& run);

// The "Parametry:" text of the external loading dialog as arguments: blanks separate them, double
// quotes group blanks into one ("" inside quotes is a quote), and nothing else is interpreted.
std::vector<std::string> splitParameters(std::string_view text);

// The external routine's command: the setting fiExternalRoutinePath names the program, possibly
// followed by arguments of its own ("conv --pbx 42"); a setting that names an existing file as a
// whole is that file even with blanks in it.
ProgramRun routineCommand(const std::string& routinePath);

// The routine writes the input's converted file (convertedFileName, converters.h): its name with
// the extension ".ZU$", in the same folder.
struct ExternalRoutineResult {
  bool processOk = false;  // it ran and left its output: load `output` instead of the input
  fs::path output;
  ProgramResult run;
  std::string message;  // why processOk is false
};

// The engine's conversion step: runs the routine with the input file's name as one more argument,
// waits for it, and checks that it wrote the ".ZU$" file. A ".ZU$" file left from an earlier run
// is removed first, so an old conversion never passes for this one. When processOk is false the
// engine loads the unconverted input.
ExternalRoutineResult RunExternalRoutine(const std::string& routinePath, const fs::path& input,
                                         std::function<bool()> keepWaiting = {});

// The external loading dialog's texts.
namespace externaltext {
inline constexpr std::string_view Caption = "Čtení dat z ústředny";
inline constexpr std::string_view StartFailed = "Spuštění aplikace skončilo s chybou.";
}  // namespace externaltext

}  // namespace zunda
