/*
 * Sums call records into one row per calendar day and turns those rows into chart series. Both
 * prepareDayRows overloads share one template that reads records through an accessor, whether they
 * come as a vector or as positions into a store. loadChart reads the finished rows, and swapAxes
 * transposes a chart while keeping the chart limits.
 */
#include "graphs/loadgraph.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/moneytext.h"
#include "core/cp1250.h"
#include "core/picture.h"

namespace zunda {

// Takes roundToHaler's whole number of hundredths and divides it by 100.
double roundToCents(double value) { return static_cast<double>(roundToHaler(value)) / 100.0; }

namespace {

// The preparation over the records that `recordAt` gives for 0 .. count-1, in that order.
template <typename RecordAt>
DayRows prepare(std::size_t count, RecordAt recordAt, const ListingPriceFn& listingPrice) {
  std::map<DayNumber, DayRow> byDay;
  // A std::map node does not move when other days are inserted, so last stays valid from one
  // record to the next.
  DayRow* last = nullptr;  // views are mostly in date order: the previous record's day is the likely one
  for (std::size_t i = 0; i < count; ++i) {
    const TPhoneX& r = recordAt(i);
    DayNumber day = r.date();
    if (day == kNoDate) continue;
    if (!last || last->day != day) {
      last = &byDay[day];
      last->day = day;
    }
    DayRow& row = *last;
    row.count += 1;
    // The running sum is rounded at each step rather than once at the end. A listingPrice
    // function, when given, replaces the record's own price.
    row.price = roundToCents(row.price + (listingPrice ? listingPrice(r) : r.price()));
    row.seconds += r.duration();
  }
  DayRows out;
  out.rows.reserve(byDay.size());
  // The map is ordered, so the rows come out ascending and front and back give the first and last
  // day.
  for (auto& [day, row] : byDay) out.rows.push_back(row);
  if (!out.rows.empty()) {
    out.firstDay = out.rows.front().day;
    out.lastDay = out.rows.back().day;
  }
  return out;
}

}  // namespace

DayRows prepareDayRows(const std::vector<TPhoneX>& records, const ListingPriceFn& listingPrice) {
  return prepare(records.size(), [&](std::size_t i) -> const TPhoneX& { return records[i]; }, listingPrice);
}

DayRows prepareDayRows(const std::vector<TPhoneX>& store, const std::vector<std::size_t>& positions,
                       const ListingPriceFn& listingPrice) {
  return prepare(positions.size(), [&](std::size_t i) -> const TPhoneX& { return store[positions[i]]; },
                 listingPrice);
}

namespace {
std::string chartText(std::string_view s) { return utf8Left(s, kMaxChartText); }
}  // namespace

ChartData loadChart(const DayRows& rows) {
  ChartData c;
  c.title = "Graf zatížení";
  c.xAxisTitle = "Datumové dny";
  c.seriesNames = {"Počet", "Cena", "Délka"};
  // Only the first kMaxChartPoints rows become points; later days are left out.
  std::size_t n = std::min(rows.rows.size(), kMaxChartPoints);
  c.values.assign(3, std::vector<double>(n, 0.0));
  for (std::size_t i = 0; i < n; ++i) {
    const DayRow& r = rows.rows[i];
    c.xLabels.push_back(formatDate(r.day, "dd/mm/yy"));
    c.values[0][i] = static_cast<double>(r.count);
    c.values[1][i] = r.price;
    // Whole minutes are truncated, so 119 s plots as 1.
    c.values[2][i] = static_cast<double>(r.seconds / 60);
  }
  return c;
}

ChartData swapAxes(const ChartData& chart) {
  ChartData s;
  s.title = chartText(chart.title);
  s.xAxisTitle = chartText(chart.xAxisTitle);
  // The old x labels become series and the old series names become points, each capped by its own
  // limit.
  std::size_t series = std::min(chart.xLabels.size(), kMaxChartSeries);
  std::size_t points = std::min(chart.seriesNames.size(), kMaxChartPoints);
  for (std::size_t i = 0; i < series; ++i) s.seriesNames.push_back(chartText(chart.xLabels[i]));
  for (std::size_t i = 0; i < points; ++i) s.xLabels.push_back(chartText(chart.seriesNames[i]));
  s.values.assign(series, std::vector<double>(points, 0.0));
  // Both loops also check the size of values, so a short or ragged array leaves zeros instead of
  // being read past its end.
  for (std::size_t p = 0; p < points && p < chart.values.size(); ++p)
    for (std::size_t q = 0; q < series && q < chart.values[p].size(); ++q) s.values[q][p] = chart.values[p][q];
  return s;
}

}  // namespace zunda
