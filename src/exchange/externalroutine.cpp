/*
 * Starts external programs with posix_spawn from an argument vector, and builds the
 * conversion-routine step on top of that. RunProgram can send the standard streams to /dev/null,
 * can set a working folder, and resets the child's signal state. It then either leaves a detached
 * thread to reap the child or waits for it, blocking or polling keepWaiting. splitParameters and
 * routineCommand turn setting texts into a program and its arguments. RunExternalRoutine uses
 * routineCommand and RunProgram, then judges the run by whether the converted file exists.
 */
#include "exchange/externalroutine.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "exchange/converters.h"

// The child receives the parent's own environment through this variable.
extern char** environ;

namespace zunda {

namespace {

// These wrappers destroy the spawn objects on every return path, including the early returns after
// a failed spawn.
struct FileActions {
  posix_spawn_file_actions_t actions;
  FileActions() { ::posix_spawn_file_actions_init(&actions); }
  ~FileActions() { ::posix_spawn_file_actions_destroy(&actions); }
};

struct SpawnAttributes {
  posix_spawnattr_t attr;
  SpawnAttributes() { ::posix_spawnattr_init(&attr); }
  ~SpawnAttributes() { ::posix_spawnattr_destroy(&attr); }
};

// exitCode stays -1 unless the child exited normally, and signal stays 0 unless a signal ended it.
void collect(pid_t pid, int status, ProgramResult& result) {
  (void)pid;
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
}

}  // namespace

ProgramResult RunProgram(const ProgramRun& run) {
  ProgramResult result;
  if (run.program.empty()) {
    result.error = "no program given";
    return result;
  }
  FileActions fa;
  if (run.hidden) {
    ::posix_spawn_file_actions_addopen(&fa.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&fa.actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(&fa.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  std::string folder = run.workingFolder.string();
  // The child changes to this folder before the program is executed; an empty path leaves the
  // parent's current folder.
  if (!folder.empty()) ::posix_spawn_file_actions_addchdir_np(&fa.actions, folder.c_str());
  // The child starts with the default signal dispositions and an empty mask, whatever the host set.
  SpawnAttributes sa;
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  ::posix_spawnattr_setsigdefault(&sa.attr, &all);
  ::posix_spawnattr_setsigmask(&sa.attr, &none);
  ::posix_spawnattr_setflags(&sa.attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  std::vector<char*> argv;
  // posix_spawn takes char* const[], hence the casts. The strings belong to run, which outlives
  // the call.
  argv.push_back(const_cast<char*>(run.program.c_str()));
  for (const auto& a : run.arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  pid_t pid = 0;
  // A name without '/' is searched in PATH (for example "conv"); anything with a slash (for
  // example "./conv") is used as a path.
  bool search = run.program.find('/') == std::string::npos;
  int rc = search ? ::posix_spawnp(&pid, run.program.c_str(), &fa.actions, &sa.attr, argv.data(), environ)
                  : ::posix_spawn(&pid, run.program.c_str(), &fa.actions, &sa.attr, argv.data(), environ);
  // posix_spawn returns the error number instead of setting errno, so rc itself is passed to
  // strerror.
  if (rc != 0) {
    result.error = run.program + ": " + std::strerror(rc);
    return result;
  }
  result.started = true;
  if (!run.wait) {
    // Nobody waits for it: a detached waiter reaps it so that it leaves no zombie.
    std::thread([pid] {
      int status;
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
    return result;
  }
  int status = 0;
  if (run.keepWaiting) {
    for (;;) {
      // The program is polled every 50 ms. When keepWaiting returns false the child gets SIGTERM
      // and a blocking wait; if that signal ended it, collect then reports signal 15. A wait that
      // fails other than by EINTR returns with started true and no exit code.
      pid_t r = ::waitpid(pid, &status, WNOHANG);
      if (r == pid) break;
      if (r < 0 && errno != EINTR) return result;
      if (!run.keepWaiting()) {
        ::kill(pid, SIGTERM);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  } else {
    pid_t r;
    while ((r = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    // When the wait fails, the result keeps exitCode -1.
    if (r != pid) return result;
  }
  collect(pid, status, result);
  return result;
}

// Traced examples: `a "b c"` gives a and "b c"; `"a""b"` gives a"b; `d""e` gives de; `"" x` gives
// an empty argument and x. An unclosed quote makes the rest of the text part of the current
// argument.
std::vector<std::string> splitParameters(std::string_view text) {
  std::vector<std::string> out;
  std::string current;
  bool inWord = false, quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          current += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        current += c;
      }
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (inWord) out.push_back(std::move(current));
      current.clear();
      inWord = false;
    } else if (c == '"') {
      // inWord is set here so that an empty pair of quotes still yields an empty argument.
      quoted = inWord = true;
    } else {
      current += c;
      inWord = true;
    }
  }
  if (inWord) out.push_back(std::move(current));
  return out;
}

ProgramRun routineCommand(const std::string& routinePath) {
  ProgramRun run;
  std::error_code ec;
  // The whole setting is checked first, so an existing file such as "/opt/my conv/run" stays one
  // program despite its blank. The error_code overload keeps a missing path from throwing.
  if (fs::is_regular_file(routinePath, ec)) {
    run.program = routinePath;
    return run;
  }
  auto words = splitParameters(routinePath);
  // An empty or all-blank setting leaves program empty, and RunProgram then reports "no program
  // given".
  if (words.empty()) return run;
  run.program = words.front();
  run.arguments.assign(words.begin() + 1, words.end());
  return run;
}

ExternalRoutineResult RunExternalRoutine(const std::string& routinePath, const fs::path& input,
                                         std::function<bool()> keepWaiting) {
  ExternalRoutineResult r;
  r.output = convertedFileName(input);
  std::error_code ec;
  // Removing with an error_code does not throw when there is no old file.
  fs::remove(r.output, ec);
  ProgramRun run = routineCommand(routinePath);
  run.arguments.push_back(input.string());
  run.keepWaiting = std::move(keepWaiting);
  r.run = RunProgram(run);
  if (!r.run.started) {
    r.message = r.run.error;
    return r;
  }
  // Success depends only on the output file existing: a routine that exits non-zero but writes the
  // file still counts. The exit code is added to the message only when the routine exited
  // normally.
  if (!fs::is_regular_file(r.output, ec)) {
    r.message = "Převodní program " + run.program + " nevytvořil soubor " + r.output.string() +
                (r.run.exitCode >= 0 ? " (návratový kód " + std::to_string(r.run.exitCode) + ")" : "");
    return r;
  }
  r.processOk = true;
  return r;
}

}  // namespace zunda
