// zunda-cli operators: a price set from the command line prices the next gateway call, a line made
// a gateway is priced by its operator, an operator's data moves through its files, and bad input is
// refused without writing.
#include <gtest/gtest.h>

#include "core/strutil.h"
#include "tariffs/mobiletable.h"
#include "test_support.h"

namespace zunda {
namespace {

class CliOperators : public test::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    work = folder() / "work";
    fs::create_directories(work);
    test::writeCp1250(work / "Zunda.dt", {"[DEF]", "[EXT]", "01=0,P\"\"..", "02=1,P2M\"\".T-Mobile.", "[MJT]",
                                          "2,9.50;7.20,421", "[CFG]", "gsmOznaceni=GSM", "optMask=96",
                                          "syCallerUTO=2", "[END]"});
  }
  test::RunResult cli(std::vector<std::string> args) {
    return test::runCliIn(work, std::move(args));
  }
  // The price of a 61 s call at 10:00 on a working day from a line, as `price --format tsv` gives it.
  double priceOn(const char* line, const char* number) {
    auto r = cli({"price", number, "--duration", "61", "--date", "2003-03-03", "--time", "10:00:00", "--line", line,
                  "--format", "tsv"});
    EXPECT_EQ(r.exitCode, 0) << r;
    auto lines = split(r.out, '\n');
    auto row = lines.size() >= 2 ? split(lines[1], '\t') : std::vector<std::string>{};
    return row.size() > 2 ? toDouble(row[2]).value_or(-1) : -1;
  }
  fs::path work;
};

TEST_F(CliOperators, PricesAndGatewaysSetHerePriceTheCalls) {
  // The line's program 2 ("Manažer") prices the fixed network: strong 2.75 per 30 s.
  EXPECT_NEAR(priceOn("02", "224230030"), 3 * 2.75, 1e-9);
  auto r = cli({"operators", "set", "T-Mobile", "price", "2", "strong", "fixed", "3.1"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_NE(r.out.find("2\tManažer\t0\tstrong\t3.1\t"), std::string::npos) << r.out;
  EXPECT_EQ(fs::file_size(work / "Zunda.mob"), TMobileTable::kFileSize);
  EXPECT_NEAR(priceOn("02", "224230030"), 3 * 3.1, 1e-9);

  ASSERT_EQ(cli({"operators", "gateway", "01", "O2 GSM"}).exitCode, 0);
  EXPECT_NEAR(priceOn("01", "601123456"), 3 * 4.7, 1e-9);  // O2 "Start" to its own numbers
  auto shown = cli({"operators", "show", "1"});
  EXPECT_NE(shown.out.find("gateway\t01\t"), std::string::npos) << shown.out;
}

TEST_F(CliOperators, OperatorDataMovesThroughItsFiles) {
  const fs::path file = folder() / "tm.mob";
  auto out = cli({"operators", "export", "2", file.string()});
  ASSERT_EQ(out.exitCode, 0) << out;
  EXPECT_EQ(fs::file_size(file), 1936u);
  EXPECT_TRUE(fs::exists(folder() / "tm.mjt"));
  auto in = cli({"operators", "import", "5", file.string()});
  ASSERT_EQ(in.exitCode, 0) << in;
  auto list = cli({"operators"});
  EXPECT_NE(list.out.find("5\tT-Mobile\t603,604,605,73\tAktiv"), std::string::npos) << list.out;
  // The international tariffs came along under the new operator's number.
  auto shown = cli({"operators", "show", "5"});
  EXPECT_NE(shown.out.find("mjt\t5,9.50;7.20,421"), std::string::npos) << shown.out;
}

TEST_F(CliOperators, BadInputIsRefusedWithoutWriting) {
  for (std::vector<std::string> args : {std::vector<std::string>{"operators", "set", "9", "program", "1"},
                                        {"operators", "set", "2", "price", "1", "evening", "fixed", "1"},
                                        {"operators", "set", "2", "price", "1", "weak", "fixed", "1,5"},
                                        {"operators", "set", "2", "program", "6"},
                                        {"operators", "gateway", "01", "Kaktus"},
                                        {"operators", "frobnicate"}}) {
    auto r = cli(args);
    EXPECT_NE(r.exitCode, 0) << join(args, " ");
    EXPECT_FALSE(r.err.empty());
  }
  EXPECT_FALSE(fs::exists(work / "Zunda.mob"));
}

}  // namespace
}  // namespace zunda
