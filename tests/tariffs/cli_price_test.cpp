// zunda-cli price over a work folder: the direct computation with the built-in tables.
#include <gtest/gtest.h>

#include "core/strutil.h"
#include "test_support.h"

namespace zunda {
namespace {

class CliPrice : public test::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    work = folder() / "work";
    fs::create_directories(work);
    test::writeCp1250(work / "Zunda.dt", {"[DEF]", "[EXT]", "01=0,TU\"\"..", "02=1,PB1\"\"..", "[SC]",
                                          "224230030=S50C50,Jan Novák", "[CFG]", "syCallerUTO=2",
                                          "syCallerNumber=224230030", "[END]"});
  }
  test::RunResult price(std::vector<std::string> args) {
    args.insert(args.begin(), {"--workdir", work.string(), "price"});
    return test::runCli(args);
  }
  fs::path work;
};

TEST_F(CliPrice, TsvColumnsWithFullPrecision) {
  auto r = price({"224230030", "--duration", "121", "--date", "2003-05-06", "--time", "10:00:00", "--format", "tsv"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto lines = split(r.out, '\n');
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "kind\tband\tprice\tlisting_price\tdescription");
  auto row = split(lines[1], '\t');
  ASSERT_EQ(row.size(), 5u);
  EXPECT_EQ(row[0], "2");
  EXPECT_EQ(row[1], "0");
  // Home standard: 2.80 + 1.40, written unrounded; the number list halves the listing price.
  EXPECT_NEAR(*toDouble(row[2]), 4.20, 1e-9);
  EXPECT_NEAR(*toDouble(row[3]), 2.10, 1e-9);
  EXPECT_TRUE(startsWith(row[4], "místní <Pražský")) << row[4];

  auto world = price({"004930123456", "--duration", "90", "--date", "2003-05-06", "--time", "10:00:00", "--group",
                      "business", "--program", "1", "--format", "tsv"});
  EXPECT_NE(world.out.find("5\t3\t10.5\t10.5\tNěmecko."), std::string::npos) << world.out;  // 7 Kč/min × 90 s
}

TEST_F(CliPrice, TextExplainsEntryPeriodAndBilling) {
  auto r = price({"0183645123", "--duration", "95", "--date", "2002-05-06", "--time", "19:00:01", "--program", "1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("entry         Mezimestske2002 line 1: "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("tariff band   1 weak"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("first interval 60 s at 3.4 Kč/min = 3.4"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("2 started quanta of 30 s for the remaining 35 s = 3.4"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("listing price 6.80 Kč"), std::string::npos) << r.out;
}

TEST_F(CliPrice, LinesImpulsesJsonAndBadOptions) {
  // Line 01 is a metering-impulse line: three impulses at 2.9.
  auto r = price({"224230030", "--impulses", "3", "--line", "01", "--date", "2003-05-06", "--format", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("\"price\": 8.7,"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"second_text\": \"Jan Novák\""), std::string::npos) << r.out;
  EXPECT_EQ(price({"224230030", "--line", "77"}).exitCode, 1);
  EXPECT_EQ(price({"224230030", "--duration", "5", "--impulses", "1"}).exitCode, 2);
  EXPECT_EQ(price({"224230030", "--date", "2003-02-30"}).exitCode, 2);
  EXPECT_EQ(price({"224230030", "--traffic", "X"}).exitCode, 2);
  auto rejected = price({"2123456", "--date", "2003-05-06"});
  EXPECT_NE(rejected.out.find("not accepted"), std::string::npos);
}

}  // namespace
}  // namespace zunda
