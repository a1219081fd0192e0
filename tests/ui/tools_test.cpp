// The tools of the main window: the load graph of the active view with its commands and exports,
// the dialer on a pseudo-terminal modem with the modem log priced, and the recordings browser
// over generated wave files.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <fstream>
#include <set>

#include "core/cp1250.h"
#include "core/picture.h"
#include "engine/tarificator.h"
#include "recordings/wavefile.h"
#include "sample_window.h"
#include "ui/common/dialogs.h"
#include "ui/common/sampleworkspace.h"
#include "ui/main/commandareas.h"
#include "ui/main/loadcontroller.h"
#include "ui/main/mainwindow.h"
#include "ui/main/recordtableview.h"
#include "ui/main/viewcontroller.h"
#include "ui/tools/dialerdialog.h"
#include "ui/tools/graphdialog.h"
#include "ui/tools/newnumberdialog.h"
#include "ui/tools/recordingsdialog.h"
#include "ui/tools/toolcommands.h"
#include "ui_test_support.h"

using namespace zunda;
using namespace zunda::ui;
using namespace zunda::ui::test;

namespace {

// A modem on a pseudo-terminal pair: the dialer opens the slave; the test reads the master and
// answers every command line with "OK" as a modem does.
class PtyModem {
 public:
  PtyModem() {
    char name[256];
    termios raw{};
    cfmakeraw(&raw);
    if (::openpty(&master_, &slave_, name, &raw, nullptr) != 0) qFatal("no pseudo-terminal");
    path_ = name;
  }
  ~PtyModem() {
    ::close(master_);
    ::close(slave_);
  }
  std::string path() const { return path_; }
  std::string received() {
    std::string out;
    char buf[256];
    pollfd p{master_, POLLIN, 0};
    while (::poll(&p, 1, 100) > 0) {
      ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<std::size_t>(n));
      if (out.find('\r') != std::string::npos && ::write(master_, "\r\nOK\r\n", 6) != 6) qWarning("no answer");
    }
    return out;
  }

 private:
  int master_ = -1, slave_ = -1;
  std::string path_;
};

}  // namespace

class ToolsTest : public SampleWindowTest {
  Q_OBJECT

 private:
  std::unique_ptr<PrivateHome> home_;

  void start() { startSample(120, 5); }

 private slots:
  void init() { home_ = std::make_unique<PrivateHome>(); }
  void cleanup() {
    setDialogHook(nullptr);
    closeSample();
    home_.reset();
  }

  void graphOfTheViewSwitchesSeriesAndAxesAndExports() {
    start();
    window_->commandStatesChanged();
    QVERIFY(!window_->action(QStringLiteral("actionGrafy"))->isEnabled());  // no view yet
    openSample();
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
      check(!image.isNull(), "png readable");
      check(image.width() > 100, "png wide");
#ifdef ZUNDA_HAVE_QT_SVG
      const QString svg = out.filePath(QStringLiteral("graf.svg"));
      check(g->savePicture(svg), "svg saved");
      QFile svgFile(svg);
      check(svgFile.open(QIODevice::ReadOnly) && svgFile.readAll().contains("<svg"), "svg written");
      // The SVG is well-formed XML for its readers (xmllint, when installed).
      const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
      if (!xmllint.isEmpty())
        check(QProcess::execute(xmllint, {QStringLiteral("--noout"), svg}) == 0, "svg well-formed");
#endif
      const QString csv = out.filePath(QStringLiteral("graf.csv"));
      check(g->saveNumbers(csv), "csv saved");
      QFile csvFile(csv);
      check(csvFile.open(QIODevice::ReadOnly), "csv readable");
      const QStringList lines = QString::fromStdString(fromCp1250(csvFile.readAll().toStdString()))
                                    .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
      check(lines.value(0) == QStringLiteral("Datum;Počet;Cena;Délka (s);Délka (min)"), "csv header");
      check(static_cast<std::size_t>(lines.size()) == days.size() + 1, "csv line per day");
      // ZUNDA_KEEP_OUTPUT=DIR keeps the three files for a look in the programs that read them.
      const QString keep = qEnvironmentVariable("ZUNDA_KEEP_OUTPUT");
      if (!keep.isEmpty())
        for (const QString& f : {png, csv, out.filePath(QStringLiteral("graf.svg"))})
          QFile::copy(f, QDir(keep).filePath(QFileInfo(f).fileName()));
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
    QColor preset;
    setDialogHook([&preset](QDialog& d) -> std::optional<int> {
      auto* c = qobject_cast<QColorDialog*>(&d);
      if (!c) return QDialog::Rejected;
      preset = c->currentColor();
      c->setCurrentColor(QColor(10, 200, 30));
      return QDialog::Accepted;
    });
    g.chooseEntryColour();
    QCOMPARE(preset.rgb(), schemeColour(1, 2).rgb());  // the entry's colour is the preset
    QCOMPARE(g.style().colours[1], QColor(10, 200, 30));
    g.setColorScheme(3);  // another scheme has its own colours
    QCOMPARE(g.style().colours[1].rgb(), schemeColour(3, 2).rgb());
    g.setColorScheme(1);
    QCOMPARE(g.style().colours[1], QColor(10, 200, 30));
  }

  void dialerDialsANewNumberOnTheModemAndPricesTheModemLog() {
    start();
    Answers answers;
    PtyModem modem;
    QTemporaryDir out;
    const QString log = out.filePath(QStringLiteral("modemlog.txt"));
    std::ofstream(log.toStdString()) << "05-03-2002 10:15:00.00 - COM2 in use.\r\n"
                                        "05-03-2002 10:15:01.10 - Send: ATDT0123456<cr>\r\n"
                                        "05-03-2002 10:17:31.55 - COM2 closed.\r\n"
                                        "11-04-2024 09:12:03.10 - COM2 in use.\r\n"
                                        "11-04-2024 09:12:04.20 - Send: ATDT603123456<cr>\r\n"
                                        "11-04-2024 09:15:40.00 - COM2 closed.\r\n"
                                        "11-04-2024 10:12:03.10 - COM2 in use.\r\n"
                                        "11-04-2024 10:12:04.20 - Send: ATD603123456<cr>\r\n"
                                        "11-04-2024 10:15:40.00 - COM2 closed.\r\n";
    engine_->config().syModemDevice = modem.path();
    engine_->config().syModemTone = false;
    engine_->config().syModemLogFileName = log.toStdString();
    const QString saved = out.filePath(QStringLiteral("vysledek.txt"));
    setFileDialogHook([&](const FileDialogRequest&) { return saved; });

    std::string sent, failedDevice;
    std::vector<ModemLogRow> rows;
    DialResult missing = DialResult::Dialled;
    bool saveOffBeforePricing = false;
    setDialogHook([&](QDialog& d) -> std::optional<int> {
      if (auto* n = qobject_cast<NewNumberDialog*>(&d)) {
        n->findChild<QLineEdit*>(QStringLiteral("eCislo"))->setText(QStringLiteral("777123456"));
        n->findChild<QLineEdit*>(QStringLiteral("ePopisek"))->setText(QStringLiteral("Servis"));
        return QDialog::Accepted;
      }
      auto* dialer = qobject_cast<DialerDialog*>(&d);
      if (!dialer) return QDialog::Rejected;
      d.findChild<QPushButton*>(QStringLiteral("btnNove"))->click();
      dialer->waitForDial();
      sent = modem.received();
      // A device that is not there: the dial says so and nothing else happens.
      d.findChild<QComboBox*>(QStringLiteral("cbDevice"))->setCurrentText(QStringLiteral("/nonexistent/ttyZ9"));
      dialer->dialEntry("777123456=0,Servis");
      dialer->waitForDial();
      missing = dialer->lastResult();
      d.findChild<QComboBox*>(QStringLiteral("cbDevice"))->setCurrentText(QString::fromStdString(modem.path()));

      saveOffBeforePricing = !d.findChild<QPushButton*>(QStringLiteral("btnUlozLog"))->isEnabled();
      d.findChild<QPushButton*>(QStringLiteral("btnLog"))->click();
      rows = dialer->modemLogRows();
      d.findChild<QPushButton*>(QStringLiteral("btnUlozLog"))->click();
      return QDialog::Accepted;
    });
    window_->commandStatesChanged();
    QVERIFY(window_->action(QStringLiteral("actionLinka"))->isEnabled());
    window_->action(QStringLiteral("actionLinka"))->trigger();

    QCOMPARE(sent, std::string("ATDP777123456\r\nATH\r\n"));  // pulse dialing, then the hang-up
    QVERIFY(answers.asked.contains(QStringLiteral("I:Pick up phone")));
    QCOMPARE(missing, DialResult::OpenFailed);
    QVERIFY(saveOffBeforePricing);
    QVERIFY(answers.asked.contains(QStringLiteral("E:Unable to open /nonexistent/ttyZ9")));
    // The new number went into the number list.
    QVERIFY(std::find(engine_->data().SC.begin(), engine_->data().SC.end(), "777123456=0,Servis") !=
            engine_->data().SC.end());
    // The modem log's connection, priced and saved.
    QCOMPARE(rows.size(), 3u);
    QCOMPARE(rows[0].number, std::string("T0123456"));
    QCOMPARE(rows[0].duration, shortDurationText(151));
    QCOMPARE(rows[1].number, std::string("T603123456"));  // the tone letter stays; the price is the number's
    QVERIFY(rows[1].price != "0 " + engine_->config().fiTypeFin);
    QCOMPARE(rows[1].price, rows[2].price);
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromStdString(fromCp1250(file.readAll().toStdString())).split(QStringLiteral("\r\n")).value(1),
             QString::fromStdString(rows[1].line()));
    QVERIFY(answers.asked.contains(QStringLiteral("I:Seznam byl uložen do souboru\n") + saved));
    QCOMPARE(engine_->config().syModemDevice, modem.path());  // the settings went back
    setFileDialogHook(nullptr);
  }

  void recordingsAreMatchedPlayedAndTheCallShown() {
    start();
    openSample();
    Answers answers;
    const RecordViews& views = window_->viewController().views();
    // The monitored line is that of the general view's fifth call; its first short call gets a
    // recording that ends two seconds after it.
    const std::string line = views.store()[views.general().recordIndex(4)].line();
    std::size_t position = views.store().size();
    for (std::size_t i = 0; i < views.general().size() && position == views.store().size(); ++i) {
      const TPhoneX& r = views.store()[views.general().recordIndex(i)];
      if (r.line() == line && r.duration() < 200) position = views.general().recordIndex(i);
    }
    QVERIFY(position < views.store().size());
    const TPhoneX& call = views.store()[position];
    QTemporaryDir folder;
    writeSilentRecording(folder.filePath(QStringLiteral("hovor.wav")).toStdString(), call.duration() + 2, call.date(),
                         call.time() + call.duration() + 3);
    std::ofstream(folder.filePath(QStringLiteral("porucha.WAV")).toStdString(), std::ios::binary)
        << std::string("RIFF\x20\0\0\0WAVEfmt ", 16);

    engine_->config().wiWavesLookForSx = "není";
    int shown = 0;
    setDialogHook([&](QDialog&) -> std::optional<int> {
      ++shown;
      return QDialog::Rejected;
    });
    window_->action(QStringLiteral("actionNahravky"))->trigger();
    QCOMPARE(shown, 0);
    QCOMPARE(answers.asked.last(), QStringLiteral("I:V datech není obsažena sledovaná státní linka."));

    engine_->config().wiWavesLookForSx = line;
    engine_->config().wiWavesPlaying = true;
    engine_->config().wiDispersion = 30;
    std::vector<CallLine> lines;
    QStringList files;
    std::filesystem::path requested;
    QString status;
    setDialogHook([&](QDialog& d) -> std::optional<int> {
      auto* r = qobject_cast<RecordingsDialog*>(&d);
      if (!r) return QDialog::Rejected;
      r->setFolder(folder.path());
      lines = r->callLines();
      auto* list = d.findChild<QTreeWidget*>(QStringLiteral("lvFiles"));
      for (int i = 0; i < list->topLevelItemCount(); ++i)
        files << list->topLevelItem(i)->text(0).section(QLatin1Char(' '), 0, 0) + QLatin1Char('=') +
                     list->topLevelItem(i)->text(1);
      auto* calls = d.findChild<QTreeWidget*>(QStringLiteral("lvCalls"));
      int row = -1;
      for (int i = 0; i < static_cast<int>(lines.size()); ++i)
        if (lines[static_cast<std::size_t>(i)].recording) row = i;
      r->playRow(row);
      requested = r->requested();
      status = r->playerStatus();
      r->stopWave();
      calls->setCurrentItem(calls->topLevelItem(row));
      d.findChild<QPushButton*>(QStringLiteral("btnShowCall"))->click();
      return d.result();
    });
    window_->action(QStringLiteral("actionNahravky"))->trigger();

    // Every call of the line is listed; only the one call has the recording.
    int matched = 0;
    for (const CallLine& l : lines) matched += l.recording ? 1 : 0;
    QCOMPARE(matched, 1);
    QVERIFY(lines.size() > 1);
    QCOMPARE(files, (QStringList{QStringLiteral("hovor.wav=v pořádku"),
                                 QStringLiteral("porucha.WAV=není čitelný zvukový soubor (chybí formát)")}));
    QCOMPARE(requested, std::filesystem::path(folder.path().toStdString()) / "hovor.wav");
    QVERIFY2(status.startsWith(QStringLiteral("Přehrává se")) || status.startsWith(QStringLiteral("Zvukové zařízení")),
             qPrintable(status));
    // "Ukázat hovor" made the call the current row of the general view.
    const int current = window_->viewController().generalView()->currentIndex().row();
    QVERIFY(current >= 0);
    QCOMPARE(views.general().recordIndex(static_cast<std::size_t>(current)), position);
    QCOMPARE(engine_->config().wiWavesPath, folder.path().toStdString());
  }
};

QTEST_MAIN(ToolsTest)
#include "tools_test.moc"
