// zunda-cli lookup and renumber over a work folder with user lists.
#include <gtest/gtest.h>

#include "test_support.h"

namespace zunda {
namespace {

class CliLookup : public test::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    work = folder() / "work";
    fs::create_directories(work);
    test::writeCp1250(work / "Zunda.dt", {"[DEF]", "[MSC]", "49,\"Německo (vlastní)\",0,3,2,3,2", "48,Polsko,0,x,2,3,2",
                                          "[SC]", "604123456=0,Jan Novák", "[END]"});
  }
  fs::path work;
};

TEST_F(CliLookup, ShowsTheMatchingUserEntryAndReportsSkippedLines) {
  auto r = test::runCli({"--workdir", work.string(), "lookup", "004930123456", "--table", "world",
                                   "--format", "tsv"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("table\tline\tlength\tdescription\tentry\n"), std::string::npos);
  EXPECT_NE(r.out.find("MSC\t1\t2\tNěmecko (vlastní)"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("MSC line 2"), std::string::npos) << r.err;

  auto sc = test::runCli({"--workdir", work.string(), "lookup", "604123456", "--table", "numbers"});
  EXPECT_NE(sc.out.find("Jan Novák"), std::string::npos) << sc.out;
  EXPECT_EQ(test::runCli({"--workdir", work.string(), "lookup", "1", "--table", "nope"}).exitCode, 2);
}

TEST_F(CliLookup, RenumberRefusesWhatItCannotConvert) {
  auto bad = test::runCli({"renumber", "0183 645123"});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_EQ(bad.err, "Staré telefonní číslo není patrně správné.\n");
  auto service = test::runCli({"renumber", "1188"});
  EXPECT_EQ(service.exitCode, 0);
  EXPECT_EQ(service.out, "1188\n");
}

}  // namespace
}  // namespace zunda
