#include <gtest/gtest.h>

#include "views/noteeditor.h"

namespace zunda {
namespace {

TEST(NoteList, ReorderingByNumberLengthIsStable) {
  std::vector<std::string> sc = {"22=0,a", "224000=0,b", "33=0,c", "2240=0,d", "44=0,e"};
  reorderByNumberLength(sc);
  EXPECT_EQ(sc, (std::vector<std::string>{"224000=0,b", "2240=0,d", "22=0,a", "33=0,c", "44=0,e"}));
}

TEST(NoteOne, EditingReplacesInPlaceDropsTheReductionAndKeepsTheFormat) {
  std::vector<std::string> sc = {"111=0,Jiný", "603123456=S50;601,Starý", "603123456=0,Druhý"};
  NoteOneForm f = openNoteOne(sc, "603123456", "#");
  EXPECT_EQ(f.caption, "Poznámka pro tel.č.: 603123456");
  EXPECT_EQ(f.name, "Starý");
  EXPECT_EQ(f.mark, "#");
  EXPECT_FALSE(f.ignore);

  f.name = "Nový, s čárkou = rovná se";
  NoteOneResult r = applyNoteOne(sc, "603123456", f, "#");
  EXPECT_TRUE(r.listChanged);
  EXPECT_FALSE(r.markChanged);
  EXPECT_EQ(sc[1], "603123456=0,Nový; s čárkou - rovná se");
  EXPECT_EQ(sc[2], "603123456=0,Druhý");

  f.ignore = true;
  f.mark = "ABCD";
  r = applyNoteOne(sc, "777", f, "");
  EXPECT_EQ(sc.back(), "777=1,Nový; s čárkou - rovná se");
  EXPECT_TRUE(r.markChanged);
  EXPECT_EQ(r.mark, "ABC");

  // Nothing typed and the same mark: nothing changes.
  NoteOneForm empty = openNoteOne(sc, "999", "x");
  std::vector<std::string> before = sc;
  EXPECT_FALSE(applyNoteOne(sc, "999", empty, "x").changed());
  EXPECT_EQ(sc, before);
}

TEST(NoteList, ItemsColumnsEditingAndApplying) {
  std::vector<std::string> sc = {"603123456=S50C20;601,Úřad", "800=I,Linka"};
  auto items = noteListItems({"800", "603123456", " 800 ", "5"}, sc);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].number, "5");
  EXPECT_EQ(items[1].number, "800");
  EXPECT_EQ(items[2].number, "603123456");
  EXPECT_EQ(items[2].code, "S50C20");
  EXPECT_EQ(items[2].op, "601");

  EXPECT_EQ(noteReductionText("I"), "Ign.");
  EXPECT_EQ(noteReductionText("1"), "Ign.");
  EXPECT_EQ(noteReductionText("S50C20"), "S:50%-C:20%");
  EXPECT_EQ(noteReductionText("C20"), "C:20%");
  EXPECT_EQ(noteReductionText("S0"), "--");
  EXPECT_EQ(noteReductionText("0"), "--");

  NoteItemEditor e = loadNoteItem(items[2]);
  EXPECT_EQ(e.action, NoteAction::Reduce);
  EXPECT_EQ(e.strongPercent, 50);
  EXPECT_EQ(e.otherPercent, 20);
  e.otherPercent = 0;
  items[2] = storeNoteItem(items[2], e);
  EXPECT_EQ(items[2].code, "S50");
  EXPECT_EQ(items[2].op, "601");  // the ported operator stays

  NoteItemEditor fresh = loadNoteItem(items[0]);
  EXPECT_EQ(fresh.action, NoteAction::Nothing);
  fresh.name = "Pět, krátké";
  fresh.action = NoteAction::Ignore;
  items[0] = storeNoteItem(items[0], fresh);
  EXPECT_EQ(items[0].code, "I");

  EXPECT_TRUE(applyNoteList(sc, items));
  EXPECT_EQ(sc, (std::vector<std::string>{"603123456=S50;601,Úřad", "800=I,Linka", "5=I,Pět; krátké"}));
  EXPECT_FALSE(applyNoteList(sc, items));  // the same items again change nothing
}

}  // namespace
}  // namespace zunda
