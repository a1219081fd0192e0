// The engine's processing pipeline: reading, storing and handing records to the host, the replay,
// the error rule, rollback, and the loads that end without reading.
#include <gtest/gtest.h>

#include "exchange/linedecoder.h"
#include "tarificator_fixture.h"

namespace zunda {
namespace {

using test::ateusLine;
using test::garbledLine;
using Lines = std::vector<std::string>;

class EngineLoad : public test::EngineFixture {};

TEST_F(EngineLoad, StoresDecodedPricedCallsAndHandsThemToTheHost) {
  test::PinnedClock clock(dayNumber(2024, 3, 31), 12 * 3600);
  install();
  TTarificator& e = start();
  fs::path in = input("calls.zu", {ateusLine("20", "4", "224111222", 125),   // local, named in [SC]
                                   garbledLine(),
                                   ateusLine("21", "5", "541234567", 300),   // long distance
                                   ateusLine("21", "4", "004312345678", 60),  // abroad
                                   ateusLine("20", "4", "2123456", 60)});    // too short: refused
  int count = -1;
  ASSERT_TRUE(load(in, &count));

  EXPECT_EQ(events, (Lines{"open calls.zu", "close", "done", "remove calls.zu"}));
  std::vector<TPhoneX> file = stored();
  ASSERT_EQ(file.size(), 3u);
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(count, 3);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(file[i], saved[i]) << "record " << i;
  EXPECT_EQ(file[0].kind(), 2);
  EXPECT_EQ(file[1].kind(), 4);
  EXPECT_EQ(file[2].kind(), 5);
  for (const TPhoneX& r : file) {
    EXPECT_GT(r.price(), 0) << r.number();
    EXPECT_EQ(r.loadDate(), dayNumber(2024, 3, 31));
    EXPECT_EQ(r.loadTime(), 12 * 3600);
  }
  EXPECT_EQ(removedAt, (DateTimeRec{dayNumber(2024, 3, 31), 12 * 3600}));
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].description(), "== CHYBNÁ DÉLKA ==");

  const LoadSummary& s = e.lastLoad();
  EXPECT_EQ(s.linesRead, 5);
  EXPECT_EQ(s.linesDone, 4);
  EXPECT_EQ(s.badLines, 1);
  EXPECT_EQ(s.stored, 3);
  EXPECT_EQ(s.refused, 1);
  // Bit 0x08 keeps the undecodable line in the "bad" file; bit 0x10 (off here) the list.
  EXPECT_EQ(test::readCp1250(files->FileOfKind("bad")), (Lines{garbledLine()}));
  EXPECT_TRUE(e.badRecords().empty());
  EXPECT_TRUE(errors.empty()) << "skipped silently by default";
}

TEST_F(EngineLoad, ReplaysStoredRecordsAtTheNextLoad) {
  install({"optParameters=" + std::to_string(0x10)});
  TTarificator& e = start();
  ASSERT_TRUE(load(input("a.zu", {ateusLine("20", "4", "224111222", 125), ateusLine("21", "5", "541234567", 300)})));
  std::vector<TPhoneX> first = stored();
  // A deleted and an archived record stay in the file but are never replayed.
  TPhoneX deleted = first[0], archived = first[1];
  deleted.setStatus(TPhoneX::kStatusDeleted);
  archived.setStatus(TPhoneX::kStatusArchived);
  {
    WorkingFile wf(files->FileOfKind("tf"));
    wf.append(deleted);
    wf.append(archived);
  }
  clearEvents();

  // The replay renews the second text from the number list in what the host gets; the stored
  // records are never written back.
  const std::string before = workingBytes();
  int count = -1;
  ASSERT_TRUE(load(input("b.zu", {ateusLine("22", "4", "224111222", 10)}), &count));
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(count, 3) << "replayed and new records";
  EXPECT_EQ(saved[0].secondText(), "Pizzerie U Karla");
  EXPECT_EQ(stored()[0].secondText(), "");
  EXPECT_EQ(saved[1].secondText(), "");
  EXPECT_EQ(e.lastLoad().replayed, 2);
  EXPECT_EQ(stored().size(), 5u);
  EXPECT_EQ(workingBytes().substr(0, before.size()), before) << "the stored records are as they were";

  // A missing input: the stored records are replayed, the load succeeds, Count stays 0.
  clearEvents();
  ASSERT_TRUE(load(folder() / "missing.zu", &count));
  EXPECT_EQ(count, 0);
  EXPECT_EQ(saved.size(), 3u);
  EXPECT_EQ(events, (Lines{"open missing.zu", "done", "remove missing.zu"}));

  // lmFileUpdateOnly neither replays nor fires OnOpen.
  clearEvents();
  e.LoadingMode = TLoadingMode::lmFileUpdateOnly;
  ASSERT_TRUE(load(input("c.zu", {ateusLine("20", "4", "541234567", 30)}), &count));
  EXPECT_EQ(saved.size(), 1u);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(events, (Lines{"close", "done", "remove c.zu"}));
  EXPECT_EQ(stored().size(), 6u);
}

TEST_F(EngineLoad, ErrorRuleAsksAfterTheThirdFailureAndRefusalStartsTheCountAgain) {
  install({"sySkipErrorsOnLoading=0"});
  TTarificator& e = start();
  std::vector<bool> answers = {false, true};
  int asked = 0;
  e.OnAbortConfirm = [&](TAbortProcess why, bool& canAbort) {
    EXPECT_EQ(why, TAbortProcess::abBadLoading);
    canAbort = answers[static_cast<std::size_t>(asked++)];
  };
  ASSERT_TRUE(load(input("first.zu", {ateusLine("20", "4", "224111222", 125)})));
  const std::string before = workingBytes();
  clearEvents();

  Lines lines = {ateusLine("20", "4", "541234567", 30)};
  for (int i = 0; i < 7; ++i) lines.push_back(garbledLine("x\x01"));
  lines.push_back(ateusLine("21", "4", "541234567", 30));
  EXPECT_FALSE(load(input("bad.zu", lines)));
  EXPECT_EQ(asked, 2) << "after failures 3 and 6";
  EXPECT_EQ(errors.size(), 6u);
  ASSERT_EQ(errors.size(), 6u);
  std::string shown = garbledLine("x\x01");
  shown.replace(shown.find('\x01'), 1, "\xC5\xA3");
  EXPECT_EQ(errors[0], "Chyba na řádce 2\r\r" + shown + "\r\r{Chybný vstupní záznam č. 2}")
      << "control characters shown as character 254";
  EXPECT_EQ(events, (Lines{"open bad.zu", "close", "abort", "done"})) << "no OnRemoveFile after an abort";
  EXPECT_EQ(workingBytes(), before) << "the aborted load left the working file byte for byte";
  EXPECT_EQ(e.lastLoad().end, LoadEnd::AbortedByRule);
  EXPECT_TRUE(fs::exists(folder() / "bad.zu"));
}

TEST_F(EngineLoad, AnErrorThatStopsTheLoadRollsBackItsAppends) {
  install();
  start();
  ASSERT_TRUE(load(input("first.zu", {ateusLine("20", "4", "224111222", 125)})));
  const std::string before = workingBytes();
  clearEvents();
  // More new calls than one block of appends, after a replayed record whose name is renewed.
  Lines lines;
  for (int i = 0; i < 1200; ++i) lines.push_back(ateusLine("21", "4", "541234567", 10 + i % 100));
  int handed = 0;
  engine->OnSave = [&](const TPhoneX&) {
    if (++handed == 1100) throw FileError("disk", "no space left");
  };
  EXPECT_FALSE(load(input("many.zu", lines)));
  EXPECT_EQ(engine->lastLoad().end, LoadEnd::AbortedByError);
  EXPECT_EQ(engine->lastLoad().errorText, "disk: no space left");
  EXPECT_EQ(workingBytes(), before);
  EXPECT_EQ(events, (Lines{"open many.zu", "abort", "done"}));
}

TEST_F(EngineLoad, WithSkippingOnUndecodableLinesAreSilentAndARefusedAbortSilencesOtherErrors) {
  install({"sySkipErrorsOnLoading=1"});
  TTarificator& e = start();
  int asked = 0;
  e.OnAbortConfirm = [&](TAbortProcess, bool& canAbort) {
    ++asked;
    canAbort = false;
  };
  Lines lines = {garbledLine("n1"), garbledLine("n2"), garbledLine("n3")};
  for (int i = 0; i < 5; ++i) lines.push_back(ateusLine("20", "4", "541234567", 30 + i));
  // A host whose OnSave fails turns every call into an error of its line.
  e.OnSave = [](const TPhoneX&) { throw Error("the host failed"); };
  ASSERT_TRUE(load(input("noise.zu", lines)));
  EXPECT_EQ(asked, 1);
  ASSERT_EQ(errors.size(), 3u) << "the noise is skipped silently; after the refusal the rest is silent too";
  EXPECT_EQ(errors[0], "Chyba na řádce 4\r\r" + lines[3] + "\r\r{the host failed}");
}

TEST_F(EngineLoad, LoadsThatReadNothing) {
  struct Case {
    const char* name;
    bool emptyDef;
    Lines content;  // empty: an empty file
    bool result;
    Lines events;
  };
  const Case cases[] = {
      {"empty input file", false, {}, true, {"open in.zu", "close", "done", "remove in.zu"}},
      {"empty [DEF]", true, {ateusLine("20", "4", "541234567", 30)}, false, {"done"}},
      {"one undecodable line", false, {garbledLine()}, false, {"open in.zu", "close", "abort", "done"}},
      {"only undecodable lines", false, {garbledLine("a"), garbledLine("b"), garbledLine("c")}, false,
       {"open in.zu", "close", "abort", "done"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(files->FileOfKind("tf"));
    install();
    if (c.emptyDef) {
      Lines dt = test::readCp1250(files->FileOfKind("dt"));
      dt.erase(dt.begin() + 1, dt.begin() + 4);
      test::writeCp1250(files->FileOfKind("dt"), dt);
    }
    start();
    clearEvents();
    fs::path in = folder() / "in.zu";
    writeFileAtomic(in, c.content.empty() ? std::string() : toCp1250(joinLinesCrlf(c.content)));
    int count = -1;
    EXPECT_EQ(load(in, &count), c.result);
    EXPECT_EQ(events, c.events);
    EXPECT_TRUE(saved.empty());
    EXPECT_FALSE(fs::exists(files->FileOfKind("tf"))) << "an empty working file is not left behind";
  }
}

TEST_F(EngineLoad, MemoryModeRepricesTheHostsRecords) {
  install();
  TTarificator& e = start();
  TPhoneX call;
  call.setExtension("20");
  call.setLine("4");
  call.setNumber("541234567");
  call.setDuration(60);
  call.setDate(dayNumber(2024, 3, 5));
  call.setTime(36000);
  TPhoneX gone = call;
  gone.setStatus(TPhoneX::kStatusDeleted);
  TPhoneX incoming = call;
  incoming.setKind(TPhoneX::kKindIncoming);
  incoming.setNumber("224111222");
  std::vector<TPhoneX> source = {call, gone, incoming};
  std::size_t next = 0;
  e.LoadingMode = TLoadingMode::lmMemoryOnly;
  e.OnGetItem = [&](TPhoneX& data, bool& valid, int& max) {
    max = static_cast<int>(source.size());
    valid = next < source.size();
    if (valid) data = source[next++];
  };
  int count = -1;
  ASSERT_TRUE(load(folder() / "unused.zu", &count));
  EXPECT_EQ(count, 2);
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].kind(), 4) << "classified again";
  EXPECT_GT(saved[0].price(), 0);
  EXPECT_EQ(saved[1].kind(), TPhoneX::kKindIncoming);
  EXPECT_EQ(saved[1].secondText(), "== PŘÍCHOZÍ z Pizzerie U Karla");
  EXPECT_FALSE(fs::exists(files->FileOfKind("tf")));
}

TEST_F(EngineLoad, RepriceClassifiesOrRenewsTheSecondTextByKindStatusAndForce) {
  install();
  TTarificator& e = start();
  struct Case {
    bool force;
    int kind;
    int status;
    bool classified;
  };
  const Case cases[] = {{false, 0, 0, true},  {false, 1, 0, true},  {false, 8, 0, true},   {false, 17, 0, true},
                        {false, 2, 4, true},  {false, 2, 0, false}, {false, 5, 0, false},  {false, 7, 0, false},
                        {true, 2, 0, true},   {true, 6, 0, true},   {true, 7, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("force " + std::to_string(c.force) + " kind " + std::to_string(c.kind) + " status " +
                 std::to_string(c.status));
    TPhoneX r;
    r.setLine("4");
    r.setNumber("224111222");
    r.setDuration(60);
    r.setDate(dayNumber(2024, 3, 5));
    r.setTime(36000);
    r.setKind(static_cast<std::uint8_t>(c.kind));
    r.setStatus(static_cast<std::uint8_t>(c.status));
    r.setDescription("stale");
    bool changed = e.Reprice(c.force, r);
    EXPECT_EQ(r.description() != "stale", c.classified);
    if (c.classified) {
      EXPECT_TRUE(changed);
    } else {
      EXPECT_TRUE(changed) << "the second text was renewed";
      EXPECT_EQ(r.secondText(), c.kind == 7 ? "== PŘÍCHOZÍ z Pizzerie U Karla" : "Pizzerie U Karla");
      EXPECT_FALSE(e.Reprice(c.force, r)) << "nothing left to renew";
    }
  }
}

TEST_F(EngineLoad, IncomingNumbersKeepTheirDigitsAndParentPrefixesAreCut) {
  install({"fiIncomingSwitch=1", "fiIDIncomingStr=IN", "fiIncomingPosition=0"},
          {"4=0,PU\"81\"..", "5=1,PU\"\".."});
  start();
  std::string incoming = ateusLine("20", "5", "+42022411122", 30) + " IN";
  ASSERT_TRUE(load(input("in.zu", {ateusLine("20", "4", "81541234567", 30), incoming})));
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].number(), "541234567") << "the parent exchange's prefix of line 4 is cut";
  EXPECT_EQ(saved[0].kind(), 4);
  EXPECT_EQ(saved[1].kind(), TPhoneX::kKindIncoming);
  EXPECT_EQ(saved[1].number(), "42022411122") << "the digits the line shows, country code and all";
}

TEST_F(EngineLoad, ReportAndDuplicateEvents) {
  install({"optParameters=" + std::to_string(0x400 | 0x100)});
  TTarificator& e = start();
  std::vector<std::int64_t> report;
  e.OnReport = [&](std::int64_t lines, std::int64_t done, std::int64_t size, bool& accept) {
    report = {lines, done, size};
    accept = false;
  };
  int duplicates = 0;
  e.OnDuplicate = [&] { ++duplicates; };
  // Three lines: one stored call, one the classification refuses (too short), one undecodable.
  Lines lines = {ateusLine("20", "4", "541234567", 30), ateusLine("20", "4", "2123456", 60), garbledLine()};
  fs::path in = input("r.zu", lines);
  auto size = static_cast<std::int64_t>(fs::file_size(in));
  ASSERT_TRUE(load(in));
  EXPECT_EQ(report, (std::vector<std::int64_t>{3, 1, size})) << "lines read, new records stored, bytes";
  EXPECT_EQ(e.config().optParameters & 0x400, 0u) << "declining the report switches it off";
  EXPECT_EQ(duplicates, 0) << "no working file to check yet";
  ASSERT_TRUE(load(input("s.zu", lines)));
  EXPECT_EQ(duplicates, 1);
}

TEST_F(EngineLoad, ExternalRoutineOutputIsReadAndRemoved) {
  install({"fiExternalRoutineActive=1", "fiExternalRoutinePath=/bin/convert-it"});
  TTarificator& e = start();
  std::vector<TSoundType> sounds;
  e.OnSound = [&](TSoundType s) { sounds.push_back(s); };
  bool writeOutput = true;
  e.OnRun = [&](const std::string& exec, const std::string& params, bool& ok) {
    EXPECT_EQ(exec, "/bin/convert-it");
    if (writeOutput)
      test::writeCp1250(fs::path(params).replace_extension(".ZU$"), {ateusLine("20", "4", "541234567", 30)});
    ok = true;
  };
  fs::path in = input("raw.zu", {"raw export the routine understands"});
  ASSERT_TRUE(load(in));
  EXPECT_EQ(events.front(), "open raw.ZU$");
  EXPECT_EQ(saved.size(), 1u);
  EXPECT_FALSE(fs::exists(folder() / "raw.ZU$"));
  EXPECT_EQ(sounds, (std::vector<TSoundType>{TSoundType::sndOpen, TSoundType::sndClose}));
  EXPECT_EQ(events.back(), "remove raw.zu") << "the host moves the file it gave";

  // A routine that claims success without output leaves the given file to be read.
  clearEvents();
  writeOutput = false;
  ASSERT_TRUE(load(input("plain.zu", {ateusLine("21", "4", "541234567", 30)})));
  EXPECT_EQ(events.front(), "open plain.zu");
  EXPECT_EQ(saved.size(), 2u) << "one replayed, one new";
}

TEST_F(EngineLoad, EvaluateEndsWithValidateAndItsVerdict) {
  install();
  TTarificator& e = start();
  Lines order;
  e.SelectionTest = [](TPhoneX& r) { return r.duration() > 60; };
  e.OnEvaluate = [&](const TPhoneX&) { order.push_back("evaluate"); };
  e.OnValidate = [&](TPhoneX& r, bool& accept) {
    order.push_back("validate");
    if (r.extension() == "99") accept = true;
  };
  e.OnAccept = [&](const TPhoneX&) { order.push_back("accept"); };
  e.OnRefuse = [&](const TPhoneX&) { order.push_back("refuse"); };
  TPhoneX r;
  r.setDuration(90);
  EXPECT_TRUE(e.Evaluate(r));
  r.setDuration(30);
  EXPECT_FALSE(e.Evaluate(r));
  r.setExtension("99");
  EXPECT_TRUE(e.Evaluate(r));
  EXPECT_EQ(order, (Lines{"evaluate", "validate", "accept", "validate", "refuse", "validate", "accept"}));
}

}  // namespace
}  // namespace zunda
