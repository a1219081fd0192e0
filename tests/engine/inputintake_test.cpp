// The intake of input files: the input taken over for the load, what is appended to it meanwhile,
// the move into the backup folder, the way back under its name, a failed write of the working
// file, and the recovery of a load that was interrupted.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/inputintake.h"
#include "engine/loadjournal.h"
#include "engine/storedcalls.h"
#include "file_faults.h"
#include "tarificator_fixture.h"

namespace zunda {
namespace {

using test::ateusLine;
using test::garbledLine;
using Lines = std::vector<std::string>;

// The line of call number i: its number carries i, so that every call is told from the others.
std::string callLine(int i) { return ateusLine(i % 2 ? "20" : "21", "4", "54" + padLeft(std::to_string(i), 7, '0'), 10 + i % 500); }

Lines callLines(int first, int count) {
  Lines lines;
  for (int i = first; i < first + count; ++i) lines.push_back(callLine(i));
  return lines;
}

std::string crlf(const Lines& lines) { return toCp1250(joinLinesCrlf(lines)); }

class Intake : public test::EngineFixture {
 protected:
  IntakeResult intake(const fs::path& in, IntakeOptions options = {}) {
    InputIntake i(*engine);
    int count = 0;
    return i.load(in, count, false, options);
  }
  // The input files of the folder (what is neither the program's nor a backup).
  Lines leftovers() const {
    Lines names;
    for (const auto& entry : fs::directory_iterator(folder())) {
      std::string name = entry.path().filename().string();
      if (name.find('~') != std::string::npos || name.find("journal") != std::string::npos) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // The backup copies of the input calls.zu.
  Lines backups() const {
    Lines names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder() / "BCKP", ec))
      if (startsWith(entry.path().filename().string(), "calls[")) names.push_back(entry.path().string());
    return names;
  }
  // The number of each stored call, in file order.
  Lines storedNumbers() const {
    Lines numbers;
    for (const TPhoneX& r : stored()) numbers.push_back(r.number());
    return numbers;
  }
  static Lines numbersOf(int first, int count) {
    Lines numbers;
    for (int i = first; i < first + count; ++i) numbers.push_back("54" + padLeft(std::to_string(i), 7, '0'));
    return numbers;
  }
};

TEST_F(Intake, LinesAppendedDuringTheLoadAreNeitherMovedAwayNorLost) {
  install();
  TTarificator& e = start();
  const fs::path in = input("calls.zu", callLines(0, 1500));
  const std::string original = readFileOrThrow(in);
  const fs::path taken = folder() / "calls~loading.zu";
  // A capture appends by name while the load reads (its lines start a new file), and a writer that
  // holds the taken-over file open appends to it after the load has read it to its end.
  int line = 0, held = -1;
  e.OnProcessed = [&] {
    if (++line != 10) return;
    appendToFile(in, crlf({callLine(5000)}));
    held = ::open(taken.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  };
  e.OnClose = [&] {
    ASSERT_GE(held, 0);
    std::string late = crlf({callLine(6000)});
    ASSERT_EQ(::write(held, late.data(), late.size()), static_cast<ssize_t>(late.size()));
    ::close(held);
    appendToFile(in, crlf({callLine(5001)}));
  };

  IntakeResult r = intake(in);
  EXPECT_TRUE(r.loaded);
  EXPECT_EQ(r.fate, InputFate::MovedToBackup);
  EXPECT_TRUE(r.problem.empty()) << r.problem;
  EXPECT_EQ(storedNumbers(), numbersOf(0, 1500));
  ASSERT_EQ(backups(), Lines{r.inputNow.string()});
  EXPECT_EQ(readFileOrThrow(r.inputNow), original) << "the backup holds exactly what was loaded";
  EXPECT_EQ(r.restBytes, crlf({callLine(6000)}).size());
  EXPECT_EQ(readFileOrThrow(in), crlf({callLine(6000), callLine(5000), callLine(5001)}))
      << "the unread lines are back under the input's name, the older before the newer";
  EXPECT_EQ(leftovers(), Lines{"Zunda.tf-journal.lock"});

  // The next load takes the rest: every call once.
  e.OnProcessed = nullptr;
  e.OnClose = nullptr;
  ASSERT_TRUE(intake(in).loaded);
  Lines expected = numbersOf(0, 1500);
  for (int i : {6000, 5000, 5001}) expected.push_back(numbersOf(i, 1)[0]);
  EXPECT_EQ(storedNumbers(), expected);
  EXPECT_FALSE(fs::exists(in));
}

TEST_F(Intake, ACaptureWritingThroughoutTheLoadLosesNoLine) {
  install();
  start();
  const fs::path in = input("calls.zu", callLines(0, 20000));
  std::atomic<bool> done{false};
  std::atomic<int> written{0};
  // A capture that opens the file by name for every line, as the capture of this program does.
  std::thread capture([&] {
    for (int i = 100000; !done.load() || written.load() < 50; ++i) {
      appendToFile(in, crlf({callLine(i)}));
      ++written;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  IntakeResult r = intake(in);
  done = true;
  capture.join();
  ASSERT_TRUE(r.loaded) << r.problem;
  for (int round = 0; fs::exists(in) && round < 5; ++round) ASSERT_TRUE(intake(in).loaded);
  Lines expected = numbersOf(0, 20000);
  Lines appended = numbersOf(100000, written.load());
  expected.insert(expected.end(), appended.begin(), appended.end());
  Lines got = storedNumbers();
  std::sort(got.begin(), got.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(got, expected) << "every line once";
}

TEST_F(Intake, AFailedWriteOfTheWorkingFileLeavesItAndPutsTheInputBack) {
  install();
  start();
  ASSERT_TRUE(intake(input("first.zu", callLines(0, 3))).loaded);
  const std::string before = workingBytes();
  const fs::path in = input("calls.zu", callLines(100, 1200));
  const std::string original = readFileOrThrow(in);

  // The disk is full after the first block of new records.
  test::FaultyFileEnv env;
  env.failWritesAfter(600 * TPhoneX::kSize, {test::FileOp::PositionedWrite});
  IntakeResult r;
  {
    ScopedFileEnv scope(env);
    r = intake(in);
  }
  EXPECT_FALSE(r.loaded);
  EXPECT_EQ(r.fate, InputFate::Restored);
  EXPECT_EQ(workingBytes(), before) << "the working file is as it was";
  EXPECT_EQ(readFileOrThrow(in), original) << "the input is back under its name, whole";
  EXPECT_TRUE(backups().empty());
  EXPECT_EQ(leftovers(), Lines{"Zunda.tf-journal.lock"});
  const LoadSummary& s = engine->lastLoad();
  EXPECT_EQ(s.end, LoadEnd::AbortedByError);
  EXPECT_NE(s.errorText.find(files->FileOfKind("tf").string() + ": zápis selhal: " + std::strerror(ENOSPC)),
            std::string::npos)
      << s.errorText;
}

TEST_F(Intake, ARefusedInputGoesBackBeforeTheLinesWrittenMeanwhile) {
  install();
  TTarificator& e = start();
  const Lines junk = {garbledLine("a"), garbledLine("b")};
  const fs::path in = input("calls.zu", junk);
  e.OnProcessed = [&] {
    if (!fs::exists(in)) appendToFile(in, crlf({callLine(1)}));
  };
  IntakeResult r = intake(in);
  EXPECT_FALSE(r.loaded);
  EXPECT_EQ(r.fate, InputFate::Restored);
  EXPECT_EQ(engine->lastLoad().end, LoadEnd::AllLinesBad);
  EXPECT_EQ(readFileOrThrow(in), crlf(junk) + crlf({callLine(1)}));
  EXPECT_EQ(leftovers(), Lines{"Zunda.tf-journal.lock"});
  EXPECT_FALSE(fs::exists(files->FileOfKind("tf")));
}

TEST_F(Intake, AnInputThatStaysInPlaceIsOnlyRead) {
  install();
  start();
  const fs::path in = input("calls.zu", callLines(0, 3));
  const std::string original = readFileOrThrow(in);
  IntakeResult r = intake(in, {.moveInput = false});
  EXPECT_TRUE(r.loaded);
  EXPECT_EQ(r.fate, InputFate::LeftInPlace);
  EXPECT_EQ(readFileOrThrow(in), original);
  EXPECT_EQ(stored().size(), 3u);
  EXPECT_EQ(leftovers(), Lines{"Zunda.tf-journal.lock"});

  // A missing file reads nothing and changes nothing.
  r = intake(folder() / "missing.zu");
  EXPECT_TRUE(r.loaded);
  EXPECT_EQ(r.fate, InputFate::Missing);
  EXPECT_EQ(stored().size(), 3u);
}

// An interrupted load as a kill leaves it: the journal, the input under its taken-over name, and
// `appended` records of the load (plus a torn part of one) after the stored ones.
struct Interrupted {
  LoadJournal journal;
  fs::path journalPath;
};

class Recovery : public Intake {
 protected:
  Interrupted interrupt(LoadJournal::State state, int appended, bool foreignRecord = false) {
    install();
    start();
    EXPECT_TRUE(intake(input("first.zu", callLines(0, 3))).loaded);
    before = workingBytes();
    in = input("calls.zu", callLines(100, 5));
    original = readFileOrThrow(in);
    Interrupted k;
    k.journal.state = state;
    k.journal.input = in;
    k.journal.taken = folder() / "calls~loading.zu";
    k.journal.workingFile = files->FileOfKind("tf");
    k.journal.backupFolder = folder() / "BCKP";
    k.journal.records = 3;
    k.journal.stamp = {dayNumber(2024, 4, 2), 3600};
    k.journal.loadedBytes = original.size();
    k.journal.rest = folder() / "calls~unread.zu";
    k.journalPath = LoadJournal::pathFor(files->FileOfKind("tf"));
    k.journal.save(k.journalPath);
    fs::rename(in, k.journal.taken);
    WorkingFile wf(files->FileOfKind("tf"));
    for (int i = 0; i < appended; ++i) {
      TPhoneX r = stored()[0];
      r.setNumber(numbersOf(100 + i, 1)[0]);
      if (!(foreignRecord && i == 0)) {
        r.setLoadDate(k.journal.stamp.day);
        r.setLoadTime(k.journal.stamp.seconds);
      }
      wf.append(r);
    }
    wf.close();
    if (appended > 0 && state == LoadJournal::State::Loading)
      appendToFile(files->FileOfKind("tf"), std::string(100, 'x'));  // a record cut short by the kill
    withRecords = workingBytes();
    return k;
  }
  // The next start, with what it reports.
  std::optional<IntakeResult> restart() {
    std::optional<IntakeResult> report;
    engine = std::make_unique<TTarificator>(*files);
    engine->OnLoadRecovered = [&](const IntakeResult& r) { report = r; };
    EXPECT_TRUE(engine->InternalExchangeInit());
    return report;
  }
  fs::path in;
  std::string before, original, withRecords;
};

TEST_F(Recovery, ALoadKilledWhileAppendingIsRolledBack) {
  Interrupted k = interrupt(LoadJournal::State::Loading, 4);
  // Until then, readers see only the stored calls, not the records of the unfinished load.
  EXPECT_EQ(readStoredCalls(files->FileOfKind("tf"), [](const TPhoneX&) {}), 3);

  std::optional<IntakeResult> r = restart();
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->loaded);
  EXPECT_TRUE(r->problem.empty()) << r->problem;
  EXPECT_EQ(r->recordsRemoved, 4);
  EXPECT_EQ(r->fate, InputFate::Restored);
  EXPECT_EQ(workingBytes(), before);
  EXPECT_EQ(readFileOrThrow(in), original);
  EXPECT_FALSE(fs::exists(k.journalPath));
  EXPECT_EQ(leftovers(), Lines{"Zunda.tf-journal.lock"});
  EXPECT_FALSE(restart()) << "nothing left to recover";
}

TEST_F(Recovery, ALoadKilledAfterItsRecordsWereStoredIsCompleted) {
  Interrupted k = interrupt(LoadJournal::State::Stored, 5);
  const std::string late = crlf({callLine(7000)});
  appendToFile(k.journal.taken, late);  // written to the taken-over file after the load read it
  std::optional<IntakeResult> r = restart();
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->loaded);
  EXPECT_TRUE(r->problem.empty()) << r->problem;
  EXPECT_EQ(r->fate, InputFate::MovedToBackup);
  EXPECT_EQ(workingBytes(), withRecords) << "the load's records stay";
  ASSERT_EQ(backups(), Lines{r->inputNow.string()});
  EXPECT_EQ(fs::path(r->inputNow).filename(), "calls[02042024010000].zu");
  EXPECT_EQ(readFileOrThrow(r->inputNow), original);
  EXPECT_EQ(readFileOrThrow(in), late) << "the unread line is back under the input's name";
  EXPECT_EQ(leftovers(), Lines{"Zunda.tf-journal.lock"});
}

TEST_F(Recovery, WhatCannotBeRecoveredIsReportedAndStopsTheNextLoad) {
  Interrupted k = interrupt(LoadJournal::State::Loading, 2, /*foreignRecord=*/true);
  std::optional<IntakeResult> r = restart();
  ASSERT_TRUE(r);
  EXPECT_NE(r->problem.find("nepatří přerušenému načítání"), std::string::npos) << r->problem;
  EXPECT_EQ(workingBytes(), withRecords) << "nothing is cut when a record is not the load's";
  EXPECT_TRUE(fs::exists(k.journalPath));
  EXPECT_THROW(intake(input("next.zu", callLines(200, 2))), Error);
  EXPECT_TRUE(fs::exists(folder() / "next.zu")) << "the refused load did not touch its input";

  // A journal that cannot be understood is reported the same way.
  writeFileAtomic(k.journalPath, "Zunda load journal 1\nstate=loading\n");
  r = restart();
  ASSERT_TRUE(r);
  EXPECT_NE(r->problem.find("poškozený deník načítání"), std::string::npos) << r->problem;
}

TEST_F(Recovery, ALoadStillRunningInAnotherProgramIsLeftAlone) {
  Interrupted k = interrupt(LoadJournal::State::Loading, 2);
  std::optional<LoadLock> running = LoadLock::tryAcquire(files->FileOfKind("tf"));
  ASSERT_TRUE(running);
  EXPECT_FALSE(restart());
  EXPECT_EQ(workingBytes(), withRecords);
  EXPECT_TRUE(fs::exists(k.journalPath));
  EXPECT_THROW(intake(input("next.zu", callLines(200, 2))), Error) << "a second load waits for the first";
  running.reset();
  std::optional<IntakeResult> r = restart();
  ASSERT_TRUE(r);
  EXPECT_EQ(workingBytes(), before);
}

TEST_F(Intake, ReadingTheStoredCallsChangesNothing) {
  install();
  TTarificator& e = start();
  EXPECT_TRUE(e.StoredRecords().empty());
  EXPECT_FALSE(fs::exists(files->FileOfKind("tf"))) << "reading creates no working file";
  ASSERT_TRUE(intake(input("calls.zu", {ateusLine("20", "4", "224111222", 125), callLine(1)})).loaded);
  // The number list names the first number after its call was stored.
  TPhoneX first = stored()[0];
  first.setSecondText("");
  { WorkingFile wf(files->FileOfKind("tf")); wf.write(0, first); }
  const std::string bytes = workingBytes();
  const auto mtime = fs::last_write_time(files->FileOfKind("tf"));

  EXPECT_EQ(e.StoredRecords()[0].secondText(), "") << "as stored";
  EXPECT_EQ(e.StoredRecords(TTarificator::StoredForm::Repriced)[0].secondText(), "Pizzerie U Karla")
      << "re-priced in memory";
  EXPECT_EQ(workingBytes(), bytes);
  EXPECT_EQ(fs::last_write_time(files->FileOfKind("tf")), mtime);

  // Re-pricing the stored calls is its own operation, and it writes only what changed.
  TTarificator::RepriceResult r = e.RepriceStored(false);
  EXPECT_EQ(r.records, 2);
  EXPECT_EQ(r.changed, 1);
  EXPECT_EQ(stored()[0].secondText(), "Pizzerie U Karla");
  const std::string repriced = workingBytes();
  EXPECT_EQ(e.RepriceStored(false).changed, 0);
  EXPECT_EQ(workingBytes(), repriced);
}

}  // namespace
}  // namespace zunda
