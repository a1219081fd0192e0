#include "shell/runprogram.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

namespace zunda {

bool TAppExecute::Execute() {
  ExitCode = 0;
  if (ApplicationName.empty()) {
    ResultCode = ENOENT;
    return false;
  }
  std::vector<std::string> args;
  args.push_back(ApplicationName);
  args.insert(args.end(), Parameters.begin(), Parameters.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = ::posix_spawnp(&pid, ApplicationName.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    ResultCode = rc;
    return false;
  }
  ResultCode = -1;
  if (Wait) {
    int status = 0;
    pid_t r;
    do {
      r = ::waitpid(pid, &status, 0);
    } while (r < 0 && errno == EINTR);
    if (r == pid && WIFEXITED(status)) ExitCode = WEXITSTATUS(status);
  }
  return true;
}

bool RunProgram(const std::string& program, const std::string& parameters, bool wait, int* exitCode) {
  TAppExecute e;
  e.ApplicationName = program;
  if (!parameters.empty()) e.Parameters.push_back(parameters);
  e.Wait = wait;
  bool started = e.Execute();
  if (exitCode) *exitCode = e.ExitCode;
  return started;
}

}  // namespace zunda
