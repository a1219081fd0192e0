// The program runner of the tests: what a test gives a program and what it gets back.
#include <signal.h>

#include "test_support.h"

namespace zunda {
namespace {

using test::RunResult;
using test::runProgram;

class ProgramRunner : public test::TempFolderTest {};

TEST_F(ProgramRunner, InputFolderEnvironmentAndStreamsApart) {
  RunResult r = runProgram({"cat"}, {.input = "line 1\nřádek 2\n"});
  EXPECT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.out, "line 1\nřádek 2\n");
  EXPECT_EQ(runProgram({"cat"}).out, "");  // no input: an empty one, not the test's terminal

  EXPECT_EQ(runProgram({"pwd", "-P"}, {.workdir = folder()}).out, fs::canonical(folder()).string() + "\n");

  ::setenv("ZUNDA_RUNNER_DROPPED", "x", 1);
  r = runProgram({"env"}, {.env = {{"ZUNDA_RUNNER", "a b;'c'"}, {"ZUNDA_RUNNER_DROPPED", std::nullopt}, {"TZ", "UTC"}}});
  ::unsetenv("ZUNDA_RUNNER_DROPPED");
  const auto vars = splitLines(r.out);
  auto has = [&](const std::string& v) { return std::find(vars.begin(), vars.end(), v) != vars.end(); };
  EXPECT_TRUE(has("ZUNDA_RUNNER=a b;'c'")) << r;
  EXPECT_TRUE(has("LC_ALL=C")) << r;
  EXPECT_TRUE(has("TZ=UTC")) << r;  // a test may change a pinned variable
  EXPECT_FALSE(has("TZ=Europe/Prague")) << r;
  EXPECT_FALSE(has("ZUNDA_RUNNER_DROPPED=x")) << r;

  // Arguments are passed as they stand: no shell sees them.
  const fs::path odd = folder() / "a b $(touch x) 'c'; *";
  r = runProgram({"touch", odd.string()}, {.workdir = folder()});
  EXPECT_EQ(r.exitCode, 0) << r;
  EXPECT_TRUE(fs::exists(odd));
  EXPECT_FALSE(fs::exists(folder() / "x"));
  r = runProgram({"ls", (folder() / "none").string()});
  EXPECT_EQ(r.exitCode, 2) << r;
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("No such file"), std::string::npos) << r;

  EXPECT_TRUE(startsWith(runProgram({"stat", "-L", "-c", "%F", "/dev/stdout"}).out, "regular"));
  EXPECT_EQ(runProgram({"stat", "-L", "-c", "%F", "/dev/stdout"}, {.outputThroughPipe = true}).out, "fifo\n");
}

TEST_F(ProgramRunner, FailuresSignalsAndHungPrograms) {
  RunResult r = runProgram({(folder() / "no-such-program").string()});
  EXPECT_EQ(r.exitCode, -1);
  EXPECT_NE(r.failure.find("cannot start"), std::string::npos) << r;
  EXPECT_FALSE(test::haveProgram((folder() / "no-such-program").string()));
  EXPECT_FALSE(test::haveProgram("zunda-no-such-program"));
  EXPECT_TRUE(test::haveProgram("cat"));

  test::ChildProcess sleeper({"sleep", "60"});
  ASSERT_TRUE(sleeper.started());
  EXPECT_TRUE(sleeper.running());
  sleeper.signal(SIGTERM);
  r = sleeper.wait();
  EXPECT_EQ(r.exitCode, -1);
  EXPECT_EQ(r.signal, SIGTERM);
  EXPECT_FALSE(sleeper.running());

  r = runProgram({"sleep", "60"}, {.timeout = std::chrono::seconds(0)});
  EXPECT_EQ(r.exitCode, -1);
  EXPECT_EQ(r.signal, SIGKILL);
  EXPECT_EQ(r.failure, "killed after 0 s");
}

}  // namespace
}  // namespace zunda
