// The dial sequence over a pseudo-terminal standing in for the modem, and the number lists.
#include <fcntl.h>
#include <unistd.h>

#include "core/error.h"
#include "dialer/dialer.h"
#include "dialer/dialersession.h"
#include "dialer/diallist.h"
#include "dialer/modemlog.h"
#include "fake_modem.h"
#include "test_support.h"

namespace zunda {
namespace {

using test::FakeModem;

TEST(Dialer, ToneAndPulseCommandsThenHangUpAfterTheGoAhead) {
  // Each method gets a fresh modem and dialer, so bytes left over from one pass cannot reach the
  // next.
  for (const auto& test : {std::pair{TMethod::dmTone, "ATDT0123456\r\n"}, std::pair{TMethod::dmPulse, "ATDP0123456\r\n"}}) {
    // A plain variable, not a structured binding: the pick-up lambda captures it.
    const TMethod method = test.first;
    const std::string expected = test.second;
    FakeModem modem;
    TDialer dialer;
    dialer.ComPort = modem.path();
    dialer.Method = method;
    dialer.NumberToDial = "0123456";
    std::string atPickUp;
    // The handler reads exactly the length of the dial command: this proves the command reached
    // the modem before the go-ahead, and that "ATH" is sent only after the handler returns.
    dialer.OnPickUp = [&](const std::string& message) {
      EXPECT_EQ(message, "Pick up phone");
      atPickUp = modem.received(expected.size());
    };
    // Any error report fails the test, so a silent fallback inside Dial cannot pass unnoticed.
    dialer.OnError = [](const std::string& m) { ADD_FAILURE() << m; };
    EXPECT_EQ(dialer.Dial(), DialResult::Dialled);
    EXPECT_EQ(atPickUp, expected);
    EXPECT_EQ(modem.received(5), "ATH\r\n");
  }
}

TEST(Dialer, ConfirmationNoDialsNothing) {
  FakeModem modem;
  TDialer dialer;
  dialer.ComPort = modem.path();
  dialer.Confirm = true;
  dialer.NumberToDial = "42";
  std::string question;
  dialer.OnConfirm = [&](const std::string& q) {
    question = q;
    return false;
  };
  // With Confirm set, a false answer cancels before anything is written, as the empty modem output
  // shows.
  EXPECT_EQ(dialer.Dial(), DialResult::Cancelled);
  EXPECT_EQ(question, "About to dial the number \"42\". Are you sure?");
  EXPECT_EQ(modem.received(), "");
  dialer.OnConfirm = nullptr;  // nobody to ask: no dialing
  EXPECT_EQ(dialer.Dial(), DialResult::Cancelled);
}

class DialerFailures : public test::TempFolderTest {};

TEST_F(DialerFailures, DeviceThatCannotBeOpenedOrWritten) {
  TDialer dialer;
  std::vector<std::string> errors;
  dialer.OnError = [&](const std::string& m) { errors.push_back(m); };
  bool pickedUp = false;
  dialer.OnPickUp = [&](const std::string&) { pickedUp = true; };

  test::writeCp1250(folder() / "soubor", {"x"});
  // A missing path, a regular file and a device that is not a terminal are all refused at open,
  // and the error names the device that was tried.
  for (std::string device : {std::string("/dev/zunda-no-such-port"), (folder() / "soubor").string(), std::string("/dev/null")}) {
    dialer.ComPort = device;
    EXPECT_EQ(dialer.Dial(), DialResult::OpenFailed) << device;
    EXPECT_EQ(errors.back(), "Unable to open " + device);
  }

  // A modem whose output never drains: the dial command cannot be written.
  FakeModem modem;
  // Non-blocking, so the write fails once the buffer is full instead of hanging; O_NOCTTY keeps
  // the slave from becoming the test's controlling terminal.
  int fill = ::open(modem.path().c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY);
  ASSERT_GE(fill, 0);
  // The kernel moves written data on to the master in the background: fill until nothing more fits
  // even after a pause.
  std::string block(4096, 'x');
  // `quiet` counts rounds in a row in which nothing more could be written; three such rounds, 20
  // ms apart, end the filling.
  for (int quiet = 0; quiet < 3;) {
    bool wrote = false;
    while (::write(fill, block.data(), block.size()) > 0) wrote = true;
    quiet = wrote ? 0 : quiet + 1;
    ::usleep(20000);
  }
  ::close(fill);
  dialer.ComPort = modem.path();
  // With the output full, the write must give up after 100 ms; the result is WriteFailed and the
  // pick-up prompt never comes.
  dialer.WriteTimeoutMs = 100;
  EXPECT_EQ(dialer.Dial(), DialResult::WriteFailed);
  EXPECT_EQ(errors.back(), "Unable to dial number");
  EXPECT_FALSE(pickedUp);
}

TEST_F(DialerFailures, DevicesOfTheSettingsAndOfTheSystem) {
  TConfig config;
  // Ports 1 to 4 map to ttyS0 to ttyS3; 0 and 9 are outside that range and fall back to ttyS0.
  for (auto [port, device] : {std::pair{1, "/dev/ttyS0"}, {4, "/dev/ttyS3"}, {0, "/dev/ttyS0"}, {9, "/dev/ttyS0"}}) {
    config.syModemPort = static_cast<std::uint8_t>(port);
    EXPECT_EQ(modemDevice(config), device);
  }
  // A device named in the settings wins over the port number and is trimmed of blanks.
  config.syModemDevice = " /dev/ttyACM0 ";
  EXPECT_EQ(modemDevice(config), "/dev/ttyACM0");

  fs::path dev = folder() / "dev", sys = folder() / "sys";
  fs::create_directories(dev);
  for (std::string n : {"ttyS0", "ttyS1", "ttyS10", "ttyUSB1", "ttyUSB0", "ttyACM0", "tty0", "ttySx", "console"})
    test::writeCp1250(dev / n, {});
  fs::create_directories(sys / "ttyS0");
  fs::create_directories(sys / "ttyS1");
  test::writeCp1250(sys / "ttyS0" / "type", {"4"});
  test::writeCp1250(sys / "ttyS1" / "type", {"0"});  // a placeholder without hardware
  auto list = serialDevices(dev.string(), sys.string());
  std::vector<std::string> names;
  for (const auto& p : list) names.push_back(fs::path(p).filename().string());
  // ttyS1 is dropped because its type file holds 0, and tty0, ttySx and console are dropped by
  // name; ttyS10 stays without any sys entry. The families come as ttyS, ttyUSB, ttyACM, and
  // ttyUSB0 comes before ttyUSB1 even though they were created the other way round.
  EXPECT_EQ(names, (std::vector<std::string>{"ttyS0", "ttyS10", "ttyUSB0", "ttyUSB1", "ttyACM0"}));
}

TEST(NumberList, SortingByNumberAndByName) {
  std::vector<std::string> list = {"222=0,beta", "111=I,Alfa", "333=0,alfa", "111=i,alfa", "444"};
  // Of the two entries with number 111 only "111=I,Alfa" remains, and "444", which has no "=", is
  // completed to "444=,".
  EXPECT_EQ(sortNumberList(list, NumberColumn::Number),
            (std::vector<std::string>{"111=I,Alfa", "222=0,beta", "333=0,alfa", "444=,"}));
  // By name: the two entries equal but for letter case are kept once.
  EXPECT_EQ(sortNumberList({"5=0,Zet", "6=0,Áčko", "7=0,zet", "7=0,ZET"}, NumberColumn::Name),
            (std::vector<std::string>{"5=0,Zet", "7=0,zet", "6=0,Áčko"}));
  // The number is the text before "="; the type and the name after it are left out.
  EXPECT_EQ(numberToDial("0123=0,Jméno"), "0123");
}

TEST(NumberList, NewNumberRuleAndLengthOrder) {
  // The entry gets type "0" after the number; an empty number still makes an entry when a name is
  // given, while a false third or fourth argument, or no number and no name, makes none.
  EXPECT_EQ(newDialEntry("604111222", "Eva", true), "604111222=0,Eva");
  EXPECT_EQ(newDialEntry("", "jen popisek", true), "=0,jen popisek");
  EXPECT_FALSE(newDialEntry("604111222", "Eva", false));
  EXPECT_FALSE(newDialEntry("604111222", "Eva", true, false));
  EXPECT_FALSE(newDialEntry("", "", true));

  // Longer numbers come first, and numbers of equal length keep their order: "12" stays before
  // "99".
  EXPECT_EQ(orderByNumberLength({"12=0,a", "12345=0,b", "99=0,c", "123=0,d"}),
            (std::vector<std::string>{"12345=0,b", "123=0,d", "12=0,a", "99=0,c"}));
  std::vector<std::string> withEmpty = {"1=0,a", "=0,x", "123=0,b"};
  // A single empty number leaves the whole list unchanged; sorted by length it would otherwise
  // become "123", "1", "".
  EXPECT_EQ(orderByNumberLength(withEmpty), withEmpty);
}

}  // namespace
}  // namespace zunda

namespace zunda {
namespace {

class DialerSessionTest : public test::TempFolderTest {};

TEST_F(DialerSessionTest, OnlyAnAddedNumberSendsTheListBackOrderedByLength) {
  DialerSession session({"12=0,a", "12345=0,b"}, {"*21=,přesměrování"});
  session.sortNumbers(NumberColumn::Name);
  EXPECT_FALSE(session.numbersToKeep());  // sorting alone changes nothing for the program
  // Refused additions, like the earlier sort, leave nothing to send back.
  EXPECT_FALSE(session.addNewNumber("777", "x", false));
  EXPECT_FALSE(session.addNewNumber("", "", true));
  EXPECT_FALSE(session.numbersToKeep());
  EXPECT_EQ(session.addNewNumber("604111", "Eva", true), "604111");
  // The new six-digit number is the longest, so it heads the list; the earlier sort by name has no
  // effect on this order.
  EXPECT_EQ(session.numbersToKeep(), (std::vector<std::string>{"604111=0,Eva", "12345=0,b", "12=0,a"}));

  session.saveServices(folder() / "linka.slz");
  DialerSession other({}, {});
  other.loadServices(folder() / "linka.slz");
  // Services written to a file and read back into an empty session must match exactly; a file that
  // does not exist throws FileError.
  EXPECT_EQ(other.services(), session.services());
  EXPECT_THROW(other.loadServices(folder() / "chybí.slz"), FileError);
}

TEST_F(DialerSessionTest, DialerFromSettingsAndLogLocation) {
  TConfig config;
  config.syModemPort = 2;
  config.syModemGetMsgs = true;
  config.syModemTone = false;
  config.syModemCallNumb = "0";
  TDialer d = dialerFor(config, "0123456=0,Jméno");
  // Port 2 gives ttyS1, and with these settings the dialer asks for confirmation and dials by
  // pulse.
  EXPECT_EQ(d.ComPort, "/dev/ttyS1");
  EXPECT_TRUE(d.Confirm);
  EXPECT_EQ(d.Method, TMethod::dmPulse);
  EXPECT_EQ(d.NumberToDial, "0123456");  // the outside-line prefix is not put in front

  config.syModemLogFileName = (folder() / "modemlog.txt").string();
  auto missing = locateModemLog(config);
  ASSERT_TRUE(missing);
  // A log name that points at no file still gives a result, but with found false, and the stale
  // name is cleared from the settings.
  EXPECT_FALSE(missing->found);
  EXPECT_TRUE(config.syModemLogFileName.empty());
  config.syModemLogFileName = (folder() / "modemlog.txt").string();
  test::writeCp1250(folder() / "modemlog.txt", {"x"});
  auto found = locateModemLog(config);
  // Once the file exists it is found, and the name stays in the settings.
  EXPECT_TRUE(found && found->found);
  EXPECT_FALSE(config.syModemLogFileName.empty());
}

}  // namespace
}  // namespace zunda
