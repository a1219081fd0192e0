/*
 * Tests `SettingsStore`, a file of sections and keys. Values written and synced come back in a new
 * store with names that ignore case, and keep trailing spaces, line breaks, backslashes and
 * brackets. Damaged lines are skipped, and a folder in place of a file gives an empty store.
 * Writing an equal value leaves the store clean, and an erased section stays gone after the next
 * sync.
 */
#include "base/settingsstore.h"

#include <gtest/gtest.h>

#include "core/safefile.h"
#include "test_support.h"

namespace zunda {
namespace {

class SettingsStoreTest : public test::TempFolderTest {};

TEST_F(SettingsStoreTest, ValuesSurviveTheFile) {
  // The test does not create the BRENAL folder; the sync is what writes the file there.
  fs::path file = folder() / "BRENAL" / "Zunda.ini";
  {
    SettingsStore s(file);
    s.writeString("Start", "OvDName", "/home/jana/Zunda/");
    s.writeString("UserConf_A", "DodFirma", "Hotel U Lípy ");
    s.writeString("UserConf_A", "Note", "line one\nline two\\ [x]=y");
    s.writeBool("Start", "OvLog", true);
    s.writeInt("Start", "OvCntUser", 3);
    s.sync();
  }
  SettingsStore s(file);
  EXPECT_EQ(s.readString("start", "ovdname", ""), "/home/jana/Zunda/");  // names ignore case
  EXPECT_EQ(s.readString("UserConf_A", "DodFirma", ""), "Hotel U Lípy ");
  EXPECT_EQ(s.readString("UserConf_A", "Note", ""), "line one\nline two\\ [x]=y");
  EXPECT_TRUE(s.readBool("Start", "OvLog", false));
  EXPECT_EQ(s.readInt("Start", "OvCntUser", 0), 3);
  EXPECT_EQ(s.readString("Start", "Missing", "def"), "def");
  // A store just read from its file has nothing to write.
  EXPECT_FALSE(s.dirty());
}

TEST_F(SettingsStoreTest, DamagedFileGivesDefaults) {
  fs::path file = folder() / "Zunda.ini";
  // The file mixes good lines with a line without '=', a key before any section, an empty key name
  // and an unclosed section header.
  writeFileAtomic(file, "garbage line\nkey=before any section\n[Start]\nOvTest=maybe\nOvLog=1\n=novalue\n[broken\n");
  SettingsStore s(file);
  EXPECT_TRUE(s.readBool("Start", "OvTest", true));  // not a boolean: the default
  EXPECT_TRUE(s.readBool("Start", "OvLog", false));
  // Keys come back in file order, and "=novalue" gives no key.
  EXPECT_EQ(s.keys("Start"), (std::vector<std::string>{"OvTest", "OvLog"}));
  SettingsStore unreadable(folder());  // a folder, not a file
  EXPECT_TRUE(unreadable.sections().empty());
}

TEST_F(SettingsStoreTest, EraseAndSyncOnlyWhenChanged) {
  fs::path file = folder() / "Zunda.ini";
  SettingsStore s(file);
  s.writeString("ZuInfo", "Left", "10");
  s.writeString("Start", "OvUser", "OWN");
  s.sync();
  s.writeString("Start", "OvUser", "OWN");  // same value: nothing to write
  EXPECT_FALSE(s.dirty());
  s.eraseSection("zuinfo");
  // Erasing ignores case, just as reading does.
  EXPECT_FALSE(s.hasSection("ZuInfo"));
  s.sync();
  SettingsStore again(file);
  EXPECT_FALSE(again.hasSection("ZuInfo"));
  EXPECT_EQ(again.readString("Start", "OvUser", ""), "OWN");
}

}  // namespace
}  // namespace zunda
