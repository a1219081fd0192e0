// The capture over real descriptors: a pseudo-terminal pair stands in for the exchange on a serial
// line, and a loopback server or client for an exchange on the network.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "core/error.h"
#include "core/safefile.h"
#include "exchange/capturerunner.h"
#include "exchange/capturetcp.h"
#include "exchange/serialport.h"
#include "exchange/serialport_termios.h"
#include "test_support.h"

namespace zunda {
namespace {

using namespace std::chrono_literals;

// Everything the runner reports, observable from the test's thread.
struct Observed {
  // The runner's callbacks fill these fields on its own thread. The test reads them through
  // waitFor, so each write and each waiting check happens under this mutex.
  std::mutex m;
  std::condition_variable cv;
  // Assigned from the counters that the session reports, so it holds the latest running total of
  // bytes received, not a sum of the blocks.
  std::uint64_t received = 0;
  int connects = 0, drops = 0;
  std::vector<std::string> messages, openFailures;

  template <typename Pred>
  bool waitFor(Pred pred) {
    std::unique_lock lock(m);
    // Waits at most five seconds and rechecks pred after every notify. On a timeout it returns
    // false, so the test's ASSERT_TRUE fails instead of hanging.
    return cv.wait_for(lock, 5s, pred);
  }
  bool waitReceived(std::uint64_t n) {
    return waitFor([&] { return received >= n; });
  }
  bool waitConnects(int n) {
    return waitFor([&] { return connects >= n; });
  }
  CaptureEvents events() {
    CaptureEvents ev;
    // The session's counters arrive whole, and only their received total is copied.
    ev.onCount = [this](const CaptureCounters& c) { update([&] { received = c.received; }); };
    // The flag that marks an error is dropped here, so messages holds only the texts.
    ev.onMessage = [this](std::string_view t, bool) { update([&] { messages.emplace_back(t); }); };
    return ev;
  }
  CaptureRunnerEvents runnerEvents() {
    CaptureRunnerEvents ev;
    // The runner's connection reports are counted. Connects and drops let the tests check how many
    // connections the runner took and lost.
    ev.onConnected = [this](const std::string&) { update([&] { ++connects; }); };
    ev.onDropped = [this](const std::string&) { update([&] { ++drops; }); };
    ev.onOpenFailed = [this](const std::string& why) { update([&] { openFailures.push_back(why); }); };
    return ev;
  }
  template <typename F>
  void update(F f) {
    {
      std::lock_guard lock(m);
      f();
    }
    cv.notify_all();
  }
};

// A runner on its own thread.
struct Running {
  // runner is declared before end, so it is fully constructed before the constructor body starts
  // the thread that calls run() on it.
  CaptureRunner runner;
  std::future<CaptureEnd> end;
  template <typename... A>
  explicit Running(A&&... args) : runner(std::forward<A>(args)...) {
    // std::launch::async forces a thread of its own. run() never waits until get(), and the test
    // thread stays free to feed the descriptors and wait on Observed.
    end = std::async(std::launch::async, [this] { return runner.run(); });
  }
  ~Running() {
    // A test that returned early through a failed ASSERT has called neither stop nor finish. Here
    // the runner is stopped and awaited, so run() has returned before the runner is destroyed.
    if (end.valid()) {
      runner.stop();
      end.wait();
    }
  }
  CaptureEnd stop() {
    runner.stop();
    return finish();
  }
  CaptureEnd finish() {
    // Waits for run() to end by itself, without stop. get() then leaves the future invalid, so the
    // destructor does not stop the runner a second time.
    EXPECT_EQ(end.wait_for(5s), std::future_status::ready);
    return end.get();
  }
};

// The master descriptor plays the exchange. slave is the device path that the capture opens as its
// serial line.
struct Pty {
  int master = -1;
  std::string slave;
  Pty() {
    // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the test
    // process.
    master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    EXPECT_GE(master, 0);
    ::grantpt(master);
    ::unlockpt(master);
    // grantpt and unlockpt must come before this point, or the slave path could not be opened by
    // the capture.
    slave = ::ptsname(master);
  }
  ~Pty() { ::close(master); }
  void write(std::string_view bytes) const {
    // A short write fails the test. ASSERT_EQ in a void function only returns from it.
    ASSERT_EQ(::write(master, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }
  // Reads exactly n bytes the capture sent to the exchange.
  std::string read(std::size_t n) const {
    std::string out;
    while (out.size() < n) {
      pollfd p{master, POLLIN, 0};
      // On a five-second timeout or a poll error the loop stops. The shorter string then fails the
      // caller's comparison instead of blocking.
      if (::poll(&p, 1, 5000) <= 0) break;
      char buf[64];
      // Never asks for more than is still missing. For example, with n = 2 at most 2 bytes are
      // taken, and anything sent later stays for the next read.
      ssize_t got = ::read(master, buf, std::min(sizeof buf, n - out.size()));
      if (got <= 0) break;
      out.append(buf, static_cast<std::size_t>(got));
    }
    return out;
  }
};

class CaptureRunnerTest : public test::TempFolderTest {
 protected:
  // The raw data, safety and set-aside files all go to the fixture's temporary folder. The last
  // member is left empty.
  CaptureFiles files() const { return {folder() / "Zunda.zu", folder() / "Zunda.sav", folder() / "Zunda.bad", {}}; }
  // A missing file reads as an empty string, so these helpers do not tell "never written" from
  // "empty".
  std::string raw() const { return readFileBytes(folder() / "Zunda.zu").value_or(""); }
  std::string safety() const { return readFileBytes(folder() / "Zunda.sav").value_or(""); }
  std::string bad() const { return readFileBytes(folder() / "Zunda.bad").value_or(""); }
  static CaptureRunnerOptions fast() {
    CaptureRunnerOptions o;
    // Short polling and reconnection delays in milliseconds keep the real-descriptor tests quick.
    o.pollingDelayMs = 5;
    o.reconnectDelayMs = 10;
    return o;
  }
  Observed seen;
};

TEST_F(CaptureRunnerTest, SerialLineModeOverAPseudoTerminal) {
  Pty pty;
  CaptureSettings st;
  st.baudRate = 9600;
  SerialChannel channel(SerialLineSettings::from(st, pty.slave));
  Running r(channel, st, files(), seen.events(), fast(), seen.runnerEvents());
  ASSERT_TRUE(seen.waitConnects(1));
  // The first line is 20 bytes and "01.02" adds 5. waitReceived(25) therefore means both have
  // arrived, and only the complete line is in the raw file.
  pty.write("01.02.26 10:15 201\r\n01.02");
  ASSERT_TRUE(seen.waitReceived(25));
  EXPECT_EQ(raw(), "01.02.26 10:15 201\r\n");
  // These 14 bytes bring the total to 39. The lone CR ends the second line, which is stored with
  // CR LF.
  pty.write(".26 10:16 202\r");
  ASSERT_TRUE(seen.waitReceived(39));
  EXPECT_EQ(raw(), "01.02.26 10:15 201\r\n01.02.26 10:16 202\r\n");
  // "partial" has no line end, and stop is called without waiting for it. The result shows
  // stopping still takes in the bytes and sets them aside with CR LF appended.
  pty.write("partial");
  EXPECT_EQ(r.stop(), CaptureEnd::Stopped);
  // Stopping took in what the system had received and kept the part line apart.
  EXPECT_EQ(raw(), "01.02.26 10:15 201\r\n01.02.26 10:16 202\r\n");
  EXPECT_EQ(bad(), "partial\r\n");
  // The safety file keeps both the stored lines and the set-aside piece, in the order they came.
  EXPECT_EQ(safety(), raw() + bad());
}

TEST_F(CaptureRunnerTest, SerialPollingDialogueOverAPseudoTerminal) {
  Pty pty;
  CaptureSettings st;
  st.pingActive = true;
  st.pingSleep = 1;
  st.asSerialPrinter = true;
  // Code 17 is sent as the single byte 0x11 before the greeting, as the read below expects.
  st.printerChar = 17;
  SerialChannel channel(SerialLineSettings::from(st, pty.slave));
  Running r(channel, st, files(), seen.events(), fast(), seen.runnerEvents());
  EXPECT_EQ(pty.read(2), "\x11%");  // the printer's go-ahead, then the greeting
  // "B" is the ready token that the session waits for. Receiving it makes the capture send the
  // request "!!".
  pty.write("B");
  EXPECT_EQ(pty.read(2), "!!");
  pty.write("call 1\r\ncall 2 ! here\r\n");
  // 24 bytes are the ready token (1), "call 1\r\n" (8) and "call 2 ! here\r\n" (15). The '!'
  // inside a block is data.
  ASSERT_TRUE(seen.waitReceived(24));
  // A '!' at a block's end ends the data, so "_" goes out and run() ends by itself as Finished.
  // The remaining "call 3" is stored without a line end.
  pty.write("call 3!");
  EXPECT_EQ(pty.read(1), "_");
  EXPECT_EQ(r.finish(), CaptureEnd::Finished);
  EXPECT_EQ(raw(), "call 1\r\ncall 2 ! here\r\ncall 3");
  EXPECT_EQ(safety(), raw());
  EXPECT_EQ(seen.messages, std::vector<std::string>{"Komunikace byla úspěšně ukončena."});
}

TEST_F(CaptureRunnerTest, SerialPortThatCannotBeOpened) {
  Pty pty;
  SerialPort holder;
  // holder keeps the slave open, so the runner's own open of the same line fails with the "in use"
  // reason.
  holder.open(SerialLineSettings{pty.slave});
  writeFileAtomic(folder() / "plain", "x");
  struct Case {
    std::string device;
    std::string reason;
  };
  const Case cases[] = {
      {(folder() / "nothing").string(), "No such file"},
      {(folder() / "plain").string(), "not a serial device"},
      {pty.slave, "in use"},  // a second capture on the same line
  };
  for (const auto& c : cases) {
    Observed local;
    CaptureSettings st;
    SerialChannel channel(SerialLineSettings::from(st, c.device));
    CaptureRunner runner(channel, st, files(), local.events(), fast(), local.runnerEvents());
    // run() is called on the test thread here. It returns OpenFailed with exactly one onOpenFailed
    // report, whose text must contain the case's reason.
    EXPECT_EQ(runner.run(), CaptureEnd::OpenFailed);
    ASSERT_EQ(local.openFailures.size(), 1u);
    EXPECT_NE(local.openFailures[0].find(c.reason), std::string::npos) << local.openFailures[0];
  }
  SerialLineSettings bad{pty.slave};
  // Nine data bits are rejected by SerialPort::open itself with an Error.
  bad.dataBits = 9;
  SerialPort port;
  EXPECT_THROW(port.open(bad), Error);
}

TEST(SerialPort, LineSettingsInTermiosForm) {
  struct Case {
    char parity;
    tcflag_t parityBits;
  };
  const Case parities[] = {
      {'N', 0}, {'O', PARENB | PARODD}, {'E', PARENB}, {'M', PARENB | CMSPAR | PARODD}, {'S', PARENB | CMSPAR}};
  for (const auto& p : parities) {
    termios t{};
    SerialLineSettings s{"", 9600, p.parity, 7, 'H', Handshake::XonXoff};
    // The call returns true at 9600 and false at 14400 in the loop below, the speed the next test
    // opens through a non-constant setting.
    EXPECT_TRUE(serialdetail::applyLineSettings(t, s));
    EXPECT_EQ(t.c_cflag & (PARENB | PARODD | CMSPAR), p.parityBits) << p.parity;
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS7));
    EXPECT_TRUE(t.c_cflag & CSTOPB);  // one and a half stop bits: two
    EXPECT_TRUE((t.c_iflag & (IXON | IXOFF)) == (IXON | IXOFF));
    EXPECT_FALSE(t.c_cflag & CRTSCTS);
    EXPECT_EQ(cfgetospeed(&t), speed_t(B9600));
  }
  struct Flow {
    Handshake h;
    bool rtscts, xon;
  };
  const Flow flows[] = {{Handshake::None, false, false},
                        {Handshake::RtsCts, true, false},
                        {Handshake::XonXoff, false, true},
                        {Handshake::Both, true, true},
                        {Handshake::RtsOn, false, false}};
  for (const auto& f : flows) {
    termios t{};
    EXPECT_FALSE(serialdetail::applyLineSettings(t, SerialLineSettings{"", 14400, 'N', 5, '1', f.h}));
    EXPECT_EQ(bool(t.c_cflag & CRTSCTS), f.rtscts);
    EXPECT_EQ(bool(t.c_iflag & IXON), f.xon);
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS5));
    EXPECT_FALSE(t.c_cflag & CSTOPB);
  }
}

TEST(SerialPort, OpensWithASpeedTermiosHasNoConstantFor) {
  Pty pty;
  SerialPort port;
  // 14400 baud, even parity, 8 data bits and '2' stop bits must open without throwing. The check
  // below reads the settings back from the descriptor.
  ASSERT_NO_THROW(port.open(SerialLineSettings{pty.slave, 14400, 'E', 8, '2', Handshake::None}));
  termios t{};
  ASSERT_EQ(::tcgetattr(port.fd(), &t), 0);
  EXPECT_TRUE(t.c_cflag & CSTOPB);
  EXPECT_EQ(t.c_cflag & CBAUD, tcflag_t(0010000));  // BOTHER: the speed is given in numbers
}

// A loopback server standing in for an exchange that the capture connects to.
struct LoopbackServer {
  int fd = -1;
  // sin_port stays 0 from the zero initialisation, so bind takes a free port. The constructor
  // reads that port back with getsockname into this field.
  int port = 0;
  LoopbackServer() {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    EXPECT_EQ(::listen(fd, 4), 0);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
  }
  ~LoopbackServer() { ::close(fd); }
  int accept() const {
    pollfd p{fd, POLLIN, 0};
    // Waits up to five seconds for the runner's connection and returns -1 on a timeout, so the
    // callers' ASSERT_GE fails.
    if (::poll(&p, 1, 5000) <= 0) return -1;
    return ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
  }
};

int connectLoopback(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  // A blocking connect can succeed before the capture accepts, because the listening socket queues
  // it.
  EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  return fd;
}

void sendAll(int fd, std::string_view bytes) {
  // The whole text must go in one send. These messages are small, and the call fails the test
  // otherwise.
  ASSERT_EQ(::send(fd, bytes.data(), bytes.size(), 0), ssize_t(bytes.size()));
}

TEST_F(CaptureRunnerTest, TcpClientReconnectsAfterTheExchangeDrops) {
  LoopbackServer exchange;
  CaptureRunnerOptions o = fast();
  o.reconnect = true;
  TcpClientChannel channel("127.0.0.1", exchange.port);
  Running r(channel, CaptureSettings{}, files(), seen.events(), o, seen.runnerEvents());
  int c1 = exchange.accept();
  ASSERT_GE(c1, 0);
  // 60 bytes: a 40-byte complete line and a 20-byte line cut off before its end.
  sendAll(c1, "01.02.26 10:15 201 0212345678 00:01:05\r\n01.02.26 10:16 202 0");
  ASSERT_TRUE(seen.waitReceived(60));
  ::close(c1);  // the exchange drops the connection in the middle of a line
  // With reconnect on, the runner connects again after reconnectDelayMs. That second connection is
  // taken here.
  int c2 = exchange.accept();
  ASSERT_GE(c2, 0);
  sendAll(c2, "01.02.26 10:17 203 0603111222 00:07:00\r\n");
  // 100 = 60 + the 40-byte line sent over the new connection.
  ASSERT_TRUE(seen.waitReceived(100));
  EXPECT_EQ(r.stop(), CaptureEnd::Stopped);
  ::close(c2);
  // The cut line is kept apart; the next connection's first line is not glued to it.
  EXPECT_EQ(raw(), "01.02.26 10:15 201 0212345678 00:01:05\r\n01.02.26 10:17 203 0603111222 00:07:00\r\n");
  EXPECT_EQ(bad(), "01.02.26 10:16 202 0\r\n");
  EXPECT_EQ(seen.connects, 2);
  // One drop and two connections: the reconnection is reported as a fresh connect.
  EXPECT_EQ(seen.drops, 1);
}

TEST_F(CaptureRunnerTest, TcpClientWithoutReconnectionEndsWithTheConnection) {
  LoopbackServer exchange;
  TcpClientChannel channel("127.0.0.1", exchange.port);
  Running r(channel, CaptureSettings{}, files(), seen.events(), fast(), seen.runnerEvents());
  int c = exchange.accept();
  sendAll(c, "only\r\n");
  ::close(c);
  // With reconnect off, closing the only connection ends run() on its own with Dropped.
  EXPECT_EQ(r.finish(), CaptureEnd::Dropped);
  EXPECT_EQ(raw(), "only\r\n");
}

TEST_F(CaptureRunnerTest, TcpListenTakesTheExchangesConnections) {
  CaptureRunnerOptions o = fast();
  o.reconnect = true;
  o.reconnectDelayMs = 60000;  // not waited after a drop: the next connection is taken at once
  TcpListenChannel channel("127.0.0.1", 0);
  // listen() is called before the runner starts, so boundPort() already gives the kernel-chosen
  // port that the test connects to.
  channel.listen();
  Running r(channel, CaptureSettings{}, files(), seen.events(), o, seen.runnerEvents());
  int c1 = connectLoopback(channel.boundPort());
  sendAll(c1, "a\r\n");
  // Each "x\r\n" adds 3 bytes, so the running totals are 3, 6 and 9.
  ASSERT_TRUE(seen.waitReceived(3));
  ::close(c1);
  int c2 = connectLoopback(channel.boundPort());
  sendAll(c2, "b\r\n");
  ASSERT_TRUE(seen.waitReceived(6));
  // The exchange restarts and connects anew while the old connection is still open.
  int c3 = connectLoopback(channel.boundPort());
  // The third connection must be taken while c2 is still open. A capture that kept waiting on c2
  // would fail here.
  ASSERT_TRUE(seen.waitConnects(3));
  sendAll(c3, "c\r\n");
  ASSERT_TRUE(seen.waitReceived(9));
  EXPECT_EQ(r.stop(), CaptureEnd::Stopped);
  EXPECT_EQ(raw(), "a\r\nb\r\nc\r\n");
  ::close(c2);
  ::close(c3);
}

TEST_F(CaptureRunnerTest, AStopRightAfterAReconnectionKeepsWhatTheNewConnectionSent) {
  std::string ten;
  for (int i = 0; i < 10; ++i)
    ten += "01.02.26 10:1" + std::to_string(i) + " 20" + std::to_string(i) + " 0603111222\r\n";
  for (int delayMs : {0, 2, 10, 50}) {
    SCOPED_TRACE(delayMs);
    std::filesystem::remove(folder() / "Zunda.zu");
    for (bool listening : {true, false}) {
      SCOPED_TRACE(listening ? "listening" : "connecting");
      Observed local;
      CaptureRunnerOptions o = fast();
      o.reconnect = true;
      o.reconnectDelayMs = 1;
      LoopbackServer exchange;
      TcpListenChannel listen("127.0.0.1", 0);
      TcpClientChannel client("127.0.0.1", exchange.port);
      if (listening) listen.listen();
      // The cast gives both branches the base type, so channel refers to whichever concrete
      // channel this pass uses.
      CaptureChannel& channel = listening ? static_cast<CaptureChannel&>(listen) : client;
      // In listening mode the test connects to the capture. In connecting mode it accepts the
      // capture's connection. Either way the result is the exchange side's descriptor.
      auto connect = [&] { return listening ? connectLoopback(listen.boundPort()) : exchange.accept(); };
      Running r(channel, CaptureSettings{}, files(), local.events(), o, local.runnerEvents());
      int c1 = connect();
      sendAll(c1, "first\r\n");
      // "first\r\n" is 7 bytes. Waiting for them makes sure the first connection was taken before
      // it is closed.
      ASSERT_TRUE(local.waitReceived(7));
      ::close(c1);
      int c2 = connect();
      sendAll(c2, ten);
      // Delays from 0 to 50 ms vary how far the runner has got with c2 when stop arrives. Every
      // one of the 310 bytes must still reach the raw file.
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
      EXPECT_EQ(r.stop(), CaptureEnd::Stopped);
      ::close(c2);
      EXPECT_EQ(raw(), "first\r\n" + ten);
      std::filesystem::remove(folder() / "Zunda.zu");
    }
  }
}

TEST_F(CaptureRunnerTest, TcpListenRefusesPeersNotAllowed) {
  // Only an address other than loopback is allowed, so the test's own connection is refused.
  TcpListenChannel channel("127.0.0.1", 0, {"192.0.2.7"});
  channel.listen();
  Running r(channel, CaptureSettings{}, files(), seen.events(), fast(), seen.runnerEvents());
  int c = connectLoopback(channel.boundPort());
  ::send(c, "fake\r\n", 6, MSG_NOSIGNAL);
  char b;
  pollfd p{c, POLLIN, 0};
  ASSERT_EQ(::poll(&p, 1, 5000), 1);
  // A closed connection makes poll report readable and recv return 0, or -1 if the close came as a
  // reset.
  EXPECT_LE(::recv(c, &b, 1, 0), 0);  // closed by the capture
  ::close(c);
  EXPECT_EQ(r.stop(), CaptureEnd::Stopped);
  // The refused peer is listed by address, once.
  EXPECT_EQ(channel.refused(), std::vector<std::string>{"127.0.0.1"});
  EXPECT_EQ(seen.connects, 0);
  EXPECT_EQ(raw(), "");
}

TEST(CaptureTcp, HostPortTexts) {
  EXPECT_EQ(parseHostPort("pbx.local:9100", false).host, "pbx.local");
  EXPECT_EQ(parseHostPort("pbx.local:9100", false).port, 9100);
  EXPECT_EQ(parseHostPort("[fe80::1]:23", false).host, "fe80::1");
  // With the second argument true, a port alone is accepted and the host stays empty.
  EXPECT_EQ(parseHostPort("4000", true).host, "");
  EXPECT_EQ(parseHostPort("4000", true).port, 4000);
  // Rejected: no port, empty port, non-numeric port, a port above 65535, an unbracketed IPv6
  // address, no colon after the bracket, and an empty host.
  for (const char* bad : {"pbx", "pbx:", "pbx:x", "pbx:70000", "fe80::1:23", "[::1]23", ":23"})
    EXPECT_THROW(parseHostPort(bad, false), Error) << bad;
}

}  // namespace
}  // namespace zunda
