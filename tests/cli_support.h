#pragma once
// Starting programs from the tests: zunda-cli, zunda and the real readers of the outputs (unzip, zip,
// xmllint, LibreOffice, ...). There is one way: an argument vector given to posix_spawn, never a
// shell string, so no path or text of a test is ever read as shell syntax. The child gets a work
// folder, a standard input and the test's environment with the locale and the time zone pinned;
// its exit status, standard output and standard error come back apart.
//
// Standard input, output and error are unlinked temporary files rather than pipes: a child that
// writes a lot never blocks on a full pipe, and output written so far can be read while it runs.
// No Qt and no GoogleTest here, so the window tests use it as well.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace zunda::test {

// The locale and time zone of every test and of every program a test starts.
inline constexpr const char* kPinnedLocale = "C";
inline constexpr const char* kPinnedTimeZone = "Europe/Prague";

struct RunOptions {
  // The child's current folder; empty: the test's own.
  std::filesystem::path workdir{};
  // What the child reads on its standard input (empty: an empty input, never the test's terminal).
  std::string input{};
  // Standard output is a pipe, as in "program | cat" (a program may write otherwise when its output
  // cannot seek: zip then puts sizes after the data); the test still gets it whole in `out`.
  bool outputThroughPipe = false;
  // Variables set on top of the test's environment, after LC_ALL=C and TZ=Europe/Prague (so they can
  // change those too); a variable without a value is removed.
  std::vector<std::pair<std::string, std::optional<std::string>>> env{};
  // A child still running after this long is killed, so a hung program ends the test instead of
  // the test run. A guard, not a measurement.
  std::chrono::seconds timeout{300};
};

struct RunResult {
  int exitCode = -1;  // -1 when the program did not start, was ended by a signal or timed out
  int signal = 0;     // the signal that ended it, 0 when it exited
  std::string out, err;
  std::string failure;  // why it did not start, or that it timed out

  bool ok() const { return exitCode == 0; }
};

// "exit 1", the failure and both streams, for the message of a failed expectation.
inline std::ostream& operator<<(std::ostream& os, const RunResult& r) {
  os << "exit " << r.exitCode;
  if (r.signal) os << " (signal " << r.signal << ")";
  if (!r.failure.empty()) os << " (" << r.failure << ")";
  return os << "\n--- stdout:\n" << r.out << "--- stderr:\n" << r.err;
}

namespace detail {

// An unlinked temporary file, closed when the program is started (O_CLOEXEC); the child gets it
// through dup2.
inline int anonymousFile() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zunda-run-XXXXXX").string();
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd >= 0) ::unlink(pattern.c_str());
  return fd;
}

inline std::string contents(int fd) {
  std::string out;
  if (fd < 0) return out;
  char buf[65536];
  for (off_t at = 0;;) {
    ssize_t n = ::pread(fd, buf, sizeof buf, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
    at += n;
  }
  return out;
}

inline std::vector<std::string> environment(const RunOptions& options) {
  std::vector<std::pair<std::string, std::optional<std::string>>> changes = {{"LC_ALL", kPinnedLocale},
                                                                             {"TZ", kPinnedTimeZone}};
  changes.insert(changes.end(), options.env.begin(), options.env.end());
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    std::string_view entry(*e);
    std::string_view name = entry.substr(0, entry.find('='));
    bool changed = false;
    for (const auto& c : changes) changed = changed || c.first == name;
    if (!changed) env.emplace_back(entry);
  }
  // The last change of a name wins.
  for (std::size_t i = 0; i < changes.size(); ++i) {
    bool later = false;
    for (std::size_t j = i + 1; j < changes.size(); ++j) later = later || changes[j].first == changes[i].first;
    if (!later && changes[i].second) env.push_back(changes[i].first + "=" + *changes[i].second);
  }
  return env;
}

}  // namespace detail

// A program running beside the test (a capture that waits for data, a second start of the window).
// The destructor kills and reaps a child that is still running.
class ChildProcess {
 public:
  // argv[0] is the program: a path, or a name looked up on the PATH.
  explicit ChildProcess(std::vector<std::string> argv, RunOptions options = {}) : options_(std::move(options)) {
    outFd_ = detail::anonymousFile();
    errFd_ = detail::anonymousFile();
    int inFd = detail::anonymousFile();
    if (argv.empty() || outFd_ < 0 || errFd_ < 0 || inFd < 0) {
      failure_ = argv.empty() ? "no program given" : std::string("no temporary file: ") + std::strerror(errno);
      if (inFd >= 0) ::close(inFd);
      return;
    }
    for (std::size_t at = 0; at < options_.input.size();) {
      ssize_t n = ::write(inFd, options_.input.data() + at, options_.input.size() - at);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      at += static_cast<std::size_t>(n);
    }
    ::lseek(inFd, 0, SEEK_SET);
    int pipeFds[2] = {-1, -1};
    if (options_.outputThroughPipe && ::pipe2(pipeFds, O_CLOEXEC) != 0) {
      failure_ = std::string("no pipe: ") + std::strerror(errno);
      ::close(inFd);
      return;
    }

    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    std::vector<std::string> env = detail::environment(options_);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inFd, 0);
    posix_spawn_file_actions_adddup2(&actions, options_.outputThroughPipe ? pipeFds[1] : outFd_, 1);
    posix_spawn_file_actions_adddup2(&actions, errFd_, 2);
    if (!options_.workdir.empty()) posix_spawn_file_actions_addchdir_np(&actions, options_.workdir.c_str());
    // The child starts with the default signal actions and no blocked signals, whatever the test
    // runner has set.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const bool path = argv[0].find('/') == std::string::npos;
    int rc = path ? ::posix_spawnp(&pid_, args[0], &actions, &attr, args.data(), envp.data())
                  : ::posix_spawn(&pid_, args[0], &actions, &attr, args.data(), envp.data());
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    ::close(inFd);
    if (options_.outputThroughPipe) {
      ::close(pipeFds[1]);
      // Copies the pipe into the output file until the child (and whatever inherited the pipe) ends.
      pump_ = std::thread([from = pipeFds[0], to = outFd_] {
        char buf[65536];
        for (;;) {
          ssize_t n = ::read(from, buf, sizeof buf);
          if (n < 0 && errno == EINTR) continue;
          if (n <= 0) break;
          for (ssize_t at = 0; at < n;) {
            ssize_t w = ::write(to, buf + at, static_cast<std::size_t>(n - at));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) break;
            at += w;
          }
        }
        ::close(from);
      });
    }
    if (rc != 0) {
      pid_ = -1;
      failure_ = "cannot start " + argv[0] + ": " + std::strerror(rc);
    }
    started_ = std::chrono::steady_clock::now();
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() {
    if (running()) {
      ::kill(pid_, SIGKILL);
      reap(0);
    }
    if (pump_.joinable()) pump_.join();
    if (outFd_ >= 0) ::close(outFd_);
    if (errFd_ >= 0) ::close(errFd_);
  }

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // Whether the child still runs; reaps it once it has ended.
  bool running() {
    if (pid_ <= 0 || reaped_) return false;
    return !reap(WNOHANG);
  }
  void signal(int sig) {
    if (running()) ::kill(pid_, sig);
  }
  // What it has written so far.
  std::string out() const { return detail::contents(outFd_); }
  std::string err() const { return detail::contents(errFd_); }

  // Waits for the end (killing it at the timeout) and gives its status and output.
  RunResult wait() {
    RunResult r;
    r.failure = failure_;
    if (started()) {
      auto pause = std::chrono::milliseconds(1);
      while (!reaped_ && !reap(WNOHANG)) {
        if (std::chrono::steady_clock::now() - started_ > options_.timeout) {
          ::kill(pid_, SIGKILL);
          reap(0);
          r.failure = "killed after " + std::to_string(options_.timeout.count()) + " s";
          break;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
      }
      if (WIFEXITED(status_) && r.failure.empty()) r.exitCode = WEXITSTATUS(status_);
      if (WIFSIGNALED(status_)) r.signal = WTERMSIG(status_);
    }
    if (pump_.joinable()) pump_.join();
    r.out = out();
    r.err = err();
    return r;
  }

 private:
  // True once the child has been reaped.
  bool reap(int flags) {
    if (reaped_) return true;
    pid_t got;
    do {
      got = ::waitpid(pid_, &status_, flags);
    } while (got < 0 && errno == EINTR);
    reaped_ = got == pid_ || (got < 0 && errno == ECHILD);
    return reaped_;
  }

  RunOptions options_;
  pid_t pid_ = -1;
  int status_ = 0;
  bool reaped_ = false;
  int outFd_ = -1, errFd_ = -1;
  std::string failure_;
  std::chrono::steady_clock::time_point started_;
  std::thread pump_;
};

// Runs a program to its end.
inline RunResult runProgram(std::vector<std::string> argv, RunOptions options = {}) {
  return ChildProcess(std::move(argv), std::move(options)).wait();
}

// Whether a program is installed: a path that is executable, or a name found on the PATH (tests
// that need a real reader skip without it).
inline bool haveProgram(std::string_view name) {
  if (name.empty()) return false;
  if (name.find('/') != std::string_view::npos) return ::access(std::string(name).c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/bin:/bin";
  while (true) {
    std::size_t end = dirs.find(':');
    std::string dir(dirs.substr(0, end));
    std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + std::string(name);
    struct stat st;
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
      return true;
    if (end == std::string_view::npos) return false;
    dirs.remove_prefix(end + 1);
  }
}

#ifdef ZUNDA_CLI_PATH
// zunda-cli with these arguments (global options such as --workdir included).
inline RunResult runCli(std::vector<std::string> args, RunOptions options = {}) {
  args.insert(args.begin(), ZUNDA_CLI_PATH);
  return runProgram(std::move(args), std::move(options));
}
// zunda-cli with the work folder `work` given before the arguments.
inline RunResult runCliIn(const std::filesystem::path& work, std::vector<std::string> args, RunOptions options = {}) {
  args.insert(args.begin(), {"--workdir", work.string()});
  return runCli(std::move(args), std::move(options));
}

inline std::vector<std::string> cliArgs(std::vector<std::string> args) {
  args.insert(args.begin(), ZUNDA_CLI_PATH);
  return args;
}
#endif

}  // namespace zunda::test
