// The classification's decisions: numbering era, rejected lengths, delays and dialling time,
// metering impulses, the final step, Prague districts, ported numbers and the mobile-gateway seam.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "tariffs/classify_fixture.h"
#include "test_support.h"

namespace zunda {
namespace {

using test::at;
using test::day;

class Classify : public test::ClassifyTest {};

const DayNumber kMon2002 = day(2002, 5, 6), kTue2003 = day(2003, 5, 6);

TEST_F(Classify, NumberingEraFollowsTheCallDate) {
  price("0221234567", 60, day(2002, 9, 21), at(10, 0));
  EXPECT_EQ(config.fiIdNations, "0");
  TPhoneX closed = price("221234567", 60, day(2002, 9, 22), at(10, 0));
  EXPECT_EQ(config.fiIdNations, "");
  EXPECT_EQ(closed.kind(), callkind::Local);

  TPhoneX tooShort = price("2123456", 60, day(2002, 9, 22), at(10, 0));
  EXPECT_FALSE(accepted);
  EXPECT_EQ(tooShort.kind(), callkind::Erroneous);
  EXPECT_EQ(tooShort.description(), "== CHYBNÁ DÉLKA ==");
  price("1188", 60, day(2002, 9, 22), at(10, 0));
  EXPECT_TRUE(accepted);
  price("2123456", 60, day(2002, 9, 21), at(10, 0));  // the old numbering had short local numbers
  EXPECT_TRUE(accepted);
}

// A classifier that priced other calls before gives every call the same record as a new one:
// nothing of a call's description is left over for the next (descriptions that come again are
// copied from what the classifier keeps).
TEST_F(Classify, EveryCallIsPricedAsByANewClassifier) {
  const char* numbers[] = {"221234567", "0221234567", "0183645123", "518123456", "604123456", "1188",
                           "0049301234567", "00421838637940", "800123456", "12345", "", "0991234567",
                           "224230030", "0041445551234", "377123456", "0800123456"};
  std::mt19937 rng(7);
  auto digits = [&](int n) {
    std::string d;
    for (int k = 0; k < n; ++k) d += static_cast<char>('0' + rng() % 10);
    return d;
  };
  for (int i = 0; i < 1500; ++i) {
    // Known numbers, and many destinations of all kinds, so that descriptions meet in the kept ones.
    const int pick = static_cast<int>(rng() % 4);
    const std::string number = pick == 0   ? std::string(numbers[rng() % std::size(numbers)])
                                : pick == 1 ? "00" + digits(2 + static_cast<int>(rng() % 6))
                                : pick == 2 ? "0" + digits(9)
                                            : digits(9);
    const DayNumber date = i % 3 == 0 ? kMon2002 : kTue2003;
    DirectCall call;
    call.number = number;
    call.duration = 30 + i % 200;
    call.date = date;
    call.time = at(7 + i % 14, 5);
    call.trafficType = 1;
    call.tariffGroup = 0;
    call.programNumber = 2;
    DirectResult used = priceDirectCall(classifier, call);
    Classifier fresh{config, test::fixtureTables(), lists};
    DirectResult expected = priceDirectCall(fresh, call);
    ASSERT_EQ(used.record, expected.record) << number << " " << used.record.description() << " / "
                                            << expected.record.description();
  }
}

TEST_F(Classify, DelaysMakeShortCallsAndAreSubtracted) {
  config.optParameters = opt::SubtractDelays;
  config.fiCityDelay = 15;
  TPhoneX shortCall = price("24230030", 15, kMon2002, at(10, 0));
  EXPECT_EQ(shortCall.kind(), callkind::Erroneous);
  EXPECT_EQ(shortCall.price(), 0);
  EXPECT_EQ(shortCall.description(), "== KRÁTKÉ ==");
  TPhoneX priced = price("24230030", 16, kMon2002, at(10, 0));
  EXPECT_EQ(priced.kind(), callkind::Local);
  EXPECT_NEAR(priced.price(), 2.80, 1e-9);
  // A long-distance call of 136 s is billed 121 s: 60 s + 3 quanta of 30 s at 3.65.
  EXPECT_NEAR(price("0183645123", 136, kMon2002, at(10, 0)).price(), 3.65 * 2.5, 1e-9);

  // The other-calls delay applies to every number before anything else.
  config.fiOtherDelay = 20;
  EXPECT_EQ(price("24230030", 18, kMon2002, at(10, 0)).description(), "== KRÁTKÉ ==");
  // A start-impulse line is impulse-started: no delay, no short call.
  TPhoneX started = price("24230030", 10, kMon2002, at(10, 0), 'S', 0, 2, 1);
  EXPECT_EQ(started.kind(), callkind::Local);
  EXPECT_NEAR(started.price(), 2.80, 1e-9);
}

TEST_F(Classify, DialingTimeIsRoundedHalfToEven) {
  config.optParameters = opt::SubtractDelays | opt::SubtractDialTime;
  config.fiCityDelay = 0;
  struct Case {
    const char* number;
    int seconds;
  } cases[] = {{"2100", 2}, {"55555", 2}, {"5555555", 4}, {"15", 1}, {"24230030", 4}};
  for (const auto& c : cases) {
    EXPECT_EQ(price(c.number, c.seconds, kMon2002, at(10, 0)).description(), "== KRÁTKÉ ==") << c.number;
    EXPECT_NE(price(c.number, c.seconds + 1, kMon2002, at(10, 0)).description(), "== KRÁTKÉ ==") << c.number;
  }
}

TEST_F(Classify, MeteringImpulseLines) {
  config.fiPayImpulsFar = 3.5;
  config.fiPayImpulsExt = 4;
  struct Case {
    const char* number;
    int impulses;
    char traffic;
    int kind;
    double price;
    const char* description;
  } cases[] = {
      {"24230030", 3, 'T', callkind::Local, 8.70, "Praha"},
      {"0183645123", 3, 'T', callkind::LongDistance, 10.50, "Stříbro"},
      {"004930123456", 2, 'T', callkind::International, 8.00, "Německo.Berlin"},
      {"0800123456", 1, 'T', callkind::Service, 2.90, "Free Phone"},
      {"0971123", 1, 'T', callkind::Internet, 2.90, "Internet2002"},
      {"24230030", 0, 'T', callkind::Erroneous, 0, "== CHYBNÉ =="},
      {"24230030", 0, 'S', callkind::Unknown, 0, "== NEZNÁMÉ/CHYBNÉ =="},
      {"24230030", 0, 'C', callkind::Erroneous, 0, "== CHYBNÉ =="},
  };
  for (const auto& c : cases) {
    TPhoneX r = price(c.number, 60, kMon2002, at(10, 0), c.traffic, 0, 2, c.impulses);
    EXPECT_EQ(r.kind(), c.kind) << c.number << " " << c.impulses << c.traffic;
    EXPECT_NEAR(r.price(), c.price, 1e-9) << c.number;
    EXPECT_EQ(r.description(), c.description) << c.number;
    EXPECT_EQ(r.band(), 3) << c.number;
  }
  // The own area repeated as a national number counts as local.
  config.optParameters = 0x800;
  TPhoneX own = price("0224230030", 60, kMon2002, at(10, 0), 'T', 0, 2, 3);
  EXPECT_EQ(own.kind(), callkind::Local);
  EXPECT_NEAR(own.price(), 8.70, 1e-9);
}

TEST_F(Classify, FinalStepAndNumberWidth) {
  // Letters only: nothing is left to price.
  TPhoneX letters = price("ABC", 60, kMon2002, at(10, 0));
  EXPECT_EQ(letters.kind(), callkind::Erroneous);
  EXPECT_EQ(letters.description(), "== CHYBNÉ ==");
  // An impulse line that reported impulses but priced nothing: unknown, not erroneous.
  TPhoneX unknown = price("ABC", 60, kMon2002, at(10, 0), 'C', 0, 2, 2);
  EXPECT_EQ(unknown.kind(), callkind::Unknown);
  EXPECT_EQ(unknown.description(), "== NEZNÁMÉ/CHYBNÉ ==");

  config.optParameters = opt::PseudoTariffWidth;  // fiSizeNum 2
  TPhoneX narrow = price("0049", 60, kTue2003, at(10, 0));  // 4 characters, prefix 49 matched
  EXPECT_EQ(narrow.kind(), callkind::Erroneous);
  EXPECT_EQ(narrow.price(), 0);
  EXPECT_EQ(narrow.description(), "== CHYBNÉ (<>) ==");
  EXPECT_EQ(price("00491", 60, kTue2003, at(10, 0)).kind(), callkind::International);
  // Only pseudotariff lines are checked.
  EXPECT_EQ(price("0049", 60, kTue2003, at(10, 0), 'C', 0, 2, 1).kind(), callkind::International);
}

TEST_F(Classify, PragueDistrictsInTheDescription) {
  EXPECT_EQ(price("62821234", 60, kMon2002, at(10, 0)).description(), "místní <UTO:Praha.Žižkov>");
  EXPECT_EQ(price("262821234", 60, kTue2003, at(10, 0)).description(), "místní <Pražský.Žižkov>");
  config.syCallerUTO = "183";
  EXPECT_EQ(price("0262821234", 60, kMon2002, at(10, 0)).description(), "Praha.Žižkov");
  config.syCallerUTO = "37";
  EXPECT_EQ(price("262821234", 60, kTue2003, at(10, 0)).description(), "Pražský TO:Praha.Žižkov");
  EXPECT_EQ(price("531234567", 60, kTue2003, at(10, 0)).description(), "Jihomoravský TO:Brno");
}

TEST_F(Classify, LocalCallsFollowTheEraAndTheOwnAreaFromCallToCall) {
  // One classifier prices call after call: what a local call is described as follows every change
  // of the numbering era and of the own area.
  struct Case {
    std::string ownArea, number;
    DayNumber date;
    std::string description;
  } cases[] = {
      {"2", "224230030", kTue2003, "místní <Pražský>"},         {"2", "24230030", kMon2002, "místní <UTO:Praha>"},
      {"2", "224230031", kTue2003, "místní <Pražský>"},         {"37", "377123456", kTue2003, "místní <Plzeňský>"},
      {"37", "7123456", kMon2002, "Místní (do pevné sítě O2)"},  // the area is not in the old table
      {"2", "224230030", kTue2003, "místní <Pražský>"},
  };
  for (const Case& c : cases) {
    config.syCallerUTO = c.ownArea;
    TPhoneX r = price(c.number, 60, c.date, at(10, 0));
    EXPECT_EQ(r.kind(), callkind::Local) << c.number;
    EXPECT_EQ(r.description(), c.description) << c.number;
  }
}

TEST_F(Classify, PortedNumbersTakeTheirOperatorsPrefix) {
  data.SC = {"601234567=0,Bez operátora", "601234567=0;603,Jan", "601234567=0;605,Druhý"};
  relist();
  TPhoneX before = price("601234567", 60, day(2006, 1, 14), at(10, 0));
  EXPECT_EQ(before.ported(), "");
  TPhoneX after = price("601234567", 60, day(2007, 3, 6), at(10, 0));
  EXPECT_EQ(after.ported(), "603");

  // Classified again (a replay), the record keeps its operator: the first entry naming one counts.
  TPhoneX rec = after;
  classifier.ClassifyRecord(rec);
  EXPECT_EQ(rec.ported(), "603");
}

TEST_F(Classify, EmptyDescriptionsAreDescribed) {
  data.SPC = {"8441,\"\",1,60,1,1,60,1"};
  relist();
  TPhoneX r = price("844123456", 60, kTue2003, at(10, 0));
  EXPECT_EQ(r.kind(), callkind::Service);
  EXPECT_EQ(r.description(), "Modrá linka");
}

TEST_F(Classify, MobileGatewaySeam) {
  data.EXT = {"01=0,PM\"\".O2 GSM.", "02=1,P\"\".."};
  relist();
  int calls = 0;
  classifier.setMobileGateway([&](TPhoneX& rec, const TStLinTmpPrm& line, PriceTrace*) {
    ++calls;
    if (line.phoneNumber != "O2 GSM") return false;
    rec.setKind(callkind::MobileToFixed);
    rec.setPrice(1.5);
    rec.setDescription("GSM");
    return true;
  });
  DirectCall call;
  call.number = "224230030";
  call.date = kTue2003;
  call.time = at(10, 0);
  call.line = "01";
  TPhoneX gsm = priceDirectCall(classifier, call).record;
  EXPECT_EQ(gsm.kind(), callkind::MobileToFixed);
  EXPECT_DOUBLE_EQ(gsm.price(), 1.5);
  call.line = "02";
  EXPECT_EQ(priceDirectCall(classifier, call).record.kind(), callkind::Local);
  EXPECT_EQ(calls, 1);  // only lines with the mobile flag reach the gateway
}

TEST_F(Classify, DirectCallRestoresTheLineDefaults) {
  config.fiPreferencesTariff = 0;
  config.defaultTariffGroup = 1;
  config.defaultProgramNumber = 4;
  config.syDigitalStL = false;
  TPhoneX r = price("24230030", 60, kMon2002, at(10, 0), 'P', 0, 1);
  EXPECT_NEAR(r.price(), 5.60, 1e-9);  // Home mini
  EXPECT_EQ(config.fiPreferencesTariff, 0);
  EXPECT_EQ(config.defaultTariffGroup, 1);
  EXPECT_EQ(config.defaultProgramNumber, 4);
  EXPECT_FALSE(config.syDigitalStL);
}

TEST_F(Classify, OwnPlaceAndOwnNumberAtStart) {
  {
    test::PinnedClock clock(day(2002, 5, 1), 0);
    config.fiIdNations = "0";
    EXPECT_TRUE(setClientPlace(config, test::fixtureTables(), "0183645123"));
    EXPECT_EQ(config.syCallerNumber, "183645123");
    EXPECT_EQ(config.syCallerUTO, "183");
  }
  {
    test::PinnedClock clock(day(2003, 5, 1), 0);
    config.fiIdNations = "0";
    EXPECT_TRUE(setClientPlace(config, test::fixtureTables(), "224230030"));
    EXPECT_EQ(config.fiIdNations, "");
    EXPECT_EQ(config.syCallerUTO, "2");
    EXPECT_FALSE(setClientPlace(config, test::fixtureTables(), "601234567"));
    EXPECT_EQ(config.syCallerNumber, "224230030");
  }
  EXPECT_EQ(renumberOwnNumber(test::fixtureTables(), "183645123"), "374625123");
  EXPECT_EQ(renumberOwnNumber(test::fixtureTables(), "374625123"), "374625123");
  EXPECT_EQ(renumberOwnNumber(test::fixtureTables(), "999"), "999");
}

}  // namespace
}  // namespace zunda

namespace zunda {
namespace {

TEST_F(Classify, RandomCallsAlwaysEndWithAKindADescriptionAndASanePrice) {
  std::mt19937 rng(1600);
  const char* alphabet = "0123456789000000*#A ";
  std::uniform_int_distribution<int> len(0, 26), ch(0, 19), dur(-5, 4000), imp(0, 3), hour(-1, 86399),
      dayPick(-1, 3), traffic(0, 5);
  const DayNumber days[] = {day(2002, 5, 6), day(2002, 9, 22), day(2004, 1, 1), day(2007, 3, 6)};
  config.optParameters = opt::SubtractDelays | opt::SubtractDialTime | opt::PseudoTariffWidth | 0x800;
  for (int i = 0; i < 3000; ++i) {
    std::string number;
    for (int n = len(rng); n > 0; --n) number += alphabet[ch(rng)];
    int d = dayPick(rng);
    const char traffics[] = {'T', 'P', 'X', 'C', 'S', 'N'};
    TPhoneX r = price(number, dur(rng), d < 0 ? kNoDate : days[d], hour(rng), traffics[traffic(rng)], imp(rng) % 3,
                      imp(rng) + 1, imp(rng));
    ASSERT_LE(r.kind(), 6) << number;
    ASSERT_FALSE(r.description().empty()) << number;
    ASSERT_TRUE(std::isfinite(r.price()) && r.price() >= 0) << number;
    if (r.kind() == callkind::Erroneous) {
      ASSERT_EQ(r.price(), 0) << number;
    }
  }
}

}  // namespace
}  // namespace zunda
