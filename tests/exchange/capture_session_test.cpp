// The capture state machine: line assembly, character mode, the polling protocol, and what reaches
// the raw data file and the safety file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <set>

#include "base/config.h"
#include "core/error.h"
#include "core/safefile.h"
#include "exchange/capturesession.h"
#include "exchange/capturesettings.h"
#include "exchange/lineshape.h"
#include "test_support.h"

namespace zunda {
namespace {

// Sends are recorded instead of transmitted. Sends are never partial: each call either fails as a
// whole or is kept as one element of sent.
struct FakeLink : CaptureLink {
  std::vector<std::string> sent;
  std::vector<int> pauses;
  bool disconnectAsked = false;
  std::set<std::string> failing;  // sends of these texts fail
  bool send(std::string_view bytes) override {
    // A send fails only when its whole text is in failing, so failing "!!" leaves "%" and "_"
    // working.
    if (failing.count(std::string(bytes))) return false;
    sent.emplace_back(bytes);
    return true;
  }
  // Pauses are only recorded, never slept, so the dialogue's timing can be checked without
  // waiting.
  void pause(int ms) override { pauses.push_back(ms); }
  void disconnect() override { disconnectAsked = true; }
};

class CaptureSessionTest : public test::TempFolderTest {
 protected:
  CaptureFiles files() const { return {folder() / "Zunda.zu", folder() / "Zunda.sav", folder() / "Zunda.bad", {}}; }
  std::string raw() const { return readFileBytes(folder() / "Zunda.zu").value_or("<none>"); }
  std::string safety() const { return readFileBytes(folder() / "Zunda.sav").value_or("<none>"); }

  std::unique_ptr<CaptureSession> make(const CaptureSettings& s) {
    CaptureEvents ev;
    ev.onDisplay = [this](const std::string& l) { shown.push_back(l); };
    // The error flag becomes an "E:" or "I:" prefix, so one vector checks both the text and its
    // kind.
    ev.onMessage = [this](std::string_view t, bool error) {
      messages.push_back((error ? "E:" : "I:") + std::string(t));
    };
    return std::make_unique<CaptureSession>(s, files(), link, ev);
  }

  FakeLink link;
  std::vector<std::string> shown;
  std::vector<std::string> messages;
};

TEST_F(CaptureSessionTest, LineModeEndsLinesAtCrLfLfOrCr) {
  struct Case {
    std::vector<std::string> blocks;
    std::string file;
    std::vector<std::string> shown;
    std::string pending;
  };
  // Each case gives the blocks, the raw and safety contents expected, the displayed lines and the
  // line still pending afterwards.
  const Case cases[] = {
      {{"a1\r\nb2\r\n"}, "a1\r\nb2\r\n", {"a1", "b2"}, ""},
      {{"a1\rb2\r"}, "a1\r\nb2\r\n", {"a1", "b2"}, ""},      // lone CR
      {{"a1\nb2\n"}, "a1\r\nb2\r\n", {"a1", "b2"}, ""},      // lone LF (network print-outs)
      {{"a1\n\rb2\n\r"}, "a1\r\nb2\r\n", {"a1", "b2"}, ""},  // LF CR: the empty line between goes
      {{"a", "1\r", "\nb", "2"}, "a1\r\n", {"a1"}, "b2"},    // CR LF split over blocks is one line end
      {{"\r\n\r\n\n\r"}, "<none>", {}, ""},                  // empty lines carry nothing
      {{"x\x01y\tz\r"}, "x\x01y\tz\r\n", {"x y z"}, ""},     // control bytes stored, shown blank
      {{"P\xF8\xED\r"}, "P\xF8\xED\r\n", {"Pří"}, ""},       // Windows-1250 bytes as received
  };
  for (const auto& c : cases) {
    std::filesystem::remove(folder() / "Zunda.zu");
    std::filesystem::remove(folder() / "Zunda.sav");
    // Removing the marker as well keeps the cut-off state of one case from reaching the next
    // case's session.
    std::filesystem::remove(folder() / ".Zunda.zu.open");  // the last case's session ended inside a line
    shown.clear();
    auto s = make(CaptureSettings{});
    s->connected();
    EXPECT_EQ(s->state(), CaptureState::Receiving);
    for (const auto& b : c.blocks) s->received(b);
    SCOPED_TRACE(c.file);
    EXPECT_EQ(raw(), c.file);
    EXPECT_EQ(safety(), c.file);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(s->pendingLine(), c.pending);
  }
  EXPECT_TRUE(link.sent.empty());
}

TEST_F(CaptureSessionTest, LineModeGivesTheSameFilesWhereverTheBlocksAreCut) {
  const std::string stream = "01.02.26 10:15 201 01 0212345678 00:01:05\r\n01.02.26 10:16 202 02 603111222\n\n\r3\r";
  const std::string expected = "01.02.26 10:15 201 01 0212345678 00:01:05\r\n01.02.26 10:16 202 02 603111222\r\n3\r\n";
  // cut1 steps by 3 and cut2 by 7 up to the stream's end inclusive. Cuts therefore fall inside CR
  // LF pairs and fields, and some of the three blocks are empty.
  for (std::size_t cut1 = 0; cut1 < stream.size(); cut1 += 3)
    for (std::size_t cut2 = cut1; cut2 <= stream.size(); cut2 += 7) {
      std::filesystem::remove(folder() / "Zunda.zu");
      std::filesystem::remove(folder() / "Zunda.sav");
      std::filesystem::remove(folder() / ".Zunda.zu.open");
      auto s = make(CaptureSettings{});
      s->connected();
      s->received(stream.substr(0, cut1));
      s->received(stream.substr(cut1, cut2 - cut1));
      s->received(stream.substr(cut2));
      ASSERT_EQ(raw(), expected) << cut1 << "," << cut2;
      ASSERT_EQ(safety(), expected);
      // received counts every byte, line ends and the dropped empty line included, while lines
      // counts the 3 lines stored.
      EXPECT_EQ(s->counters().received, stream.size());
      EXPECT_EQ(s->counters().lines, 3u);
    }
}

TEST_F(CaptureSessionTest, ALineCutOffIsSetAsideNeverJoinedToTheNext) {
  CaptureFiles f = files();
  f.bad = folder() / "Zunda.bad";
  std::vector<std::pair<CaptureSetAside, std::string>> apart;
  CaptureEvents ev;
  ev.onSetAside = [&](CaptureSetAside why, std::string_view piece) { apart.emplace_back(why, piece); };
  CaptureSession s(CaptureSettings{}, f, link, ev);
  s.connected();
  // "01.02.26 10:1" is still pending when the connection ends. disconnected sets it aside as
  // CutOff instead of carrying it into the next connection.
  s.received("first\r\n01.02.26 10:1");
  s.disconnected();  // a TCP drop, a serial reconnection
  s.connected();
  s.received("01.02.26 10:16 202\r\n");
  EXPECT_EQ(raw(), "first\r\n01.02.26 10:16 202\r\n");
  EXPECT_EQ(readFileBytes(f.bad).value_or(""), "01.02.26 10:1\r\n");
  // The set-aside piece goes to the safety file and the bad file with CR LF appended, but never to
  // the raw file.
  EXPECT_EQ(safety(), "first\r\n01.02.26 10:1\r\n01.02.26 10:16 202\r\n");
  ASSERT_EQ(apart.size(), 1u);
  EXPECT_EQ(apart[0], (std::pair<CaptureSetAside, std::string>{CaptureSetAside::CutOff, "01.02.26 10:1"}));
  EXPECT_EQ(s.counters().setAside, 1u);

  // A line left open in the files by a run that was killed in a write: the next run ends it first.
  appendToFile(f.raw, "torn 01.02.26 1");
  appendToFile(f.safety, "torn 01.02.26 1");
  // The session is made without events, so nothing reports the repair.
  CaptureSession next(CaptureSettings{}, f, link);
  next.connected();
  next.received("01.02.26 10:17 203\r\n");
  // The torn tail is closed with CR LF in both files before the new line is written.
  EXPECT_EQ(raw(), "first\r\n01.02.26 10:16 202\r\ntorn 01.02.26 1\r\n01.02.26 10:17 203\r\n");
  EXPECT_EQ(safety(), "first\r\n01.02.26 10:1\r\n01.02.26 10:16 202\r\ntorn 01.02.26 1\r\n01.02.26 10:17 203\r\n");
}

TEST_F(CaptureSessionTest, ARunKilledInsideALineLeavesNoFragmentAmongTheCalls) {
  CaptureFiles f = files();
  for (bool serial : {true, false}) {
    SCOPED_TRACE(serial ? "serial line" : "network");
    for (const char* name : {"Zunda.zu", "Zunda.sav", "Zunda.bad"}) std::filesystem::remove(folder() / name);
    std::vector<std::pair<CaptureSetAside, std::string>> apart;
    CaptureEvents ev;
    ev.onSetAside = [&](CaptureSetAside why, std::string_view piece) { apart.emplace_back(why, piece); };
    {
      auto killed = std::make_unique<CaptureSession>(CaptureSettings{}, f, link, ev);
      killed->connected();
      killed->received("01.02.26 10:15 201\r\n01.02.26 1");
      // release gives up ownership without destroying the session, so no destructor or
      // disconnected runs, as in a killed process.
      killed.release();  // killed: no disconnection, nothing more runs
    }
    CaptureSession next(CaptureSettings{}, f, link, ev);
    // With true, the first bytes may continue the cut line. They are set aside up to their line
    // end as Uncertain. With false, the new data is taken as starting fresh.
    next.setStreamContinues(serial);
    next.connected();
    // On a serial line the rest of the cut line may come first; a network connection starts anew.
    next.received(serial ? "0:16 202\r\n01.02.26 10:17 203\r\n" : "01.02.26 10:17 203\r\n");
    EXPECT_EQ(raw(), "01.02.26 10:15 201\r\n01.02.26 10:17 203\r\n");
    EXPECT_EQ(readFileBytes(f.bad).value_or(""), serial ? "01.02.26 1\r\n0:16 202\r\n" : "01.02.26 1\r\n");
    ASSERT_EQ(apart.size(), serial ? 2u : 1u);
    EXPECT_EQ(apart[0].first, CaptureSetAside::CutOff);
    if (serial) {
      EXPECT_EQ(apart[1].first, CaptureSetAside::Uncertain);
    }
  }
}

TEST_F(CaptureSessionTest, AnEndlessLineIsSetAsideWithBoundedMemory) {
  CaptureFiles f = files();
  f.bad = folder() / "Zunda.bad";
  std::vector<CaptureSetAside> apart;
  CaptureEvents ev;
  ev.onSetAside = [&](CaptureSetAside why, std::string_view) { apart.push_back(why); };
  CaptureSession s(CaptureSettings{}, f, link, ev);
  s.connected();
  s.received("before\r\n");
  const std::string megabyte(1 << 20, '9');
  // Eight megabytes without a line end. What the session keeps pending stays at kKeptOfLongLine
  // bytes instead of growing.
  for (int i = 0; i < 8; ++i) s.received(megabyte);
  EXPECT_EQ(s.pendingLine().size(), kKeptOfLongLine);
  // A line of exactly kMaxLineLength bytes is still stored normally. Only the overlong line goes
  // aside as TooLong.
  s.received("\r\nafter\r\n" + std::string(kMaxLineLength, '7') + "\n");
  EXPECT_EQ(raw(), "before\r\nafter\r\n" + std::string(kMaxLineLength, '7') + "\r\n");
  EXPECT_EQ(readFileBytes(f.bad).value_or(""), std::string(kKeptOfLongLine, '9') + "\r\n");
  EXPECT_EQ(apart, std::vector<CaptureSetAside>{CaptureSetAside::TooLong});
  // 18 = "before\r\n" (8) + "\r\nafter\r\n" (9) + the final "\n" (1).
  EXPECT_EQ(s.counters().received, 8u * megabyte.size() + 18 + kMaxLineLength);
}

// A disk of a given size shared by the capture's files: writes beyond it fail with ENOSPC after
// writing what still fits (a torn write), as a real full disk does.
struct SmallDisk {
  // Only the sizes of these paths count as used space.
  std::vector<fs::path> files;
  // capacity is shared with the lambda's copy, so the test can change it after writer() was taken.
  // A negative value means no limit.
  std::shared_ptr<long long> capacity = std::make_shared<long long>(0);
  CaptureWriteFn writer() const {
    return [files = files, capacity = capacity](int fd, const char* p, std::size_t n) -> ssize_t {
      long long used = 0;
      for (const auto& f : files) {
        std::error_code ec;
        auto size = fs::file_size(f, ec);
        if (!ec) used += static_cast<long long>(size);
      }
      // Free room is the capacity minus the current sizes of all the files. For example, 106 with
      // 86 used leaves 20, so a 42-byte write puts 20 bytes down and returns 20.
      long long room = *capacity < 0 ? static_cast<long long>(n) : std::max(0LL, *capacity - used);
      if (room == 0) {
        // With no room at all the write fails with ENOSPC, as write(2) does on a full disk.
        errno = ENOSPC;
        return -1;
      }
      return ::write(fd, p, std::min<std::size_t>(n, static_cast<std::size_t>(room)));
    };
  }
};

TEST_F(CaptureSessionTest, AFullDiskKeepsTheDataInMemoryAndRetries) {
  CaptureFiles f = files();
  f.bad = folder() / "Zunda.bad";
  SmallDisk disk{{f.raw, f.safety, f.bad}};
  f.write = disk.writer();
  std::vector<CaptureFileTrouble> trouble;
  CaptureEvents ev;
  ev.onFileTrouble = [&](const CaptureFileTrouble& t) { trouble.push_back(t); };
  CaptureSession s(CaptureSettings{}, f, link, ev);
  s.connected();
  const std::string one = "01.02.26 10:15 201 01 0212345678 00:01:05\r\n";  // 43 bytes
  const std::string two = "01.02.26 10:16 202 02 603111222 00:07:00\r\n";
  *disk.capacity = 2 * 43 + 20;  // room for the first line in both files, and part of another
  // "one" takes 43 bytes in each of the two files, 86 of the 106, so the next 42-byte line is torn
  // after 20 bytes.
  s.received(one);
  s.received(two + "01.02.26 10:1");
  // The torn writes were cut back: each file holds whole lines only, the safety file at least
  // every line the raw data file holds; the rest waits in memory.
  EXPECT_EQ(raw(), one);
  EXPECT_EQ(safety(), one);
  // Only the complete second line is held. The unfinished "01.02.26 10:1" is still a pending line,
  // not data for the files.
  EXPECT_EQ(s.counters().held, two.size());
  ASSERT_EQ(trouble.size(), 1u);
  // The first failure is reported for the safety file, and only one report is made while the
  // trouble lasts.
  EXPECT_EQ(trouble[0].target, CaptureTarget::Safety);
  EXPECT_EQ(trouble[0].error, std::strerror(ENOSPC));
  s.received("7 203\r\n");
  s.disconnected();
  EXPECT_FALSE(s.flushHeld());
  // The completed third line joins the second in the memory kept for the safety file, after it.
  EXPECT_EQ(s.store().heldForSafety(), two + "01.02.26 10:17 203\r\n");

  *disk.capacity = -1;  // space again
  EXPECT_TRUE(s.flushHeld());
  EXPECT_EQ(raw(), one + two + "01.02.26 10:17 203\r\n");
  EXPECT_EQ(safety(), raw());
  EXPECT_EQ(s.counters().held, 0u);
  EXPECT_EQ(s.counters().stored, raw().size());
  ASSERT_EQ(trouble.size(), 2u);
  // The recovery comes as a second report with an empty error text.
  EXPECT_EQ(trouble[1].error, "");  // written again
}

TEST_F(CaptureSessionTest, WhatIsHeldIsBoundedAndKeepsItsOrder) {
  // A folder that does not exist yet: nothing can be written, nothing is lost.
  CaptureFiles f{
      folder() / "later" / "Zunda.zu", folder() / "later" / "Zunda.sav", folder() / "later" / "Zunda.bad", {}};
  // The limit of 100 bytes is passed by the 108 held here (3 + 5 + 100). overLimit reports it, but
  // nothing is dropped.
  CaptureStore store(f, 100);
  store.store("a\r\n");
  store.setAside("cut\r\n");
  store.store(std::string(98, 'b') + "\r\n");
  EXPECT_FALSE(store.flush());
  EXPECT_TRUE(store.overLimit());
  EXPECT_NE(store.error(CaptureTarget::Safety).find("cannot open"), std::string::npos);
  fs::create_directories(folder() / "later");
  EXPECT_TRUE(store.flush());
  EXPECT_FALSE(store.overLimit());
  EXPECT_EQ(readFileBytes(f.safety).value_or(""), "a\r\ncut\r\n" + std::string(98, 'b') + "\r\n");
  EXPECT_EQ(readFileBytes(f.raw).value_or(""), "a\r\n" + std::string(98, 'b') + "\r\n");
  EXPECT_EQ(readFileBytes(f.bad).value_or(""), "cut\r\n");
  // 103 = "a\r\n" (3) + the 100-byte line. The set-aside "cut" goes to the safety and bad files
  // only.
  EXPECT_EQ(store.storedInRaw(), 103u);
}

TEST_F(CaptureSessionTest, CharacterModeStoresBlocksAsReceived) {
  CaptureSettings st;
  st.charMode = true;
  auto s = make(st);
  s->connected();
  // The explicit length keeps the NUL byte. The literal would otherwise end at it.
  std::string block("ab\r\ncd\n\0e", 9);
  s->received(block);
  s->received(std::string(85, 'x'));
  EXPECT_EQ(raw(), block + std::string(85, 'x'));
  EXPECT_EQ(safety(), raw());
  // 94 = 9 + 85. Character mode stores blocks as they come and counts no lines.
  EXPECT_EQ(s->counters().stored, 94u);
  EXPECT_EQ(s->counters().lines, 0u);
  // Display: line ends break the display, at most 80 characters a line, the byte 0 as a blank.
  EXPECT_EQ(shown, (std::vector<std::string>{"ab", "cd", " e" + std::string(78, 'x')}));
  // " e" plus 78 x's fill an 80-character display line. The other 7 of the 85 wait for more.
  EXPECT_EQ(s->pendingDisplay(), std::string(7, 'x'));
}

CaptureSettings fullPolling() {
  CaptureSettings st;
  st.pingActive = true;
  // pingSleep is the pause in milliseconds that the link is asked for during the dialogue. The
  // other tokens keep their defaults.
  st.pingSleep = 7;
  return st;
}

TEST_F(CaptureSessionTest, FullPollingRunsTheWholeDialogue) {
  auto s = make(fullPolling());
  s->connected();
  EXPECT_EQ(s->state(), CaptureState::WaitingReady);
  EXPECT_EQ(link.sent, std::vector<std::string>{"%"});
  // The greeting "%" is already out. While waiting, blocks other than the ready token are counted
  // but not stored.
  s->received("junk");  // anything but the ready token is ignored while waiting
  s->received("B");
  EXPECT_EQ(s->state(), CaptureState::Receiving);
  EXPECT_EQ(link.sent, (std::vector<std::string>{"%", "!!"}));
  s->received("line 1\r\nwith ! inside\r\n");  // "!" inside a block is data
  s->received(std::string("li\0ne 2!", 8));    // "!" at a block's end ends the data
  EXPECT_EQ(raw(), std::string("line 1\r\nwith ! inside\r\nli\0ne 2", 30));
  EXPECT_EQ(safety(), raw());
  EXPECT_EQ(s->state(), CaptureState::Finished);
  EXPECT_EQ(link.sent, (std::vector<std::string>{"%", "!!", "_"}));
  // Two pauses of pingSleep each were asked for during the dialogue.
  EXPECT_EQ(link.pauses, (std::vector<int>{7, 7}));
  EXPECT_TRUE(link.disconnectAsked);
  EXPECT_EQ(messages, std::vector<std::string>{"I:Komunikace byla úspěšně ukončena."});
  EXPECT_EQ(shown, (std::vector<std::string>{"line 1", "with ! inside", "li ne 2"}));
  // 36 = "junk" (4) + "B" (1) + 23 + 8. The bytes of the waiting stage count as received.
  EXPECT_EQ(s->counters().received, 4u + 1u + 23u + 8u);
}

TEST_F(CaptureSessionTest, ReadyTokenIsComparedPerBlock) {
  CaptureSettings st = fullPolling();
  st.pingReady = "RDY";
  auto s = make(st);
  s->connected();
  s->received("RD");
  s->received("Y");
  // The ready token is compared with a whole block, so "RD" then "Y", or "RDY!", never match.
  EXPECT_EQ(s->state(), CaptureState::WaitingReady);  // split over two blocks: never recognised
  s->received("RDY!");
  EXPECT_EQ(s->state(), CaptureState::WaitingReady);
  s->received("RDY");
  EXPECT_EQ(s->state(), CaptureState::Receiving);
  EXPECT_EQ(raw(), "<none>");  // nothing of the waiting stage is stored
}

TEST_F(CaptureSessionTest, EndOfDataAloneStoresNothingAndNoFinalTokenStillFinishes) {
  CaptureSettings st = fullPolling();
  st.pingSimple = true;
  st.pingFinally.clear();
  auto s = make(st);
  s->connected();
  // The simple variant starts with the request: no greeting, no ready token.
  EXPECT_EQ(link.sent, std::vector<std::string>{"!!"});
  EXPECT_EQ(s->state(), CaptureState::Receiving);
  s->received("abc");
  // A block of "!" alone ends the data and adds nothing to the file.
  s->received("!");
  EXPECT_EQ(raw(), "abc");
  EXPECT_EQ(s->state(), CaptureState::Finished);
  // With pingFinally empty no final token is sent and no closing message is given, but the session
  // still finishes and asks to disconnect.
  EXPECT_EQ(link.sent, std::vector<std::string>{"!!"});
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(link.disconnectAsked);
}

TEST_F(CaptureSessionTest, PollingFailuresReportTheirTextsAndDisconnect) {
  struct Case {
    bool simple;
    std::string failingSend;
    std::vector<std::string> blocks;
    std::string message;
  };
  const Case cases[] = {
      {false, "%", {}, "E:Nemohu aktivovat COM linku."},
      {false, "!!", {"B"}, "E:Zahájení komunikace selhalo."},
      {true, "!!", {}, "E:Zahájení komunikace selhalo."},
      {false, "_", {"B", "data!"}, "E:Ukončení komunikace selhalo."},
  };
  for (const auto& c : cases) {
    // Each case starts with a fresh link whose only failing send is the case's token.
    link = FakeLink{};
    link.failing = {c.failingSend};
    messages.clear();
    CaptureSettings st = fullPolling();
    st.pingSimple = c.simple;
    auto s = make(st);
    s->connected();
    for (const auto& b : c.blocks) s->received(b);
    // Each failure gives exactly one error message, tied to the step whose send failed, and a
    // disconnect request.
    EXPECT_EQ(messages, std::vector<std::string>{c.message}) << c.failingSend;
    EXPECT_TRUE(link.disconnectAsked) << c.failingSend;
  }
}

TEST_F(CaptureSessionTest, PollingWithoutItsTokens) {
  // Simple polling with the request, end and final tokens all empty cannot start.
  CaptureSettings st = fullPolling();
  st.pingSimple = true;
  // pingSimple with request, end and final tokens all empty: the session refuses to start, sends
  // nothing and stays Disconnected.
  st.pingSend = st.pingEmpty = st.pingFinally = "";
  auto s = make(st);
  s->connected();
  EXPECT_EQ(messages, std::vector<std::string>{"E:Nemohu aktivovat Pink bez parametrů."});
  EXPECT_TRUE(link.disconnectAsked);
  EXPECT_EQ(s->state(), CaptureState::Disconnected);
  EXPECT_TRUE(link.sent.empty());

  // Full polling needs all five tokens; without one the data is taken as it comes.
  link = FakeLink{};
  messages.clear();
  st = fullPolling();
  // With the greeting empty, full polling falls back to plain reception, and the trailing '!' is
  // stored as data.
  st.pingHallo = "";
  auto plain = make(st);
  plain->connected();
  EXPECT_EQ(plain->state(), CaptureState::Receiving);
  EXPECT_TRUE(link.sent.empty());
  plain->received("x!\r\n");
  EXPECT_EQ(raw(), "x!\r\n");
}

TEST_F(CaptureSessionTest, SerialPrinterCharacterGoesFirst) {
  CaptureSettings st = fullPolling();
  st.asSerialPrinter = true;
  // "^Q" gives code 17, sent as the byte 0x11 before the greeting.
  st.printerChar = parsePrinterChar("^Q");
  auto s = make(st);
  s->connected();
  EXPECT_EQ(link.sent, (std::vector<std::string>{"\x11", "%"}));

  link = FakeLink{};
  st.printerChar = parsePrinterChar("?!");  // not a valid entry: code 0, nothing is sent
  auto quiet = make(st);
  quiet->connected();
  EXPECT_EQ(link.sent, std::vector<std::string>{"%"});
}

TEST(CaptureSettings, PrinterCharacterEntryAndDisplay) {
  struct Case {
    const char* text;
    int code;
    const char* shown;
  };
  // "^" with a letter, in either case, gives the letter's place in the alphabet. "#" with decimal
  // digits gives 0 to 255, leading zeros allowed. A single character gives its one-byte code, and
  // other entries give 0. Codes 1 to 26 display as ^letter, while 0, 27 and 32 display as #number.
  const Case cases[] = {
      {"^Q", 17, "^Q"},   {"^q", 17, "^Q"},   {"^A", 1, "^A"},    {"^Z", 26, "^Z"},  {"#32", 32, "#32"},
      {"#27", 27, "#27"}, {"#017", 17, "^Q"}, {"#255", 255, "˙"}, {"#256", 0, "#0"}, {"#", 35, "#"},
      {"^", 94, "^"},     {"^1", 0, "#0"},    {"#x", 0, "#0"},    {"", 0, "#0"},     {"A", 65, "A"},
      {"ř", 0xF8, "ř"},   {"AB", 0, "#0"},    {"€", 0x80, "€"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parsePrinterChar(c.text), c.code) << c.text;
    EXPECT_EQ(formatPrinterChar(static_cast<std::uint8_t>(c.code)), c.shown) << c.text;
  }
}

TEST(CaptureSettings, StoredCharactersAndChoices) {
  TConfig config;
  ReadConfig(config, {});
  CaptureSettings s = CaptureSettings::fromConfig(config);
  // The values read from a default configuration, with no file given.
  EXPECT_EQ(s.effectiveHandshake(), Handshake::RtsCts);  // stored 8: no choice marked
  EXPECT_EQ(s.effectiveStopBits(), 'H');
  EXPECT_EQ(s.effectiveParity(), 'N');
  EXPECT_EQ(s.printerChar, 17);
  EXPECT_EQ(s.pingReady, "B");
  s.stopBits = 'X';
  s.parity = 'e';
  s.handshake = 4;
  // Unknown stop bits fall back to '1', lower-case parity is raised to upper case, and handshake 4
  // is RtsOn.
  EXPECT_EQ(s.effectiveStopBits(), '1');
  EXPECT_EQ(s.effectiveParity(), 'E');
  EXPECT_EQ(s.effectiveHandshake(), Handshake::RtsOn);
  s.pingSleep = 250;
  s.toConfig(config);
  // toConfig writes the values as set, not the effective ones the session uses.
  EXPECT_EQ(config.comStopBits, 'X');  // stored as given
  EXPECT_EQ(config.comHandShaking, 4);
  EXPECT_EQ(config.pingSleep, 250);
  EXPECT_EQ(receivedSoFarText(12), "Již přeneseno 12 znaků");
}

}  // namespace
}  // namespace zunda
