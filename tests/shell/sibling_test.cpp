#include "shell/siblingprotocol.h"

#include <gtest/gtest.h>

namespace zunda::sibling {
namespace {

TEST(SiblingProtocol, MessagesCrossTheStream) {
  Message open{std::string(OpenFileMessage), 0, "/data/a\tb\\c\nd.sav"};
  Message on{std::string(AnnounceMessage), 1, {}};
  std::string stream = encode(open) + encode(on);
  MessageReader r;
  // Fed in pieces, as sockets deliver them.
  auto first = r.feed(stream.substr(0, 10));
  auto rest = r.feed(stream.substr(10));
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(rest, (std::vector<Message>{open, on}));
}

TEST(SiblingProtocol, MalformedAndOverlongLinesAreDropped) {
  MessageReader r;
  std::string junk = "no tab here\n" + std::string(AnnounceMessage) + "\tone\n\t1\nname\t1\tx\ty\n" +
                     std::string(MessageReader::kMaxLine + 10, 'x') + "\n";
  auto got = r.feed(junk + encode({std::string(DataMessage), -1, {}}));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].name, DataMessage);
  EXPECT_EQ(got[0].wParam, -1);
}

struct Recorder {
  bool siblingThere = true;
  bool overflowOn = false;
  std::vector<std::string> events;
  Coordinator make() {
    Coordinator::Hooks h;
    h.siblingExists = [this] { return siblingThere; };
    h.sendToSibling = [this](const Message& m) { events.push_back("send " + std::to_string(m.wParam)); };
    h.setCaptureEnabled = [this](bool on) { events.push_back(on ? "capture on" : "capture off"); };
    h.showIndicator = [this](bool on) { events.push_back(on ? "indicator" : "no indicator"); };
    h.focusMainWindow = [this] { events.push_back("focus"); };
    h.overflowImportOn = [this] { return overflowOn; };
    h.postOverflowImport = [this] { events.push_back("1132"); };
    h.openFile = [this](const std::string& f) { events.push_back("open " + f); };
    return Coordinator(h);
  }
};

TEST(SiblingCoordinator, AnnouncementsBothWays) {
  Recorder rec;
  rec.siblingThere = false;
  Coordinator c = rec.make();
  c.AnnounceToLoader(true);  // no sibling: nothing happens
  EXPECT_TRUE(rec.events.empty());
  EXPECT_FALSE(c.siblingPresent());

  rec.siblingThere = true;
  c.handle({std::string(AnnounceMessage), 1, {}});
  EXPECT_EQ(rec.events, (std::vector<std::string>{"capture off", "indicator", "capture off", "indicator", "send 1"}));
  EXPECT_TRUE(c.siblingPresent());
  rec.events.clear();
  c.handle({std::string(AnnounceMessage), 0, {}});
  EXPECT_EQ(rec.events, (std::vector<std::string>{"capture on", "no indicator"}));
}

TEST(SiblingCoordinator, OtherMessages) {
  Recorder rec;
  Coordinator c = rec.make();
  c.handle({std::string(DataMessage), 0, {}});  // overflow import off: ignored
  c.handle({std::string(InstanceMessage), 0, {}});
  rec.overflowOn = true;
  c.handle({std::string(DataMessage), 0, {}});
  c.handle({std::string(OpenFileMessage), 0, "/data/x.sav"});
  c.handle({"Unknown", 1, {}});
  EXPECT_EQ(rec.events, (std::vector<std::string>{"focus", "1132", "focus", "open /data/x.sav"}));
}

}  // namespace
}  // namespace zunda::sibling
