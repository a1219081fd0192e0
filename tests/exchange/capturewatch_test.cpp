// The capture's silence watch, its status file and what `capture --status` makes of it.
#include "exchange/capturewatch.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace zunda {
namespace {

TEST(SilenceWatch, WarnsOnceAndTellsWhenDataComeAgain) {
  using C = SilenceWatch::Change;
  SilenceWatch w(60, 1000);
  // Nothing at all since the start counts as silence too.
  EXPECT_EQ(w.check(1060), C::None);
  EXPECT_EQ(w.check(1061), C::BecameSilent);
  EXPECT_TRUE(w.silent());
  EXPECT_EQ(w.check(5000), C::None) << "one warning per silence";
  EXPECT_EQ(w.data(5001), C::Resumed);
  EXPECT_EQ(w.data(5002), C::None);
  EXPECT_EQ(w.check(5062), C::None);
  EXPECT_EQ(w.check(5063), C::BecameSilent);

  SilenceWatch off(0, 1000);
  EXPECT_EQ(off.check(999999), C::None);
  EXPECT_FALSE(off.silent());
}

TEST(SilenceWatch, DurationTexts) {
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
  CaptureStatus silent = s;
  silent.lastData = 0;  // nothing since the start
  CaptureStatus holding = s;
  holding.held = 4096;
  CaptureStatus strict = s;
  strict.silenceLimit = 60;
  CaptureStatus unwatched = s;
  unwatched.silenceLimit = 0;
  const Case cases[] = {
      {"no file", std::nullopt, 20005, true, kCaptureNotRunning, "no status file"},
      {"ended", s, 20005, false, kCaptureNotRunning, "has ended"},
      {"hung", s, 20000 + 7 * kCaptureStatusEvery, true, kCaptureNotRunning, "has not written it since"},
      {"fine", s, 20005, true, kCaptureRunning, "last data"},
      {"silent", strict, 20005, true, kCaptureSilent, "no data from the exchange for 1 min (the limit is 1 min)"},
      {"never sent", silent, 20005, true, kCaptureSilent, "no data from the exchange for 2 h 46 min"},
      {"unwatched", unwatched, 20005 + 0, true, kCaptureRunning, "last data"},
      {"disk full", holding, 20005, true, kCaptureSilent, "bytes are held in memory"},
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
  EXPECT_FALSE(readCaptureStatus(file));
  CaptureStatus s;
  s.pid = 5;
  s.state = "waiting for the exchange";
  writeCaptureStatus(file, s);
  s.state = "receiving";
  writeCaptureStatus(file, s);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 1);
  ASSERT_TRUE(readCaptureStatus(file));
  EXPECT_EQ(readCaptureStatus(file)->state, "receiving");
}

}  // namespace
}  // namespace zunda
