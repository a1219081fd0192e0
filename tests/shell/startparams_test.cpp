#include "shell/startparams.h"

#include <gtest/gtest.h>

namespace zunda {
namespace {

void addConfig(SettingsStore& s, char letter, const std::string& firma, const std::string& person,
               const std::string& folder) {
  std::string section = std::string("UserConf_") + letter;
  if (!firma.empty()) s.writeString(section, "DodFirma", firma);
  if (!person.empty()) s.writeString(section, "DodPerson", person);
  s.writeString(section, "WDir", folder);
}

TEST(StartParams, SkippedWithOnlyTheBasicConfiguration) {
  SettingsStore s;
  s.writeString("Start", "OvDName", "/data/zunda/");
  addConfig(s, 'B', "", "", "/data/unnamed");  // both names at their defaults: not listed
  StartParams p(s, "/home/jana/.local/share/Zunda");
  ASSERT_EQ(p.entries().size(), 1u);
  EXPECT_EQ(p.entries()[0], "<FIRMA> <OSOBA>\t \t/data/zunda/\tOWN");
  EXPECT_EQ(StartParams::displayText(p.entries()[0]), "? ?");
  EXPECT_TRUE(p.shouldSkip());  // "OvNoShow" defaults to true here
  EXPECT_EQ(p.skip(), "/data/zunda/");
  EXPECT_EQ(p.checked(), 0);

  SettingsStore fresh;
  StartParams q(fresh, "/home/jana/.local/share/Zunda");
  EXPECT_EQ(q.folderOf(0), "/home/jana/.local/share/Zunda/");
  fresh.writeBool("Start", "OvNoShow", false);
  EXPECT_FALSE(StartParams(fresh, "/x").shouldSkip());
}

TEST(StartParams, TwoConfigurationsNeedAChoice) {
  SettingsStore s;
  addConfig(s, 'A', "Hotel", "", "/srv/hotel");
  StartParams p(s, "/prg");
  ASSERT_EQ(p.entries().size(), 2u);
  EXPECT_EQ(p.entries()[1], "Hotel <OSOBA>\t \t/srv/hotel \tUserConf_A");
  EXPECT_EQ(StartParams::displayText(p.entries()[1]), "Hotel ?");
  EXPECT_FALSE(p.shouldSkip());
  EXPECT_FALSE(p.accept().has_value());  // refused: nothing checked
  EXPECT_FALSE(s.hasKey("Start", "OvUser"));
  p.setChecked(1);
  EXPECT_EQ(p.accept(), "/srv/hotel");
  EXPECT_EQ(s.readString("Start", "OvUser", ""), "UserConf_A");
  EXPECT_EQ(s.readInt("Start", "OvCntUser", 0), 2);
  EXPECT_EQ(s.readString("Start", "OvDName", ""), "/prg/");
  EXPECT_EQ(s.readString("UserConf_A", "WDir", ""), "/srv/hotel");
  // The preselected section comes back checked.
  EXPECT_EQ(StartParams(s, "/prg", "UserConf_A").checked(), 1);
}

TEST(StartParams, NewTakesTheFirstFreeLetter) {
  SettingsStore s;
  addConfig(s, 'A', "Firma A", "Jana", "/a");
  addConfig(s, 'C', "Firma C", "Petr", "/c");
  StartParams p(s, "/prg");
  ASSERT_TRUE(p.addNew());
  EXPECT_EQ(p.entries().back(), ">>Nový uživatel\t \t \tUserConf_B");
  p.setFolder(3, "  /data/nový/  ");
  EXPECT_EQ(p.entries().back(), ">>Nový uživatel\t \t/data/nový\tUserConf_B");
  p.setChecked(3);
  EXPECT_EQ(p.accept(), "/data/nový");
  EXPECT_EQ(s.readString("UserConf_B", "DodFirma", ""), "Nový uživatel");
  EXPECT_EQ(s.readString("UserConf_B", "WDir", ""), "/data/nový");
  // Listed from now on, with the person still unnamed.
  StartParams again(s, "/prg");
  ASSERT_EQ(again.entries().size(), 4u);
  EXPECT_EQ(StartParams::displayText(again.entries()[2]), "Nový uživatel ?");

  SettingsStore full;
  for (char c = 'A'; c <= 'Z'; ++c) addConfig(full, c, "F", "P", "/f");
  StartParams all(full, "/prg");
  EXPECT_EQ(all.entries().size(), 27u);
  EXPECT_FALSE(all.addNew());
}

TEST(StartParams, DeleteKeepsTheBasicConfiguration) {
  SettingsStore s;
  addConfig(s, 'D', "Firma", "Eva", "/d");
  StartParams p(s, "/prg");
  p.setChecked(1);
  EXPECT_TRUE(p.isBasic(0));
  p.remove(0);  // the dialog refuses it; the model deletes nothing either
  EXPECT_EQ(p.entries().size(), 2u);
  p.remove(1);
  EXPECT_EQ(p.entries().size(), 1u);
  EXPECT_EQ(p.checked(), -1);
  EXPECT_FALSE(s.hasSection("UserConf_D"));
  // A single entry is checked by OK itself.
  EXPECT_EQ(p.accept(), "/prg/");
  EXPECT_EQ(s.readString("Start", "OvUser", ""), "OWN");
}

TEST(StartParams, FlagsGoBackToTheStore) {
  SettingsStore s;
  StartParams p(s, "/prg");
  EXPECT_EQ(p.flags, StartFlags{});
  p.flags.OvLog = true;
  p.flags.OvTest = false;
  p.flags.OvBName = "/srv/vorka/Zunda.Rs";
  ASSERT_TRUE(p.accept());
  StartFlags f = readStartFlags(s);
  EXPECT_TRUE(f.OvLog);
  EXPECT_FALSE(f.OvTest);
  EXPECT_EQ(f.OvBName, "/srv/vorka/Zunda.Rs");
  // The options dialogs read "OvNoShow" with the default false; once written, both agree.
  SettingsStore empty;
  EXPECT_FALSE(readStartFlags(empty, false).OvNoShow);
  EXPECT_TRUE(readStartFlags(s, false).OvNoShow);
  EXPECT_EQ(overflowBufferFile(empty, "/work"), "/work/Zunda.Rs");
}

}  // namespace
}  // namespace zunda
