// zunda-cli price on a gateway line: the call priced by the operator the line names, with the
// work folder's mobile table file and [MJT] lines.
#include <gtest/gtest.h>

#include "core/strutil.h"
#include "test_support.h"
#include "tariffs/mobiletable.h"

namespace zunda {
namespace {

class CliMobilePrice : public test::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    work = folder() / "work";
    fs::create_directories(work);
    test::writeCp1250(work / "Zunda.dt",
                      {"[DEF]", "[EXT]", "01=0,PUM\"\".O2 GSM.", "02=1,P2M\"\".T-Mobile.", "[MJT]",
                       "1,2.80;1.40,421", "[CFG]", "gsmOznaceni=GSM", "optMask=96", "syCallerUTO=2", "[END]"});
  }
  test::RunResult price(std::vector<std::string> args) {
    args.insert(args.begin(), {"--workdir", work.string(), "price"});
    return test::runCli(args);
  }
  std::vector<std::string> tsvRow(const test::RunResult& r) {
    auto lines = split(r.out, '\n');
    return lines.size() >= 2 ? split(lines[1], '\t') : std::vector<std::string>{};
  }
  fs::path work;
};

TEST_F(CliMobilePrice, GatewayLinesArePricedByTheirOperator) {
  struct Case {
    const char* number;
    const char* line;
    const char* time;
    const char* kind;
    double price;
  } cases[] = {
      {"601123456", "01", "10:00:00", "8", 3 * 4.7},
      {"224230030", "02", "23:00:00", "12", 3 * 1.65},  // T-Mobile "Manažer", weak
      {"00421123456", "01", "21:00:00", "13", 1.4 / 60 * 30 * 3},
  };
  for (const auto& c : cases) {
    auto r = price({c.number, "--duration", "61", "--date", "2003-03-03", "--time", c.time, "--line", c.line,
                    "--format", "tsv"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto row = tsvRow(r);
    ASSERT_EQ(row.size(), 5u) << r.out;
    EXPECT_EQ(row[0], c.kind) << c.number;
    EXPECT_NEAR(*toDouble(row[2]), c.price, 1e-9) << c.number;
    EXPECT_TRUE(startsWith(row[4], "GSM:")) << row[4];
  }

  auto text = price({"601123456", "--duration", "61", "--date", "2003-03-03", "--time", "10:00:00", "--line", "01"});
  EXPECT_NE(text.out.find("kind          8 O2 GSM"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("entry         mobile operator 1 \"O2 GSM\""), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("units: 3 of 30 s"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("price         14.10 Kč"), std::string::npos) << text.out;
}

TEST_F(CliMobilePrice, MobileTableFileOfTheWorkFolderIsUsedAndABadOneReported) {
  TMobileTable table = TMobileTable::builtinDefaults();
  table[0].setPrice(1, 1, 1, 1.0);
  writeMobileTable(work / "Zunda.mob", table);
  auto r = price({"601123456", "--duration", "61", "--date", "2003-03-03", "--time", "10:00:00", "--line", "01",
                  "--format", "tsv"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NEAR(*toDouble(tsvRow(r).at(2)), 3.0, 1e-9);
  EXPECT_TRUE(r.err.empty()) << r.err;

  // A truncated file: its one whole record is taken, and the user is told.
  std::string bytes = table.bytes().substr(0, 2000);
  writeFileAtomic(work / "Zunda.mob", bytes);
  r = price({"601123456", "--duration", "61", "--date", "2003-03-03", "--time", "10:00:00", "--line", "01",
             "--format", "tsv"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("2000"), std::string::npos) << r.err;
  EXPECT_EQ(tsvRow(r).at(0), "8");
}

}  // namespace
}  // namespace zunda
