// zunda-cli list and export over a working file of a few calls.
#include <gtest/gtest.h>

#include "base/workingfile.h"
#include "core/daynumber.h"
#include "core/strutil.h"
#include "test_support.h"

namespace zunda {
namespace {

class ListExportCli : public test::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    fs::create_directories(work());
    auto call = [](const char* ext, const char* number, std::uint8_t kind, double price) {
      TPhoneX r;
      r.setExtension(ext);
      r.setLine("91");
      r.setNumber(number);
      r.setKind(kind);
      r.setDuration(65);
      r.setImpulses(2);
      r.setDate(dayNumber(2024, 3, 5));
      r.setTime(8 * 3600);
      r.setPrice(price);
      r.setDescription("Praha & <okolí>");
      return r;
    };
    std::vector<TPhoneX> records = {call("21", "224000000", 2, 1.5), call("22", "603123456", 4, 2.25),
                                    call("21", "800100200", 0, 0), call("23", "541000111", 5, 10)};
    records.push_back(call("21", "111", 2, 99));
    records.back().setStatus(TPhoneX::kStatusDeleted);
    writeWorkingFile(work() / "Zunda.tf", records);
  }
  fs::path work() const { return folder() / "work"; }
  test::RunResult cli(std::vector<std::string> args) {
    return test::runCliIn(work(), std::move(args));
  }
};

TEST_F(ListExportCli, ListsTheFilteredCalls) {
  auto r = cli({"list", "--format", "tsv"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto rows = split(trim(r.out), '\n');
  ASSERT_EQ(rows.size(), 4u);  // the stored filter admits kinds 1 to 10; the deleted record is gone
  EXPECT_EQ(rows[0],
            "ext\toutline\tnumber\timpulses\tduration\tdate\ttime\tkind\tband\tprice\tlisting_price\tdescription\tname"
            "\tmark\tstatus\tloaded");
  auto cells = split(rows[1], '\t');
  ASSERT_EQ(cells.size(), 16u) << rows[1];
  EXPECT_EQ(join(std::vector<std::string>(cells.begin(), cells.begin() + 10), "\t"),
            "21\t91\t224000000\t2\t65\t2024-03-05\t08:00:00\t2\t0\t1.5");
  EXPECT_NEAR(*toDouble(cells[10]), 1.5 * 20 / 21, 1e-12) << "the listing price, unrounded";
  EXPECT_EQ(cells[11], "Praha & <okolí>");

  r = cli({"list", "--format", "tsv", "--ignore-stored", "--extensions", "21"});
  EXPECT_EQ(split(trim(r.out), '\n').size(), 3u);  // both calls of 21, the faulty one included

  r = cli({"list", "--min-price", "2", "--kinds", "4..5"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("Tisk všech záznamů o hovorech ve výběru"), std::string::npos);
  EXPECT_NE(r.out.find("Počet hovorů:          2"), std::string::npos);

  for (auto bad : {std::vector<std::string>{"list", "--from", "2024-02-30"}, {"list", "--kinds", "40"},
                   {"list", "--format", "csv"}, {"export", "--to", "ods", "--out", "x"}, {"export", "--to", "xml"}}) {
    EXPECT_EQ(cli(bad).exitCode, 2) << bad[1];
  }
}

// With an installed exchange whose calls carry a date, the date range applies, as after the
// program's start; the columns follow what the exchange delivers (no impulses here).
TEST_F(ListExportCli, TheDateRangeAppliesToAnInstalledExchange) {
  ASSERT_EQ(cli({"install", "PANSONA"}).exitCode, 0);
  auto r = cli({"list", "--format", "tsv", "--from", "2024-03-06", "--to", "2024-03-31"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(split(trim(r.out), '\n').size(), 1u);
  // The calls are listed as stored: the faulty call (kind 0) does not pass the stored filter.
  r = cli({"list", "--from", "05.03.2024", "--to", "2024-03-05", "--time-to", "23:59"});
  EXPECT_NE(r.out.find("Počet hovorů:          3"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Imp."), std::string::npos);
  // Re-pricing the stored calls classifies it again, as a free service call, and so it passes too.
  ASSERT_EQ(cli({"reprice"}).exitCode, 0);
  r = cli({"list", "--from", "05.03.2024", "--to", "2024-03-05", "--time-to", "23:59"});
  EXPECT_NE(r.out.find("Počet hovorů:          4"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Free Phone"), std::string::npos) << r.out;
}

// The dates given are whole days; a stored end time counts only when it was chosen, and a listing
// whose window is not whole days names its times.
TEST_F(ListExportCli, TheLastDayIsWholeUnlessAnEndTimeIsChosen) {
  ASSERT_EQ(cli({"install", "PANSONA"}).exitCode, 0);
  // The faulty call is classified again (a free service call), so that all four calls pass the kinds.
  ASSERT_EQ(cli({"reprice"}).exitCode, 0);
  for (auto [key, value] : {std::pair{"fiDateFrom", "05.03.2024"}, {"fiDateTo", "05.03.2024"}, {"fiTimeTo", "07:00:00"}})
    ASSERT_EQ(cli({"config", "set", key, value}).exitCode, 0) << key;
  auto count = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"list", "--format", "tsv"});
    auto r = cli(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return split(trim(r.out), '\n').size() - 1;
  };
  EXPECT_EQ(count({}), 4u) << "the stored time of day was never chosen";
  ASSERT_EQ(cli({"config", "set", "fiTimeToSet", "1"}).exitCode, 0);
  EXPECT_EQ(count({}), 0u) << "a chosen end time applies";
  EXPECT_EQ(count({"--to", "2024-03-05"}), 4u) << "a day given without a time is the whole day";
  EXPECT_EQ(count({"--to", "2024-03-05", "--time-to", "07:59"}), 0u);

  auto r = cli({"list", "--from", "2024-03-05", "--to", "2024-03-05", "--time-to", "08:00"});
  EXPECT_NE(r.out.find("ve výběru  od 05.03.2024 00:00:00 do 05.03.2024 08:00:00."), std::string::npos) << r.out;
  r = cli({"list", "--from", "2024-03-05", "--to", "2024-03-05"});
  EXPECT_NE(r.out.find("ve výběru  od 05.03.2024 do 05.03.2024."), std::string::npos) << r.out;

  // export names the kind of file with --to as well: a date beside it is the last day.
  const auto out = (folder() / "x.html").string();
  r = cli({"export", "--to", "html", "--from", "2024-03-01", "--to", "2024-03-04", "--out", out});
  EXPECT_EQ(r.out, "Wrote 0 of 4 calls to " + out + "\n") << r.err;
  r = cli({"export", "--to", "2024-03-05", "--out", out, "--to", "html"});
  EXPECT_EQ(r.out, "Wrote 4 of 4 calls to " + out + "\n") << r.err;
  EXPECT_EQ(cli({"export", "--to", "2024-03-05", "--out", out}).exitCode, 2);
}

TEST_F(ListExportCli, ExportsEveryFormat) {
  for (const char* to : {"text", "rtf", "html", "dbf", "xml"}) {
    const auto out = folder() / (std::string("calls.") + to);
    auto r = cli({"export", "--to", to, "--out", out.string(), "--title", "Výpis"});
    ASSERT_EQ(r.exitCode, 0) << to << ": " << r.err;
    EXPECT_EQ(r.out, "Wrote 3 of 4 calls to " + out.string() + "\n");
  }
  EXPECT_EQ(fs::file_size(folder() / "calls.dbf"), 353u + 3 * 211u + 1u);
  EXPECT_EQ(test::readCp1250(folder() / "calls.text").front(), "Výpis");
  EXPECT_NE(test::slurp(folder() / "calls.xml").find("Praha &amp; &lt;okol\xED&gt;"), std::string::npos);
  EXPECT_NE(test::slurp(folder() / "calls.rtf").find("Praha & <okol\\'ed>"), std::string::npos);

  // A text listing is appended after a separator unless told to overwrite.
  cli({"export", "--to", "text", "--out", (folder() / "calls.text").string(), "--append"});
  auto lines = test::readCp1250(folder() / "calls.text");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), ">" + std::string(40, '-') + "<"), 1);
  auto r = cli({"export", "--to", "xml", "--out", (folder() / "missing" / "x.xml").string()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("cannot write"), std::string::npos);
}

}  // namespace
}  // namespace zunda
