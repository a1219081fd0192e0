// zunda-cli graph and recordings over a working file made by the test.

#include "base/workingfile.h"
#include "core/picture.h"
#include "recordings/wavefile.h"
#include "test_support.h"

namespace zunda {
namespace {

class CallsCliTest : public test::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    fs::create_directories(folder() / "work");
    fs::create_directories(folder() / "wav");
  }
  test::RunResult run(std::vector<std::string> args) {
    return test::runCliIn((folder() / "work"), std::move(args));
  }
  static TPhoneX call(const char* line, DayNumber day, DaySeconds time, int duration, double price) {
    TPhoneX r;
    r.setExtension("21");
    r.setLine(line);
    r.setNumber("0123456");
    r.setKind(3);
    r.setDate(day);
    r.setTime(time);
    r.setDuration(duration);
    r.setPrice(price);
    return r;
  }
};

TEST_F(CallsCliTest, GraphAndRecordingsOfTheWorkingFile) {
  DayNumber d5 = dayNumber(2002, 3, 5), d7 = dayNumber(2002, 3, 7);
  TPhoneX deleted = call("1", d7, 100, 600, 99);
  deleted.setStatus(TPhoneX::kStatusDeleted);
  writeWorkingFile(folder() / "work" / "Zunda.tf",
                   {call("1", d7, 36000, 30, 1.1), call("1", d5, 36000, 60, 0.1), call("2", d5, 40000, 61, 0.1),
                    call("1", d5, 50000, 125, 0.1), deleted});
  auto r = run({"graph", "--ignore-stored", "--all"});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.out, "date\tcalls\tprice\tminutes\n2002-03-05\t3\t0.30\t4\n2002-03-07\t1\t1.10\t0\n");

  // A 60-second recording that ended a minute after the first call on line 1 of 5 March began.
  fs::path rec = folder() / "wav" / "hovor.wav";
  writeSilentRecording(rec, 60, dayNumber(2002, 3, 5), 10 * 3600 + 60);

  const std::string wav = (folder() / "wav").string();
  r = run({"recordings", wav});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.out, "hovor.wav (60.0s) 05.03.02 10:01:00\n");
  r = run({"recordings", "--line", "1", "--tolerance", "30", "--ignore-stored", "--all", wav});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.out,
            "21-1-0123456   =   30 10:00 07.03.02   1.1 Kč .\t\n"
            "21-1-0123456   =   60 10:00 05.03.02   0.1 Kč .\thovor.wav (60.0s) 05.03.02 10:01:00\n"
            "21-1-0123456   =  125 13:53 05.03.02   0.1 Kč .\t\n");
  r = run({"recordings", "--line", "9", "--ignore-stored", "--all", wav});
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_NE(r.err.find("V datech není obsažena sledovaná státní linka."), std::string::npos) << r;
}

}  // namespace
}  // namespace zunda
