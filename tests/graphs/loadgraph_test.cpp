// Day rows and chart data of the load graph.
#include <gtest/gtest.h>

#include "base/config.h"
#include "base/configdata.h"
#include "core/daynumber.h"
#include "graphs/dayrowscsv.h"
#include "graphs/loadgraph.h"
#include "tariffs/pricing.h"
#include "tariffs/userlists.h"

namespace zunda {
namespace {

TPhoneX call(DayNumber day, int seconds, double price = 0) {
  TPhoneX r;
  r.setDate(day);
  r.setDuration(seconds);
  r.setPrice(price);
  return r;
}

double storedPrice(const TPhoneX& r) { return r.price(); }

TEST(LoadGraph, DaysInOrderWithCountsPricesAndWholeMinutes) {
  DayNumber d5 = dayNumber(2002, 3, 5), d7 = dayNumber(2002, 3, 7);
  // View order is not date order; an undated record counts nowhere.
  std::vector<TPhoneX> records = {call(d7, 30, 1.1), call(d5, 60, 0.1), call(kNoDate, 500, 9), call(d5, 61, 0.1),
                                  call(d5, 125, 0.1)};
  DayRows rows = prepareDayRows(records, storedPrice);
  ASSERT_EQ(rows.rows.size(), 2u);
  EXPECT_EQ(rows.firstDay, d5);
  EXPECT_EQ(rows.lastDay, d7);
  EXPECT_EQ(rows.rows[0], (DayRow{d5, 3, 0.3, 246}));
  EXPECT_EQ(rows.rows[1], (DayRow{d7, 1, 1.1, 30}));
  // A view's positions into the store give the same rows; records it leaves out count nowhere.
  EXPECT_EQ(prepareDayRows(records, {3, 0, 1, 2, 4}, storedPrice).rows, rows.rows);
  EXPECT_EQ(prepareDayRows(records, {0}, storedPrice).rows, (std::vector<DayRow>{{d7, 1, 1.1, 30}}));

  ChartData chart = loadChart(rows);
  EXPECT_EQ(chart.title, "Graf zatížení");
  EXPECT_EQ(chart.xAxisTitle, "Datumové dny");
  EXPECT_EQ(chart.seriesNames, (std::vector<std::string>{"Počet", "Cena", "Délka"}));
  EXPECT_EQ(chart.xLabels, (std::vector<std::string>{"05/03/02", "07/03/02"}));
  EXPECT_EQ(chart.values[0], (std::vector<double>{3, 1}));
  EXPECT_EQ(chart.values[1], (std::vector<double>{0.3, 1.1}));
  EXPECT_EQ(chart.values[2], (std::vector<double>{4, 0}));  // 246 s and 30 s in whole minutes
}

TEST(LoadGraph, OnlyUndatedRecordsGiveAnEmptyChart) {
  DayRows rows = prepareDayRows({call(kNoDate, 10), call(kNoDate, 20)}, storedPrice);
  EXPECT_TRUE(rows.rows.empty());
  EXPECT_EQ(rows.firstDay, kNoDate);
  ChartData chart = loadChart(rows);
  EXPECT_TRUE(chart.xLabels.empty());
  EXPECT_TRUE(chart.values[0].empty());
}

TEST(LoadGraph, PriceSumIsKeptAtTwoDecimalsAtEveryStep) {
  DayNumber d = dayNumber(2003, 1, 1);
  struct Case {
    std::vector<double> prices;
    double sum;
  } cases[] = {
      {{2.345}, 2.35},                     // a half of a haléř rounds up despite its binary form
      {{0.004, 0.004, 0.004}, 0.0},        // each step rounds: the small parts never add up
      {{1.234, 1.234}, 2.46},              // 1.23 + 1.234 = 2.464
      {{0.1, 0.2, 0.3, 0.4}, 1.0},
  };
  for (const auto& c : cases) {
    std::vector<TPhoneX> records;
    for (double p : c.prices) records.push_back(call(d, 1, p));
    EXPECT_DOUBLE_EQ(prepareDayRows(records, storedPrice).rows.at(0).price, c.sum);
  }
  // The listing price, not the stored one, is summed.
  auto rows = prepareDayRows({call(d, 1, 5.0)}, [](const TPhoneX& r) { return r.price() * 2; });
  EXPECT_DOUBLE_EQ(rows.rows[0].price, 10.0);
}

TEST(LoadGraph, DaySumsOfRealListingPricesDiscountEachRecordOnce) {
  TConfig config;
  ReadConfig(config, {});
  applyPostReadCorrections(config);
  ConfigData data;
  data.SC = {"224230030=S50,Firma"};  // half price for local calls to this number in strong traffic
  UserLists lists;
  lists.rebuild(data);
  auto listing = [&](const TPhoneX& stored) {
    TPhoneX fresh = stored;  // the listing price changes the record: each use starts from the stored one
    return ListingPrice(fresh, config, lists);
  };
  DayNumber d = dayNumber(2003, 3, 4);
  auto local = [&](const char* number) {
    TPhoneX r = call(d, 151, 4.2);
    r.setNumber(number);
    r.setKind(2);
    r.setBand(0);
    return r;
  };
  std::vector<TPhoneX> records = {local("224230030"), local("224999999"), local("224230030")};
  DayRows rows = prepareDayRows(records, listing);
  ASSERT_EQ(rows.rows.size(), 1u);
  EXPECT_DOUBLE_EQ(rows.rows[0].price, 2.1 + 4.2 + 2.1);
  // Preparing again gives the same: nothing accumulated in the stored records.
  EXPECT_DOUBLE_EQ(prepareDayRows(records, listing).rows[0].price, 8.4);
}

TEST(LoadGraph, OnlyFirstHundredDaysArePlottedAndAxesSwap) {
  std::vector<TPhoneX> records;
  DayNumber first = dayNumber(2002, 1, 1);
  for (int i = 120; i-- > 0;) records.push_back(call(first + i, 120, 1));
  DayRows rows = prepareDayRows(records, storedPrice);
  EXPECT_EQ(rows.rows.size(), 120u);
  ChartData chart = loadChart(rows);
  ASSERT_EQ(chart.xLabels.size(), 100u);
  EXPECT_EQ(chart.xLabels.front(), "01/01/02");
  EXPECT_EQ(chart.xLabels.back(), "10/04/02");
  EXPECT_EQ(chart.values[2].size(), 100u);

  ChartData swapped = swapAxes(chart);
  EXPECT_EQ(swapped.seriesNames.size(), 100u);
  EXPECT_EQ(swapped.seriesNames[0], "01/01/02");
  EXPECT_EQ(swapped.xLabels, (std::vector<std::string>{"Počet", "Cena", "Délka"}));
  EXPECT_EQ(swapped.values[99], (std::vector<double>{1, 1, 2}));
  ChartData back = swapAxes(swapped);
  EXPECT_EQ(back.xLabels, chart.xLabels);
  EXPECT_EQ(back.values, chart.values);
}

TEST(LoadGraph, CsvHoldsEveryDayWithTwoDecimalPricesAndWholeMinutes) {
  DayRows rows;
  rows.rows = {{dayNumber(2002, 3, 5), 3, 0.3, 246}, {dayNumber(2002, 3, 7), 1, 12.5, 59}};
  EXPECT_EQ(dayRowsCsv(rows),
            "Datum;Počet;Cena;Délka (s);Délka (min)\r\n"
            "05.03.2002;3;0.30;246;4\r\n"
            "07.03.2002;1;12.50;59;0\r\n");
  EXPECT_EQ(dayRowsCsv({}), "Datum;Počet;Cena;Délka (s);Délka (min)\r\n");
}

}  // namespace
}  // namespace zunda
