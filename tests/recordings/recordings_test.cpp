// Wave lengths, the recording list and the matching of calls to recordings.
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <random>

#include "core/binary.h"
#include "recordings/callmatch.h"
#include "recordings/recordinglist.h"
#include "recordings/wavefile.h"
#include "test_support.h"

namespace zunda {
namespace {

// A chunk with its body; `claimed` overrides the size written in its header.
std::string chunk(std::string_view id, std::string_view body, std::optional<std::uint32_t> claimed = {}) {
  le::Writer w;
  w.bytes(id);
  w.put<std::uint32_t>(claimed ? *claimed : static_cast<std::uint32_t>(body.size()));
  w.bytes(body);
  if (body.size() % 2) w.u8(0);
  return w.take();
}

std::string fmt(std::uint32_t rate, std::uint32_t average, std::uint16_t align, std::size_t extra = 0) {
  le::Writer w;
  w.put<std::uint16_t>(1);
  w.put<std::uint16_t>(1);
  w.put<std::uint32_t>(rate);
  w.put<std::uint32_t>(average);
  w.put<std::uint16_t>(align);
  w.put<std::uint16_t>(8);
  w.bytes(std::string(extra, '\0'));
  return chunk("fmt ", w.data());
}

std::string riff(const std::string& chunks) {
  le::Writer w;
  w.bytes("RIFF");
  w.put<std::uint32_t>(static_cast<std::uint32_t>(chunks.size() + 4));
  w.bytes("WAVE");
  w.bytes(chunks);
  return w.take();
}

// A mono 8-bit 8000 Hz recording of the given length.
std::string wave(double seconds) { return riff(fmt(8000, 8000, 1) + chunk("data", std::string(static_cast<std::size_t>(seconds * 8000), '\x80'))); }

TEST(WaveFile, LengthsOfGoodAndDamagedFiles) {
  std::string sound(16000, '\x80');
  struct Case {
    const char* what;
    std::string bytes;
    double seconds;
  } cases[] = {
      {"plain", riff(fmt(8000, 8000, 1) + chunk("data", sound)), 2.0},
      {"odd chunk before", riff(chunk("LIST", "abc") + fmt(8000, 8000, 1) + chunk("data", sound)), 2.0},
      {"format block of 18", riff(fmt(8000, 16000, 2, 2) + chunk("data", sound)), 1.0},
      {"average 0 uses rate", riff(fmt(8000, 0, 2) + chunk("data", sound)), 1.0},
      {"no rate at all", riff(fmt(0, 0, 0) + chunk("data", sound)), 0},
      {"no format", riff(chunk("data", sound)), 0},
      {"data before format", riff(chunk("data", sound) + fmt(8000, 8000, 1)), 0},
      {"no data", riff(fmt(8000, 8000, 1)), 0},
      {"short format", riff(chunk("fmt ", "abcd") + chunk("data", sound)), 0},
      {"truncated data", riff(fmt(8000, 8000, 1) + chunk("data", "", 80000)) + std::string(4000, '\x80'), 0.5},
      {"streaming size", riff(fmt(8000, 8000, 1) + chunk("data", "", 0xFFFFFFFFu)) + sound, 2.0},
      {"not RIFF", "RIFX" + riff("").substr(4), 0},
      {"empty", "", 0},
      {"header only", "RIFF\x04\0\0\0WAVE", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(parseWave(c.bytes).seconds(), c.seconds) << c.what;

  // The fault the list of recordings shows beside each kind of damage.
  const std::pair<int, const char*> faults[] = {
      {0, ""}, {2, ""}, {4, "nulová délka"}, {5, "není čitelný zvukový soubor (chybí formát)"},
      {7, "chybí zvuková data"}, {9, "zkrácený soubor"}, {10, ""}, {12, "není čitelný zvukový soubor (chybí formát)"}};
  for (const auto& [i, fault] : faults) EXPECT_EQ(waveFault(parseWave(cases[i].bytes)), fault) << cases[i].what;
}

TEST(WaveFile, RandomDamageNeverBreaksTheReader) {
  std::string good = riff(chunk("LIST", "x") + fmt(8000, 8000, 1) + chunk("data", std::string(100, 'a')));
  std::mt19937 rng(7);
  for (int i = 0; i < 3000; ++i) {
    std::string bytes = good.substr(0, rng() % (good.size() + 1));
    for (int k = rng() % 4; k-- > 0 && !bytes.empty();) bytes[rng() % bytes.size()] = static_cast<char>(rng());
    double s = parseWave(bytes).seconds();
    EXPECT_GE(s, 0);
  }
}

class RecordingsTest : public test::TempFolderTest {
 protected:
  // A wave file whose last change is the given local date and time.
  void record(const std::string& name, double seconds, int y, int mo, int d, int h, int mi, int s) {
    writeFileAtomic(folder() / name, wave(seconds));
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    t.tm_isdst = -1;
    timespec times[2] = {{std::mktime(&t), 0}, {std::mktime(&t), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (folder() / name).c_str(), times, 0), 0);
  }
};

TEST_F(RecordingsTest, EntriesOfWaveFilesSortedByText) {
  record("b.WAV", 12.25, 2002, 3, 5, 10, 17, 31);
  record("A.wav", 2, 2002, 3, 5, 9, 0, 0);
  record("c.txt", 2, 2002, 3, 5, 9, 0, 0);
  writeFileAtomic(folder() / "poškozený.wav", "nic");
  auto entries = listRecordings(folder());
  std::vector<std::string> texts;
  for (const auto& e : entries) texts.push_back(e.text());
  EXPECT_EQ(texts, (std::vector<std::string>{"A.wav (2.0s) 05.03.02 09:00:00", "b.WAV (12.2s) 05.03.02 10:17:31",
                                             texts.at(2)}));
  EXPECT_TRUE(startsWith(texts[2], "poškozený.wav (0.0s) "));
  EXPECT_EQ(entries[1].wholeSeconds(), 12);
  EXPECT_TRUE(listRecordings(folder() / "chybí").empty());

  EXPECT_EQ(playableRecording(folder(), entries[1]), folder() / "b.WAV");
  RecordingEntry longName{std::string(260, 'x') + ".wav", 1, 0, 0};
  EXPECT_FALSE(playableRecording(folder(), longName));
  EXPECT_FALSE(playableRecording(folder(), RecordingEntry{"a.mp3", 1, 0, 0}));
}

TPhoneX call(std::string line, std::string number, DayNumber day, DaySeconds start, int duration) {
  TPhoneX r;
  r.setExtension("21");
  r.setLine(line);
  r.setNumber(number);
  r.setDate(day);
  r.setTime(start);
  r.setDuration(duration);
  r.setPrice(2.8);
  r.setDescription("Praha");
  r.setSecondText("Novák");
  return r;
}

TEST(CallMatch, RecordingStartWithinTheToleranceExclusive) {
  DayNumber day = dayNumber(2002, 3, 5);
  DaySeconds s = 36000;
  RecordingEntry rec{"r.wav", 60.0, day, s + 60};  // started exactly at s
  struct Case {
    DaySeconds end;
    int duration;
    DayNumber day;
    std::int64_t tolerance;
    bool fits;
  } cases[] = {
      {s + 60, 60, day, 30, true},       {s + 60 + 29, 60, day, 30, true},  {s + 60 + 30, 60, day, 30, false},
      {s + 60 - 30, 60, day, 30, false}, {s + 60, 61, day, 30, false},     {s + 60, 60, day + 1, 30, false},
      {s + 60, 60, day, 0, false},
  };
  for (const auto& c : cases) {
    RecordingEntry r = rec;
    r.time = c.end;
    EXPECT_EQ(recordingFits(r, c.day, s, c.duration, c.tolerance), c.fits) << c.end - s << " " << c.duration;
  }
  EXPECT_EQ(toleranceOf(" -5"), -5);
  EXPECT_EQ(toleranceOf("abc"), 0);
  EXPECT_EQ(toleranceOf(""), 0);
  TConfig config;
  storeBrowserSettings(config, true, "45", "3");
  EXPECT_EQ(config.wiDispersion, 45);
  EXPECT_TRUE(config.wiWavesPlaying);
  EXPECT_EQ(config.wiWavesLookForSx, "3");
  for (auto bad : {"4.5", "", "-1", "70000"}) {
    storeBrowserSettings(config, false, bad, "3");
    EXPECT_EQ(config.wiDispersion, 30) << bad;
  }
}

TEST(CallMatch, EachRecordingGoesToTheFirstFittingCallOnTheMonitoredLine) {
  DayNumber day = dayNumber(2002, 3, 5);
  std::vector<TPhoneX> calls = {call("1", "0123456", day, 36000, 50), call("2", "777", day, 36000, 50),
                                call("1", "0223344", day, 36005, 40), call("1", "0999", day, 36010, 45)};
  std::vector<RecordingEntry> recordings = {{"a.wav", 55.0, day, 36060}, {"b.wav", 48.0, day, 36055}};
  auto lines = matchRecordings(calls, "1", recordings, "30", [](const TPhoneX& r) { return r.price() * 2; });
  ASSERT_EQ(lines.size(), 3u);  // the call on line 2 is not listed
  EXPECT_EQ(lines[0].call, "21-1-0123456   =   50 10:00 05.03.02   5.6 Kč Praha.Novák");
  EXPECT_EQ(lines[0].text(), lines[0].call + "\ta.wav (55.0s) 05.03.02 10:01:00");
  ASSERT_TRUE(lines[1].recording);
  EXPECT_EQ(lines[1].recording->fileName, "b.wav");  // a.wav fitted too, but is taken
  EXPECT_FALSE(lines[2].recording);
  EXPECT_EQ(lines[2].text(), lines[2].call + "\t");

  // An empty or non-numeric tolerance matches nothing.
  for (auto tolerance : {"", "x"})
    for (const auto& l : matchRecordings(calls, "1", recordings, tolerance, nullptr)) EXPECT_FALSE(l.recording);
  EXPECT_EQ(recordsOfLine(calls, "2").size(), 1u);
  EXPECT_TRUE(recordsOfLine(calls, "3").empty());
}

}  // namespace
}  // namespace zunda
