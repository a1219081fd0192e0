// Loads killed (SIGKILL, as kill -9 or a power cut leaves them) at every step: at chosen file
// operations (each write, flush, truncation, rename and removal of the intake, the journal and the
// working file), while the stored records are replayed to a host that listens, while lines are
// read, at random moments, and the real zunda-cli at random moments. After each kill the next
// start completes or rolls back the load, and an input that is back under its name is loaded
// again. Every call must then be stored exactly once, the input must be under its name or in the
// backup folder and never in between, and nothing of the load may be left behind.
//
// The default run has a dozen kill points; ZUNDA_SLOW_TESTS=1 runs a few hundred and prints the
// figures (see the README).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>

#include "cli_support.h"
#include "engine/inputintake.h"
#include "engine/loadjournal.h"
#include "file_faults.h"
#include "tarificator_fixture.h"

namespace zunda {
namespace {

using test::ateusLine;

bool slowRun() {
  const char* v = std::getenv("ZUNDA_SLOW_TESTS");
  return v && *v && std::string(v) != "0";
}

std::string callLine(int i) {
  return ateusLine(i % 2 ? "20" : "21", "4", "54" + padLeft(std::to_string(i), 7, '0'), 10 + i % 500);
}

// What identifies a call: extension, line, number, date, time, duration.
std::string key(const TPhoneX& r) {
  return r.extension() + "|" + r.line() + "|" + r.number() + "|" + std::to_string(r.date()) + "|" +
         std::to_string(r.time()) + "|" + std::to_string(r.duration());
}

struct Figures {
  int points = 0, rolledBack = 0, completed = 0, lost = 0, doubled = 0;
  void add(const Figures& o) {
    points += o.points;
    rolledBack += o.rolledBack;
    completed += o.completed;
    lost += o.lost;
    doubled += o.doubled;
  }
};

struct KillPoint {
  enum Kind { FileOperation, Replay, Reading, Moment } kind;
  long at;         // the operation, the record, the line, or microseconds
  bool listening;  // the host listens to the records (OnSave), so the stored ones are replayed
};

std::string describe(const KillPoint& p) {
  static const char* kinds[] = {"file operation", "replayed record", "line", "microsecond"};
  return std::string(kinds[p.kind]) + " " + std::to_string(p.at) + (p.listening ? " (host listening)" : "");
}

class LoadKill : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    install();
    (void)TzuDM2002::shared();  // parsed once here, not in every child
    lines = slowRun() ? 20000 : 5000;
    std::vector<std::string> text;
    for (int i = 0; i < lines; ++i) text.push_back(callLine(i));
    inputBytes = toCp1250(joinLinesCrlf(text));
    in = folder() / "calls.zu";
    // The stored calls a listening host gets replayed: a clean load of other lines, repeated.
    std::vector<std::string> other;
    for (int i = 0; i < 1000; ++i) other.push_back(callLine(900000 + i));
    writeFileAtomic(in, toCp1250(joinLinesCrlf(other)));
    start();
    InputIntake intake(*engine);
    int count = 0;
    ASSERT_TRUE(intake.load(in, count, false).loaded);
    std::vector<TPhoneX> once = stored();
    std::string bytes;
    for (int i = 0; i < (slowRun() ? 50 : 20); ++i)
      for (const TPhoneX& r : once) bytes += r.bytes();
    storedBefore = bytes;
    // The calls of a clean load of the input.
    prepare();
    ASSERT_TRUE(intake.load(in, count, false).loaded);
    std::vector<TPhoneX> all = stored();
    for (std::size_t i = storedBefore.size() / TPhoneX::kSize; i < all.size(); ++i) ++expected[key(all[i])];
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(lines));
    engine.reset();
  }

  // The work folder as it was before the load: the stored calls and the input, nothing else.
  void prepare() {
    std::error_code ec;
    fs::remove_all(folder() / "BCKP", ec);
    writeFileAtomic(files->FileOfKind("tf"), storedBefore);
    writeFileAtomic(in, inputBytes);
  }

  // Runs the load in a child that is killed at `p`; returns whether it ran to its end.
  bool runKilled(const KillPoint& p) {
    pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
      test::FaultyFileEnv env;
      if (p.kind == KillPoint::FileOperation) env.killAtOperation(p.at);
      ScopedFileEnv scope(env);
      try {
        TTarificator e(*files);
        e.LoadingMode = TLoadingMode::lmFileOnly;
        // Lines worked out on two threads, in small chunks: a kill finds them busy ahead of the
        // lines taken.
        e.LoadThreads = 2;
        e.LoadChunkLines = 64;
        if (!e.InternalExchangeInit()) ::_exit(2);
        long replayed = 0, read = 0;
        if (p.listening)
          e.OnSave = [&](const TPhoneX&) {
            if (p.kind == KillPoint::Replay && ++replayed == p.at) ::raise(SIGKILL);
          };
        e.OnProcessed = [&] {
          if (p.kind == KillPoint::Reading && ++read == p.at) ::raise(SIGKILL);
        };
        InputIntake intake(e);
        int count = 0;
        IntakeResult r = intake.load(in, count, false);
        ::_exit(r.loaded && r.problem.empty() ? 0 : 3);
      } catch (...) {
        ::_exit(4);
      }
    }
    if (p.kind == KillPoint::Moment) {
      ::usleep(static_cast<useconds_t>(p.at));
      ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  // The number of file operations of a whole load.
  long operationsOfALoad(bool listening) {
    prepare();
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return 0;
    pid_t child = ::fork();
    if (child == 0) {
      test::FaultyFileEnv env;
      {
        ScopedFileEnv scope(env);
        TTarificator e(*files);
        e.InternalExchangeInit();
        if (listening) e.OnSave = [](const TPhoneX&) {};
        InputIntake intake(e);
        int count = 0;
        intake.load(in, count, false);
      }
      long n = env.operations();
      (void)!::write(pipeFds[1], &n, sizeof n);
      ::_exit(0);
    }
    ::close(pipeFds[1]);
    long n = 0;
    (void)!::read(pipeFds[0], &n, sizeof n);
    ::close(pipeFds[0]);
    ::waitpid(child, nullptr, 0);
    return n;
  }

  // After a kill: the next start finishes the load; the input is under its name or in the backup
  // folder; an input back under its name is loaded again; then every call is counted.
  Figures check(const std::string& what) {
    SCOPED_TRACE(what);
    Figures f;
    f.points = 1;
    start();
    for (const auto& entry : fs::directory_iterator(folder())) {
      std::string name = entry.path().filename().string();
      EXPECT_TRUE(name.find('~') == std::string::npos && name != "Zunda.tf-journal") << "left behind: " << name;
    }
    std::vector<fs::path> backups;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder() / "BCKP", ec)) backups.push_back(entry.path());
    const bool inPlace = fs::exists(in);
    EXPECT_NE(inPlace, !backups.empty()) << "the input is under its name or in the backup folder, not both, not neither";
    EXPECT_LE(backups.size(), 1u);
    const std::string wf = workingBytes();
    EXPECT_EQ(wf.substr(0, storedBefore.size()), storedBefore) << "a stored call changed";
    if (inPlace) {
      EXPECT_EQ(readFileOrThrow(in), inputBytes);
      EXPECT_EQ(wf, storedBefore) << "a load rolled back leaves the working file as it was";
      ++f.rolledBack;
      InputIntake intake(*engine);
      int count = 0;
      EXPECT_TRUE(intake.load(in, count, false).loaded);
    } else {
      if (!backups.empty()) {
        EXPECT_EQ(readFileOrThrow(backups[0]), inputBytes);
      }
      ++f.completed;
    }
    std::map<std::string, int> got;
    std::vector<TPhoneX> all = stored();
    for (std::size_t i = storedBefore.size() / TPhoneX::kSize; i < all.size(); ++i) ++got[key(all[i])];
    for (const auto& [k, n] : expected) {
      int have = got.count(k) ? got[k] : 0;
      if (have < n) f.lost += n - have;
      if (have > n) f.doubled += have - n;
    }
    for (const auto& [k, n] : got)
      if (!expected.count(k)) f.doubled += n;
    EXPECT_EQ(f.lost, 0);
    EXPECT_EQ(f.doubled, 0);
    engine.reset();
    return f;
  }

  void report(const char* name, const Figures& f) {
    std::cout << "[ figures  ] " << name << ": " << f.points << " kill points, " << f.rolledBack << " rolled back, "
              << f.completed << " completed, " << f.lost << " calls lost, " << f.doubled << " calls doubled\n";
    RecordProperty("kill_points", f.points);
    RecordProperty("lost", f.lost);
    RecordProperty("doubled", f.doubled);
  }

  int lines = 0;
  std::string inputBytes, storedBefore;
  fs::path in;
  std::map<std::string, int> expected;
};

TEST_F(LoadKill, EveryCallOnceAfterAKillAtAnyStep) {
  const long quiet = operationsOfALoad(false), listening = operationsOfALoad(true);
  ASSERT_GT(quiet, 10);
  std::vector<KillPoint> points;
  if (slowRun()) {
    for (long op = 1; op <= quiet; ++op) points.push_back({KillPoint::FileOperation, op, false});
    for (long op = 1; op <= listening; op += 2) points.push_back({KillPoint::FileOperation, op, true});
    std::mt19937 rng(11);
    const long stored = static_cast<long>(storedBefore.size() / TPhoneX::kSize);
    for (int i = 0; i < 25; ++i) {
      points.push_back({KillPoint::Replay, 1 + static_cast<long>(rng() % stored), true});
      points.push_back({KillPoint::Reading, 1 + static_cast<long>(rng() % lines), i % 2 == 0});
    }
    for (int i = 0; i < 60; ++i) points.push_back({KillPoint::Moment, static_cast<long>(rng() % 400000), i % 3 == 0});
  } else {
    for (long op : {1L, 2L, 4L, quiet / 3, quiet / 2, quiet - 6, quiet - 3, quiet - 1})
      points.push_back({KillPoint::FileOperation, op, false});
    points.push_back({KillPoint::FileOperation, listening / 2, true});
    points.push_back({KillPoint::Replay, 100, true});
    points.push_back({KillPoint::Reading, 1, false});
    points.push_back({KillPoint::Reading, lines - 1, true});
  }
  Figures all;
  for (const KillPoint& p : points) {
    prepare();
    runKilled(p);
    all.add(check("killed at " + describe(p)));
    if (HasFailure()) break;
  }
  report("intake", all);
  EXPECT_GT(all.rolledBack, 0);
  EXPECT_GT(all.completed, 0);
}

// The real program, killed at random moments of a load, as a user's kill -9 or power cut meets it.
TEST_F(LoadKill, KilledCommandLineLoadsLoseAndDoubleNothing) {
  auto load = [&] { return test::cliArgs({"--workdir", folder().string(), "load", in.string(), "--quiet"}); };
  // How long a whole load takes, to spread the kills over it.
  prepare();
  auto t0 = std::chrono::steady_clock::now();
  ASSERT_TRUE(test::runProgram(load()).ok());
  const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);

  std::mt19937 rng(5);
  Figures all;
  const int rounds = slowRun() ? 60 : 2;
  for (int round = 0; round < rounds; ++round) {
    prepare();
    test::ChildProcess cli(load());
    ::usleep(static_cast<useconds_t>(rng() % static_cast<unsigned>(whole.count() + 1)));
    cli.signal(SIGKILL);
    cli.wait();
    all.add(check("zunda-cli killed in round " + std::to_string(round)));
    if (HasFailure()) break;
  }
  report("zunda-cli", all);
}

}  // namespace
}  // namespace zunda
