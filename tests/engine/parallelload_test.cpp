// A load whose lines are decoded and priced on several threads gives what the calling thread alone
// gives: the same working file, "bad" file, bad-records list, summary, events in the same order,
// caller names and numbering era left in the settings, whatever the number of threads and the
// size of the chunks they are handed.
#include <gtest/gtest.h>

#include <random>

#include "core/hexform.h"
#include "tarificator_fixture.h"

namespace zunda {
namespace {

using test::ateusLine;
using Lines = std::vector<std::string>;

// The Ateus mask with a caller name at the end: names printed by the exchange go to the extension
// list, the first one for an unnamed extension wins.
constexpr std::string_view kMask = "ii-e-nnnnnnnnnnnn-zzzz-tttt- dd.jj.rr hh:mm:ss cccccccccc";

// A mixed input: calls of every kind, old-numbering calls (before 22 September 2002), incoming
// calls, calls too short (refused), undecodable lines, repeated lines, blank lines, caller names,
// and every kind of line end; `lastEnd` ends the file.
std::string mixedInput(int lines, std::uint32_t seed, std::string_view lastEnd) {
  std::mt19937 g(seed);
  auto digits = [&](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('0' + g() % 10);
    return s;
  };
  const char* ends[] = {"\r\n", "\r\n", "\r\n", "\n", "\r"};
  const char* names[] = {" Petr", " Jana", " Sklad", ""};
  std::string text, previous;
  for (int i = 0; i < lines; ++i) {
    std::string ext = std::to_string(20 + g() % 3), line = std::to_string(4 + g() % 2);
    std::string date = "0" + std::to_string(1 + g() % 9) + ".0" + std::to_string(1 + g() % 9) + ".24";
    std::string l;
    const unsigned kind = g() % 12;
    switch (kind) {
      case 0:  // local
        l = ateusLine(ext, line, "22" + digits(7), 1 + g() % 900, 0, date);
        break;
      case 1:  // long distance
        l = ateusLine(ext, line, "541" + digits(6), 1 + g() % 900, 0, date);
        break;
      case 2:  // abroad
        l = ateusLine(ext, line, "0049" + digits(8), 1 + g() % 900, 0, date);
        break;
      case 3:  // service
        l = ateusLine(ext, line, "800" + digits(6), 1 + g() % 900, 0, date);
        break;
      case 4:  // too short: refused
        l = ateusLine(ext, line, "2" + digits(5), 30, 0, date);
        break;
      case 5:  // incoming
        l = ateusLine(ext, line, "<I>602" + digits(6), 1 + g() % 900, 0, date);
        break;
      case 6:  // old numbering
        l = ateusLine(ext, line, "0541" + digits(6), 60, 0, "1" + digits(1) + ".05.01");
        break;
      case 7:  // undecodable
        l = test::garbledLine(digits(1) + "x");
        break;
      case 8:  // the line before, repeated
        l = previous;
        break;
      case 9:  // no call
        l = g() % 3 ? "   " : "--- page " + digits(2) + " ---";
        break;
      default:  // mobile
        l = ateusLine(ext, line, "6" + digits(8), 1 + g() % 900, 0, date);
        break;
    }
    if (kind != 8 && !l.empty() && l[0] != ' ' && l[0] != '-') l += names[g() % 4];
    if (!l.empty()) previous = l;
    text += l;
    text += i + 1 < lines ? ends[g() % 5] : lastEnd;
  }
  return text;
}

enum class ErrorRule { Silent, AskAndGoOn, AskAndAbort };

struct LoadRun {
  std::vector<std::string> events;
  std::string workingFile, badFile;
  std::vector<std::string> badRecords, extensions;
  std::string era;
  LoadSummary summary;
  bool ok = false;
  int count = -1;
};

class ParallelLoad : public test::TempFolderTest {
 protected:
  // One load of `input` in a fresh work folder, with `threads` threads handed `chunk` lines at a
  // time; `raw`: read as raw records separated by CR LF.
  LoadRun run(const std::string& input, ErrorRule rule, int threads, std::size_t chunk, bool raw = false) {
    const fs::path dir = folder() / ("t" + std::to_string(threads) + "c" + std::to_string(chunk) + "r" +
                                     std::to_string(static_cast<int>(rule)) + "-" + std::to_string(++runs_));
    fs::create_directories(dir);
    ProgramFilesOptions o;
    o.executablePath = (dir / "bin" / "zunda").string();
    o.workFolder = dir.string();
    ProgramFiles files(o);
    const int opt = 0x08 | 0x10 | 0x200 | 0x1000;  // the "bad" file and the bad-records list
    std::vector<std::string> dt = {"[DEF]",
                                   std::string(kMask),
                                   ",,,,",
                                   "ATEUS;20..39;4..9;",
                                   "[INT]",
                                   "20=0,Recepce",
                                   "21=1,** NEOBSAZENO **",
                                   "22=2,",
                                   "[EXT]",
                                   "4=0,PU\"\"..",
                                   "5=1,PU\"\"..",
                                   "[SV]",
                                   "[SC]",
                                   "602111222=,Dodavatel",
                                   "[RCP]",
                                   "[SLZ]",
                                   "[CFG]",
                                   std::string("sySkipErrorsOnLoading=") + (rule == ErrorRule::Silent ? "1" : "0"),
                                   "fiIncomingSwitch=1",
                                   "fiIDIncomingStr=<I>",
                                   "syFirstTime=254",
                                   "syCallerUTO=2",
                                   "syCallerNumber=224240000",
                                   "optParameters=" + std::to_string(opt),
                                   "[END]"};
    if (raw) dt.insert(dt.end() - 1, {"syTypeLoading=1", "tlFixSize=0", "tlSeparator=1", "tlSeparatorStr=#13#10"});
    test::writeCp1250(files.FileOfKind("dt"), dt);
    writeFileAtomic(dir / "calls.zu", input);

    LoadRun r;
    TTarificator e(files);
    auto& ev = r.events;
    e.OnProgressSet = [&](std::int64_t, std::int64_t max, bool visible, TColor, const std::string& text, std::int64_t) {
      ev.push_back("set " + std::to_string(max) + (visible ? " " : " - ") + text);
    };
    e.OnProgress = [&](const std::string& text, std::int64_t at) { ev.push_back(text + " " + std::to_string(at)); };
    e.OnProcessed = [&] { ev.push_back("processed"); };
    e.OnSave = [&](const TPhoneX& d) { ev.push_back("save " + d.hex()); };
    e.OnPushData = [&](const TPhoneX& d, bool accepted) { ev.push_back((accepted ? "push " : "refuse ") + d.hex()); };
    e.OnBadLine = [&](std::int64_t n, std::string_view line) {
      ev.push_back("bad " + std::to_string(n) + " " + toHex(line));
    };
    e.OnError = [&](const std::string& own, const std::string& text) { ev.push_back("error " + own + " | " + text); };
    int questions = 0;
    e.OnAbortConfirm = [&](TAbortProcess, bool& canAbort) {
      ev.push_back("abort?");
      canAbort = rule == ErrorRule::AskAndAbort && ++questions == 4;
    };
    for (const char* name : {"abort", "close", "done"}) {
      std::string n = name;
      auto note = [&ev, n] { ev.push_back(n); };
      if (n == "abort") e.OnAbort = note;
      if (n == "close") e.OnClose = note;
      if (n == "done") e.OnDone = note;
    }
    e.OnRemoveFile = [&](const std::string& f, DateTimeRec) {
      ev.push_back("remove " + fs::path(f).filename().string());
    };
    EXPECT_TRUE(e.InternalExchangeInit());
    e.LoadThreads = threads;
    e.LoadChunkLines = chunk;
    r.ok = e.LoadFromData((dir / "calls.zu").string(), r.count, true);

    r.workingFile = test::slurp(files.FileOfKind("tf"));
    r.badFile = test::slurp(files.FileOfKind("bad"));
    r.badRecords = e.badRecords().entries();
    r.extensions = e.data().INT;
    r.era = e.config().fiIdNations;
    r.summary = e.lastLoad();
    return r;
  }

  static void expectSame(const LoadRun& a, const LoadRun& b, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(a.ok, b.ok);
    EXPECT_EQ(a.count, b.count);
    EXPECT_TRUE(a.workingFile == b.workingFile)
        << "working file: " << a.workingFile.size() << " vs " << b.workingFile.size() << " bytes";
    EXPECT_EQ(a.badFile, b.badFile);
    EXPECT_EQ(a.badRecords, b.badRecords);
    EXPECT_EQ(a.extensions, b.extensions);
    EXPECT_EQ(a.era, b.era);
    const LoadSummary &s = a.summary, &t = b.summary;
    EXPECT_EQ(std::tie(s.linesRead, s.linesDone, s.badLines, s.stored, s.refused, s.incoming, s.replayed),
              std::tie(t.linesRead, t.linesDone, t.badLines, t.stored, t.refused, t.incoming, t.replayed));
    EXPECT_EQ(std::tie(s.bytesRead, s.fileSize, s.inputBytes, s.end, s.errorText),
              std::tie(t.bytesRead, t.fileSize, t.inputBytes, t.end, t.errorText));
    ASSERT_EQ(a.events.size(), b.events.size());
    for (std::size_t i = 0; i < a.events.size(); ++i) ASSERT_EQ(a.events[i], b.events[i]) << "event " << i;
  }

  int runs_ = 0;
};

TEST_F(ParallelLoad, GivesWhatOneThreadGivesForEveryChunkSize) {
  test::PinnedClock clock(dayNumber(2024, 10, 1), 8 * 3600);
  struct Case {
    ErrorRule rule;
    std::string_view lastEnd;
  };
  for (const Case& c :
       {Case{ErrorRule::Silent, "\r\n\r\n"}, Case{ErrorRule::AskAndGoOn, ""}, Case{ErrorRule::AskAndAbort, "\r\n"}}) {
    const std::string input = mixedInput(1500, 7 + static_cast<std::uint32_t>(c.rule), c.lastEnd);
    const LoadRun one = run(input, c.rule, 1, 2048);
    // The input holds what the comparison is about.
    const LoadSummary& s = one.summary;
    if (c.rule == ErrorRule::AskAndAbort) {
      EXPECT_EQ(s.end, LoadEnd::AbortedByRule);
      EXPECT_GT(s.linesRead, 20);
      EXPECT_LT(s.bytesRead, s.fileSize / 4) << "aborted early in the file";
      EXPECT_TRUE(one.workingFile.empty());
    } else {
      EXPECT_TRUE(one.ok);
      EXPECT_GT(s.stored, 800);
      EXPECT_GT(s.incoming, 80);
      EXPECT_GT(s.refused, 80);
      EXPECT_GT(s.badLines, 150);
      EXPECT_EQ(one.workingFile.size(), static_cast<std::size_t>(s.stored) * TPhoneX::kSize);
    }
    for (auto [threads, chunk] : {std::pair{1, 1}, {2, 1}, {4, 3}, {3, 7}, {2, 64}, {8, 2048}})
      expectSame(one, run(input, c.rule, threads, chunk),
                 std::to_string(threads) + " threads, " + std::to_string(chunk) + " lines a chunk");
  }
}

TEST_F(ParallelLoad, RawRecordsGiveWhatOneThreadGives) {
  test::PinnedClock clock(dayNumber(2024, 10, 1), 8 * 3600);
  const std::string input = mixedInput(800, 11, "\r\n");
  const LoadRun one = run(input, ErrorRule::Silent, 1, 2048, true);
  EXPECT_GT(one.summary.stored, 300);
  EXPECT_GT(one.summary.badLines, 50);
  EXPECT_NE(one.summary.linesRead, run(input, ErrorRule::Silent, 1, 2048).summary.linesRead)
      << "lone CRs and LFs are no record ends here";
  for (auto [threads, chunk] : {std::pair{2, 1}, {4, 5}})
    expectSame(one, run(input, ErrorRule::Silent, threads, chunk, true),
               std::to_string(threads) + " threads, " + std::to_string(chunk) + " lines a chunk");
}

TEST_F(ParallelLoad, LeavesTheEraAndTheCallerNamesOfTheLinesTakenInOrder) {
  test::PinnedClock clock(dayNumber(2024, 10, 1), 8 * 3600);
  // The last call is of the old numbering; extension 21 prints two names (the first counts), and
  // the name on an undecodable line is never read.
  const std::string input = ateusLine("21", "4", "224111222", 60) + " Petr\r\n" +
                            ateusLine("21", "4", "224111223", 60) + " Jana\r\n" + test::garbledLine() + " Sklad\r\n" +
                            ateusLine("22", "5", "541234567", 60) + " Dvur\r\n" +
                            ateusLine("20", "4", "0541234567", 60, 0, "10.05.01") + "\r\n";
  for (auto [threads, chunk] : {std::pair{1, 2048}, {3, 1}, {2, 2}}) {
    LoadRun r = run(input, ErrorRule::Silent, threads, chunk);
    EXPECT_EQ(r.era, "0") << threads;
    EXPECT_EQ(r.extensions, (Lines{"20=0,Recepce", "21=1,Petr", "22=2,Dvur"})) << threads;
  }
}

}  // namespace
}  // namespace zunda
