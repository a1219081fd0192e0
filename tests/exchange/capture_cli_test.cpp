// The headless capture as a service runs it: zunda-cli capture on a pseudo-terminal, stopped by
// SIGTERM, with every received byte in the raw data file and the safety file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "core/safefile.h"
#include "test_support.h"

namespace zunda {
namespace {

using namespace std::chrono_literals;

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
    for (auto until = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < until;) {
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
  int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(master, 0);
  ::grantpt(master);
  ::unlockpt(master);
  std::string slave = ::ptsname(master);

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
  ::close(master);
  EXPECT_EQ(work("Zunda.zu"), lines + "01.02");
  EXPECT_EQ(work("Zunda.sav"), work("Zunda.zu"));
  EXPECT_EQ(r.out, "01.02.26 10:15 201 01 0212345678 00:01:05\nPříchozí\n01.02\n");
  EXPECT_NE(r.err.find("Bylo přeneseno 58 znaků"), std::string::npos) << r;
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
}

}  // namespace
}  // namespace zunda
