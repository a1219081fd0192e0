// Starting the external routine and other programs with argument vectors.
#include "exchange/externalroutine.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>

#include "core/safefile.h"
#include "test_support.h"

namespace zunda {
namespace {

class ExternalRoutineTest : public test::TempFolderTest {
 protected:
  // A shell script as the routine (the routine itself may be any program).
  fs::path script(const std::string& name, const std::string& body) {
    fs::path p = folder() / name;
    // The script is written atomically and then marked 0755 so that it can be executed directly
    // through its "#!/bin/sh" line. Without the execute bit the routine could not start at all.
    writeFileAtomic(p, "#!/bin/sh\n" + body);
    ::chmod(p.c_str(), 0755);
    return p;
  }
};

// The routine writes its argument count, then each argument in brackets, to the file named by
// $ARGS. It then copies "$1" to the same name with its last extension replaced by ".ZU$"; the
// backslash keeps the shell from expanding "$".
TEST_F(ExternalRoutineTest, TheFileNameIsOneArgumentWhateverItContains) {
  // Records its arguments and converts by copying.
  fs::path routine = script("routine", R"(printf '%s\n' "$#" > "$ARGS"
for a; do printf '[%s]\n' "$a" >> "$ARGS"; done
cp "$1" "${1%.*}.ZU\$"
)");
  fs::path args = folder() / "args";
  ::setenv("ARGS", args.c_str(), 1);
  // The name holds quotes, a command substitution, backticks, "&", "|", a newline and a glob. If
  // any shell interpreted it, the argument count would change or a PWNED file would appear.
  const std::string hostile = "a b'c\"d;$(touch PWNED)`touch PWNED2` & x|y\n*.zu";
  fs::path input = folder() / hostile;
  writeFileAtomic(input, "01.02.26 10:15\r\n");

  ExternalRoutineResult r = RunExternalRoutine(routine.string(), input);
  ::unsetenv("ARGS");
  EXPECT_TRUE(r.processOk) << r.message;
  // "${1%.*}" strips only ".zu", so the expected output is the whole hostile name ending in
  // ".ZU$", in the input's folder.
  EXPECT_EQ(r.output, folder() / "a b'c\"d;$(touch PWNED)`touch PWNED2` & x|y\n*.ZU$");
  EXPECT_EQ(readFileBytes(r.output).value_or(""), "01.02.26 10:15\r\n");
  // "1" followed by a single bracketed line shows that the whole path arrived as exactly one
  // argument.
  EXPECT_EQ(readFileBytes(args).value_or(""), "1\n[" + input.string() + "]\n");
  EXPECT_EQ(r.run.exitCode, 0);
  // Both the temp folder and the current directory are checked, because a substituted touch would
  // create its file in the child's working directory.
  for (const char* planted : {"PWNED", "PWNED2"}) {
    EXPECT_FALSE(fs::exists(folder() / planted));
    EXPECT_FALSE(fs::exists(fs::current_path() / planted));
  }
}

TEST_F(ExternalRoutineTest, ARoutineThatFailsLeavesTheInputToBeLoaded) {
  fs::path input = folder() / "calls.zu";
  writeFileAtomic(input, "x\r\n");
  fs::path silent = script("silent", "exit 3\n");
  struct Case {
    std::string routine;
    bool started;
  };
  // A missing program and an empty setting never start; the script starts but exits 3 without
  // writing any output.
  const Case cases[] = {
      {(folder() / "no-such-program").string(), false},
      {"", false},
      {silent.string(), true},  // ran, but wrote nothing: the old conversion must not be taken
  };
  for (const auto& c : cases) {
    // A stale conversion is planted before each run. The check below shows that it is gone after
    // every failure, whether or not the routine started.
    writeFileAtomic(folder() / "calls.ZU$", "stale");
    ExternalRoutineResult r = RunExternalRoutine(c.routine, input);
    EXPECT_FALSE(r.processOk) << c.routine;
    EXPECT_EQ(r.run.started, c.started) << c.routine;
    EXPECT_FALSE(r.message.empty());
    EXPECT_FALSE(fs::exists(folder() / "calls.ZU$"));
    EXPECT_EQ(readFileBytes(input).value_or(""), "x\r\n");
  }
}

TEST_F(ExternalRoutineTest, RoutineSettingWithArgumentsOfItsOwn) {
  // The loop leaves the last argument in $last; every argument is then written, each followed by
  // "|", into that name with ".ZU$" in place of its extension.
  fs::path routine = script("with blank", R"(for last; do :; done
printf '%s|' "$@" > "${last%.*}.ZU\$"
)");
  fs::path input = folder() / "in put.zu";
  writeFileAtomic(input, "");
  // A setting that names an existing file as a whole is that file, blanks and all.
  ExternalRoutineResult whole = RunExternalRoutine(routine.string(), input);
  EXPECT_TRUE(whole.processOk) << whole.message;
  // The script path contains a blank but is taken whole, so the input is the only argument:
  // "path|".
  EXPECT_EQ(readFileBytes(folder() / "in put.ZU$").value_or(""), input.string() + "|");
  // Quoted program and arguments of its own; the file name still comes last as one argument.
  ExternalRoutineResult split = RunExternalRoutine("\"" + routine.string() + "\" --pbx", input);
  EXPECT_TRUE(split.processOk) << split.message;
  EXPECT_EQ(readFileBytes(folder() / "in put.ZU$").value_or(""), "--pbx|" + input.string() + "|");
  // Double quotes group "a b" into one argument; the first word becomes the program.
  ProgramRun cmd = routineCommand("conv --pbx \"a b\"");
  EXPECT_EQ(cmd.program, "conv");
  EXPECT_EQ(cmd.arguments, (std::vector<std::string>{"--pbx", "a b"}));
}

TEST(ExternalProgram, ParametersTextSplitsWithoutAShell) {
  struct Case {
    const char* text;
    std::vector<std::string> args;
  };
  // These cases show that text inside quotes is kept together, a quote in mid-word joins its
  // neighbours, a doubled quote inside quotes gives one literal quote, and shell metacharacters
  // are plain text split only at blanks.
  const Case cases[] = {
      {"", {}},
      {"  COM1   /o  ", {"COM1", "/o"}},
      {"2 \"C:\\Data\\Raw File.zu\" /y", {"2", "C:\\Data\\Raw File.zu", "/y"}},
      {"\"\" x", {"", "x"}},
      {"a\"b c\"d", {"ab cd"}},
      {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
      {"$(rm -rf ~);`id`|&>", {"$(rm", "-rf", "~);`id`|&>"}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitParameters(c.text), c.args) << c.text;
}

ProgramRun command(std::string program, std::vector<std::string> arguments) {
  ProgramRun run;
  run.program = std::move(program);
  run.arguments = std::move(arguments);
  return run;
}

TEST(ExternalProgram, WaitsForTheExitCodeAndCanEndTheProgram) {
  ProgramResult r = RunProgram(command("/bin/sh", {"-c", "exit 7"}));
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.exitCode, 7);
  EXPECT_FALSE(r.succeeded());
  EXPECT_TRUE(RunProgram(command("true", {})).succeeded());  // looked up in PATH

  auto t0 = std::chrono::steady_clock::now();
  int asked = 0;
  ProgramRun slow = command("/bin/sh", {"-c", "exec sleep 30"});
  // keepWaiting is polled while the child runs. It returns true twice and false on the third call,
  // after which RunProgram ends the child with SIGTERM. Because of exec, the signal reaches sleep
  // itself.
  slow.keepWaiting = [&] { return ++asked < 3; };
  ProgramResult ended = RunProgram(slow);
  EXPECT_TRUE(ended.started);
  EXPECT_EQ(ended.signal, SIGTERM);
  // Finishing well under the 30 second sleep shows that the child was ended rather than waited
  // out.
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(10));

  // A program that is not found in PATH never starts, and its error carries the system's "No such
  // file" text.
  ProgramResult missing = RunProgram(command("zunda-no-such-program", {}));
  EXPECT_FALSE(missing.started);
  EXPECT_NE(missing.error.find("No such file"), std::string::npos) << missing.error;
}

}  // namespace
}  // namespace zunda
