// Modem log reading and the pricing of the modem's connections.
#include "base/configdata.h"
#include "core/error.h"
#include "core/picture.h"
#include "dialer/modemlog.h"
#include "dialer/modempricing.h"
#include "tariffs/classifier.h"
#include "tariffs/userlists.h"
#include "test_support.h"

namespace zunda {
namespace {

// One "in use" line, one dial command and one "closed" line make exactly one connection.
const std::vector<std::string> kExample = {
    "05-03-2002 10:15:00.00 - COM2 in use.",
    "05-03-2002 10:15:01.10 - Send: ATDT0123456<cr>",
    "05-03-2002 10:17:31.55 - COM2 closed.",
};

TEST(ModemLog, ExampleGivesOneConnection) {
  auto c = parseModemLog(kExample, 0, 0);
  ASSERT_EQ(c.size(), 1u);
  DayNumber may3 = dayNumber(2002, 5, 3);  // the log writes month-day-year
  // The start comes from the "in use" line and the end from the "closed" line, with fractions of a
  // second dropped; the number is what follows "ATD", cut at "<cr>". The duration is 2 × 60 + 31 =
  // 151.
  EXPECT_EQ(c[0], (ModemConnection{may3, 10 * 3600 + 15 * 60, may3, 10 * 3600 + 17 * 60 + 31, "T0123456"}));
  EXPECT_EQ(connectionDuration(c[0]), 151);
}

TEST(ModemLog, ConnectionsAcrossMidnightAndOpenAtTheEnd) {
  std::vector<std::string> lines = {
      "12-31-2003 23:59:00.00 - COM1 in use.",
      "12-31-2003 23:59:02.00 - Send: ATDP 00420 123 456 789, 12",
      "01-01-2004 00:01:00.00 - COM1 closed.",
      "01-01-2004 08:00:00.00 - COM1 in use.",
  };
  // The last two arguments are the day and time of reading, which end a connection that never
  // closed.
  auto c = parseModemLog(lines, dayNumber(2004, 1, 2), 3600);
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0].number, "P 00420 123 456 789, 12");  // carried whole, commas included
  EXPECT_EQ(connectionDuration(c[0]), 119);            // 86399 + 60 - 86340
  // The last connection never closed: it ends at the moment of reading, its number is "?".
  EXPECT_EQ(c[1], (ModemConnection{dayNumber(2004, 1, 1), 8 * 3600, dayNumber(2004, 1, 2), 3600, "?"}));

  // Nothing ever closed: the number is "?b".
  auto open = parseModemLog({"05-03-2002 10:15:00.00 - COM2 in use."}, 0, 0);
  ASSERT_EQ(open.size(), 1u);
  // A connection that only started gets "?b", while one left open after an earlier closed
  // connection gets "?". An empty log gives no connections.
  EXPECT_EQ(open[0].number, "?b");
  EXPECT_TRUE(parseModemLog({}, 0, 0).empty());
}

TEST(ModemLog, DatesAndTimesThatDoNotReadAreMinusOne) {
  struct Case {
    std::string line;
    DayNumber day;
    DaySeconds time;
  } cases[] = {
      {"02-30-2002 10:15:00.00 - x", kNoDate, 36900},
      {"xx-03-2002 25:61:00.00 - x", kNoDate, kNoTime},
      {"05-03-2002", dayNumber(2002, 5, 3), kNoTime},
      {"", kNoDate, kNoTime},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(modemLogDate(c.line), c.day) << c.line;
    EXPECT_EQ(modemLogTime(c.line), c.time) << c.line;
  }
  // A long number text is cut to 45 characters, and at the first "<".
  auto c = parseModemLog({"Send: ATD" + std::string(50, '1'), "Send: ATDT12<cr>345", " closed."}, 0, 0);
  // The second Send line replaces the first, so only the cut at "<" shows here: "T12<cr>345" gives
  // "T12".
  EXPECT_EQ(c[0].number, "T12");
  EXPECT_EQ(c[0].startDay, 0);  // no "in use." line: the start stays at its initial value
}

TEST(ModemLog, ShortDurationTexts) {
  std::pair<std::int64_t, std::string> cases[] = {{0, "-"},           {-5, "-"},           {5, "5"},
                                                  {59, "59"},         {65, "1:05"},        {151, "2:31"},
                                                  {3600, "1:00:00"},  {3725, "1:02:05"},   {86400, "1.00:00:00"},
                                                  {90061, "1.01:01:01"}};
  // Zero and negative durations give "-", and under a minute only the seconds show; from one day
  // on a day count leads: 90061 = 86400 + 3600 + 60 + 1.
  for (const auto& [s, text] : cases) EXPECT_EQ(shortDurationText(s), text) << s;
}

TEST(ModemLog, PricingSetsTheHomeLineDefaultsOnlyWhileClassifying) {
  TConfig config;
  config.fiTypeFin = "Kč";
  config.fiPreferencesTariff = 3;
  config.syDigitalStL = false;
  config.defaultTariffGroup = 5;
  config.defaultProgramNumber = 7;
  config.fiDateChar = '/';
  config.fiTimeChar = '-';

  int calls = 0;
  // During classification the settings must hold the home-line values, not the caller's; the price
  // then depends on duration, so 151 s gives 2.8.
  auto classify = [&](TPhoneX& r) {
    ++calls;
    EXPECT_EQ(config.fiPreferencesTariff, 1);
    EXPECT_TRUE(config.syDigitalStL);
    EXPECT_EQ(config.defaultTariffGroup, 0);
    EXPECT_EQ(config.defaultProgramNumber, 2);
    EXPECT_EQ(r.number(), "T0123456");
    EXPECT_EQ(r.duration(), 151);
    EXPECT_EQ(r.extension(), "");
    r.setPrice(r.duration() > 100 ? 2.8 : 12.0);
  };
  auto rows = priceModemLog(parseModemLog(kExample, 0, 0), config, classify);
  ASSERT_EQ(rows.size(), 1u);
  // The row holds number, duration text, date with fiDateChar, time with fiTimeChar, and price
  // with the currency text.
  EXPECT_EQ(rows[0].line(), "T0123456\t2:31\t03/05/2002\t10-15-00\t2.8 Kč");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(config.fiPreferencesTariff, 3);
  EXPECT_EQ(config.defaultProgramNumber, 7);

  // An empty number is not priced; a failing classification still restores the defaults.
  EXPECT_EQ(priceConnection(config, "", 10, 0, 0, classify), "0 Kč");
  // The exception from the classifier reaches the caller, and the settings are still restored to
  // their own values.
  EXPECT_THROW(priceConnection(config, "123", 10, 0, 0, [](TPhoneX&) { throw std::runtime_error("x"); }),
               std::runtime_error);
  EXPECT_EQ(config.fiPreferencesTariff, 3);
  EXPECT_FALSE(config.syDigitalStL);
  EXPECT_EQ(config.defaultTariffGroup, 5);
  EXPECT_EQ(calls, 1);
}

TEST(ModemLog, RealPricesOnAHomeLineWhateverTheLineDefaults) {
  TConfig config;
  ReadConfig(config, {});
  applyPostReadCorrections(config);
  config.syCallerUTO = "2";
  config.syCallerNumber = "224000000";
  // Defaults that would price otherwise: metering impulses (no impulses, nothing to pay) and Home mini.
  config.fiPreferencesTariff = 0;
  config.defaultProgramNumber = 1;
  ConfigData data;
  UserLists lists;
  lists.rebuild(data);
  Classifier classifier(config, TzuDM2002::shared(), lists);
  // A local call of 151 s on Tuesday 4 March 2003 at 10:00 in Home standard: 120 s for
  // 120 x 1.4 / 60 = 2.80 and one more minute for 1.40.
  std::vector<std::string> log = {"03-04-2003 10:00:00.00 - COM2 in use.", "03-04-2003 10:00:01.10 - Send: ATD224230030<cr>",
                                  "03-04-2003 10:02:31.55 - COM2 closed."};
  auto rows = priceModemLog(parseModemLog(log, 0, 0), config, [&](TPhoneX& r) { classifier.ClassifyRecord(r); });
  ASSERT_EQ(rows.size(), 1u);
  // The dial command had no T or P after "ATD", so the number carries no method letter; the line's
  // own defaults are back afterwards.
  EXPECT_EQ(rows[0].line(), "224230030\t2:31\t04.03.2003\t10:00:00\t4.2 Kč");
  EXPECT_EQ(config.fiPreferencesTariff, 0);
  EXPECT_EQ(config.defaultProgramNumber, 1);
}

TEST(ModemLog, GeneralNumberTexts) {
  std::pair<double, std::string> cases[] = {
      {0, "0"}, {2.8, "2,8"}, {12, "12"}, {0.35, "0,35"}, {1.0 / 3, "0,333333333333333"}, {1e20, "1E20"}};
  // The given separator replaces the decimal point, trailing zeros are dropped, at most 15
  // significant digits show (fifteen 3s for 1/3), and very large values take the "1E20" form.
  for (const auto& [v, text] : cases) EXPECT_EQ(generalNumberText(v, ","), text) << v;
}

class ModemLogFileTest : public test::TempFolderTest {};

TEST_F(ModemLogFileTest, ReadSaveAndLocate) {
  test::writeCp1250(folder() / "modemlog.txt", kExample);
  auto connections = readModemLog(folder() / "modemlog.txt");
  ASSERT_EQ(connections.size(), 1u);
  EXPECT_THROW(readModemLog(folder() / "chybí.txt"), FileError);

  TConfig config;
  config.fiTypeFin = "Kč";
  auto rows = priceModemLog(connections, config, [](TPhoneX& r) { r.setPrice(1.5); });
  saveModemLogRows(folder() / "out.txt", rows);
  // Saved rows are Windows-1250 with CR LF line ends; a default TConfig writes dates with "." and
  // times with ":".
  EXPECT_EQ(readFileOrThrow(folder() / "out.txt"), toCp1250("T0123456\t2:31\t03.05.2002\t10:15:00\t1.5 Kč\r\n"));

  config.syModemLogFileName = "/x/log.txt";
  // A log name in the settings is used as it stands; without one, modemlog.txt in HOME is used,
  // and with no HOME there is no path at all.
  EXPECT_EQ(modemLogPath(config), fs::path("/x/log.txt"));
  config.syModemLogFileName.clear();
  std::string home = getenv("HOME") ? getenv("HOME") : "";
  ::setenv("HOME", folder().c_str(), 1);
  EXPECT_EQ(modemLogPath(config), folder() / "modemlog.txt");
  ::unsetenv("HOME");
  EXPECT_FALSE(modemLogPath(config));
  // HOME is set again only if it held something before the test.
  if (!home.empty()) ::setenv("HOME", home.c_str(), 1);
}

}  // namespace
}  // namespace zunda
