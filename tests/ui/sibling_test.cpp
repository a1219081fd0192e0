// The local sockets: a fake sibling capture program announces itself and its data, and a second
// start of the real program hands its file to the running one and ends.
#include <QLocalServer>
#include <QLocalSocket>
#include <QtTest>

#include "base/programfiles.h"
#include "cli_support.h"
#include "core/safefile.h"
#include "shell/siblingprotocol.h"
#include "shell/startupdispatch.h"
#include "ui/shell/instanceserver.h"
#include "ui/shell/shellhost.h"
#include "ui_test_support.h"

using namespace zunda;
using namespace zunda::ui;
using namespace zunda::ui::test;

namespace {

QString name(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// The sibling capture program as far as the shell sees it: it listens under its window class
// name and records what it receives; it can send to the running program.
class FakeSibling : public QObject {
 public:
  FakeSibling() {
    QLocalServer::removeServer(socketPath(name(sibling::SiblingWindowClass)));
    server_.listen(socketPath(name(sibling::SiblingWindowClass)));
    connect(&server_, &QLocalServer::newConnection, this, [this] {
      while (QLocalSocket* s = server_.nextPendingConnection()) {
        connect(s, &QLocalSocket::readyRead, this, [this, s] {
          for (auto& m : reader_.feed(s->readAll().toStdString())) received.push_back(m);
        });
      }
    });
  }
  bool send(const sibling::Message& m) { return sendMessages(name(sibling::InstanceMessage), {m}); }
  std::vector<sibling::Message> received;

 private:
  QLocalServer server_;
  sibling::MessageReader reader_;
};

}  // namespace

class SiblingTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<PrivateHome> home_;

 private slots:
  void init() { home_ = std::make_unique<PrivateHome>(); }
  void cleanup() { home_.reset(); }

  void siblingAnnouncesAndSignsOff() {
    ProgramFiles files({"/usr/bin/zunda", home_->path("data/work").toStdString(), false, ""});
    TCmdParamLine line;
    ShellHost host(files, line, {});
    auto server = std::make_unique<InstanceServer>();
    QVERIFY(server->acquire(QStringLiteral("Zunda")));
    QVERIFY(server->listen());
    host.adoptServer(std::move(server));
    FakeWindow window;
    host.attachWindow(&window);

    host.AnnounceToLoader(true);  // no sibling yet: nothing
    QVERIFY(window.calls.isEmpty());

    FakeSibling sibling;
    QVERIFY(sibling.send({std::string(sibling::AnnounceMessage), 1, {}}));
    QTRY_COMPARE(sibling.received.size(), std::size_t(1));
    QCOMPARE(sibling.received[0], (sibling::Message{std::string(sibling::AnnounceMessage), 1, {}}));
    QVERIFY(host.coordinator().siblingPresent());
    QVERIFY(window.calls.contains(QStringLiteral("capture off")));
    QVERIFY(window.calls.contains(QStringLiteral("indicator")));

    window.calls.clear();
    QVERIFY(sibling.send({std::string(sibling::AnnounceMessage), 0, {}}));
    QTRY_COMPARE(window.calls, (QStringList{QStringLiteral("capture on"), QStringLiteral("no indicator")}));

    // Data written by the sibling is imported only with the overflow-buffer service on.
    window.calls.clear();
    host.handleMessage({std::string(sibling::DataMessage), 0, {}});
    QCoreApplication::processEvents();
    host.settings().writeBool("Start", "OvBuff", true);
    QVERIFY(sibling.send({std::string(sibling::DataMessage), 0, {}}));
    QTRY_COMPARE(window.calls, QStringList{QStringLiteral("overflow")});
    QCOMPARE(std::count(host.handledMessages().begin(), host.handledMessages().end(), post::OverflowImport), 1);

    // The shutdown signs off.
    host.shutdown();
    QTRY_COMPARE(sibling.received.size(), std::size_t(2));
    QCOMPARE(sibling.received[1].wParam, 0);
  }

  void secondStartHandsOverItsFileAndEnds() {
    // This test plays the running program: it holds the lock and listens.
    InstanceServer running;
    QVERIFY(running.acquire(QStringLiteral("Zunda")));
    QVERIFY(running.listen());
    std::vector<sibling::Message> got;
    connect(&running, &InstanceServer::messageReceived, this, [&](const sibling::Message& m) { got.push_back(m); });

    InstanceServer other;
    QVERIFY(!other.acquire(QStringLiteral("Zunda")));  // the lock is taken

    QString sav = home_->path("data/calls.sav");
    writeFileAtomic(sav.toStdString(), "x\r\n");
    zunda::test::ChildProcess second({ZUNDA_GUI_PATH, sav.toStdString()});
    QVERIFY(second.started());
    // The second start must end by itself while this one keeps running.
    QTRY_VERIFY_WITH_TIMEOUT(!second.running(), 20000);
    const auto ended = second.wait();
    QVERIFY2(ended.exitCode == 0, ended.err.c_str());
    QTRY_COMPARE(got.size(), std::size_t(2));
    QCOMPARE(got[0].name, std::string(sibling::InstanceMessage));
    QCOMPARE(got[1].name, std::string(sibling::OpenFileMessage));
    QCOMPARE(QString::fromStdString(got[1].text), sav);
  }

  void handedOverFileOpens() {
    ProgramFiles files({"/usr/bin/zunda", home_->path("data/work").toStdString(), false, ""});
    TCmdParamLine line;
    ShellHost host(files, line, {});
    FakeWindow window;
    host.attachWindow(&window);
    QString sav = home_->path("data/handed.sav");
    writeFileAtomic(sav.toStdString(), "x\r\n");
    host.handleMessage({std::string(sibling::OpenFileMessage), 0, sav.toStdString()});
    QTRY_COMPARE(window.calls, QStringList{QStringLiteral("open ") + sav});
  }
};

QTEST_MAIN(SiblingTest)
#include "sibling_test.moc"
