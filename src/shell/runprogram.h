#pragma once
// TAppExecute / RunProgram: starts an external program with an argument vector (never through a
// shell) and, when asked, waits for it.
#include <string>
#include <vector>

namespace zunda {

enum class TsfShowType { sstHide, sstShowNormal, sstShowMinimized, sstShowMaximized };

class TAppExecute {
 public:
  std::string ApplicationName;
  // Each parameter is one argument of the program, passed as it stands.
  std::vector<std::string> Parameters;
  TsfShowType ShowType = TsfShowType::sstShowNormal;  // no meaning for programs without a window here
  bool Wait = true;
  // -1 when the process was started, otherwise the system error of the failed start.
  int ResultCode = 0;
  // The exit code of a waited-for process (0 when waiting failed or the process did not end normally).
  int ExitCode = 0;

  // Starts the program; true when it was started.
  bool Execute();
};

// The host's run of an external program (the engine's conversion routine): true when it started
// and, with wait, ran to its end. An empty parameter text passes no argument.
bool RunProgram(const std::string& program, const std::string& parameters, bool wait = true, int* exitCode = nullptr);

}  // namespace zunda
