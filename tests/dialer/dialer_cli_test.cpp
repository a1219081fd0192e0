// zunda-cli dial against a pseudo-terminal that answers like a modem, and zunda-cli modem-log over
// a modem log written here.
#include <gtest/gtest.h>

#include "core/cp1250.h"
#include "core/strutil.h"
#include "fake_modem.h"
#include "test_support.h"

namespace zunda {
namespace {

using test::RunResult;

class DialerCli : public test::TempFolderTest {
 protected:
  std::vector<std::string> cli(std::vector<std::string> args) const {
    args.insert(args.begin(), {"--workdir", (folder() / "work").string()});
    return test::cliArgs(args);
  }
  RunResult z(std::vector<std::string> args, test::RunOptions options = {}) {
    return test::runProgram(cli(std::move(args)), std::move(options));
  }
};

TEST_F(DialerCli, DialsThroughTheModemOfTheSettingsAndHangsUpAfterEnter) {
  test::FakeModem modem;
  ASSERT_EQ(z({"install", "PEXA"}).exitCode, 0);
  ASSERT_EQ(z({"config", "set", "syModemDevice", modem.path()}).exitCode, 0);
  ASSERT_EQ(z({"config", "set", "syModemTone", "1"}).exitCode, 0);
  {
    // Enter on the standard input: the user holds the handset, the modem may hang up.
    test::ChildProcess dial(cli({"dial", "0224240001"}), {.input = "\n"});
    ASSERT_TRUE(dial.started());
    EXPECT_EQ(modem.received(20), "ATDT0224240001\r\nATH\r\n");
    RunResult r = dial.wait();
    EXPECT_EQ(r.exitCode, 0) << r;
    EXPECT_EQ(r.err, "Pick up phone (press Enter when you hold the handset) ");
  }
  // Pulse dialing asked for on the command line, on a port named there.
  test::FakeModem other;
  test::ChildProcess dial(cli({"dial", "123", "--pulse", "--device", other.path()}), {.input = "\n"});
  EXPECT_EQ(other.received(13), "ATDP123\r\nATH\r\n");
  EXPECT_EQ(dial.wait().exitCode, 0);
  EXPECT_EQ(modem.received(), "");
}

TEST_F(DialerCli, APortThatIsNoModemIsRefused) {
  const std::string missing = (folder() / "ttyS9").string();
  RunResult r = z({"dial", "123", "--device", missing});
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_EQ(r.err, "zunda-cli dial: Unable to open " + missing + "\n");
  r = z({"dial", "123", "--device", "/dev/null"});  // not a terminal
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_EQ(r.err, "zunda-cli dial: Unable to open /dev/null\n");
  r = z({"dial"});
  EXPECT_EQ(r.exitCode, 2) << r;
  EXPECT_NE(r.err.find("expected one number"), std::string::npos) << r;
}

TEST_F(DialerCli, ModemLogConnectionsArePricedAndSaved) {
  // The log of the modem's program: month-day-year; the second connection never closed.
  const std::vector<std::string> log = {
      "05-03-2002 10:15:00.00 - COM2 in use.",
      "05-03-2002 10:15:01.10 - Send: ATDT0224240001<cr>",
      "05-03-2002 10:17:31.55 - COM2 closed.",
      "05-04-2002 20:00:00.00 - COM2 in use.",
      "05-04-2002 20:00:01.00 - Send: ATDP00421212345678<cr>",
      "05-04-2002 20:10:00.00 - COM2 closed.",
  };
  const fs::path home = folder() / "home";
  fs::create_directories(home);
  test::writeCp1250(home / "modemlog.txt", log);
  const std::string rows =
      "T0224240001\t2:31\t03.05.2002\t10:15:00\t10.95 Kč\n"
      "P00421212345678\t10:00\t04.05.2002\t20:00:00\t50 Kč\n";

  // Without a file named, the log is looked for in the home folder.
  const fs::path saved = folder() / "rows.txt";
  RunResult r = z({"modem-log", "--out", saved.string()}, {.env = {{"HOME", home.string()}}});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.out, rows);
  EXPECT_EQ(r.err, "Seznam byl uložen do souboru\n" + saved.string() + "\n");
  EXPECT_EQ(test::slurp(saved), toCp1250(replaceAll(rows, "\n", "\r\n")));

  r = z({"modem-log", (home / "modemlog.txt").string()});
  EXPECT_EQ(r.out, rows) << r;
  const std::string missing = (folder() / "none.txt").string();
  r = z({"modem-log", missing});
  EXPECT_EQ(r.exitCode, 1) << r;
  EXPECT_EQ(r.err, "zunda-cli modem-log: " + missing + ": soubor nelze číst\n");
}

}  // namespace
}  // namespace zunda
