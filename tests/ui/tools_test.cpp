// The tools of the main window: the load graph of the active view with its commands and exports.
#include <QAction>
#include <QColorDialog>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <set>

#include "core/cp1250.h"
#include "engine/tarificator.h"
#include "ui/common/dialogs.h"
#include "ui/common/sampleworkspace.h"
#include "ui/main/commandareas.h"
#include "ui/main/loadcontroller.h"
#include "ui/main/mainwindow.h"
#include "ui/main/viewcontroller.h"
#include "ui/tools/graphdialog.h"
#include "ui/tools/toolcommands.h"
#include "ui_test_support.h"

using namespace zunda;
using namespace zunda::ui;
using namespace zunda::ui::test;

class ToolsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<PrivateHome> home_;
  std::unique_ptr<SampleWorkspace> ws_;
  std::unique_ptr<TTarificator> engine_;
  std::unique_ptr<MainWindow> window_;

  void start() {
    ws_ = std::make_unique<SampleWorkspace>(120, 5);
    engine_ = std::make_unique<TTarificator>(ws_->files());
    window_ = std::make_unique<MainWindow>(nullptr, *engine_);
    QVERIFY(window_->startEngine());
    engine_->config().optParameters &= ~opt::ReportStatistics;
  }
  void openView() {
    QVERIFY(window_->loadController().OpenForView(QString::fromStdString(ws_->dataFile().string()), false));
  }

 private slots:
  void init() { home_ = std::make_unique<PrivateHome>(); }
  void cleanup() {
    setDialogHook(nullptr);
    window_.reset();
    engine_.reset();
    ws_.reset();
    home_.reset();
  }

  void graphOfTheViewSwitchesSeriesAndAxesAndExports() {
    start();
    window_->commandStatesChanged();
    QVERIFY(!window_->action(QStringLiteral("actionGrafy"))->isEnabled());  // no view yet
    openView();
    window_->commandStatesChanged();
    QVERIFY(window_->action(QStringLiteral("actionGrafy"))->isEnabled());

    // The days of the general view, as the graph must count them.
    const RecordViews& views = window_->viewController().views();
    std::set<DayNumber> days;
    std::int64_t calls = 0;
    for (std::size_t i = 0; i < views.general().size(); ++i) {
      DayNumber d = views.store()[views.general().recordIndex(i)].date();
      if (d != kNoDate) days.insert(d), ++calls;
    }
    QVERIFY(days.size() > 1);

    QTemporaryDir out;
    int shown = 0;
    QString failure;
    setDialogHook([&](QDialog& d) -> std::optional<int> {
      auto* g = qobject_cast<GraphDialog*>(&d);
      if (!g) return QDialog::Rejected;
      ++shown;
      auto check = [&](bool ok, const char* what) {
        if (!ok && failure.isEmpty()) failure = QString::fromLatin1(what);
      };
      const ChartData& c = g->shownChart();
      check(c.seriesNames == std::vector<std::string>{"Počet", "Cena", "Délka"}, "three series");
      check(c.xLabels.size() == std::min<std::size_t>(days.size(), kMaxChartPoints), "a point per day");
      double counted = 0;
      for (double v : c.values[0]) counted += v;
      check(counted == static_cast<double>(calls), "every dated call counted");
      g->chartView()->hoverPoint(1, 0);
      check(g->chartView()->hoverText().startsWith(QStringLiteral("Cena ") + QString::fromStdString(c.xLabels[0])),
            "hover names series and day");

      g->showSeries(2);  // the price alone
      check(g->shownChart().seriesNames == std::vector<std::string>{"Cena"}, "price alone");
      g->swapAxes();
      check(g->shownChart().xLabels == std::vector<std::string>{"Cena"}, "swapped labels");
      check(g->shownChart().seriesNames.size() == days.size(), "swapped series");
      g->swapAxes();
      for (int t = 0; t < kGraphTypes; ++t) g->setGraphType(static_cast<GraphType>(t));  // every type draws
      check(g->action("actDeltaAverage")->isChecked(), "type checked");

      const QString png = out.filePath(QStringLiteral("graf.png"));
      check(g->savePicture(png), "png saved");
      QImage image(png);
      check(!image.isNull() && image.width() > 100, "png readable");
#ifdef ZUNDA_HAVE_QT_SVG
      const QString svg = out.filePath(QStringLiteral("graf.svg"));
      check(g->savePicture(svg), "svg saved");
      QFile svgFile(svg);
      check(svgFile.open(QIODevice::ReadOnly) && svgFile.readAll().contains("<svg"), "svg written");
#endif
      const QString csv = out.filePath(QStringLiteral("graf.csv"));
      check(g->saveNumbers(csv), "csv saved");
      QFile csvFile(csv);
      check(csvFile.open(QIODevice::ReadOnly), "csv readable");
      const QStringList lines =
          QString::fromStdString(fromCp1250(csvFile.readAll().toStdString())).split(QStringLiteral("\r\n"),
                                                                                      Qt::SkipEmptyParts);
      check(lines.value(0) == QStringLiteral("Datum;Počet;Cena;Délka (s);Délka (min)"), "csv header");
      check(static_cast<std::size_t>(lines.size()) == days.size() + 1, "csv line per day");
      return QDialog::Accepted;
    });
    window_->action(QStringLiteral("actionGrafy"))->trigger();
    QCOMPARE(shown, 1);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
  }

  void entryColourAsksForAnIntegerAndTakesTheChosenColour() {
    Answers answers;
    DayRows rows;
    rows.rows = {{dayNumber(2024, 11, 4), 3, 7.5, 400}, {dayNumber(2024, 11, 5), 1, 1.2, 30}};
    GraphDialog g(rows);
    const QColor before = g.style().colours[1];
    answers.inputs << QStringLiteral("dva");
    g.chooseEntryColour();
    QCOMPARE(answers.asked.last(), QStringLiteral("E:„dva“ není celé číslo."));
    QCOMPARE(g.style().colours[1], before);

    answers.inputs << QStringLiteral("2");
    setDialogHook([](QDialog& d) -> std::optional<int> {
      auto* c = qobject_cast<QColorDialog*>(&d);
      if (!c) return QDialog::Rejected;
      QCOMPARE(c->currentColor(), schemeColour(1, 2));  // the entry's colour is the preset
      c->setCurrentColor(QColor(10, 200, 30));
      return QDialog::Accepted;
    });
    g.chooseEntryColour();
    QCOMPARE(g.style().colours[1], QColor(10, 200, 30));
    g.setColorScheme(3);  // another scheme has its own colours
    QCOMPARE(g.style().colours[1], schemeColour(3, 2));
    g.setColorScheme(1);
    QCOMPARE(g.style().colours[1], QColor(10, 200, 30));
  }
};

QTEST_MAIN(ToolsTest)
#include "tools_test.moc"
