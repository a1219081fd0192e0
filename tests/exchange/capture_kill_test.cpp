// zunda-cli capture killed (SIGKILL) at random moments while an exchange prints on a serial line
// (a pseudo terminal, whose buffer keeps what arrives between two runs): no line may be glued to
// another, stored twice or stored in part among the calls. A handful of kills run by default, many
// more with ZUNDA_SLOW_TESTS=1. The one loss a kill can cause is the block it takes after reading it
// from the line and before writing it: nothing can close that moment on a serial line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "core/safefile.h"
#include "core/strutil.h"
#include "test_support.h"

extern char** environ;

namespace zunda {
namespace {

using namespace std::chrono_literals;

// The n-th line the exchange prints: every line differs, so that each one can be found again.
std::string printedLine(int n) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "01.02.26 10:%02d %03d 01 0212345678 00:01:05 #%06d", n % 60, 200 + n % 50, n);
  return buf;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  for (auto& l : splitLines(text))
    if (!l.empty()) out.push_back(l);
  return out;
}

class CaptureKillTest : public test::TempFolderTest {
 protected:
  pid_t start(const std::string& slave, int run) {
    std::vector<std::string> args = {ZUNDA_CLI_PATH, "--workdir", work().string(), "capture", "--port", slave,
                                     "--baud",       "9600",      "--handshake",   "none",    "--quiet"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    errFile = folder() / ("err" + std::to_string(run));
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&fa);
    return pid;
  }
  bool waitConnected() const {
    for (auto until = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < until;) {
      if (readFileBytes(errFile).value_or("").find("connected to") != std::string::npos) return true;
      std::this_thread::sleep_for(2ms);
    }
    return false;
  }
  fs::path work() const { return folder() / "work"; }
  fs::path errFile;
};

TEST_F(CaptureKillTest, KilledCapturesNeverGlueDoubleOrCutALine) {
  const bool slow = std::getenv("ZUNDA_SLOW_TESTS") != nullptr;
  const int kills = slow ? 200 : 6;
  int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(master, 0);
  ::grantpt(master);
  ::unlockpt(master);
  const std::string slave = ::ptsname(master);
  fs::create_directories(work());

  // The exchange prints line after line, each in two or three pieces, until told to stop.
  std::atomic<bool> printing{true};
  std::atomic<int> printed{0};
  std::thread exchange([&] {
    std::mt19937 rng(11);
    while (printing) {
      std::string line = printedLine(printed) + "\r\n";
      std::size_t cut1 = rng() % line.size(), cut2 = cut1 + rng() % (line.size() - cut1);
      for (auto [from, to] : {std::pair{std::size_t{0}, cut1}, {cut1, cut2}, {cut2, line.size()}}) {
        if (to > from && ::write(master, line.data() + from, to - from) != ssize_t(to - from)) return;
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
      }
      ++printed;
    }
  });

  std::mt19937 rng(5);
  for (int run = 0; run < kills; ++run) {
    pid_t pid = start(slave, run);
    ASSERT_TRUE(waitConnected()) << readFileBytes(errFile).value_or("");
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + rng() % 200));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
  // A last run takes in what is left and is stopped in order.
  pid_t pid = start(slave, kills);
  ASSERT_TRUE(waitConnected());
  std::this_thread::sleep_for(100ms);
  printing = false;
  exchange.join();
  std::this_thread::sleep_for(300ms);
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFileBytes(errFile).value_or("");
  ::close(master);

  std::map<std::string, int> sent;
  for (int n = 0; n < printed; ++n) sent[printedLine(n)] = n;
  const auto stored = linesOf(readFileBytes(work() / "Zunda.zu").value_or(""));
  const auto apart = linesOf(readFileBytes(work() / "Zunda.bad").value_or(""));
  // Every stored line is a whole printed line, stored once, in the order printed.
  int last = -1;
  for (const auto& l : stored) {
    auto it = sent.find(l);
    ASSERT_NE(it, sent.end()) << "not a printed line: " << l;
    EXPECT_GT(it->second, last) << "twice or out of order: " << l;
    last = it->second;
  }
  // What was kept apart is a beginning or an end of a printed line, never parts of two. A line cut
  // by a kill is kept apart as its beginning (what the killed run had) followed by its end (the
  // first line of the next run).
  std::set<int> storedNumbers;
  for (const auto& l : stored) storedNumbers.insert(sent[l]);
  std::set<int> keptApart;
  for (std::size_t i = 0; i < apart.size(); ++i) {
    const std::string& piece = apart[i];
    bool part = false;
    for (const auto& [line, n] : sent)
      if (startsWith(line, piece) || endsWith(line, piece)) {
        part = true;
        break;
      }
    EXPECT_TRUE(part) << "not a part of one printed line: " << piece;
    if (auto it = sent.find(piece); it != sent.end()) keptApart.insert(it->second);
    if (i + 1 < apart.size())
      if (auto it = sent.find(piece + apart[i + 1]); it != sent.end()) keptApart.insert(it->second);
  }
  // A kill loses at most the one block it takes between reading and writing it: lines go missing
  // only in runs, at most one run a kill.
  int lost = 0, runs = 0;
  for (int n = 0; n < printed; ++n) {
    bool missing = !storedNumbers.count(n) && !keptApart.count(n);
    lost += missing;
    runs += missing && (n == 0 || storedNumbers.count(n - 1) || keptApart.count(n - 1));
  }
  std::printf("%d kills: %zu lines printed, %zu stored, %zu kept apart (%zu pieces), %d lost in %d runs\n", kills,
              sent.size(), stored.size(), keptApart.size(), apart.size(), lost, runs);
  EXPECT_LE(runs, kills);
  // The safety file holds every stored line, in the same order.
  const auto safety = linesOf(readFileBytes(work() / "Zunda.sav").value_or(""));
  std::size_t at = 0;
  for (const auto& l : safety)
    if (at < stored.size() && l == stored[at]) ++at;
  EXPECT_EQ(at, stored.size());
}

}  // namespace
}  // namespace zunda
