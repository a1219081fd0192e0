// The capture window: a pseudo terminal stands in for the exchange's serial cable and a local
// socket for its network print-out. What the exchange sends reaches the window and the raw data
// file; stopping or closing the window keeps every received byte.
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "exchange/capturewatch.h"
#include "ui/capture/capturedialog.h"
#include "ui_test_support.h"

using namespace zunda;
using namespace zunda::ui;
using namespace zunda::ui::test;

namespace {

// Reads the whole file in binary mode; a missing file yields an empty string.
std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The test keeps the master end of a pseudo terminal and gives the dialog the slave's path as its
// serial device, so what is written to the master arrives as serial input.
struct Pty {
  int master = -1;
  QString slave;
  Pty() {
    // O_NOCTTY keeps the terminal from becoming the test's controlling terminal; grantpt and
    // unlockpt must run before the slave can be opened.
    master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ::grantpt(master);
    ::unlockpt(master);
    slave = QString::fromLatin1(::ptsname(master));
  }
  // Closing the master hangs up the slave side the dialog may still hold.
  ~Pty() { ::close(master); }
  // The whole buffer must be accepted by one write, otherwise the test fails.
  void send(const std::string& bytes) const {
    QCOMPARE(::write(master, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }
};

// Serial settings at 9600 baud with handshake 0 on the given device, with the setup panel shown.
CaptureWindowValues serialValues(const QString& device) {
  CaptureWindowValues v;
  v.settings.baudRate = 9600;
  v.settings.handshake = 0;
  v.source.kind = CaptureSource::Kind::Serial;
  v.source.device = device.toStdString();
  v.showSetupPanel = true;
  return v;
}

}  // namespace

// All tests share one temporary directory; each builds its own CaptureDialog over the files in it.
class CaptureTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  // The three data files lie in the temporary directory; the fourth member is left empty.
  CaptureFiles files() const {
    return {dir_.filePath(QStringLiteral("Zunda.zu")).toStdString(),
            dir_.filePath(QStringLiteral("Zunda.sav")).toStdString(),
            dir_.filePath(QStringLiteral("Zunda.bad")).toStdString(),
            {}};
  }
  void clearFiles() {
    for (const char* f : {"Zunda.zu", "Zunda.sav", "Zunda.bad"}) QFile::remove(dir_.filePath(QString::fromLatin1(f)));
  }

 private slots:
  // The shared directory is emptied before each test, so no file left by an earlier test is read.
  void init() { clearFiles(); }

  void serialLinesArriveAndStayInTheFilesAfterStop() {
    PrivateHome home;
    Answers answers;
    Pty pty;
    CaptureDialog d(serialValues(pty.slave), files());
    d.show();
    auto* state = child<QLabel>(d, "lbState");
    child<QPushButton>(d, "btnConnect")->click();
    QVERIFY(d.capturing());
    QVERIFY(!child<QComboBox>(d, "cmbBaud")->isEnabled());  // the settings are locked while capturing
    // The state label changes asynchronously, so it is polled with QTRY_COMPARE.
    QTRY_COMPARE(state->text(), QStringLiteral("Příjem dat"));

    // Each full line has 43 bytes; the sends split the second line and end inside a third, so 43 +
    // 43 + 16 = 102 bytes arrive.
    pty.send("01.02.26 10:01 201 01 0212345678 00:01:05\r\n01.02.26 10:02 202 01 0");
    pty.send("212345679 00:00:30\r\n01.02.26 10:03 2");
    auto* memo = child<QPlainTextEdit>(d, "memoData");
    QTRY_VERIFY(memo->toPlainText().contains(QStringLiteral("0212345679 00:00:30")));
    QTRY_COMPARE(child<QLabel>(d, "lbStatus")->text(), QStringLiteral("Již přeneseno 102 znaků"));
    // Only the two complete lines are counted.
    QVERIFY(child<QLabel>(d, "lbCounters")->text().startsWith(QStringLiteral("Řádků: 2")));

    child<QPushButton>(d, "btnDisconnect")->click();
    QTRY_VERIFY(!d.capturing());
    QCOMPARE(state->text(), QStringLiteral("Odpojeno"));
    QVERIFY(child<QPushButton>(d, "btnConnect")->isEnabled());
    const std::string lines =
        "01.02.26 10:01 201 01 0212345678 00:01:05\r\n01.02.26 10:02 202 01 0212345679 00:00:30\r\n";
    // The raw file keeps only complete lines; the 16-byte tail is left out.
    QCOMPARE(readAll(files().raw), lines);
    QVERIFY(readAll(files().safety).starts_with(lines));  // the safety copy also keeps the cut-off piece
    // The line cut off by the stop is kept apart, never among the calls, and the window says so.
    QVERIFY(readAll(files().bad).find("01.02.26 10:03 2") != std::string::npos);
    auto* messages = child<QListWidget>(d, "lbMessages");
    QVERIFY(!messages->findItems(QStringLiteral("Neúplný řádek"), Qt::MatchContains).isEmpty());
    // The received count includes the cut-off piece: 102 bytes.
    QCOMPARE(d.received(), 102u);
  }

  void closingWhileCapturingKeepsWhatTheLineDelivered() {
    PrivateHome home;
    Answers answers;
    Pty pty;
    std::string sent;
    {
      CaptureDialog d(serialValues(pty.slave), files());
      d.show();
      child<QPushButton>(d, "btnConnect")->click();
      QTRY_COMPARE(child<QLabel>(d, "lbState")->text(), QStringLiteral("Příjem dat"));
      // Forty lines of 43 bytes each, minutes 10 to 49, 1720 bytes in all.
      for (int i = 0; i < 40; ++i) {
        const std::string line =
            "01.02.26 11:" + std::to_string(10 + i) + " 2" + std::to_string(10 + i) + " 01 0212345678 00:01:05\r\n";
        sent += line;
        pty.send(line);
      }
      // Closing right after writing requires the dialog to take in what is still waiting on the
      // line before it stops.
      d.reject();  // at once: the lines may still be in the system's buffer
      QVERIFY(!d.capturing());
      QCOMPARE(d.received(), quint64(sent.size()));
    }
    // The file is checked after the dialog has been destroyed, so closing flushes every line.
    QCOMPARE(readAll(files().raw), sent);
  }

  void aSilentExchangeIsNoticedAndItsReturnToo() {
    PrivateHome home;
    Answers answers;
    Pty pty;
    CaptureWindowValues v = serialValues(pty.slave);
    v.silenceMinutes = 30;
    CaptureDialog d(v, files());
    // The values ask for 30 minutes, but the limit is cut to 300 ms so the silence shows within
    // QTRY's timeout.
    d.setSilenceLimitMs(300);
    QStringList logged;
    connect(&d, &CaptureDialog::logLine, [&](const QString& t) { logged << t; });
    d.show();
    child<QPushButton>(d, "btnConnect")->click();
    auto* state = child<QLabel>(d, "lbState");
    QTRY_VERIFY(state->text().startsWith(QStringLiteral("Ústředna neposlala žádná data")));
    // The silence is logged once, not at each timer tick.
    QCOMPARE(logged.size(), 1);  // told once, not at every tick
    pty.send("01.02.26 10:01 201 01 0212345678 00:01:05\r\n");
    QTRY_COMPARE(logged.size(), 2);
    QCOMPARE(logged.last(), QStringLiteral("Data z ústředny opět přicházejí."));
    d.reject();
    // The window's capture keeps the same status file as the command line's, for capture --status.
    const auto status = readCaptureStatus(dir_.filePath(QStringLiteral("Zunda.capture-status")).toStdString());
    QVERIFY(status);
    QVERIFY(status->ended);
    QCOMPARE(status->source, pty.slave.toStdString());
    // One line of 43 bytes was received.
    QCOMPARE(status->received, quint64(43));
    QCOMPARE(status->pid, long(::getpid()));
  }

  void aPortThatCannotBeOpenedIsToldAndLeavesTheWindowDisconnected() {
    PrivateHome home;
    Answers answers;
    // A device path that does not exist in the temporary directory.
    CaptureDialog d(serialValues(dir_.filePath(QStringLiteral("no-such-port"))), files());
    d.show();
    child<QPushButton>(d, "btnConnect")->click();
    QTRY_VERIFY(!d.capturing());
    QVERIFY(answers.asked.contains(QStringLiteral("E:Nemohu se připojit na COM linku.")));
    QVERIFY(child<QPushButton>(d, "btnConnect")->isEnabled());
    // A failed connection creates no raw file.
    QVERIFY(!std::filesystem::exists(files().raw));
  }

  void networkPrintOutIsCapturedLikeTheSerialLine() {
    PrivateHome home;
    Answers answers;
    // The exchange's print-out server.
    int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port is left at zero, so bind picks a free loopback port, which getsockname then reads
    // back.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    QCOMPARE(::bind(server, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    QCOMPARE(::listen(server, 1), 0);
    socklen_t len = sizeof a;
    ::getsockname(server, reinterpret_cast<sockaddr*>(&a), &len);

    CaptureWindowValues v;
    v.source.kind = CaptureSource::Kind::TcpClient;
    v.source.address = "127.0.0.1:" + std::to_string(ntohs(a.sin_port));
    CaptureDialog d(v, files());
    d.show();
    // A TCP source has no serial port to choose.
    QVERIFY(!child<QComboBox>(d, "cmbPort")->isEnabled());
    child<QPushButton>(d, "btnConnect")->click();
    // accept waits for the connection the dialog makes after the click.
    int peer = ::accept(server, nullptr, nullptr);
    QVERIFY(peer >= 0);
    const std::string lines =
        "01.02.26 12:00 203 02 0224901234 00:02:00\r\n01.02.26 12:05 204 02 777123456 00:00:12\r\n";
    QCOMPARE(::write(peer, lines.data(), lines.size()), ssize_t(lines.size()));
    QTRY_VERIFY(child<QPlainTextEdit>(d, "memoData")->toPlainText().contains(QStringLiteral("777123456")));
    child<QPushButton>(d, "btnDisconnect")->click();
    QTRY_VERIFY(!d.capturing());
    ::close(peer);
    ::close(server);
    QCOMPARE(readAll(files().raw), lines);
  }

  void settingsRoundTripThroughTheControls() {
    PrivateHome home;
    CaptureWindowValues v = serialValues(QStringLiteral("/dev/ttyUSB7"));
    v.settings.parity = 'E';
    v.settings.dataBits = 7;
    v.settings.stopBits = '2';
    v.settings.handshake = 4;
    v.settings.asSerialPrinter = true;
    v.settings.printerChar = 17;
    v.settings.pingActive = true;
    v.settings.pingSleep = 750;
    v.silenceMinutes = 30;
    CaptureDialog d(v, files());
    // Code 17 is shown in caret notation as ^Q.
    QCOMPARE(child<QLineEdit>(d, "editPrinterChar")->text(), QStringLiteral("^Q"));
    const CaptureWindowValues back = d.values();
    QCOMPARE(back.source.device, std::string("/dev/ttyUSB7"));
    QCOMPARE(back.settings.parity, 'E');
    QCOMPARE(back.settings.dataBits, 7);
    QCOMPARE(back.settings.stopBits, '2');
    QCOMPARE(back.settings.handshake, 4);
    QCOMPARE(back.settings.printerChar, std::uint8_t(17));
    QVERIFY(back.settings.pingActive);
    QCOMPARE(back.settings.pingSleep, 750);
    QCOMPARE(back.silenceMinutes, 30);
    // A stored handshake outside the choices marks none and is kept.
    v.settings.handshake = 8;
    CaptureDialog none(v, files());
    QCOMPARE(child<QComboBox>(none, "cmbHandshake")->currentIndex(), -1);
    QCOMPARE(none.values().settings.handshake, 8);
  }
};

QTEST_MAIN(CaptureTest)
#include "capture_test.moc"
