// zunda-cli itself: the global options, the help of every command, and config.
#include <gtest/gtest.h>

#include "core/strutil.h"
#include "test_support.h"

namespace zunda {
namespace {

using test::RunResult;

// Each test of this fixture runs zunda-cli through z, with the working folder set to "work" inside
// the fixture's temporary folder.
class CliCommands : public test::TempFolderTest {
 protected:
  RunResult z(std::vector<std::string> args) {
    return test::runCliIn((folder() / "work"), std::move(args));
  }
};

TEST(CliMain, GlobalOptionsAndUnknownCommands) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    // Only beginnings are compared. An empty out accepts any standard output, since every text
    // starts with "", but an empty err demands an empty standard error (see the last check of the
    // loop).
    std::string out, err;  // beginnings
  } cases[] = {
      {{}, 2, "", "Usage: zunda-cli [--workdir DIR]"},
      {{"--help"}, 0, "Usage: zunda-cli [--workdir DIR]", ""},
      {{"--version"}, 0, "zunda-cli " ZUNDA_VERSION "\n", ""},
      {{"--workdir"}, 2, "", "zunda-cli: --workdir needs a folder\n"},
      {{"frobnicate"}, 2, "", "zunda-cli: unknown command frobnicate (see zunda-cli help)\n"},
      {{"help", "frobnicate"}, 2, "", "zunda-cli: unknown command frobnicate\n"},
      {{"help", "receipt"}, 0, "Usage: zunda-cli [--workdir DIR] receipt [FILTER OPTIONS] [--name NAME]", ""},
  };
  for (const auto& c : cases) {
    RunResult r = test::runCli(c.args);
    // Names the case in failure messages; the call without arguments shows as "(none)".
    const std::string what = c.args.empty() ? "(none)" : join(c.args, " ");
    EXPECT_EQ(r.exitCode, c.exitCode) << what << "\n" << r;
    EXPECT_TRUE(startsWith(r.out, c.out)) << what << "\n" << r;
    EXPECT_TRUE(c.err.empty() ? r.err.empty() : startsWith(r.err, c.err)) << what << "\n" << r;
  }
}

// Takes the command names from the general help: the lines after "Commands:" that start with two
// spaces, first word of each. The walk stops at the first line without that indent.
TEST(CliMain, EveryListedCommandHasItsHelp) {
  RunResult r = test::runCli({"help"});
  ASSERT_EQ(r.exitCode, 0) << r;
  const auto lines = splitLines(r.out);
  auto at = std::find(lines.begin(), lines.end(), "Commands:");
  ASSERT_NE(at, lines.end()) << r;
  std::vector<std::string> names;
  for (++at; at != lines.end() && startsWith(*at, "  "); ++at) names.push_back(split(trim(*at), ' ')[0]);
  EXPECT_GE(names.size(), 30u) << r;  // the list was read, not cut short
  for (const auto& name : names) {
    RunResult h = test::runCli({"help", name});
    EXPECT_EQ(h.exitCode, 0) << name << "\n" << h;
    // The usage line of each command's help must name that command right after the global option.
    EXPECT_TRUE(startsWith(h.out, "Usage: zunda-cli [--workdir DIR] " + name)) << name << "\n" << h;
  }
}

// Setting a value before any exchange is installed fails with exit code 1. After install, set, get
// and show agree on the value.
TEST_F(CliCommands, ConfigShowsReadsAndChangesOneSetting) {
  RunResult r = z({"config", "set", "fiTypeFin", "EUR"});
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_NE(r.err.find("install an exchange first"), std::string::npos) << r;

  ASSERT_EQ(z({"install", "PEXA"}).exitCode, 0);
  r = z({"config", "set", "fiTypeFin", "EUR"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(z({"config", "get", "fiTypeFin"}).out, "EUR\n");
  r = z({"config", "show"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_NE(r.out.find("\nfiTypeFin=EUR\n"), std::string::npos) << r;

  // A value is one line of the configuration data file: a line break would start a section there.
  const std::string before = test::slurp(folder() / "work" / "Zunda.dt");
  // The value holds CR LF and a section header line. It is refused with exit code 2, unlike the
  // unknown key and the bad option value, which give 1.
  r = z({"config", "set", "fiTypeFin", "Kč\r\n[USR]\r\nx=1"});
  EXPECT_EQ(r.exitCode, 2) << r;
  EXPECT_NE(r.err.find("a value may not hold a line break"), std::string::npos) << r;
  r = z({"config", "set", "optMask", "many"});
  EXPECT_EQ(r.exitCode, 1) << r;
  r = z({"config", "set", "noSuchKey", "1"});
  EXPECT_EQ(r.exitCode, 1) << r;
  // None of the three refused sets wrote anything: the data file is byte for byte as before.
  EXPECT_EQ(test::slurp(folder() / "work" / "Zunda.dt"), before);
  EXPECT_EQ(z({"config", "get", "noSuchKey"}).exitCode, 1);
}

}  // namespace
}  // namespace zunda
