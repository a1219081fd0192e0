// The main job through zunda-cli: install, own number, load, list, on the bundled hotel sample and
// on the inputs a load must refuse.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include "base/workingfile.h"
#include "core/strutil.h"
#include "test_support.h"

namespace zunda {
namespace {

using Lines = std::vector<std::string>;

// Each test runs zunda-cli through z with the work subfolder of the test's folder as its working
// folder, so the exchange, working file and backups of one test stay apart from the others'.
class CliLoad : public test::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    work = folder() / "work";
  }
  test::RunResult z(std::vector<std::string> args) {
    return test::runCliIn(work, std::move(args));
  }
  void installHotel() {
    auto r = z({"install", "KXTD816", "--kind", "P", "--own-number", "224240000"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
  }
  fs::path work;
};

// Every column but the load stamp, which changes with every run.
std::string withoutLoaded(const std::string& tsv) {
  std::string out;
  for (const auto& line : split(tsv, '\n')) {
    if (line.empty()) continue;
    auto cells = split(line, '\t');
    // Drops the last cell, the load stamp, of each non-empty line, and drops empty lines; for
    // example "11\t5\tx\tstamp" becomes "11\t5\tx\n".
    cells.pop_back();
    out += join(cells, "\t") + "\n";
  }
  return out;
}

TEST_F(CliLoad, HotelSampleIsLoadedMovedAndListedAsTheGoldenListing) {
  installHotel();
  fs::path raw = work / "Zunda.zu";
  fs::copy_file(fs::path(ZUNDA_SOURCE_DIR) / "samples/hotel/hotel.zu", raw);

  auto r = z({"load", raw.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("lines read:      760\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("bad lines:       8 (lines 1, 2, 58, "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("calls refused:   "), std::string::npos);
  EXPECT_FALSE(fs::exists(raw)) << "moved into the backup folder";
  // The report names the backup after "moved to ", a prefix of 9 characters, and the path runs to
  // the end of that line.
  auto moved = r.out.substr(r.out.find("moved to ") + 9);
  moved = moved.substr(0, moved.find('\n'));
  EXPECT_TRUE(fs::exists(moved)) << moved;
  EXPECT_TRUE(startsWith(fs::path(moved).filename().string(), "Zunda[")) << moved;
  // A moved input lands in BCKP under the work folder, and its name starts with the input's stem
  // and "[".
  EXPECT_EQ(fs::path(moved).parent_path(), work / "BCKP");

  auto list = z({"list", "--format", "tsv", "--all"});
  ASSERT_EQ(list.exitCode, 0) << list.err;
  std::string golden = test::slurp(fs::path(ZUNDA_TEST_DATA) / "engine/hotel.expected.tsv");
  // The golden file holds the listing without its stamp column, so it is compared with
  // withoutLoaded of the output.
  EXPECT_EQ(withoutLoaded(list.out), golden)
      << "the priced listing of the sample changed; if that is intended, regenerate the golden file with\n"
         "  zunda-cli list --format tsv --all | cut -f1-15";

  // The text form sums the listing prices; JSON has the same names as the TSV header.
  auto text = z({"list"});
  ASSERT_EQ(text.exitCode, 0);
  EXPECT_NE(text.out.find("Počet hovorů:"), std::string::npos) << text.out;
  // Limited to extension 11 on one day, every non-empty output line must be one JSON object for
  // that extension and date that carries a listing price.
  auto json = z({"list", "--format", "json", "--ignore-stored", "--extensions", "11", "--from", "2025-11-02", "--to",
                 "2025-11-02"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  EXPECT_FALSE(json.out.empty());
  for (const auto& line : split(json.out, '\n')) {
    if (line.empty()) continue;
    EXPECT_TRUE(startsWith(line, "{\"ext\":\"11\",\"outline\":")) << line;
    EXPECT_NE(line.find("\"date\":\"2025-11-02\""), std::string::npos) << line;
    EXPECT_NE(line.find("\"listing_price\":"), std::string::npos) << line;
  }
}

TEST_F(CliLoad, RefusedInputsStayWhereTheyAre) {
  installHotel();
  fs::path junk = folder() / "junk.zu";
  // A header and a rule line but no call line: the load exits 1, the input stays, and no working
  // file is created.
  test::writeCp1250(junk, {"Date     Time     Ext CO Dial Number", "------------------------------"});
  auto r = z({"load", junk.string()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("no line of"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::exists(junk));
  EXPECT_FALSE(fs::exists(work / "Zunda.tf"));

  r = z({"load", (folder() / "missing.zu").string()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("does not exist"), std::string::npos);

  fs::path good = folder() / "good.zu";
  // One valid call; --keep-input leaves the file in place and --quiet prints nothing. The working
  // file, absent until now, then holds this one call in 250 bytes.
  test::writeCp1250(good, {"11/05/26 10:15AM   15 01 541234567            00:02'00\""});
  r = z({"load", good.string(), "--keep-input", "--quiet"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(fs::exists(good));
  EXPECT_EQ(fs::file_size(work / "Zunda.tf"), 250u);
}

// A call of the Panasonic KX-TD 816 to a number that carries i.
std::string kxLine(int i) {
  // The number is 54 followed by i padded to seven digits, so i = 42 gives 540000042 and every i
  // gives its own number.
  return "11/05/26 10:15AM   15 01 54" + padLeft(std::to_string(i), 7, '0') + "            00:02'00\"";
}

TEST_F(CliLoad, ReadingCommandsLeaveTheWorkingFileAsItIs) {
  installHotel();
  fs::path raw = work / "Zunda.zu";
  fs::copy_file(fs::path(ZUNDA_SOURCE_DIR) / "samples/hotel/hotel.zu", raw);
  ASSERT_EQ(z({"load", raw.string(), "--quiet"}).exitCode, 0);
  // A stored second text that the number list no longer gives: a replay would renew and write it.
  const fs::path tf = work / "Zunda.tf";
  {
    // The scope closes the working file before the commands run.
    WorkingFile wf(tf);
    TPhoneX r = wf.read(0);
    r.setSecondText("zastaralý název");
    wf.write(0, r);
  }
  const std::string bytes = test::slurp(tf);
  const auto mtime = fs::last_write_time(tf);
  const std::vector<std::vector<std::string>> commands = {
      {"list", "--format", "tsv", "--all"},
      {"list"},
      {"export", "--to", "html", "--out", (folder() / "calls.html").string(), "--all"},
      {"graph", "--all"},
      {"receipt", "--extensions", "11"},
      {"settlement", "extensions", "--all"},
      {"load", (folder() / "missing.zu").string()},
  };
  for (const auto& args : commands) {
    SCOPED_TRACE(join(args, " "));
    auto r = z(args);
    // Only the load of the missing file exits 1. For every command, the bytes and the write time
    // of the working file must stay as they were.
    EXPECT_EQ(r.exitCode, args[0] == "load" ? 1 : 0) << r.err;
    EXPECT_EQ(test::slurp(tf), bytes);
    EXPECT_EQ(fs::last_write_time(tf), mtime);
  }

  // Re-pricing is the explicit command; it writes what changed, and only then.
  auto r = z({"reprice"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Only record 0 has a stale second text, so exactly one record changes. A second run changes
  // none and leaves the bytes as they were.
  EXPECT_EQ(r.out, "stored calls: 743, re-priced and changed: 1\n");
  EXPECT_NE(test::slurp(tf), bytes);
  EXPECT_EQ(readWorkingFile(tf)[0].secondText(), "");
  const std::string repriced = test::slurp(tf);
  r = z({"reprice"});
  EXPECT_EQ(r.out, "stored calls: 743, re-priced and changed: 0\n");
  EXPECT_EQ(test::slurp(tf), repriced);
}

TEST_F(CliLoad, LinesWrittenToTheInputDuringALoadAreLoadedNext) {
  installHotel();
  fs::path raw = work / "Zunda.zu";
  std::vector<std::string> lines;
  for (int i = 0; i < 40000; ++i) lines.push_back(kxLine(i));
  test::writeCp1250(raw, lines);
  // A capture appends a line at a time by name while zunda-cli loads the file.
  std::atomic<bool> done{false};
  std::atomic<int> written{0};
  std::thread capture([&] {
    // Writing goes on until the load has ended and at least 20 lines were written, so some lines
    // arrive after the load has read its input.
    for (int i = 1000000; !done.load() || written.load() < 20; ++i) {
      appendToFile(raw, toCp1250(kxLine(i) + "\r\n"));
      ++written;
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
  });
  auto r = z({"load", raw.string()});
  done = true;
  capture.join();
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Lines appended during the load stay under the input's name; the second load takes them, and
  // then the input is gone.
  ASSERT_TRUE(fs::exists(raw)) << "the lines written meanwhile wait under the input's name\n" << r.out;
  r = z({"load", raw.string(), "--quiet"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_FALSE(fs::exists(raw));

  auto list = z({"list", "--format", "tsv", "--all"});
  ASSERT_EQ(list.exitCode, 0) << list.err;
  std::multiset<std::string> numbers;
  for (const auto& line : split(list.out, '\n'))
    if (!line.empty() && !startsWith(line, "ext\t")) numbers.insert(split(line, '\t')[2]);
  EXPECT_EQ(numbers.size(), 40000u + static_cast<unsigned>(written.load())) << "every line stored";
  // The count must be 40000 plus every appended line, and no number may appear twice.
  EXPECT_EQ(std::set<std::string>(numbers.begin(), numbers.end()).size(), numbers.size()) << "none twice";
}

TEST_F(CliLoad, OwnNumberAndNothingInstalled) {
  // With nothing installed, both load and own-number fail.
  auto r = z({"load", "whatever.zu"});
  EXPECT_NE(r.exitCode, 0);
  r = z({"own-number", "224240000"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("no exchange is installed"), std::string::npos) << r.err;

  installHotel();
  r = z({"own-number", "541123456"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The own number 541123456 gives area code 54.
  EXPECT_EQ(r.out, "own number 541123456, area code 54\n");
  r = z({"own-number", "12"});
  EXPECT_EQ(r.exitCode, 1);
  // The refused "12" leaves the stored own number as it was.
  EXPECT_EQ(z({"config", "get", "syCallerNumber"}).out, "541123456\n");
  r = z({"install", "KXTD816", "--force", "--own-number", "99"});
  EXPECT_EQ(r.exitCode, 1) << "refused before anything is written";
  // An install with --force and an invalid own number is refused, and the stored own number still
  // reads 541123456.
  EXPECT_EQ(z({"config", "get", "syCallerNumber"}).out, "541123456\n");
}

}  // namespace
}  // namespace zunda
