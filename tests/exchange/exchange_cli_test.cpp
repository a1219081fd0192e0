// The exchange commands of zunda-cli: listing and installing types, decoding a file, and the
// maintenance of raw files and the working file, driven as a user would.
#include <gtest/gtest.h>

#include <fstream>

#include "base/workingfile.h"
#include "core/strutil.h"
#include "core/textfile.h"
#include "test_support.h"

namespace zunda {
namespace {

const fs::path kFixtures = fs::path(ZUNDA_TEST_DATA) / "exchanges";

class ExchangeCli : public test::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    work = folder() / "work";
  }
  test::RunResult z(std::vector<std::string> args) {
    return test::runCliIn(work, std::move(args));
  }
  // A copy of the PEXA fixture (12 calls in June and July 2024) under a name in the work folder.
  fs::path pexaInput(const std::string& name, const std::string& extra = {}) {
    fs::path p = work / name;
    fs::create_directories(work);
    std::string bytes = test::slurp(kFixtures / "PEXA.zu") + extra;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  static std::size_t lines(const std::string& text) { return splitLines(text).size(); }
  fs::path work;
};

TEST_F(ExchangeCli, ListInstallDecodeAndTest) {
  auto r = z({"exchanges", "--format", "tsv"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(lines(r.out), 34u);  // header and the 33 built-in types
  EXPECT_NE(r.out.find("PEXA\t"), std::string::npos);

  EXPECT_NE(z({"install", "NOSUCHTYPE"}).exitCode, 0);
  r = z({"install", "PEXA", "--kind", "T", "--digital"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_TRUE(fs::exists(work / "Zunda.dt"));

  // The TSV form is exactly the fixture's expected rows; a garbage line is a row of empties.
  fs::path in = pexaInput("in.zu", "garbage\tline\r\n");
  r = z({"decode", in.string(), "--format", "tsv"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, test::slurp(kFixtures / "PEXA.expected.tsv") + "13\t0\t\t\t\t\t\t\t\t\t\n");

  // Testing the file finds the bad line, says so by the exit code, and keeps it in the bad file.
  r = z({"test-raw", in.string()});
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(test::slurp(work / "Zunda.bad"), "garbage\tline\r\n");
  EXPECT_EQ(z({"test-raw", pexaInput("good.zu").string()}).exitCode, 0);
}

TEST_F(ExchangeCli, MaintenanceKeepsEveryOriginal) {
  ASSERT_EQ(z({"install", "PEXA", "--kind", "P"}).exitCode, 0);
  std::string original = test::slurp(kFixtures / "PEXA.zu");

  // Repeated lines go, the file as it was stays beside it.
  fs::path twice = pexaInput("twice.zu", original);
  auto r = z({"dedup-lines", twice.string(), "--yes"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(lines(test::slurp(twice)), 12u);
  EXPECT_EQ(test::slurp(work / "twice.~zu"), original + original);

  // Archiving up to a date copies the whole working file first, then keeps only the later calls.
  ASSERT_EQ(z({"load", pexaInput("load.zu").string(), "--quiet"}).exitCode, 0);
  ASSERT_EQ(fs::file_size(work / "Zunda.tf"), 12u * 250);
  r = z({"archive-upto", "2024-07-05", "--yes"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(fs::file_size(work / "Zunda.tf.zaloha_1.tfz"), 12u * 250);
  EXPECT_EQ(fs::file_size(work / "Zunda.tf"), 8u * 250);
  EXPECT_EQ(z({"pack"}).exitCode, 0);
  EXPECT_EQ(fs::file_size(work / "Zunda.tf"), 8u * 250);

  // Date repair moves the first call to the given moment and the rest by the same shift.
  fs::path shifted = pexaInput("shift.zu");
  r = z({"repair-dates", shifted.string(), "--date", "2025-01-01", "--time", "08:00"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(splitLines(test::slurp(shifted))[0], "25-94-704390540 =0007 0478 08:00 01/01/25");

  // Merging renumbers for the second exchange and keeps the original as .OLD.
  fs::path merged = pexaInput("merge.zu");
  r = z({"merge-pexa", merged.string(), "--as", "second", "--yes"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(splitLines(test::slurp(merged))[0], "45-98-704390540 =0007 0478 17:24 30/06/24");
  EXPECT_EQ(test::slurp(work / "merge.OLD"), original);
}

// A call of extension `ext` to `number` on 5 March 2024 at 10:00.
TPhoneX storedCall(const char* ext, const char* number, double price = 1.5) {
  TPhoneX r;
  r.setExtension(ext);
  r.setLine("91");
  r.setNumber(number);
  r.setKind(2);
  r.setDuration(65);
  r.setDate(dayNumber(2024, 3, 5));
  r.setTime(10 * 3600);
  r.setPrice(price);
  return r;
}

TEST_F(ExchangeCli, DedupRecordsDeletesRepeatedCallsAndPacksThemOut) {
  fs::create_directories(work);
  const TPhoneX a = storedCall("21", "224000000"), b = storedCall("22", "224000000"), c = storedCall("21", "603000000");
  TPhoneX gone = c;
  gone.setStatus(TPhoneX::kStatusDeleted);
  // The price does not count (a call priced again is the same call); a record deleted already is
  // not deleted twice.
  writeWorkingFile(work / "Zunda.tf", {a, b, storedCall("21", "224000000", 9.5), c, b, gone});
  auto r = z({"dedup-records"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.out, "Z pracovního souboru bylo odstraněno 2 zdvojených záznamů.\n");
  const auto kept = readWorkingFile(work / "Zunda.tf");
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0].bytes(), a.bytes());
  EXPECT_EQ(kept[1].bytes(), b.bytes());
  EXPECT_EQ(kept[2].bytes(), c.bytes());
  EXPECT_EQ(readWorkingFile(work / "Zunda.del").size(), 3u);  // the two repeats and the deleted record

  r = z({"dedup-records"});
  EXPECT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.out, "No duplicate records in " + (work / "Zunda.tf").string() + "\n");
  EXPECT_EQ(z({"dedup-records", "extra"}).exitCode, 2);
}

TEST_F(ExchangeCli, DedupRecordsFailsWhenTheRepeatsCannotBePackedOut) {
  fs::create_directories(work / "Zunda.del");  // the "del" file cannot be written
  const TPhoneX a = storedCall("21", "224000000");
  writeWorkingFile(work / "Zunda.tf", {a, a});
  auto r = z({"dedup-records"});
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_NE(r.out.find("error: Opearace PRUNE skončila s chybou"), std::string::npos) << r;
  // Both records are still there; the repeat is marked deleted for the next pack.
  const auto records = readWorkingFile(work / "Zunda.tf");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].status(), TPhoneX::kStatusNormal);
  EXPECT_EQ(records[1].status(), TPhoneX::kStatusDeleted);
}

}  // namespace
}  // namespace zunda
