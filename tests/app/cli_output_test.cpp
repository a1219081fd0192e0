// zunda-cli never reports success for output it could not write: standard output on a full device
// or a disk that fills up, a configuration that could not be saved, a summary of calls that were
// not kept.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "core/strutil.h"
#include "test_support.h"

namespace zunda {
namespace {

class CliOutput : public test::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    work = folder() / "work";
  }
  test::RunResult z(std::vector<std::string> args) {
    return test::runCliIn(work, std::move(args));
  }
  // Runs with standard output going to `out` (a device as well); with a file size limit when one is
  // given (as a disk that fills up: a write beyond it writes what fits, then fails). The test
  // helpers' child process cannot do either: its streams are files of its own and it resets every
  // signal, SIGXFSZ included, which must stay ignored here.
  test::RunResult zTo(const std::string& out, std::vector<std::string> args, rlim_t fileSizeLimit = RLIM_INFINITY) {
    std::vector<std::string> all = {ZUNDA_CLI_PATH, "--workdir", work.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    fs::path errFile = folder() / "cli.err";
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The limit and an ignored SIGXFSZ are inherited by the program started; both are put back here
    // at once.
    struct sigaction ignore {
    }, oldAction{};
    ignore.sa_handler = SIG_IGN;
    rlimit oldLimit{}, limit{fileSizeLimit, RLIM_INFINITY};
    ::getrlimit(RLIMIT_FSIZE, &oldLimit);
    limit.rlim_max = oldLimit.rlim_max;
    ::sigaction(SIGXFSZ, &ignore, &oldAction);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    ::setrlimit(RLIMIT_FSIZE, &oldLimit);
    ::sigaction(SIGXFSZ, &oldAction, nullptr);
    posix_spawn_file_actions_destroy(&fa);
    test::RunResult r;
    EXPECT_EQ(spawned, 0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = test::slurp(errFile);
    return r;
  }
  void loadHotel() {
    ASSERT_EQ(z({"install", "KXTD816", "--kind", "P", "--own-number", "224240000"}).exitCode, 0);
    fs::copy_file(fs::path(ZUNDA_SOURCE_DIR) / "samples/hotel/hotel.zu", work / "Zunda.zu");
    auto r = z({"load", (work / "Zunda.zu").string(), "--quiet"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
  }
  fs::path work;
};

TEST_F(CliOutput, AFullStandardOutputFailsEveryCommand) {
  loadHotel();
  const std::vector<std::vector<std::string>> commands = {
      {"list", "--format", "tsv", "--all"},
      {"decode", (fs::path(ZUNDA_SOURCE_DIR) / "samples/hotel/hotel.zu").string()},
      {"exchanges"},
      {"config", "show"},
      {"help"},
      {"--version"},
  };
  for (const auto& args : commands) {
    SCOPED_TRACE(args[0]);
    // First as it works, then into a device that takes nothing.
    test::RunResult fine = zTo((folder() / "out").string(), args);
    ASSERT_EQ(fine.exitCode, 0) << fine.err;
    test::RunResult full = zTo("/dev/full", args);
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_NE(full.err.find("cannot write the output: No space left on device"), std::string::npos) << full.err;
  }
}

TEST_F(CliOutput, ADiskThatFillsUpDuringTheOutputIsAFailure) {
  loadHotel();
  fs::path out = folder() / "november.tsv";
  test::RunResult r = zTo(out.string(), {"list", "--format", "tsv", "--all"}, 4000);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("cannot write the output: File too large"), std::string::npos) << r.err;
  EXPECT_LE(fs::file_size(out), 4000u);
}

TEST_F(CliOutput, ALoadWhoseConfigurationCannotBeSavedFails) {
  ASSERT_EQ(z({"install", "KXTD816", "--kind", "P"}).exitCode, 0);
  fs::copy_file(fs::path(ZUNDA_SOURCE_DIR) / "samples/hotel/hotel.zu", work / "Zunda.zu");
  // The backup copy cannot take the old configuration's place: saving it fails.
  fs::create_directories(work / "Zunda.dt.bak" / "in the way");
  auto r = z({"load", (work / "Zunda.zu").string()});
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.err.find("Chyba při uložení dat konfigurace do souboru"), std::string::npos) << r.err;
}

TEST_F(CliOutput, ASummaryNeverClaimsCallsThatWereNotKept) {
  ASSERT_EQ(z({"install", "KXTD816", "--kind", "P"}).exitCode, 0);
  fs::copy_file(fs::path(ZUNDA_SOURCE_DIR) / "samples/hotel/hotel.zu", work / "Zunda.zu");
  // The working file cannot grow past 100 kB (about 400 of the 752 calls): the load is undone.
  test::RunResult r = zTo((folder() / "out").string(), {"load", (work / "Zunda.zu").string()}, 100000);
  std::string out = test::slurp(folder() / "out");
  EXPECT_EQ(r.exitCode, 1) << out;
  EXPECT_NE(out.find("calls stored:    0 ("), std::string::npos) << out;
  EXPECT_NE(out.find("none kept: the working file is as it was"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(work / "Zunda.tf")) << "the working file is as it was: none";
  EXPECT_TRUE(fs::exists(work / "Zunda.zu")) << "the input stays to be loaded again";
}

}  // namespace
}  // namespace zunda
