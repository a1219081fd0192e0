#pragma once
// The chart of the load graph: draws the chart data (series over the day points) in one of the
// eight graph types, with the title font and the colours of the chosen colour scheme, a legend,
// and the value under the mouse as a tool tip. Drawn with Qt Charts; a build without Qt Charts
// shows the numbers as a table and says that the picture is missing.
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <vector>

#include "graphs/loadgraph.h"

class QPainter;

namespace zunda::ui {

enum class GraphType { Bars, TraverseBars, Lines, ConstantBars, RatioBars, Pie, Points, DeltaAverage };
inline constexpr int kGraphTypes = 8;

// The number of colour schemes and the colour of entry `entry` (1-based) of scheme `scheme` (1..10).
inline constexpr int kColorSchemes = 10;
QColor schemeColour(int scheme, int entry);

struct ChartStyle {
  GraphType type = GraphType::Bars;
  QFont headerFont;
  std::vector<QColor> colours;  // entry 1 first; series (or pie slices) take them in turn
};

class LoadChartView : public QWidget {
  Q_OBJECT
 public:
  explicit LoadChartView(QWidget* parent = nullptr);

  // True when the build draws pictures (Qt Charts is present).
  static bool drawsPictures();

  // Draws the data in the style; the data and style are kept until the next call.
  void setChart(const ChartData& data, const ChartStyle& style);

  // The chart as a picture of the given size (the widget's size when empty).
  QPixmap picture(QSize size = {});
  // Paints the chart into the rectangle of a painter (printing, SVG).
  void paintChart(QPainter& painter, const QRectF& target);

  // The text the last hovered point showed ("Cena 05/11/24: 12.50"); empty when none.
  QString hoverText() const { return hoverText_; }
  // Shows the value of a point as the mouse does (series and point 0-based).
  void hoverPoint(int series, int point);

 signals:
  void hovered(const QString& text);

 private:
  void showValue(int series, int point);
  QWidget* body_ = nullptr;
  ChartData data_;
  ChartStyle style_;
  QString hoverText_;
};

}  // namespace zunda::ui
