#pragma once
// The load graph window ("Graf zatížení"): the day rows of a view drawn as a chart of the calls,
// price and minutes per day. Its tool bar and the chart's pop-up menu choose the graph type, the
// series shown, the axis swap, the header font and the colours; the picture goes to the clipboard,
// the printer or a PNG/SVG file, the numbers to a CSV file. Its choices last for one showing.
#include <QDialog>
#include <QString>
#include <map>
#include <memory>
#include <utility>

#include "graphs/loadgraph.h"
#include "ui/tools/loadchartview.h"

class QAction;

namespace Ui {
class GraphDialog;
}

namespace zunda::ui {

class GraphDialog : public QDialog {
  Q_OBJECT
 public:
  explicit GraphDialog(DayRows rows, QWidget* parent = nullptr);
  ~GraphDialog() override;

  // The window's commands (tool buttons and pop-up menu).
  void setGraphType(GraphType type);
  // 0 every series, 1 "Počet", 2 "Cena", 3 "Délka".
  void showSeries(int which);
  void swapAxes();  // "Změna X-ové hodnoty pořadí"
  void setColorScheme(int scheme);
  void copyToClipboard();
  void print();
  void chooseEntryColour();
  void chooseHeaderFont();
  void exportPicture();
  void exportNumbers();
  // The picture as PNG or SVG by the file's extension, and the numbers as CSV; false with the
  // reason shown when the file cannot be written.
  bool savePicture(const QString& file);
  bool saveNumbers(const QString& file);

  const ChartData& shownChart() const { return shown_; }
  const ChartStyle& style() const { return style_; }
  bool axesSwapped() const { return swapped_; }
  LoadChartView* chartView() const;
  QAction* action(const char* name) const;

 private:
  QAction* addCommand(const char* name, const QString& caption, const QString& hint, void (GraphDialog::*run)());
  QColor entryColour(int entry) const;
  void redraw();
  void fail(const QString& text);

  std::unique_ptr<Ui::GraphDialog> ui_;
  DayRows rows_;
  ChartData shown_;
  ChartStyle style_;
  int series_ = 0;
  int scheme_ = 1;
  bool swapped_ = false;
  std::map<std::pair<int, int>, QColor> ownColours_;  // (scheme, entry) -> colour the user chose
};

}  // namespace zunda::ui
