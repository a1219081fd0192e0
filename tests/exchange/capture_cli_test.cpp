// The headless capture as a service runs it: zunda-cli capture on a pseudo-terminal, stopped by
// SIGTERM, with every received byte in the raw data file and the safety file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "core/safefile.h"
#include "core/strutil.h"
#include "test_support.h"

namespace zunda {
namespace {

using namespace std::chrono_literals;

// A pseudo terminal standing in for the exchange's serial cable: the capture opens the slave side,
// the test writes what the exchange sends into the master side.
struct Pty {
  int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  std::string slave;
  Pty() {
    if (master < 0) return;
    ::grantpt(master);
    ::unlockpt(master);
    slave = ::ptsname(master);
  }
  ~Pty() {
    if (master >= 0) ::close(master);
  }
};

class CaptureCliTest : public test::TempFolderTest {
 protected:
  // zunda-cli with the work folder of the test.
  std::vector<std::string> cli(std::vector<std::string> args) const {
    args.insert(args.begin(), {"--workdir", (folder() / "work").string()});
    return test::cliArgs(args);
  }
  std::string work(const char* name) const { return readFileBytes(folder() / "work" / name).value_or(""); }
  template <typename Pred>
  static bool waitUntil(Pred pred) {
    for (auto until = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < until;) {
      if (pred()) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }
  // Waits until a file of the work folder holds the expected bytes.
  bool waitForWork(const char* name, const std::string& expected) const {
    return waitUntil([&] { return work(name) == expected; });
  }
};

TEST_F(CaptureCliTest, RunsUntilSigtermAndKeepsEveryByte) {
  Pty pty;
  ASSERT_GE(pty.master, 0);
  const int master = pty.master;
  const std::string slave = pty.slave;

  test::ChildProcess capture(cli({"capture", "--port", slave, "--baud", "9600", "--handshake", "none"}));
  ASSERT_TRUE(capture.started());
  ASSERT_TRUE(waitUntil([&] { return capture.err().find("connected to " + slave) != std::string::npos; }));
  const std::string first = "01.02.26 10:15 201 01 0212345678 00:01:05\r\nP\xF8\xED";
  ASSERT_EQ(::write(master, first.data(), first.size()), ssize_t(first.size()));
  ASSERT_TRUE(waitForWork("Zunda.zu", "01.02.26 10:15 201 01 0212345678 00:01:05\r\n")) << capture.err();
  const std::string second = "choz\xED\r\n01.02";
  ASSERT_EQ(::write(master, second.data(), second.size()), ssize_t(second.size()));
  const std::string lines =
      "01.02.26 10:15 201 01 0212345678 00:01:05\r\nP\xF8\xED"
      "choz\xED\r\n";
  ASSERT_TRUE(waitForWork("Zunda.zu", lines));

  capture.signal(SIGTERM);
  auto r = capture.wait();
  EXPECT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(work("Zunda.zu"), lines);
  EXPECT_EQ(work("Zunda.bad"), "01.02\r\n");  // the line the stop cut off, kept apart
  EXPECT_EQ(work("Zunda.sav"), lines + "01.02\r\n");
  EXPECT_NE(r.err.find("was kept apart in Zunda.bad"), std::string::npos) << r;
  EXPECT_EQ(r.out, "01.02.26 10:15 201 01 0212345678 00:01:05\nPříchozí\n01.02\n");
  EXPECT_NE(r.err.find("Bylo přeneseno 58 znaků"), std::string::npos) << r;
}

// Sets the largest file the capture may write, as a disk that fills up does: a write beyond it
// writes what fits and fails.
void limitFileSize(pid_t pid, rlim_t bytes) {
  rlimit limit{bytes, RLIM_INFINITY};
  ASSERT_EQ(::prlimit(pid, RLIMIT_FSIZE, &limit, nullptr), 0);
}

// Standard error of a program read through a pipe (a file would meet the file size limit too).
struct PipedErr {
  int fds[2] = {-1, -1};
  std::mutex m;
  std::string text;
  std::thread reader;
  PipedErr() {
    EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    reader = std::thread([this] {
      char buf[512];
      for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) {
        std::lock_guard lock(m);
        text.append(buf, static_cast<std::size_t>(n));
      }
    });
  }
  ~PipedErr() {
    if (fds[1] >= 0) ::close(fds[1]);
    if (reader.joinable()) reader.join();
    ::close(fds[0]);
  }
  // What has arrived so far.
  std::string get() {
    std::lock_guard lock(m);
    return text;
  }
  // Everything the program wrote, once it has ended: the reader has met the end of the pipe.
  std::string all() {
    if (reader.joinable()) reader.join();
    return get();
  }
};

TEST_F(CaptureCliTest, AFullDiskLosesNothingAndSaysWhatWasNotSaved) {
  Pty pty;
  ASSERT_GE(pty.master, 0);
  const int master = pty.master;
  const std::string slave = pty.slave;
  auto send = [&](const std::string& bytes) {
    ASSERT_EQ(::write(master, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  };
  auto line = [](int i) { return "01.02.26 10:" + std::to_string(10 + i) + " 201 01 0212345678 00:01:05\r\n"; };

  // Standard error through a pipe: a file would meet the file size limit as well.
  PipedErr err;
  std::vector<std::string> args = cli({"capture", "--port", slave, "--baud", "9600", "--handshake", "none", "--quiet"});
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, err.fds[1], 2);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&fa);
  ::close(err.fds[1]);
  err.fds[1] = -1;
  ASSERT_TRUE(waitUntil([&] { return err.get().find("connected to " + slave) != std::string::npos; }));

  std::string all = line(0);
  send(line(0));
  ASSERT_TRUE(waitForWork("Zunda.zu", all)) << err.get();
  limitFileSize(pid, all.size() + 60);  // room for one more line and part of another
  for (int i = 1; i <= 4; ++i) {
    send(line(i));
    all += line(i);
    std::this_thread::sleep_for(20ms);
  }
  // The capture's own warning about its data files (the status file meets the limit too, and says so).
  const std::string held = "; the received data are kept in memory";
  ASSERT_TRUE(waitUntil([&] { return err.get().find(held) != std::string::npos; }));
  // No file ends in part of a line, and the safety file holds every line the raw data file holds.
  std::string raw = work("Zunda.zu"), sav = work("Zunda.sav");
  EXPECT_TRUE(raw.size() <= all.size() - 3 * line(0).size() && endsWith(raw, "\r\n")) << raw;
  EXPECT_EQ(sav.compare(0, raw.size(), raw), 0);
  EXPECT_TRUE(endsWith(sav, "\r\n"));

  limitFileSize(pid, RLIM_INFINITY);  // space again: the held lines follow within a second or so
  ASSERT_TRUE(waitForWork("Zunda.zu", all)) << err.get();
  EXPECT_EQ(work("Zunda.sav"), all);
  // The message follows the write, so it may come a moment after the file is whole.
  EXPECT_TRUE(waitUntil([&] { return err.get().find("is written again") != std::string::npos; })) << err.get();

  // Full again, and stopped before there is room: the lines not saved are named, exactly.
  limitFileSize(pid, all.size());
  send(line(5) + line(6));
  ASSERT_TRUE(waitUntil([&] {
    std::string text = err.get();
    return text.find(held, text.find("written again")) != std::string::npos;
  }));
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  const std::string text = err.all();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << text;
  EXPECT_EQ(work("Zunda.zu"), all);
  EXPECT_NE(text.find("NOT SAVED (File too large): 2 lines, 86 bytes received are in neither"), std::string::npos)
      << text;
  EXPECT_NE(text.find("\n  01.02.26 10:15 201 01 0212345678 00:01:05\n  01.02.26 10:16 201"), std::string::npos)
      << text;
}

// A capture as a monitoring tool sees it: the silence warning in its log, and capture --status
// saying what it does with an exit code to act on, until the capture has ended.
TEST_F(CaptureCliTest, WarnsOfSilenceAndSaysItsStatus) {
  Pty pty;
  ASSERT_GE(pty.master, 0);
  const int master = pty.master;
  const std::string slave = pty.slave;
  auto status = [&] { return test::runProgram(cli({"capture", "--status"})); };
  auto r = status();
  EXPECT_EQ(r.exitCode, 3) << r;
  EXPECT_NE(r.out.find("No capture is running"), std::string::npos) << r;

  test::ChildProcess capture(cli({"capture", "--port", slave, "--handshake", "none", "--silence", "1s", "--quiet"}));
  ASSERT_TRUE(capture.started());
  ASSERT_TRUE(waitUntil([&] { return capture.err().find("no data from the exchange for") != std::string::npos; }))
      << capture.err();
  r = status();
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_NE(r.out.find("Capture from " + slave), std::string::npos) << r;
  EXPECT_NE(r.out.find("Warning: no data from the exchange for"), std::string::npos) << r;

  const std::string line = "01.02.26 10:15 201 01 0212345678 00:01:05\r\n";
  ASSERT_EQ(::write(master, line.data(), line.size()), ssize_t(line.size()));
  ASSERT_TRUE(waitUntil([&] { return capture.err().find("data from the exchange again") != std::string::npos; }))
      << capture.err();
  r = status();
  EXPECT_EQ(r.exitCode, 0) << r;
  EXPECT_NE(r.out.find("Received 43 bytes, 1 line;"), std::string::npos) << r;

  capture.signal(SIGTERM);
  EXPECT_EQ(capture.wait().exitCode, 0);
  r = status();
  EXPECT_EQ(r.exitCode, 3) << r;
  EXPECT_NE(r.out.find("ended at"), std::string::npos) << r;
}

TEST_F(CaptureCliTest, BadOptionsAndAPortThatCannotBeOpened) {
  auto r = test::runProgram(cli({"capture", "--port", "/dev/null", "--parity", "X"}));
  EXPECT_EQ(r.exitCode, 2) << r;
  EXPECT_NE(r.err.find("--parity expects N, O, E, M or S"), std::string::npos) << r;
  r = test::runProgram(cli({"capture", "--port", "/dev/null", "--tcp", "pbx:9100"}));
  EXPECT_EQ(r.exitCode, 2) << r;
  r = test::runProgram(cli({"capture", "--port", (folder() / "none").string()}));
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_NE(r.err.find("Nemohu se připojit na COM linku."), std::string::npos) << r;
  EXPECT_FALSE(fs::exists(folder() / "work" / "Zunda.zu"));
  r = test::runProgram(cli({"capture", "--port", "/dev/null", "--silence", "soon"}));
  EXPECT_EQ(r.exitCode, 2) << r;
  EXPECT_NE(r.err.find("--silence expects minutes"), std::string::npos) << r;
}

}  // namespace
}  // namespace zunda
