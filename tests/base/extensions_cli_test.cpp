// zunda-cli extensions: the extension list of the hotel sample listed, named and grouped.
#include <gtest/gtest.h>

#include "core/strutil.h"
#include "hotel_sample.h"
#include "test_support.h"

namespace zunda {
namespace {

using test::RunResult;

class ExtensionsCli : public test::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // Every command runs in the "work" subfolder, which starts out without an installation.
    work_ = folder() / "work";
  }
  RunResult z(std::vector<std::string> args) {
    return test::runCliIn(work_, std::move(args));
  }
  // Reads the installation's Zunda.dt from the work folder as Windows-1250 lines.
  std::vector<std::string> dataLines() const { return test::readCp1250(work_ / "Zunda.dt"); }
  fs::path work_;
};

TEST_F(ExtensionsCli, NamesAndGroupsAreKeptAndSelectCalls) {
  ASSERT_NO_FATAL_FAILURE(test::HotelSample::copyTo(work_));
  RunResult r = z({"extensions"});
  ASSERT_EQ(r.exitCode, 0) << r;
  auto lines = splitLines(r.out);
  // The hotel sample lists 19 extensions, each as "extension<TAB>group<TAB>name".
  ASSERT_EQ(lines.size(), 19u) << r;
  EXPECT_EQ(lines[0], "11\t0\tRecepce");
  EXPECT_EQ(lines[4], "15\t4\tPokoj 101");
  EXPECT_EQ(z({"extensions", "list"}).out, r.out);

  // Naming with --group rewrites the extension's entry in Zunda.dt as "15=group,name" and prints
  // the new entry.
  r = z({"extensions", "name", "15", "Pokoj 101 – přístavek", "--group", "Přístavek"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.out, "15\tPřístavek\tPokoj 101 – přístavek\n");
  auto data = dataLines();
  EXPECT_NE(std::find(data.begin(), data.end(), "15=Přístavek,Pokoj 101 – přístavek"), data.end());
  EXPECT_EQ(splitLines(z({"extensions"}).out)[4], "15\tPřístavek\tPokoj 101 – přístavek");
  // The group selects the extension's calls.
  r = z({"list", "--ignore-stored", "--group", "Přístavek", "--format", "tsv"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(splitLines(r.out).size(), 1u + 69u) << r;

  // Without a name the extension is unassigned again; its group stays.
  r = z({"extensions", "name", "15"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.out, "15\tPřístavek\t** NEOBSAZENO **\n");
}

TEST_F(ExtensionsCli, RefusesWhatTheListCannotHold) {
  RunResult r = z({"extensions"});
  EXPECT_EQ(r.exitCode, 1) << r;
  // Without an installation the command exits 1 and names the install command.
  EXPECT_EQ(r.err, "zunda-cli extensions: no exchange is installed in " + work_.string() + " (zunda-cli install KEY)\n");

  ASSERT_NO_FATAL_FAILURE(test::HotelSample::copyTo(work_));
  const auto before = dataLines();
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* message;
  } cases[] = {
      {{"name", "99", "Sklad"}, 1, "zunda-cli extensions: 99 is not an extension of the installation\n"},
      {{"name", "15", "Pokoj", "--group", "A,B"}, 2,
       "zunda-cli extensions: a name may not hold a line break, a group neither a line break nor a comma\n"},
      {{"name", "15", "Pokoj\r\n[CFG]"}, 2,
       "zunda-cli extensions: a name may not hold a line break, a group neither a line break nor a comma\n"},
      {{"list", "15"}, 2, "zunda-cli extensions: list takes no arguments\n"},
      {{"rename", "15"}, 2, "zunda-cli extensions: expected list, or name EXT [NAME]\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"extensions"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    r = z(args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0] << "\n" << r;
    EXPECT_TRUE(startsWith(r.err, c.message)) << c.args[0] << "\n" << r;
  }
  // None of the refused runs changed Zunda.dt.
  EXPECT_EQ(dataLines(), before);
}

}  // namespace
}  // namespace zunda
