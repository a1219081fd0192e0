// The gateway step of the classification: calls of lines with the mobile flag priced by their
// operator's tariff through ClassifyRecord.
#include <gtest/gtest.h>

#include "core/strutil.h"
#include "tariffs/classify_fixture.h"
#include "tariffs/mobilegateway.h"

namespace zunda {
namespace {

using test::at;
using test::day;

class Gateway : public test::ClassifyTest {
 protected:
  void SetUp() override {
    ClassifyTest::SetUp();
    config.gsmOznaceni = "GSM";
    config.optMask = 0x60;
    data.EXT = {"01=0,PM\"\".O2 GSM.", "02=1,P2M\"\".Neznámý.", "03=2,P\"\".O2 GSM.", "04=3,P2M\"\". t-mobile ."};
    data.MJT = {"1,2.80;1.40,421", "1,5,USA"};
    relist();
    tariffs.assign(TMobileTable::builtinDefaults(), data.MJT);
    attachMobileGateway(classifier, tariffs);
  }
  TPhoneX call(const char* line, const char* number, int duration, DayNumber date, DaySeconds time,
               bool* accepted = nullptr) {
    DirectCall c;
    c.number = number;
    c.duration = duration;
    c.date = date;
    c.time = time;
    c.line = line;
    DirectResult r = priceDirectCall(classifier, c);
    if (accepted) *accepted = r.accepted;
    return r.record;
  }

  MobileTariffs tariffs;
  const DayNumber monday = day(2003, 3, 3);
};

TEST_F(Gateway, LinesNamingAnOperatorArePricedByIt) {
  struct Case {
    const char* line;
    const char* number;
    int duration;
    DaySeconds time;
    int kind;
    double price;
  } cases[] = {
      {"01", "601123456", 61, at(10, 0), 8, 3 * 4.7},            // O2 to O2, "Start" strong
      {"01", "224230030", 45, at(21, 0), 12, 2 * 2.0},           // O2 to the fixed network, weak
      {"04", "224230030", 60, at(23, 0), 12, 2 * 1.65},          // T-Mobile "Manažer" at 23:00: weak
      {"01", "00421123456", 61, at(10, 0), 13, 2.8 / 60 * 30 * 3},  // abroad by [MJT]
      {"01", "0012015550000", 30, at(21, 0), 13, 5.0 / 2},       // the USA sub-table word
  };
  for (const auto& c : cases) {
    TPhoneX r = call(c.line, c.number, c.duration, monday, c.time);
    EXPECT_EQ(r.kind(), c.kind) << c.line << " " << c.number;
    EXPECT_NEAR(r.price(), c.price, 1e-9) << c.line << " " << c.number;
    EXPECT_EQ(r.description().rfind("GSM:", 0), 0u) << r.description();
  }
}

TEST_F(Gateway, LinesWithoutAKnownOperatorOrFlagTakeTheFixedLinePath) {
  for (const char* line : {"02", "03"}) {
    TPhoneX r = call(line, "224230030", 60, monday, at(10, 0));
    EXPECT_EQ(r.kind(), callkind::Local) << line;
    EXPECT_EQ(r.description().find("GSM"), std::string::npos) << r.description();
  }
}

TEST_F(Gateway, InvalidCallsAreStoredWithKindZero) {
  config.gsmDelay = 5;
  bool accepted = false;
  TPhoneX r = call("01", "601123456", 5, monday, at(10, 0), &accepted);
  EXPECT_TRUE(accepted);
  EXPECT_EQ(r.kind(), 0);
  EXPECT_EQ(r.price(), 0);
  EXPECT_EQ(r.description(), "== GSM-NEPLATNÉ ==");
}

TEST_F(Gateway, OldNumberingCountsTheNationalPrefix) {
  config.gsmStrictLength = true;
  DayNumber before = day(2002, 3, 4);
  TPhoneX r = call("01", "0601123456", 61, before, at(10, 0));
  EXPECT_EQ(r.kind(), 8);
  EXPECT_NEAR(r.price(), 3 * 4.7, 1e-9);
  // Nine digits were a short mobile number before the closed numbering.
  EXPECT_EQ(call("01", "060112345", 61, before, at(10, 0)).kind(), 0);
}

TEST_F(Gateway, TraceExplainsThePrice) {
  DirectCall c;
  c.number = "601123456";
  c.duration = 61;
  c.date = monday;
  c.time = at(10, 0);
  c.line = "01";
  PriceTrace trace;
  priceDirectCall(classifier, c, &trace);
  EXPECT_EQ(trace.table, "mobile operator 1 \"O2 GSM\"");
  EXPECT_EQ(trace.period, "strong");
  std::string steps = join(trace.steps, "\n");
  EXPECT_NE(steps.find("units: 3 of 30 s"), std::string::npos) << steps;
  EXPECT_NE(steps.find("4.7 per unit"), std::string::npos) << steps;
}

}  // namespace
}  // namespace zunda
