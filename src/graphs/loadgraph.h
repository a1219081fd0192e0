#pragma once
// The load graph: how the calls of a view spread over the calendar days. The preparation turns
// records into day rows (count, price, duration per day); the chart data are the three series the
// graph window draws, one point per day.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/phonex.h"
#include "core/daynumber.h"

namespace zunda {

struct DayRow {
  DayNumber day = kNoDate;
  std::int64_t count = 0;
  double price = 0;          // kept at two decimals
  std::int64_t seconds = 0;  // summed durations
  friend bool operator==(const DayRow&, const DayRow&) = default;
};

struct DayRows {
  std::vector<DayRow> rows;     // ascending by day, one per day that occurs
  DayNumber firstDay = kNoDate;  // smallest and largest day of the records (undated ones excluded)
  DayNumber lastDay = kNoDate;
};

// A price rounded to two decimals by the pricing unit's rule (halves away from zero on the decimal
// value the price stands for).
double roundToCents(double value);

// One row per distinct date of the records, in day order. Each record adds 1 to its day's count,
// its listing price to the day's price (the sum rounded to two decimals at every step) and its
// duration to the day's seconds. Records without a date add nothing.
DayRows prepareDayRows(const std::vector<TPhoneX>& records, const ListingPriceFn& listingPrice);
// The same over the records of a store at the given positions, in their order (a view's list),
// without copying the records.
DayRows prepareDayRows(const std::vector<TPhoneX>& store, const std::vector<std::size_t>& positions,
                       const ListingPriceFn& listingPrice);

// Limits of the chart: points, series and the length of its texts in characters.
inline constexpr std::size_t kMaxChartPoints = 100;
inline constexpr std::size_t kMaxChartSeries = 100;
inline constexpr std::size_t kMaxChartText = 70;

struct ChartData {
  std::string title;
  std::string xAxisTitle;
  std::vector<std::string> seriesNames;       // one per series
  std::vector<std::string> xLabels;           // one per point
  std::vector<std::vector<double>> values;    // values[series][point]
};

// The load chart of day rows: title "Graf zatížení", X axis "Datumové dny", series "Počet",
// "Cena" and "Délka" (whole minutes), X labels "dd/mm/yy"; only the first 100 days are plotted.
ChartData loadChart(const DayRows& rows);

// Series and points change places: labels and series names swap, values are transposed.
ChartData swapAxes(const ChartData& chart);

}  // namespace zunda
