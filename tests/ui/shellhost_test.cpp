// The shell host: start parameters at log-on, the start-up dispatch, messages with sounds and the
// error log, the close query, the desktop question and the orderly shutdown.
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "base/programfiles.h"
#include "core/safefile.h"
#include "core/textfile.h"
#include "shell/startupdispatch.h"
#include "ui/shell/shellhost.h"
#include "ui/shell/startparamsdialog.h"
#include "ui_test_support.h"

using namespace zunda;
using namespace zunda::ui;
using namespace zunda::ui::test;

// Each slot gets a private home with data/work already made. Hosts are built with makeHost, whose
// settings file lives under the home, so settings persist between hosts in one slot.
class ShellHostTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<PrivateHome> home_;
  std::unique_ptr<ProgramFiles> files_;
  // line_ and files_ are fixture members, so they outlive every host built from them.
  TCmdParamLine line_;

  // Each call replaces files_. The settings file and the optional install-info file go under
  // config/BRENAL in the home. listenForMessages is off, so no local socket is opened.
  std::unique_ptr<ShellHost> makeHost(const std::vector<std::string>& args = {}, bool withInstallInfo = false) {
    files_ = std::make_unique<ProgramFiles>(ProgramFilesOptions{"/usr/bin/zunda", home_->path("data/work").toStdString(), false, ""});
    line_.load({}, args);
    ShellHostOptions o;
    o.settingsFile = home_->path("config/BRENAL/Zunda.ini").toStdString();
    if (withInstallInfo) o.installInfoFile = home_->path("config/BRENAL/Zunda-install.ini").toStdString();
    o.listenForMessages = false;
    return std::make_unique<ShellHost>(*files_, line_, o);
  }
  // Each log line keeps the field after the first '>', trimmed, so "12:00 > Otevřen soubor x"
  // gives "Otevřen soubor x". A missing file gives an empty list.
  static QStringList logLines(const fs::path& file) {
    QStringList out;
    if (auto lines = readTextLines(file))
      for (const auto& l : *lines) out << QString::fromStdString(l).section(QLatin1Char('>'), 1).trimmed();
    return out;
  }

 private slots:
  void init() {
    home_ = std::make_unique<PrivateHome>();
    QDir().mkpath(home_->path("data/work"));
  }
  void cleanup() { home_.reset(); }

  void startRunsDispatchAndLogs() {
    Answers answers;
    QString sav = home_->path("data/x.sav");
    writeFileAtomic(sav.toStdString(), "line\r\n");
    // The single argument is a .sav file, and start records it as fileToOpen.
    auto host = makeHost({sav.toStdString()});
    host->settings().writeBool("Start", "OvLog", true);
    FakeWindow window;
    QVERIFY(host->start(&window));  // one configuration and "OvNoShow": no dialog
    QVERIFY(answers.asked.isEmpty());
    QCOMPARE(host->fileToOpen, sav);
    QVERIFY(host->startupActionPending());
    QVERIFY(window.calls.isEmpty());  // posted, not yet handled
    // The open request is posted to the event loop, so QTRY waits until the window receives it.
    QTRY_COMPARE(window.calls, QStringList{QStringLiteral("open ") + sav});
    // shutdown writes the closing log line and has the window save its tool bar.
    host->shutdown();
    QCOMPARE(logLines(files_->BesideExecutable(".LOG")),
             (QStringList{QStringLiteral("Zahájení činnosti programu:"), QStringLiteral("Otevřen soubor ") + sav,
                          QStringLiteral("Ukončení činnosti programu.")}));
    QVERIFY(window.calls.contains(QStringLiteral("saveToolBar")));
  }

  void logOnWithStandardWindowsResetsPlacements() {
    auto host = makeHost({"--workdir", home_->path("data/other").toStdString()});
    host->settings().writeBool("Start", "OvStandard", true);
    host->settings().writeString("ZuInfo", "Left", "10");
    std::string path = files_->WorkFolder().string();
    // With OvStandard set, logging on drops the saved ZuInfo placement and marks header widths for
    // reset. OvLog was not set, so the log stays off.
    QVERIFY(host->OnLogOn(path));
    QVERIFY(!host->settings().hasSection("ZuInfo"));
    QVERIFY(host->headerWidthsResetPending);
    QVERIFY(!host->context().log.Enabled);
    // "WDIR:" wins over the configuration's folder; DATA and BCKP are made.
    QVERIFY(!host->defineWorkFolder(path));
    QCOMPARE(QString::fromStdString(path), home_->path("data/other") + QLatin1Char('/'));
    QVERIFY(QFileInfo(home_->path("data/other/BCKP")).isDir());
    QVERIFY(QFileInfo(home_->path("data/other/DATA")).isDir());
  }

  void startParametersDialogNeedsAChoice() {
    Answers answers;
    SettingsStore store;
    store.writeString("UserConf_A", "DodFirma", "Hotel");
    store.writeString("UserConf_A", "WDir", "/srv/hotel");
    std::string path;
    StartParamsOut out;
    bool clickedTwice = false;
    // A zero-delay timer fires inside the modal dialog's event loop that RunStartParams runs, so
    // the dialog can be driven while it is shown.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<StartParamsDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      auto* ok = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
      ok->click();  // nothing checked: refused with a message
      QVERIFY(dialog->isVisible());
      auto* list = dialog->findChild<QListWidget*>(QStringLiteral("listUsers"));
      list->item(1)->setCheckState(Qt::Checked);
      dialog->findChild<QCheckBox*>(QStringLiteral("cbOvLog"))->setChecked(true);
      ok->click();
      clickedTwice = true;
    });
    QVERIFY(RunStartParams(store, "/prg", path, out));
    QVERIFY(clickedTwice);
    // The refused first OK produces exactly one warning.
    QCOMPARE(answers.asked, QStringList{QStringLiteral("W:Musite vybrat nějakého uživatele !")});
    QCOMPARE(QString::fromStdString(path), QStringLiteral("/srv/hotel"));
    QVERIFY(out.OvLog);
    // The chosen configuration's section name is stored under Start/OvUser.
    QCOMPARE(QString::fromStdString(store.readString("Start", "OvUser", "")), QStringLiteral("UserConf_A"));

    // Cancel answers false.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    QVERIFY(!RunStartParams(store, "/prg", path, out));
  }

  void messagesPlaySoundsOnlyWhenSwitchedOn() {
    Answers answers;
    auto host = makeHost();
    TConfig config;
    config.optParameters = opt::ShowTip;  // sounds off
    host->setConfiguration(&config);
    ShowMessageWithSound(TSoundType::sndKasa, QStringLiteral("Pozor"), MessageKind::Warning);
    QVERIFY(host->context().sounds.requested().isEmpty());
    config.optParameters |= opt::PlaySounds;
    host->setConfiguration(&config);
    ShowMessageWithSound(TSoundType::sndKasa, QStringLiteral("Chyba"), MessageKind::Error);
    ShowMessageWithSound(TSoundType::sndKasa, QStringLiteral("Hotovo"), MessageKind::Information, false);
    // The main window plays the kind's wave; a dialog the wave it was given.
    QCOMPARE(host->context().sounds.requested(), (QStringList{QStringLiteral("WAVESND37"), QStringLiteral("WAVESND25")}));
    QCOMPARE(answers.asked, (QStringList{QStringLiteral("W:Pozor"), QStringLiteral("E:Chyba"), QStringLiteral("I:Hotovo")}));
    auto err = readTextLines(files_->BesideExecutable(".ERR"));
    QVERIFY(err);
    // The warning is logged first under its own heading. Of the later lines, only the error
    // heading appears, once.
    QCOMPARE(QString::fromStdString(err->at(0)), QStringLiteral("** Varování"));
    int errors = 0, infos = 0;
    for (const auto& l : *err) {
      errors += l == "** Chyba";
      infos += l == "Hotovo";
    }
    QCOMPARE(errors, 1);
    QCOMPARE(infos, 0);  // information is not logged
    // config is destroyed before host, since it was declared after it, so the host's pointer is
    // cleared first.
    host->setConfiguration(nullptr);
  }

  void closeQueryAsksOnlyWithAView() {
    Answers answers;
    auto host = makeHost();
    FakeWindow window;
    host->attachWindow(&window);
    // With no view open the close is allowed without a question.
    QVERIFY(host->closeQuery());
    QVERIFY(answers.asked.isEmpty());
    window.viewOpen = true;
    // The first "no" keeps the view open. The second query gets "yes", which closes the view and
    // allows the close.
    answers.yesNo = {false, true};
    QVERIFY(!host->closeQuery());
    QVERIFY(window.viewOpen);
    QVERIFY(host->closeQuery());
    QVERIFY(!window.viewOpen);
    QCOMPARE(answers.asked, (QStringList{QStringLiteral("Q:Opravdu si přejete ukončit práci ?"),
                                         QStringLiteral("Q:Opravdu si přejete ukončit práci ?")}));
  }

  void shutdownRunsTheFinishUnlessTheStartFailed() {
    int finishes = 0;
    {
      auto host = makeHost();
      // A finish with goNext false would add 100, so a total of 1 shows one finish with true from
      // the first host and none from the failed start.
      host->engineFinish = [&](bool goNext) { finishes += goNext ? 1 : 100; };
      host->shutdown();
      host->shutdown();  // once only
    }
    {
      auto host = makeHost();
      host->engineFinish = [&](bool) { ++finishes; };
      host->shutdown(true);
    }
    QCOMPARE(finishes, 1);
  }

  // The three hosts share one home and one Answers, so the settings written by each start are seen
  // by the next, and asked accumulates across all three.
  void desktopQuestionOnce() {
    Answers answers;
    answers.yesNo = {true};
    QString shortcut = home_->path("home/Plocha/Zunda pro Windows.desktop");
    {
      // The first start after installation shows the change list; that pending action keeps the
      // desktop question for later.
      auto host = makeHost({}, true);
      FakeWindow window;
      QVERIFY(host->start(&window));
      host->windowShown();
      QTRY_VERIFY(window.calls.contains(QStringLiteral("changes")));
      QVERIFY(answers.asked.isEmpty());
    }
    {
      auto host = makeHost({}, true);
      FakeWindow window;
      QVERIFY(host->start(&window));
      host->windowShown();
      // The question is asked once, and the yes creates the desktop shortcut under the home.
      QCOMPARE(answers.asked, QStringList{QStringLiteral("Q:Přejete si umístit zástupce programu na plochu ?")});
      QVERIFY(QFileInfo::exists(shortcut));
      QCoreApplication::processEvents();
      QVERIFY(!window.calls.contains(QStringLiteral("changes")));
    }
    {
      auto host = makeHost({}, true);
      FakeWindow window;
      QVERIFY(host->start(&window));
      host->windowShown();
      QCOMPARE(answers.asked.size(), 1);  // answered before: not asked again
    }
  }

  void ownNumberAskedUntilAccepted() {
    Answers answers;
    // "x" is refused as empty and "12" as malformed, two characters failing the more-than-three
    // check. "02/123 456" is accepted with its slash and space removed.
    answers.inputs = {QStringLiteral("x"), QStringLiteral("12"), QStringLiteral("02/123 456")};
    auto host = makeHost();
    auto n = host->askOwnNumber("1", [](const std::string&) { return false; }, nullptr,
                                [](const std::string& s) { return s.size() > 3; });
    QCOMPARE(QString::fromStdString(n.value_or("")), QStringLiteral("02123456"));
    // Each refused answer is explained before the question comes again.
    QCOMPARE(answers.asked, (QStringList{QStringLiteral("input:Lokalita (tel.č. s volačkou)"),
                                         QStringLiteral("W:Vaše telefonní číslo (s volačkou UTO) musí být zadáno."),
                                         QStringLiteral("input:Lokalita (tel.č. s volačkou)"),
                                         QStringLiteral("W:Vaše volačka UTO není zadána dobře."),
                                         QStringLiteral("input:Lokalita (tel.č. s volačkou)")}));
    // Cancel ends the start instead of holding the user in the question.
    QVERIFY(!host->askOwnNumber("1", [](const std::string&) { return false; }, nullptr, nullptr));
  }
};

// The test class is declared in this .cpp with Q_OBJECT, so its moc output is included here.
QTEST_MAIN(ShellHostTest)
#include "shellhost_test.moc"
