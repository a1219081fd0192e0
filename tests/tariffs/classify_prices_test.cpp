// Prices worked out by hand from the tables, one table of cases per kind of call.
#include <gtest/gtest.h>

#include "base/moneytext.h"
#include "tariffs/classify_fixture.h"

namespace zunda {
namespace {

using test::at;
using test::day;

// Holds one hand-worked call. kind and band are compared with the record's kind() and band(), and
// a null description skips the description check.
struct PriceCase {
  const char* what;
  const char* number;
  int duration;
  DayNumber date;
  DaySeconds time;
  int group, program;
  int kind, band;
  double price;
  const char* description;
};

class Prices : public test::ClassifyTest {
 protected:
  // Prices every case on a line of traffic type 'P'. The price is compared both rounded to the
  // haler and within 1e-9, so a case fails when rounding hides a drift or when a drift stays
  // inside rounding.
  void check(const std::vector<PriceCase>& cases) {
    for (const auto& c : cases) {
      TPhoneX r = price(c.number, c.duration, c.date, c.time, 'P', c.group, c.program);
      EXPECT_EQ(r.kind(), c.kind) << c.what;
      EXPECT_EQ(r.band(), c.band) << c.what;
      EXPECT_EQ(roundToHaler(r.price()), roundToHaler(c.price)) << c.what << ": " << r.price();
      EXPECT_NEAR(r.price(), c.price, 1e-9) << c.what;
      if (c.description) {
        EXPECT_EQ(r.description(), c.description) << c.what;
      }
    }
  }
};

const DayNumber kMon2002 = day(2002, 5, 6), kSat2002 = day(2002, 5, 4), kSun2002 = day(2002, 5, 5);
const DayNumber kTue2003 = day(2003, 5, 6), kSat2003 = day(2003, 5, 10), kHoliday2003 = day(2003, 10, 28);

TEST_F(Prices, LocalCallsByFirstIntervalAndQuanta) {
  // Trace at 1.4 a minute with a first interval of 120 seconds and 60-second quanta: 1 second is
  // billed as the whole first interval, 2.80. 121 seconds add one quantum, 4.20, and 181 seconds
  // add two, 5.60. Strong ends after 19:00:00. Home mini at 2.8 gives 3 × 2.8 = 8.40 for 121
  // seconds.
  check({
      // Home standard strong 1.4 Kč/min, first 120 s, quantum 60 s.
      {"1 s", "24230030", 1, kMon2002, at(10, 0), 0, 2, 2, 0, 2.80, "místní <UTO:Praha>"},
      {"121 s", "24230030", 121, kMon2002, at(10, 0), 0, 2, 2, 0, 4.20, nullptr},
      {"180 s: one quantum", "24230030", 180, kMon2002, at(10, 0), 0, 2, 2, 0, 4.20, nullptr},
      {"181 s: two quanta", "24230030", 181, kMon2002, at(10, 0), 0, 2, 2, 0, 5.60, nullptr},
      {"19:00:00 still strong", "24230030", 60, kMon2002, at(19, 0), 0, 2, 2, 0, 2.80, nullptr},
      {"19:00:01 weak 0.7", "24230030", 60, kMon2002, at(19, 0, 1), 0, 2, 2, 1, 1.40, nullptr},
      {"07:00:00 strong", "24230030", 60, kMon2002, at(7, 0), 0, 2, 2, 0, 2.80, nullptr},
      {"Saturday weak", "24230030", 60, kSat2002, at(10, 0), 0, 2, 2, 1, 1.40, nullptr},
      {"holiday weak", "224230030", 60, kHoliday2003, at(10, 0), 0, 2, 2, 1, 1.40, "místní <Pražský>"},
      {"Home mini 2.8", "24230030", 121, kMon2002, at(10, 0), 0, 1, 2, 0, 8.40, nullptr},
      {"Business profit 1.09", "24230030", 121, kMon2002, at(10, 0), 1, 5, 2, 0, 3.27, nullptr},
      {"ISDN maxi = Business maxi 1.35", "24230030", 60, kMon2002, at(10, 0), 2, 3, 2, 0, 2.70, nullptr},
  });
}

TEST_F(Prices, LongDistanceCallsByPeriod) {
  // Trace for 95 seconds at 3.65: the first 60 seconds plus 35 seconds rounded up to two 30-second
  // quanta make 2 minutes, so 7.30. A number in the closed numbering reaches the same area through
  // the renumbering.
  check({
      // Home mini: first 60 s, quantum 30 s; strong 7.3, weak 3.4, night 2.
      {"Sunday 23:00 night", "0183645123", 60, kSun2002, at(23, 0), 0, 1, 4, 2, 2.00, "Stříbro"},
      {"Sunday 12:00 weak", "0183645123", 60, kSun2002, at(12, 0), 0, 1, 4, 1, 3.40, nullptr},
      {"Monday 19:00:00 strong", "0183645123", 60, kMon2002, at(19, 0), 0, 1, 4, 0, 7.30, nullptr},
      {"Monday 19:00:01 weak", "0183645123", 60, kMon2002, at(19, 0, 1), 0, 1, 4, 1, 3.40, nullptr},
      {"Monday 22:00:00 night", "0183645123", 60, kMon2002, at(22, 0), 0, 1, 4, 2, 2.00, nullptr},
      // Home standard 3.65: 60 s + two started quanta of 30 s for 35 s.
      {"95 s", "0183645123", 95, kMon2002, at(10, 0), 0, 2, 4, 0, 7.30, nullptr},
      {"05:00:00 night", "0183645123", 60, kMon2002, at(5, 0), 0, 2, 4, 2, 1.00, nullptr},
      {"05:00:01 weak", "0183645123", 60, kMon2002, at(5, 0, 1), 0, 2, 4, 1, 1.70, nullptr},
      {"closed numbering", "374625123", 60, kTue2003, at(10, 0), 0, 2, 4, 0, 3.65, "Plzeňský TO:Stříbro"},
      {"unknown area", "0991234567", 60, kMon2002, at(10, 0), 0, 2, 1, 3, 0, "== NEPOZNANÉ =="},
  });
}

TEST_F(Prices, WorldCallsPerSecondWithMinimum) {
  config.optMask = 0x60;  // periods by the weekday table
  // Calls are billed per second with a 60-second minimum, so 10 seconds at 8 cost 8.00. Turkey
  // business gives 1.5 minutes × 18.5 = 27.75, and Canada on Home mini costs twice 9.10.
  check({
      {"10 s, minimum 60 s", "004930123456", 10, kTue2003, at(10, 0), 0, 2, 5, 3, 8.00, "Německo.Berlin"},
      {"18:59:58 strong", "004930123456", 60, kTue2003, at(18, 59, 58), 0, 2, 5, 3, 8.00, nullptr},
      {"18:59:59 weak", "004930123456", 60, kTue2003, at(18, 59, 59), 0, 2, 5, 3, 6.90, nullptr},
      {"Saturday weak", "004930123456", 60, kSat2003, at(10, 0), 0, 2, 5, 3, 6.90, nullptr},
      {"holiday weak", "004930123456", 60, kHoliday2003, at(10, 0), 0, 2, 5, 3, 6.90, nullptr},
      {"Canada Home standard", "0014165551234", 10, kTue2003, at(10, 0), 0, 2, 5, 3, 9.10, "Kanada.Ontario.Toronto"},
      {"Canada Home mini doubled", "0014165551234", 10, kTue2003, at(10, 0), 0, 1, 5, 3, 18.20, nullptr},
      {"Turkey business 90 s", "00901234567", 90, kTue2003, at(10, 0), 1, 1, 5, 3, 27.75, "Turecko"},
      {"Turkey ISDN", "00901234567", 60, kTue2003, at(10, 0), 2, 4, 5, 3, 18.50, nullptr},
      {"minimum 90, multiplier 2", "00442012345", 30, kTue2003, at(10, 0), 0, 2, 5, 3, 24.00, "Velká Británie.Londýn"},
      {"unknown country", "00999123", 60, kTue2003, at(10, 0), 0, 2, 1, 3, 0, "== NEZNÁMÉ =="},
  });
  config.optMask = 0;  // no date or time in the exchange's lines: always strong
  check({{"Saturday strong without the mask bits", "004930123456", 60, kSat2003, at(10, 0), 0, 2, 5, 3, 8.00, nullptr}});
  config.optMask = 0x20;  // times only: a Saturday is not weak by itself
  check({{"Saturday by time only", "004930123456", 60, kSat2003, at(10, 0), 0, 2, 5, 3, 8.00, nullptr}});
}

TEST_F(Prices, ServiceCallsOfBothForms) {
  config.optMask = 0x60;
  // Form 1 bills per second after the first 60 seconds, so 90 seconds cost 1.5 × 1.7 = 2.55 strong
  // and 1.5 × 1 = 1.50 weak. Form 2 with 130 seconds bills 120 seconds plus one 60-second quantum,
  // so 3 × 1.4 = 4.20. GTS rounds 45 seconds up to two 30-second quanta, 6.80.
  check({
      // Form 1 "Modrá linka": strong 1.7, 60 s, 1 s; weak 1, 60 s, 1 s.
      {"form 1 strong", "844123456", 90, kTue2003, at(10, 0), 0, 2, 3, 3, 2.55, "Modrá linka"},
      {"form 1 weak", "844123456", 90, kSat2003, at(10, 0), 0, 2, 3, 3, 1.50, nullptr},
      {"free phone", "800123456", 300, kTue2003, at(10, 0), 0, 2, 3, 3, 0.00, "Free Phone"},
      {"pattern 128XX", "12845", 60, kTue2003, at(10, 0), 0, 2, 3, 3, 1.45 * 2, "Komerční služby"},
      // Form 2 "České dráhy": 120 s, 60 s; Home standard strong 1.4.
      {"form 2 strong", "972123456", 130, kTue2003, at(10, 0), 0, 2, 3, 3, 4.20, "České dráhy (hlas.s.)"},
      {"form 2 weak Home mini 1.4", "972123456", 130, kSat2003, at(10, 0), 0, 1, 3, 3, 4.20, nullptr},
      // GTS: no first interval, quantum 30 s, Home standard 6.8.
      {"form 2 without first interval", "703001234", 45, kTue2003, at(10, 0), 0, 2, 3, 3, 6.80, "GTS"},
      // Audiotex weak: quantum 0 bills the first interval only.
      {"quantum 0", "0900123", 200, kSat2002, at(10, 0), 0, 2, 3, 3, 30.00, "Audiotex"},
  });
}

TEST_F(Prices, InternetCallsSplitAtTheBandBorders) {
  // The band changes at 18:00. 150 seconds from 17:59 bill one minute at 2 plus two at 0.8, so
  // 3.60. From 05:59 they bill one at 0.8 plus two at 2, so 4.80. 900 seconds bill ten minutes at
  // 2 plus five at 1.15, so 25.75. 1800 seconds from 17:50 bill ten day minutes at 2 plus twenty
  // night minutes at 0.35, so 27.00.
  check({
      // Home mini: day 2 / 1.15, night 0.8 / 0.35, 10 first minutes; minimum 120 s.
      {"across the band end", "971123456", 150, kTue2003, at(17, 59), 0, 1, 6, 3, 3.60, "Internet2002"},
      {"non-working day", "971123456", 150, kSat2003, at(17, 59), 0, 1, 6, 3, 2.40, nullptr},
      {"inside the day band", "971123456", 150, kTue2003, at(10, 0), 0, 1, 6, 3, 6.00, nullptr},
      {"across the band start", "971123456", 150, kTue2003, at(5, 59), 0, 1, 6, 3, 4.80, nullptr},
      {"beyond the first minutes", "971123456", 900, kTue2003, at(10, 0), 0, 1, 6, 3, 25.75, nullptr},
      {"continuation beyond N", "971123456", 1800, kTue2003, at(17, 50), 0, 1, 6, 3, 27.00, nullptr},
      {"minimum 120 s", "971123456", 30, kTue2003, at(10, 0), 0, 1, 6, 3, 4.00, nullptr},
      {"the pair's minimum in every program", "971123456", 30, kTue2003, at(10, 0), 0, 5, 6, 3, 2.80, nullptr},
      {"old numbering, night", "0971123456", 60, kMon2002, at(20, 0), 0, 2, 6, 3, 1.10, nullptr},
      {"fiSizeNum digits after the prefix", "097112", 60, kMon2002, at(10, 0), 0, 2, 6, 3, 2.80, nullptr},
      {"too few digits", "09711", 60, kMon2002, at(10, 0), 0, 2, 0, 3, 0, "Internet2002"},
  });
}

// A matching X-Call is billed per second after 60 seconds, so 90 seconds cost 1.5 × 5 = 7.50.
// Outside the window, which runs from 17:00:00 to 07:00:00 inclusive, the call is priced as
// international at 1.5 × 8 = 12.00. A country without an X-Call tariff stays unknown rather than
// falling back.
TEST_F(Prices, XCallWindowsAndFallbackToInternational) {
  // X-Call Germany 5 Kč/min, 60 s, 1 s; the world price of Germany is 8 (always strong here).
  check({
      {"17:00:00 X-Call", "97000004930123456", 90, kMon2002 + 364, at(17, 0), 0, 2, 5, 3, 7.50, "XCall: Německo.Berlin"},
      {"without 00 after the code", "970004930123456", 90, kMon2002 + 364, at(17, 0), 0, 2, 5, 3, 7.50, nullptr},
      {"16:59:59 international", "97000004930123456", 90, kMon2002 + 364, at(16, 59, 59), 0, 2, 5, 3, 12.00,
       "Německo.Berlin"},
      {"07:00:00 still X-Call", "97000004930123456", 90, kMon2002 + 364, at(7, 0), 0, 2, 5, 3, 7.50, nullptr},
      {"07:00:01 international", "97000004930123456", 90, kMon2002 + 364, at(7, 0, 1), 0, 2, 5, 3, 12.00, nullptr},
      {"Saturday noon with weekends", "97000004930123456", 90, kSat2003, at(12, 0), 0, 2, 5, 3, 7.50, nullptr},
      {"holiday noon with weekends", "97000004930123456", 90, kHoliday2003, at(12, 0), 0, 2, 5, 3, 7.50, nullptr},
      {"old numbering 052", "05249301234", 90, kMon2002, at(20, 0), 0, 2, 5, 3, 7.50, "XCall: Německo.Berlin"},
      {"no X-Call tariff: Ireland", "9700000353123456", 60, kMon2002 + 364, at(20, 0), 0, 2, 1, 3, 0,
       "== NEZNÁMÉ =="},
  });
  config.fiXCallWeekends = false;
  // With weekends switched off, a Saturday noon call falls back to the international price, while
  // a holiday evening call still lies inside the daily window.
  check({
      {"Saturday noon without weekends", "97000004930123456", 90, kSat2003, at(12, 0), 0, 2, 5, 3, 12.00, nullptr},
      {"holiday evening is a weekday", "97000004930123456", 90, kHoliday2003, at(20, 0), 0, 2, 5, 3, 7.50, nullptr},
  });
}

}  // namespace
}  // namespace zunda
