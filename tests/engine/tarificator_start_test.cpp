// The engine's start and finish, its own place, the statistics record, and a working file that an
// interrupted write left with a record cut short.
#include <gtest/gtest.h>

#include "base/strlstini.h"
#include "tarificator_fixture.h"

namespace zunda {
namespace {

using test::ateusLine;
using Lines = std::vector<std::string>;

class EngineStart : public test::EngineFixture {
 protected:
  // The scan begins at the "[CFG]" line and returns the text after the first later line that
  // starts with key and "="; for key "syRunCount" and the line "syRunCount=8" it returns "8".
  // Without a "[CFG]" line, find gives end, the loop never runs and "<missing>" comes back.
  std::string cfgValue(const std::string& key) {
    Lines dt = test::readCp1250(files->FileOfKind("dt"));
    auto at = std::find(dt.begin(), dt.end(), "[CFG]");
    for (auto it = at; it != dt.end(); ++it)
      if (startsWith(*it, key + "=")) return it->substr(key.size() + 1);
    return "<missing>";
  }
};

TEST_F(EngineStart, HostAnswersDecideWhetherTheProgramStarts) {
  install();
  struct Case {
    bool logged, defined, init, password, result;
  };
  // Each of the first four cases refuses exactly one host answer; only the last, with every answer
  // true, expects the start to succeed.
  const Case cases[] = {{false, true, true, true, false},
                        {true, false, true, true, false},
                        {true, true, false, true, false},
                        {true, true, true, false, false},
                        {true, true, true, true, true}};
  // A fresh engine per case, so no answer or recorded call carries over between cases.
  for (const Case& c : cases) {
    TTarificator e(*files);
    Lines asked;
    // The logon handler is handed the home folder's path and checks it before answering.
    e.OnLogOn = [&](std::string& path, bool& ok) {
      asked.push_back("logon");
      EXPECT_EQ(path, files->HomeFolder().string());
      ok = c.logged;
    };
    e.OnDefineExchange = [&](std::string&, bool& ok) {
      asked.push_back("define");
      ok = c.defined;
    };
    e.OnInit = [&](bool& ok) {
      asked.push_back("init");
      ok = c.init;
    };
    e.OnPassword = [&](bool& ok) {
      asked.push_back("password");
      ok = c.password;
    };
    EXPECT_EQ(e.InternalExchangeInit(), c.result);
    // The expected calls are the longest run of accepted answers plus the first refusal; for
    // {true, false, true, true} that is logon and define, and init is never asked.
    Lines expected = {"logon"};
    if (c.logged) expected.push_back("define");
    if (c.logged && c.defined) expected.push_back("init");
    if (c.logged && c.defined && c.init) expected.push_back("password");
    EXPECT_EQ(asked, expected);
  }
  // Unattached events let the program start.
  TTarificator plain(*files);
  EXPECT_TRUE(plain.InternalExchangeInit());
}

TEST_F(EngineStart, FirstStartAppliesTheExchangeDefaultsAndTheFinishSavesThem) {
  // syFirstTime=255 marks a first start, fontSizeList=0 must be corrected on reading, and
  // fiDateChar=47 is the ASCII '/' the date mask then uses.
  install({"syFirstTime=255", "syRunCount=7", "optDisplay=0", "fontSizeList=0", "fiDateChar=47"});
  TTarificator& e = start();
  EXPECT_EQ(e.config().syFirstTime, 254);
  EXPECT_EQ(e.config().syRunCount, 8);
  EXPECT_EQ(e.config().fontSizeList, 8) << "post-read correction";
  EXPECT_EQ(e.config().optMask, 127) << "the mask has every field";
  // The mask's columns, but the impulses column off: every outside line is a pseudotariff line.
  EXPECT_EQ(e.config().optDisplay & 127u, 127u & ~8u);
  EXPECT_EQ(e.config().fiPreferencesTariff, 1);
  EXPECT_EQ(e.dateMask(), "dd/mm/yyyy");
  EXPECT_EQ(e.timeMask(), "hh:mm:ss");
  EXPECT_TRUE(e.definitionUsable());
  // Finishing with true writes the configuration back, which cfgValue then reads from the file.
  e.InternalExchangeDone(true);
  EXPECT_EQ(cfgValue("syFirstTime"), "254");
  EXPECT_EQ(cfgValue("syRunCount"), "8");
  EXPECT_TRUE(e.data().DEF.empty()) << "the section lists are freed";
}

TEST_F(EngineStart, FinishVerdictAndSerialLine) {
  // The parity 69 and stop bits 49 are the ASCII codes of 'E' and '1', which reappear in the
  // expected serial line.
  install({"comCanOpen=1", "comPortNo=2", "comBaudRate=9600", "comParity=69", "comByteSize=7", "comStopBits=49"});
  {
    // The definition's ",,,," switches the port off at start, so the line is left as it is.
    TTarificator& e = start();
    e.config().comCanOpen = true;
    bool asked = false;
    // The handler records the value it is handed and answers true; seeing false after the finish
    // means it was handed false (or never called).
    e.OnFine = [&](bool& go) {
      asked = go;
      go = true;
    };
    e.InternalExchangeDone(false);
    EXPECT_FALSE(asked);
    EXPECT_EQ(test::readCp1250(files->FileOfKind("dt"))[2], "2,9600,E,7,1") << "the host's verdict saved it";
  }
  {
    TTarificator& e = start();
    e.config().syRunCount = 1000;
    // A host that refuses the finish keeps the raised run count out of the file and leaves a log
    // line.
    e.OnFine = [](bool& go) { go = false; };
    e.InternalExchangeDone(true);
    EXPECT_NE(cfgValue("syRunCount"), "1000");
    EXPECT_EQ(logged.back(), "InternalExchangeDone: Data konfigurace nebudou ukládána");
  }
}

TEST_F(EngineStart, AnUnusableDefinitionIsNeverSaved) {
  install();
  Lines dt = test::readCp1250(files->FileOfKind("dt"));
  // Everything between "[INT]" and "[EXT]" is removed, leaving the internal section empty, which
  // the engine treats as an unusable definition.
  dt.erase(std::find(dt.begin(), dt.end(), "[INT]") + 1, std::find(dt.begin(), dt.end(), "[EXT]"));
  test::writeCp1250(files->FileOfKind("dt"), dt);
  // The file's bytes before the start, compared after the finish to show it was not written.
  std::string before = *readFileBytes(files->FileOfKind("dt"));
  TTarificator& e = start();
  EXPECT_FALSE(e.definitionUsable());
  e.InternalExchangeDone(true);
  EXPECT_EQ(*readFileBytes(files->FileOfKind("dt")), before);
  EXPECT_EQ(logged.back(), "InternalExchangeDone: Data konfigurace nebudou ukládána");
}

TEST_F(EngineStart, ClientPlaceAcceptsOnlyNumbersOfTheNumberingPlan) {
  install();
  TTarificator& e = start();
  // "541123456" is accepted and its first two digits become the region prefix; the rejected "12"
  // and "abc" leave both the place and the prefix unchanged.
  EXPECT_TRUE(e.setClientPlace("541123456"));
  EXPECT_EQ(e.ClientPlace(), "541123456");
  EXPECT_EQ(e.config().syCallerNumber, "541123456");
  EXPECT_EQ(e.config().syCallerUTO, "54") << "the region's prefix";
  EXPECT_FALSE(e.setClientPlace("12"));
  EXPECT_FALSE(e.setClientPlace("abc"));
  EXPECT_EQ(e.ClientPlace(), "541123456");
  EXPECT_EQ(e.config().syCallerUTO, "54");
}

TEST_F(EngineStart, StatisticsResetAndDateTimeFields) {
  // The clock is pinned at 3600 seconds into 2024-03-05, which reset stores as the load time.
  test::PinnedClock clock(dayNumber(2024, 3, 5), 3600);
  TStatisticsSetProp s;
  s.xUnPoboc = "77";
  s.SPImp = 5;
  s.reset();
  EXPECT_EQ(s.xUnPoboc, "");
  EXPECT_EQ(s.SPImp, 0);
  EXPECT_EQ(s.DteLo, 876581);
  EXPECT_EQ(s.DteHi, -1);
  EXPECT_EQ(s.xDateFrom, kNoDate);
  EXPECT_EQ(s.DateTimeFrom(), 0) << "no date: no date-time";
  EXPECT_EQ(s.DobaNacteni, makeDateTime(dayNumber(2024, 3, 5), 3600));
  // 86399 is the last second of the day; the date-time splits into that day and that second.
  s.setDateTimeFrom(makeDateTime(dayNumber(2024, 3, 5), 86399));
  EXPECT_EQ(s.xDateFrom, dayNumber(2024, 3, 5));
  EXPECT_EQ(s.xTimeFrom, 86399);
  // A date-time of 0 clears both the date and the time fields.
  s.setDateTimeTo(0);
  EXPECT_EQ(s.xDateTo, kNoDate);
  EXPECT_EQ(s.xTimeTo, kNoTime);
}

TEST_F(EngineStart, ATornLastRecordIsReportedAtStartAndCutBeforeTheNextAppend) {
  install();
  start();
  ASSERT_TRUE(load(input("a.zu", {ateusLine("20", "4", "541234567", 30), ateusLine("21", "4", "541234567", 40)})));
  std::string whole = workingBytes();
  // Two records in 500 bytes, so 250 each; the appended 100 bytes are a cut-off copy of the first.
  ASSERT_EQ(whole.size(), 500u);
  appendToFile(files->FileOfKind("tf"), whole.substr(0, 100));  // a write cut short

  std::vector<std::uint64_t> reported;
  // A new engine, so that its start meets the torn file.
  engine = std::make_unique<TTarificator>(*files);
  engine->OnTornTail = [&](const std::string&, std::uint64_t bytes, std::int64_t records) {
    reported = {bytes, static_cast<std::uint64_t>(records)};
  };
  ASSERT_TRUE(engine->InternalExchangeInit());
  // The report names the 100 torn bytes and the 2 whole records before them.
  EXPECT_EQ(reported, (std::vector<std::uint64_t>{100, 2}));
  EXPECT_EQ(workingBytes().size(), 600u) << "the start only reports";

  int count = 0;
  ASSERT_TRUE(engine->LoadFromData(input("b.zu", {ateusLine("22", "5", "541234567", 50)}).string(), count, false));
  EXPECT_EQ(engine->lastLoad().tornBytesCut, 100u);
  EXPECT_EQ(count, 1) << "nobody listens to the stored records: they are not replayed";
  std::string after = workingBytes();
  // The 100 torn bytes are cut and the new 250-byte record follows the 500 kept bytes.
  ASSERT_EQ(after.size(), 750u);
  EXPECT_EQ(after.substr(0, 500), whole) << "every whole record kept";
  EXPECT_EQ(TPhoneX::fromBytes(after.substr(500)).extension(), "22");
}

}  // namespace
}  // namespace zunda
