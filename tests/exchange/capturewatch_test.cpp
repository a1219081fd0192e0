// The capture's silence watch, its status file and what `capture --status` makes of it.
#include "exchange/capturewatch.h"

#include <gtest/gtest.h>

#include "exchange/capturemonitor.h"
#include "test_support.h"

namespace zunda {
namespace {

// The watch is built with a 60 s limit and a start at 1000; it only changes state when more than
// 60 s have passed. So 1060 is exactly at the limit and stays quiet, while 1061 is the first
// moment past it.
TEST(SilenceWatch, WarnsOnceAndTellsWhenDataComeAgain) {
  using C = SilenceWatch::Change;
  SilenceWatch w(60, 1000);
  // Nothing at all since the start counts as silence too.
  EXPECT_EQ(w.check(1060), C::None);
  EXPECT_EQ(w.check(1061), C::BecameSilent);
  EXPECT_TRUE(w.silent());
  // At 5000 the watch is still silent, but it reports no new change, so a caller that logs only on
  // a change warns once per silence.
  EXPECT_EQ(w.check(5000), C::None) << "one warning per silence";
  // The first data after a silence reports Resumed. Later data while not silent report nothing.
  EXPECT_EQ(w.data(5001), C::Resumed);
  EXPECT_EQ(w.data(5002), C::None);
  // A new silence counts from the last data at 5002. So 5062 (60 s later) is still fine and 5063
  // starts the next warning.
  EXPECT_EQ(w.check(5062), C::None);
  EXPECT_EQ(w.check(5063), C::BecameSilent);

  // A limit of 0 turns the watch off: no clock value makes it silent.
  SilenceWatch off(0, 1000);
  EXPECT_EQ(off.check(999999), C::None);
  EXPECT_FALSE(off.silent());
}

TEST(SilenceWatch, DurationTexts) {
  // Worked values: negatives clamp to "0 s". 725 s is 12 min with the 5 s dropped. 7500 s is 2 h
  // plus 300 s, and its minutes are written with two digits. 273600 s is 3 days (259200) plus
  // 14400 s, which is 4 h.
  const std::pair<std::int64_t, const char*> cases[] = {{-5, "0 s"},     {45, "45 s"},         {60, "1 min"},
                                                        {725, "12 min"}, {7500, "2 h 05 min"}, {273600, "3 d 04 h"}};
  for (const auto& [s, text] : cases) EXPECT_EQ(silenceDuration(s), text) << s;
}

TEST(CaptureStatusFile, RoundTripsAndRefusesWhatIsNoStatus) {
  CaptureStatus s;
  s.pid = 4321;
  s.started = 1700000000;
  s.updated = 1700000100;
  s.source = "192.168.1.20:9100\nstate=forged";  // a line break cannot add a key
  s.state = "receiving";
  s.connected = true;
  s.received = 123456;
  s.stored = 123000;
  s.lines = 789;
  s.held = 456;
  s.lastData = 1700000090;
  s.silenceLimit = 3600;
  const auto back = parseCaptureStatus(captureStatusText(s));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pid, 4321);
  EXPECT_EQ(back->source, "192.168.1.20:9100 state=forged");
  EXPECT_EQ(back->state, "receiving");
  EXPECT_TRUE(back->connected);
  EXPECT_EQ(back->received, 123456u);
  EXPECT_EQ(back->lines, 789u);
  EXPECT_EQ(back->held, 456u);
  EXPECT_EQ(back->lastData, 1700000090);
  EXPECT_EQ(back->silenceLimit, 3600);
  // An empty text, a text without keys, and a pid of 0 or below are all refused.
  for (const char* bad : {"", "garbage", "pid=0\n", "pid=-3\nstate=x\n"}) EXPECT_FALSE(parseCaptureStatus(bad)) << bad;
}

TEST(CaptureStatusFile, HealthAndExitCode) {
  CaptureStatus s;
  s.pid = 77;
  s.started = 10000;
  s.updated = 20000;
  s.source = "/dev/ttyUSB0";
  s.state = "receiving";
  s.lastData = 19900;
  s.silenceLimit = 600;
  struct Case {
    const char* what;
    std::optional<CaptureStatus> status;
    std::int64_t now;
    bool alive;
    int code;
    const char* says;
  };
  // Every variant starts from s: updated at 20000, last data at 19900 and a 600 s limit. So at
  // 20005 the data are 105 s old.
  CaptureStatus silent = s;
  silent.lastData = 0;  // nothing since the start
  CaptureStatus holding = s;
  holding.held = 4096;
  CaptureStatus strict = s;
  strict.silenceLimit = 60;
  CaptureStatus unwatched = s;
  unwatched.silenceLimit = 0;
  CaptureStatus stopped = s;
  stopped.ended = true;
  stopped.state = "stopped";
  // "hung" is seven status intervals after the last update, which counts as not running even
  // though the process is alive. "silent" passes the 60 s limit with 105 s, shown as 1 min. "never
  // sent" counts from the start: 20005 - 10000 = 10005 s, which is 2 h 46 min. "unwatched" has no
  // limit, so the old data do not matter. Held bytes give the silent code.
  const Case cases[] = {
      {"no file", std::nullopt, 20005, true, kCaptureNotRunning, "no status file"},
      {"ended", s, 20005, false, kCaptureNotRunning, "has ended"},
      {"hung", s, 20000 + 7 * kCaptureStatusEvery, true, kCaptureNotRunning, "has not written it since"},
      {"fine", s, 20005, true, kCaptureRunning, "last data"},
      {"silent", strict, 20005, true, kCaptureSilent, "no data from the exchange for 1 min (the limit is 1 min)"},
      {"never sent", silent, 20005, true, kCaptureSilent, "no data from the exchange for 2 h 46 min"},
      {"unwatched", unwatched, 20005 + 0, true, kCaptureRunning, "last data"},
      {"disk full", holding, 20005, true, kCaptureSilent, "bytes are held in memory"},
      {"stopped itself", stopped, 20005, true, kCaptureNotRunning, "ended at"},
  };
  for (const auto& c : cases) {
    const CaptureHealth h = captureHealth(c.status, c.now, c.alive);
    EXPECT_EQ(h.code, c.code) << c.what << "\n" << h.text;
    EXPECT_NE(h.text.find(c.says), std::string::npos) << c.what << "\n" << h.text;
  }
}

class CaptureStatusFolder : public test::TempFolderTest {};

TEST_F(CaptureStatusFolder, IsReplacedWhole) {
  const fs::path file = folder() / "Zunda.capture";
  // A file that does not exist reads as an empty optional.
  EXPECT_FALSE(readCaptureStatus(file));
  CaptureStatus s;
  s.pid = 5;
  s.state = "waiting for the exchange";
  writeCaptureStatus(file, s);
  s.state = "receiving";
  writeCaptureStatus(file, s);
  // After two writes the folder holds just the status file, so no second file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 1);
  ASSERT_TRUE(readCaptureStatus(file));
  EXPECT_EQ(readCaptureStatus(file)->state, "receiving");
}

// The watch as the capture drives it, on a clock of the test's: one warning per silence, a line when
// data return, the status file rewritten on every change and marked as ended at the end.
TEST_F(CaptureStatusFolder, MonitorWarnsOnceAndKeepsTheFile) {
  std::int64_t clock = 1000;
  std::vector<std::pair<std::string, bool>> log;
  const fs::path file = folder() / "Zunda.capture-status";
  // The monitor reads the time only through the lambda, so moving `clock` drives every silence
  // check. Log lines reach `log` with their warning flag.
  CaptureMonitor monitor({file, "listening on 9100", 60, 42, [&] { return clock; }},
                         [&](const std::string& text, bool warning) { log.emplace_back(text, warning); });
  // The first tick writes the file before any source has connected.
  monitor.tick();
  ASSERT_TRUE(readCaptureStatus(file));
  EXPECT_EQ(readCaptureStatus(file)->state, "starting");

  monitor.connected("192.168.1.20:4001");
  clock += 61;
  // 61 s after the start with no data, the first tick warns and the second says nothing.
  monitor.tick();
  monitor.tick();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_TRUE(log[0].second);
  EXPECT_NE(log[0].first.find("no data from the exchange for 1 min (the limit is 1 min); nothing received since the "
                              "start; the source is connected"),
            std::string::npos)
      << log[0].first;
  // With no data ever received, silentSince holds the start time, 1000.
  EXPECT_EQ(readCaptureStatus(file)->silentSince, 1000);

  CaptureCounters c;
  c.received = 50;
  c.lines = 1;
  clock += 4;
  // Counts that differ from the last ones count as data at the clock's 1065. The silence lasted
  // 1065 - 1000 = 65 s, shown as 1 min.
  monitor.counted(c);
  monitor.tick();  // the round that writes the file says it
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1], std::make_pair(std::string("data from the exchange again after 1 min of silence"), false));
  monitor.counted(c);  // the same counts again: no data, nothing said
  monitor.tick();
  auto status = readCaptureStatus(file);
  ASSERT_TRUE(status);
  EXPECT_EQ(status->state, "receiving");
  EXPECT_EQ(status->received, 50u);
  EXPECT_EQ(status->lastData, 1065);
  // The return of data clears silentSince back to 0.
  EXPECT_EQ(status->silentSince, 0);
  EXPECT_EQ(captureHealth(status, clock, true).code, kCaptureRunning);

  // finish marks the file as ended and adds no log line. Health then reports not running even with
  // the process alive.
  monitor.finish("stopped");
  status = readCaptureStatus(file);
  ASSERT_TRUE(status);
  EXPECT_TRUE(status->ended);
  EXPECT_EQ(captureHealth(status, clock, true).code, kCaptureNotRunning);
  EXPECT_EQ(log.size(), 2u);
}

}  // namespace
}  // namespace zunda
