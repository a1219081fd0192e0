// Pricing of gateway calls by the operators' tariffs, with prices worked out by hand from the
// built-in default table.
#include <gtest/gtest.h>

#include <set>

#include "core/daynumber.h"
#include "core/strutil.h"
#include "tariffs/mobileediting.h"
#include "tariffs/mobilepricing.h"

namespace zunda {
namespace {

// The fixed-network side as a small fake: every number is described as "popis", numbers beginning
// with "2" are local, "1201…" is in the USA sub-table.
class FakeEnvironment : public MobileEnvironment {
 public:
  std::set<DayNumber> holidays;
  std::string describeNumber(std::string_view) const override { return "popis"; }
  bool isHoliday(DayNumber day) const override { return holidays.count(day) > 0; }
  bool isLocal(std::string_view number) const override { return startsWith(number, "2"); }
  bool inSubTable(std::string_view code, std::string_view number) const override {
    return code == "USA" && startsWith(number, "1201");
  }
};

// Monday 3 March 2003, Saturday 8 March 2003.
const DayNumber kMonday = dayNumber(2003, 3, 3);
const DayNumber kSaturday = dayNumber(2003, 3, 8);
constexpr DaySeconds at(int h, int m = 0, int s = 0) { return h * 3600 + m * 60 + s; }

MobileSettings closedNumbering() {
  MobileSettings s;
  s.label = "GSM";
  s.optMask = 0x60;  // the exchange gives dates and times
  s.internationalPrefix = "00";
  s.nationalPrefix = "";
  s.minNationalLength = 9;
  return s;
}

TEST(MobileUnits, CountsStartedQuantaAfterTheDelay) {
  struct Case {
    int q, b, d, units;
  } cases[] = {
      {30, 0, 61, 3}, {30, 0, 60, 2}, {30, 0, 1, 1}, {30, 0, 0, 0},
      {1, 60, 61, 61}, {1, 60, 30, 60}, {1, 60, 60, 60},  // the delay is billed whole
      {0, 0, 7, 7},                                       // quantum 0 counts as 1
      {20, 30, 31, 2},                                    // trunc(30/20) + ⌈1/20⌉
      {20, 30, 10, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MobileUnits(c.q, c.b, c.d), c.units) << "q=" << c.q << " b=" << c.b << " D=" << c.d;
}

TEST(MobileSets, NumbersBelongByNationalPrefixAndSetPrefix) {
  EXPECT_TRUE(inMobileSet(MobileSet::O2, "601123456", ""));
  EXPECT_TRUE(inMobileSet(MobileSet::O2, "0725123456", "0"));
  EXPECT_FALSE(inMobileSet(MobileSet::O2, "725123456", "0"));
  EXPECT_TRUE(inMobileSet(MobileSet::TMobile, "739000000", ""));
  EXPECT_FALSE(inMobileSet(MobileSet::TMobile, "740000000", ""));
  EXPECT_TRUE(inMobileSet(MobileSet::Vodafone, "770000000", ""));
  EXPECT_TRUE(inMobileSet(MobileSet::Range799, "799700000", ""));
  EXPECT_FALSE(inMobileSet(MobileSet::Range799, "799800000", ""));
  EXPECT_TRUE(inAnyMobileSet("790123456", ""));
  EXPECT_FALSE(inAnyMobileSet("212345678", ""));
}

TEST(GatewayStrong, FollowsTheMaskBitsOfTheExchange) {
  ASSERT_EQ(weekday(kMonday), 1);
  ASSERT_EQ(weekday(kSaturday), 6);
  const int start = at(8), end = at(19, 59, 59);
  struct Case {
    std::uint8_t mask;
    DayNumber day;
    DaySeconds time;
    bool holiday, strong, nonWorking;
  } cases[] = {
      {0x60, kMonday, at(8), false, true, false},
      {0x60, kMonday, at(19, 59, 58), false, true, false},
      {0x60, kMonday, at(19, 59, 59), false, false, false},  // the end is exclusive
      {0x60, kMonday, at(7, 59, 59), false, false, false},
      {0x60, kSaturday, at(10), false, false, true},
      {0x60, kMonday, at(10), true, false, true},            // a holiday
      {0x20, kSaturday, at(10), false, true, false},         // without dates every day works
      {0x00, kSaturday, at(23), false, true, false},         // without times every call is strong
  };
  for (const auto& c : cases) {
    bool nonWorking = false;
    EXPECT_EQ(gatewayStrong(c.mask, c.day, c.time, start, end, c.holiday, &nonWorking), c.strong)
        << int(c.mask) << " " << c.day << " " << c.time;
    EXPECT_EQ(nonWorking, c.nonWorking);
  }
}

struct PriceCase {
  const char* what;
  const char* line;  // operator named by the gateway line
  int program;       // the line's program number
  const char* number;
  int duration;
  DayNumber date;
  DaySeconds time;
  std::uint8_t kind;
  double price;
  int units;
};

class MobilePrice : public ::testing::Test {
 protected:
  MobileResult price(const PriceCase& c, const MobileSettings& s) const {
    MobileCall call;
    call.number = c.number;
    call.lineProgram = c.program;
    call.duration = c.duration;
    call.date = c.date;
    call.time = c.time;
    return tariffs.PriceMobile(tariffs.findOperator(c.line), call, s, env);
  }
  void check(const PriceCase& c, const MobileSettings& s) const {
    MobileResult r = price(c, s);
    EXPECT_TRUE(r.found) << c.what;
    EXPECT_EQ(r.kind, c.kind) << c.what;
    EXPECT_NEAR(r.price, c.price, 1e-9) << c.what;
    EXPECT_EQ(r.units, c.units) << c.what;
  }

  TMobileTable table = TMobileTable::builtinDefaults();
  std::vector<std::string> mjt;
  MobileTariffs tariffs{table, mjt};
  FakeEnvironment env;
};

TEST_F(MobilePrice, DefaultTableByOperatorPeriodAndDestination) {
  const PriceCase cases[] = {
      // O2, selected program "Start": strong 4.7 per 30 s to every destination.
      {"O2 to O2, strong", "O2 GSM", 1, "601123456", 61, kMonday, at(10), 8, 3 * 4.7, 3},
      {"O2 to T-Mobile, weak", "o2 gsm ", 1, "603123456", 61, kMonday, at(21), 9, 3 * 2.0, 3},
      {"O2 to Vodafone on Saturday: night", "O2 GSM", 1, "777123456", 30, kSaturday, at(10), 10, 2.0, 1},
      // The fixed network takes the line's program: "Global" 3.25.
      {"O2 to the fixed network, Global", "O2 GSM", 2, "212345678", 45, kMonday, at(10), 12, 2 * 3.25, 2},
      {"line program out of range takes 1", "O2 GSM", 7, "212345678", 45, kMonday, at(10), 12, 2 * 4.7, 2},
      // T-Mobile "Aktiv" has a night band from 22:00; "Manažer" has none of its own.
      {"T-Mobile Aktiv at 23:00: night", "T-Mobile", 1, "212345678", 60, kMonday, at(23), 12, 2 * 1.0, 2},
      {"T-Mobile Manažer at 23:00: weak", "T-Mobile", 2, "212345678", 60, kMonday, at(23), 12, 2 * 1.65, 2},
      {"T-Mobile Jistota at 06:00: night", "T-Mobile", 4, "212345678", 60, kMonday, at(6), 12, 2 * 1.0, 2},
      {"T-Mobile Jistota at 07:00: strong", "T-Mobile", 4, "212345678", 60, kMonday, at(7), 12, 2 * 4.75, 2},
      {"T-Mobile to O2 by the selected program", "T-Mobile", 3, "601123456", 31, kMonday, at(12), 8, 2 * 2.5, 2},
      // Vodafone: quantum 1 s after a delay of 60 s billed whole.
      {"Vodafone 61 s", "Vodafone", 1, "777123456", 61, kMonday, at(10), 10, 61 * 0.01, 61},
      {"Vodafone 30 s bills the delay", "Vodafone", 1, "777123456", 30, kMonday, at(10), 10, 60 * 0.01, 60},
      {"Vodafone Slyším Vás to fixed, weak", "Vodafone", 4, "212345678", 90, kMonday, at(20), 12, 90 * 0.4666666,
       90},
  };
  for (const auto& c : cases) check(c, closedNumbering());
}

TEST_F(MobilePrice, DescriptionCarriesTheGatewayLabel) {
  MobileResult r = price({"", "O2 GSM", 1, "601123456", 61, kMonday, at(10), 8, 0, 0}, closedNumbering());
  EXPECT_EQ(r.description, "GSM:popis");
  MobileSettings s = closedNumbering();
  s.label = "";
  r = price({"", "O2 GSM", 1, "601123456", 61, kMonday, at(10), 8, 0, 0}, s);
  EXPECT_EQ(r.description, "popis");
}

TEST_F(MobilePrice, BusinessProgramSelectedOnSaturdayUsesTheNightRow) {
  table[0].selectProgram(3);
  tariffs.assign(table, mjt);
  check({"O2 Business, Saturday", "O2 GSM", 1, "777123456", 30, kSaturday, at(10), 10, 0.5, 1}, closedNumbering());
  env.holidays.insert(kMonday);
  check({"O2 Business, holiday", "O2 GSM", 1, "777123456", 30, kMonday, at(10), 10, 0.5, 1}, closedNumbering());
}

TEST_F(MobilePrice, GatewayDelayAndPseudoImpulses) {
  MobileSettings s = closedNumbering();
  s.delay = 5;
  MobileCall call;
  call.number = "601123456";
  call.duration = 5;
  call.date = kMonday;
  call.time = at(10);
  MobileResult r = tariffs.PriceMobile(0, call, s, env);
  EXPECT_FALSE(r.found);
  EXPECT_EQ(r.kind, 0);
  EXPECT_EQ(r.price, 0);
  EXPECT_EQ(r.description, "== GSM-NEPLATNÉ ==");

  s.pseudoImpulses = true;
  call.impulses = 1;
  r = tariffs.PriceMobile(0, call, s, env);
  EXPECT_TRUE(r.found);
  EXPECT_EQ(r.units, 1);
  EXPECT_NEAR(r.price, 4.7, 1e-12);

  // 65 s less the delay of 5 s: two quanta.
  call.duration = 65;
  r = tariffs.PriceMobile(0, call, s, env);
  EXPECT_EQ(r.units, 2);

  // Without an impulse a pseudo-impulse gateway bills nothing, whatever the destination.
  call.impulses = 0;
  r = tariffs.PriceMobile(0, call, s, env);
  EXPECT_TRUE(r.found);
  EXPECT_EQ(r.price, 0);
  EXPECT_EQ(r.units, 0);
  table[0].setLocalNetworks("2");
  table[0].setListQuantum(TMobileOperator::List::LocalNetworks, 60);
  table[0].setLocalNetworkPrice(1, 1, 1.2);
  tariffs.assign(table, mjt);
  call.number = "212345678";
  r = tariffs.PriceMobile(0, call, s, env);
  EXPECT_EQ(r.kind, 14);
  EXPECT_EQ(r.price, 0);
}

TEST_F(MobilePrice, OwnOperatorListsWinOverSeparateNetworks) {
  // O2 prices the local networks "603" and "2" apart, 1.2 per minute-quantum, and the long-distance
  // network "5" at 2 per unit of its own quantum.
  TMobileOperator& o2 = table[0];
  o2.setLocalNetworks("603;2");
  o2.setLongNetworks("5");
  o2.setListQuantum(TMobileOperator::List::LocalNetworks, 60);
  o2.setLocalNetworkPrice(1, 1, 1.2);
  o2.setLongNetworkPrice(1, 1, 2.0);
  tariffs.assign(table, mjt);
  const PriceCase cases[] = {
      {"T-Mobile's number stays T-Mobile's", "O2 GSM", 1, "603123456", 61, kMonday, at(10), 9, 3 * 4.7, 3},
      {"listed local network", "O2 GSM", 1, "212345678", 61, kMonday, at(10), 14, 2 * 1.2, 2},
      {"listed long-distance network", "O2 GSM", 1, "512345678", 61, kMonday, at(10), 15, 3 * 2.0, 3},
  };
  for (const auto& c : cases) check(c, closedNumbering());
  EXPECT_EQ(price(cases[1], closedNumbering()).description, "GSM:[--> místní síť]");
  EXPECT_EQ(price(cases[2], closedNumbering()).description, "GSM:[--> meziměstská síť]");
}

TEST_F(MobilePrice, FixedNetworkLongDistancePriceForNumbersThatAreNotLocal) {
  table[0].setFixedLongPrice(2, 1, 5.0);
  tariffs.assign(table, mjt);
  check({"local keeps the fixed price", "O2 GSM", 2, "212345678", 45, kMonday, at(10), 12, 2 * 3.25, 2},
        closedNumbering());
  check({"long distance", "O2 GSM", 2, "512345678", 45, kMonday, at(10), 12, 2 * 5.0, 2}, closedNumbering());
}

TEST_F(MobilePrice, PerMinutePricesGiveTheSameMoneyAsPerQuantum) {
  const PriceCase cases[] = {
      {"operator", "O2 GSM", 1, "601123456", 61, kMonday, at(10), 8, 3 * 4.7, 3},
      {"fixed", "T-Mobile", 2, "212345678", 60, kMonday, at(23), 12, 2 * 1.65, 2},
      {"Vodafone per second", "Vodafone", 5, "212345678", 61, kMonday, at(10), 12, 61 * 0.0833333, 61},
  };
  for (int slot = 0; slot < 3; ++slot) convertPricesToPerMinute(table[slot]);
  EXPECT_NEAR(table[0].price(1, 1, 1), 9.4, 1e-12);
  tariffs.assign(table, mjt);
  for (const auto& c : cases) check(c, closedNumbering());
}

TEST_F(MobilePrice, InternationalCallsByTheOperatorsTariffs) {
  mjt = {"2,9,421", "1,7,420", "1,2.80;1.40,421;422", "1,5,USA", "1,6,1", "1,8,4211"};
  tariffs.assign(table, mjt);
  const PriceCase cases[] = {
      // 2.80 per minute for 3 units of 30 s; the later line's longer prefix 4211 does not win.
      {"strong", "O2 GSM", 1, "00421123456", 61, kMonday, at(10), 13, 2.8 / 60 * 30 * 3, 3},
      {"weak", "O2 GSM", 1, "00421123456", 61, kMonday, at(21), 13, 1.4 / 60 * 30 * 3, 3},
      {"earlier line", "O2 GSM", 1, "0042012345", 30, kMonday, at(10), 13, 7.0 / 2, 1},
      {"sub-table word before a prefix", "O2 GSM", 1, "001201555123", 61, kMonday, at(10), 13, 5.0 / 2 * 3, 3},
      {"prefix outside the sub-table", "O2 GSM", 1, "001305555123", 61, kMonday, at(10), 13, 6.0 / 2 * 3, 3},
  };
  for (const auto& c : cases) check(c, closedNumbering());

  // A quantum of its own for calls abroad: 60 s.
  table[0].setListQuantum(TMobileOperator::List::International, 60);
  tariffs.assign(table, mjt);
  check({"own quantum", "O2 GSM", 1, "00421123456", 61, kMonday, at(10), 13, 2.8 * 2, 2}, closedNumbering());

  MobileResult r = price({"", "O2 GSM", 1, "00999123", 61, kMonday, at(10), 13, 0, 0}, closedNumbering());
  EXPECT_TRUE(r.found);
  EXPECT_EQ(r.kind, 13);
  EXPECT_EQ(r.price, 0);
  EXPECT_EQ(r.units, 0);
  EXPECT_EQ(r.description, "GSM:popis [mezistátní]");
}

TEST(MobileInternational, LinesThatDoNotParseAreLeftOutAndReported) {
  MobileInternationalTariffs t;
  t.assign({"7,1,49", "1,x,49", "1", "1,2", "1,3;y,49", "", " 1 , 2.5 , 49 ; ; 43 "});
  ASSERT_EQ(t.problems().size(), 5u);
  EXPECT_EQ(t.problems()[0].line, 1);
  EXPECT_EQ(t.problems()[4].line, 5);
  const TOperTarifMSParam* p = t.find(1, "4312345", nullptr);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->strongPrice, 2.5);
  EXPECT_EQ(p->weakPrice, 2.5);
  EXPECT_EQ(t.find(1, "4912345", nullptr), p);
  EXPECT_EQ(t.find(2, "4912345", nullptr), nullptr);
  EXPECT_EQ(t.find(1, "", nullptr), nullptr);
}

TEST_F(MobilePrice, InvalidNumbers) {
  MobileSettings strict = closedNumbering();
  strict.strictLength = true;
  for (const char* number : {"", "60112345"}) {
    MobileResult r = price({"", "O2 GSM", 1, number, 61, kMonday, at(10), 0, 0, 0}, strict);
    EXPECT_FALSE(r.found) << number;
    EXPECT_EQ(r.kind, 0);
    EXPECT_EQ(r.price, 0);
    EXPECT_EQ(r.description, "GSM:popis");
  }
  // Without the strict length the short number is still O2's.
  check({"not strict", "O2 GSM", 1, "60112345", 61, kMonday, at(10), 8, 3 * 4.7, 3}, closedNumbering());
  // A short number outside the mobile sets is not held to the length.
  check({"strict, fixed", "O2 GSM", 1, "2123", 61, kMonday, at(10), 12, 3 * 4.7, 3}, strict);
}

TEST_F(MobilePrice, OldNumberingNeedsTheNationalPrefix) {
  MobileSettings s = closedNumbering();
  s.nationalPrefix = "0";
  s.minNationalLength = 10;
  s.strictLength = true;
  check({"national O2 number", "O2 GSM", 1, "0601123456", 61, kMonday, at(10), 8, 3 * 4.7, 3}, s);
  check({"without the prefix it is not O2's", "O2 GSM", 1, "601123456", 61, kMonday, at(10), 12, 3 * 4.7, 3}, s);
  EXPECT_FALSE(price({"", "O2 GSM", 1, "060112345", 61, kMonday, at(10), 0, 0, 0}, s).found);
}

TEST_F(MobilePrice, AccessCodeIsRemovedBeforeEverything) {
  table[1].setAccessCode("99");
  tariffs.assign(table, mjt);
  check({"access code", "T-Mobile", 1, "99601123456", 31, kMonday, at(10), 8, 2 * 2.5, 2}, closedNumbering());
}

TEST_F(MobilePrice, NightBandThatDoesNotRunOverMidnight) {
  // A night band of its own inside the day, for an operator outside the built-in sets.
  TMobileOperator& op = table[3];
  op.setName("Jiný");
  op.setIdentification("799");
  op.selectProgram(1);
  op.setQuantum(60);
  op.setPricesPerQuantum(true);
  op.setTime(TMobileOperator::Time::StrongStart, at(8));
  op.setTime(TMobileOperator::Time::StrongEnd, at(18));
  op.setTime(TMobileOperator::Time::NightStart, at(12));
  op.setTime(TMobileOperator::Time::NightEnd, at(13));
  op.setPrice(1, 1, 0, 3);
  op.setPrice(1, 3, 0, 1);
  tariffs.assign(table, mjt);
  check({"noon", "jiný", 1, "212345678", 60, kMonday, at(12, 30), 12, 1, 1}, closedNumbering());
  check({"morning", "jiný", 1, "212345678", 60, kMonday, at(10), 12, 3, 1}, closedNumbering());
}

TEST_F(MobilePrice, TMobileProgramWithoutANightBandHasNoNight) {
  table[1].setTime(TMobileOperator::Time::NightStart, -1);
  table[1].setTime(TMobileOperator::Time::NightEnd, -1);
  tariffs.assign(table, mjt);
  check({"Aktiv at 23:00 without a night band: weak", "T-Mobile", 1, "212345678", 60, kMonday, at(23), 12, 2 * 2.0,
         2},
        closedNumbering());
}

TEST(MobileTariffs, FindsOperatorsByName) {
  MobileTariffs t(TMobileTable::builtinDefaults(), {});
  EXPECT_EQ(t.findOperator("O2 GSM"), 0);
  EXPECT_EQ(t.findOperator("  t-mobile "), 1);
  EXPECT_EQ(t.findOperator("VODAFONE"), 2);
  EXPECT_EQ(t.findOperator(""), -1);
  EXPECT_EQ(t.findOperator("O2"), -1);
  EXPECT_EQ(t.findOperator("   "), -1);
}

}  // namespace
}  // namespace zunda
