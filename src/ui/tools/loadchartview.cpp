/*
 * Turns chart data into a Qt Charts picture or, in a build without Qt Charts, into a read-only
 * table, inside one widget whose body_ is chosen at compile time. setChart keeps the data and
 * style, rebuilds the chart or table, and connects each bar set, line or pie slice to showValue.
 * showValue formats the hovered value, shows it as a tool tip and emits hovered. picture and
 * paintChart draw whatever setChart built last, so setChart must run first for a picture to have
 * content. schemeColour is a free helper that callers can use to fill ChartStyle::colours.
 */
#include "ui/tools/loadchartview.h"

#include <QCursor>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

#ifdef ZUNDA_HAVE_QT_CHARTS
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QHorizontalBarSeries>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QPercentBarSeries>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QStackedBarSeries>
#include <QtCharts/QValueAxis>
#endif

namespace zunda::ui {

namespace {

QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

// A value as the tool tip writes it: whole numbers plainly, others with two decimals.
QString valueText(double v) {
  // A value counts as whole when it survives the round trip through long long unchanged: 3.0 gives
  // "3" and 12.5 gives "12.50".
  return v == static_cast<double>(static_cast<long long>(v)) ? QString::number(static_cast<long long>(v))
                                                             : QString::number(v, 'f', 2);
}

}  // namespace

// Schemes outside 1..10 are clamped, and entries below 1 count as 1. For example, scheme 3 and
// entry 2 give start 72 and hue (72 + 137) % 360 = 209. Saturation is 200 because 3 is odd, and
// value is 220 because 3 <= 5.
QColor schemeColour(int scheme, int entry) {
  // Each scheme walks the colour circle from its own starting hue, with its own saturation and
  // brightness, so that neighbouring entries differ clearly.
  scheme = std::clamp(scheme, 1, kColorSchemes);
  const int start = (scheme - 1) * 36;
  const int saturation = scheme % 2 ? 200 : 140;
  const int value = scheme <= 5 ? 220 : 170;
  return QColor::fromHsv((start + (std::max(entry, 1) - 1) * 137) % 360, saturation, value);
}

// Fixed at compile time by ZUNDA_HAVE_QT_CHARTS, so it is the same for every instance.
bool LoadChartView::drawsPictures() {
#ifdef ZUNDA_HAVE_QT_CHARTS
  return true;
#else
  return false;
#endif
}

// Zero margins let the body fill the widget. body_ is the chart view or the table, and the other
// methods cast it back to the type of the same build.
LoadChartView::LoadChartView(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
#ifdef ZUNDA_HAVE_QT_CHARTS
  // Starts with an empty chart, so the first setChart has a chart to swap out and delete.
  auto* view = new QChartView(new QChart, this);
  view->setObjectName(QStringLiteral("chartView"));
  view->setRenderHint(QPainter::Antialiasing);
  view->setCursor(Qt::CrossCursor);
  body_ = view;
#else
  auto* note = new QLabel(
      QStringLiteral(
          "Tento program byl sestaven bez knihovny Qt Charts: graf se nekreslí, čísla grafu jsou v tabulce."),
      this);
  note->setObjectName(QStringLiteral("noChartsNote"));
  note->setWordWrap(true);
  layout->addWidget(note);
  auto* table = new QTableWidget(this);
  table->setObjectName(QStringLiteral("chartTable"));
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  body_ = table;
#endif
  layout->addWidget(body_);
}

// values is indexed values[series][point], so it must hold one row per series name with at least
// one entry per x label; the loop bounds come from the names and labels only. Colours repeat by
// index modulo their count, and an empty colour list makes everything grey.
void LoadChartView::setChart(const ChartData& data, const ChartStyle& style) {
  data_ = data;
  style_ = style;
  // The old hover text belongs to the previous data, so it is cleared.
  hoverText_.clear();
  const int series = static_cast<int>(data.seriesNames.size());
  const int points = static_cast<int>(data.xLabels.size());
  auto colour = [&](int i) {
    return style.colours.empty() ? QColor(Qt::gray) : style.colours[static_cast<std::size_t>(i) % style.colours.size()];
  };
  auto value = [&](int s, int p) { return data.values[static_cast<std::size_t>(s)][static_cast<std::size_t>(p)]; };
#ifdef ZUNDA_HAVE_QT_CHARTS
  auto* view = static_cast<QChartView*>(body_);
  auto* chart = new QChart;
  chart->setTitle(qs(data.title));
  chart->setTitleFont(style.headerFont);
  chart->legend()->setVisible(true);
  chart->legend()->setAlignment(Qt::AlignRight);
  QStringList labels;
  for (const auto& l : data.xLabels) labels << qs(l);

  // One category axis of the days and one value axis, shared by every series; the value axis
  // starts at 0 unless a value lies below it.
  QBarCategoryAxis* categories = nullptr;
  QValueAxis* values = nullptr;
  // Only the first call creates the axes, using the low and high it is given; later series reuse
  // them. The lower bound never exceeds 0. When high is not above low, for example when every
  // value is 0, the range becomes 0..1, so the axis never has zero height.
  auto attach = [&](QAbstractSeries* s, bool horizontal, double low, double high) {
    if (!categories) {
      categories = new QBarCategoryAxis;
      categories->append(labels);
      categories->setTitleText(qs(data.xAxisTitle));
      categories->setTruncateLabels(false);
      if (!horizontal && labels.size() > 12) categories->setLabelsAngle(-90);  // many days: upright labels
      values = new QValueAxis;
      values->setRange(std::min(0.0, low), high > low ? high : low + 1);
      values->applyNiceNumbers();
      // A horizontal series swaps the roles: categories go on the left and values along the
      // bottom.
      chart->addAxis(categories, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
      chart->addAxis(values, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    }
    s->attachAxis(categories);
    s->attachAxis(values);
  };
  // Both bounds start at 0, so the range covers zero even when every value is positive.
  double low = 0, high = 0;
  for (int s = 0; s < series; ++s)
    for (int p = 0; p < points; ++p) {
      low = std::min(low, value(s, p));
      high = std::max(high, value(s, p));
    }

  switch (style.type) {
    case GraphType::Bars:
    case GraphType::TraverseBars:
    case GraphType::ConstantBars:
    case GraphType::RatioBars:
    case GraphType::DeltaAverage: {
      QAbstractBarSeries* bars = nullptr;
      if (style.type == GraphType::TraverseBars)
        bars = new QHorizontalBarSeries;
      else if (style.type == GraphType::ConstantBars)
        bars = new QPercentBarSeries;
      else if (style.type == GraphType::RatioBars)
        bars = new QStackedBarSeries;
      else
        bars = new QBarSeries;
      for (int s = 0; s < series; ++s) {
        double average = 0;
        // The deviation graph subtracts each series' own average, so 2, 4, 6 becomes -2, 0, 2. For
        // the other bar types average stays 0. The points > 0 check avoids a division by zero.
        if (style.type == GraphType::DeltaAverage && points > 0) {
          for (int p = 0; p < points; ++p) average += value(s, p);
          average /= points;
        }
        auto* set = new QBarSet(qs(data.seriesNames[static_cast<std::size_t>(s)]));
        set->setColor(colour(s));
        for (int p = 0; p < points; ++p) set->append(value(s, p) - average);
        // The series index is captured so the hover can look the raw value up in data_ by series
        // and point.
        connect(set, &QBarSet::hovered, this, [this, s](bool on, int p) {
          if (on) showValue(s, p);
        });
        bars->append(set);
      }
      chart->addSeries(bars);
      // Percent bars are always drawn as shares of 100, whatever the raw values are.
      if (style.type == GraphType::ConstantBars) {
        low = 0;
        high = 100;
      } else if (style.type == GraphType::RatioBars) {
        // Stacked: the highest sum of a point.
        high = 0;
        for (int p = 0; p < points; ++p) {
          double sum = 0;
          // Only positive parts are summed, while low keeps the overall minimum found above.
          for (int s = 0; s < series; ++s) sum += std::max(0.0, value(s, p));
          high = std::max(high, sum);
        }
      } else if (style.type == GraphType::DeltaAverage) {
        // The range is recomputed from the shifted values actually stored in the sets, because
        // they differ from the raw ones.
        low = high = 0;
        for (QBarSet* set : bars->barSets())
          for (int p = 0; p < set->count(); ++p) {
            low = std::min(low, set->at(p));
            high = std::max(high, set->at(p));
          }
      }
      attach(bars, style.type == GraphType::TraverseBars, low, high);
      // This runs after attach, because only attach creates the value axis.
      if (style.type == GraphType::DeltaAverage) values->setTitleText(QStringLiteral("Odchylka od průměru"));
      break;
    }
    case GraphType::Lines:
    case GraphType::Points: {
      for (int s = 0; s < series; ++s) {
        QXYSeries* xy = style.type == GraphType::Lines ? static_cast<QXYSeries*>(new QLineSeries)
                                                       : static_cast<QXYSeries*>(new QScatterSeries);
        xy->setName(qs(data.seriesNames[static_cast<std::size_t>(s)]));
        xy->setColor(colour(s));
        if (style.type == GraphType::Lines) xy->setPointsVisible(true);
        for (int p = 0; p < points; ++p) xy->append(p, value(s, p));
        connect(xy, &QXYSeries::hovered, this, [this, s](const QPointF& at, bool on) {
          // Points sit at x = 0, 1, 2 and so on. Adding 0.5 and truncating rounds the hovered x to
          // the nearest index, so 2.4 gives 2.
          if (on) showValue(s, static_cast<int>(at.x() + 0.5));
        });
        chart->addSeries(xy);
        attach(xy, false, low, high);
      }
      break;
    }
    case GraphType::Pie: {
      // The first series' values, one slice per point.
      auto* pie = new QPieSeries;
      if (series > 0) {
        pie->setName(qs(data.seriesNames[0]));
        for (int p = 0; p < points; ++p) {
          // With no series the pie stays empty and has no axes. Negative values become zero-size
          // slices, and slices take their colours by point rather than by series.
          QPieSlice* slice = pie->append(labels[p], std::max(0.0, value(0, p)));
          slice->setColor(colour(p));
          connect(slice, &QPieSlice::hovered, this, [this, p](bool on) {
            if (on) showValue(0, p);
          });
        }
      }
      chart->addSeries(pie);
      break;
    }
  }
  // QChartView::setChart releases ownership of the previous chart, so it is deleted here, after
  // the swap, so the view never refers to a deleted chart.
  QChart* old = view->chart();
  view->setChart(chart);
  delete old;
#else
  auto* table = static_cast<QTableWidget*>(body_);
  // clear() removes items and headers. Rows are then points and columns are series, the transpose
  // of values.
  table->clear();
  table->setRowCount(points);
  table->setColumnCount(series);
  for (int s = 0; s < series; ++s)
    table->setHorizontalHeaderItem(s, new QTableWidgetItem(qs(data.seriesNames[static_cast<std::size_t>(s)])));
  for (int p = 0; p < points; ++p) {
    table->setVerticalHeaderItem(p, new QTableWidgetItem(qs(data.xLabels[static_cast<std::size_t>(p)])));
    for (int s = 0; s < series; ++s) table->setItem(p, s, new QTableWidgetItem(valueText(value(s, p))));
  }
  (void)colour;
#endif
}

// Out-of-range indices are ignored and leave the previous text in place. The text is the series
// name, a space, the label, a colon and the value. The tool tip appears only while the widget is
// visible, but hoverText_ and the hovered signal are updated either way.
void LoadChartView::showValue(int series, int point) {
  if (series < 0 || series >= static_cast<int>(data_.seriesNames.size())) return;
  if (point < 0 || point >= static_cast<int>(data_.xLabels.size())) return;
  hoverText_ = qs(data_.seriesNames[static_cast<std::size_t>(series)]) + QLatin1Char(' ') +
               qs(data_.xLabels[static_cast<std::size_t>(point)]) + QStringLiteral(": ") +
               valueText(data_.values[static_cast<std::size_t>(series)][static_cast<std::size_t>(point)]);
  if (isVisible()) QToolTip::showText(QCursor::pos(), hoverText_, this);
  emit hovered(hoverText_);
}

// A public entry that drives the same path as a mouse hover.
void LoadChartView::hoverPoint(int series, int point) {
  showValue(series, point);
}

QPixmap LoadChartView::picture(QSize size) {
  // An empty size takes the visible body's size. When the widget is hidden it uses 900×560
  // instead.
  if (size.isEmpty()) size = isVisible() ? body_->size() : QSize(900, 560);
  QPixmap pixmap(size);
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  paintChart(painter, QRectF(QPointF(0, 0), QSizeF(size)));
  return pixmap;
}

// Used by picture and by outside painters, and draws whatever setChart built last.
void LoadChartView::paintChart(QPainter& painter, const QRectF& target) {
#ifdef ZUNDA_HAVE_QT_CHARTS
  auto* view = static_cast<QChartView*>(body_);
  // The scene is laid out at the target's size, painted, and given its own size back.
  const QSize before = view->size();
  view->resize(target.size().toSize());
  view->chart()->resize(target.size());
  painter.setRenderHint(QPainter::Antialiasing);
  // The source rectangle starts at the scene origin with the target's size, matching the chart
  // that was just resized to that size.
  view->scene()->render(&painter, target, QRectF(QPointF(0, 0), target.size()));
  view->resize(before);
  view->chart()->resize(before);
#else
  // The table is rendered at the target's top-left corner at its own size; the target's size is
  // not applied.
  body_->render(&painter, target.topLeft().toPoint());
#endif
}

}  // namespace zunda::ui
