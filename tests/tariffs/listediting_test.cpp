// The lists dialog's operations: sorting, the reordering on closing, new entries and list files.
#include <gtest/gtest.h>

#include "core/commatext.h"
#include "core/error.h"
#include "core/textfile.h"
#include "tariffs/listediting.h"
#include "tariffs/tariffrecords.h"
#include "test_support.h"

namespace zunda {
namespace {

TEST(ListEditing, SortsByFirstFieldWithNumbersByValue) {
  ListLines sc = {"604=0,b", "60=0,a", "0604=0,c", "Z=0,d", "1188=0,e"};
  sortByFirstField("SC", sc);
  EXPECT_EQ(sc, (ListLines{"60=0,a", "0604=0,c", "604=0,b", "1188=0,e", "Z=0,d"}));  // equal values: by text
  ListLines world = {"420,\"Česko\",0,1,1,1,1", "49,Německo,0,1,1,1,1", "1,USA,1,1,1,1,1"};
  sortByFirstField("MSC", world);
  EXPECT_EQ(listKey("MSC", world[0]), "1");
  EXPECT_EQ(listKey("MSC", world[2]), "420");
}

TEST(ListEditing, ClosingConvertsServicesAndPutsLongerPrefixesFirst) {
  ListLines services = servicesToDisplay({"844,\"Modrá linka\",1.7,60,1,1,60,1", "1241X,Služby,1,1,1,1,1,1"});
  EXPECT_EQ(services[0], "844;\"Modrá linka\";1.7;60;1;1;60;1");
  ListLines world = {"49,Německo,0,1,1,1,1", "4915,Mobil,0,2,2,2,2", "43,Rakousko,0,1,1,1,1"};
  ListLines xcall = {"1,USA,5.6,60,1,1", "421,Slovensko,5,60,1,0"};
  finishListsDialog(services, world, xcall);
  EXPECT_EQ(services, (ListLines{"1241X,Služby,1,1,1,1,1,1", "844,\"Modrá linka\",1.7,60,1,1,60,1"}));
  EXPECT_EQ(world, (ListLines{"4915,Mobil,0,2,2,2,2", "49,Německo,0,1,1,1,1", "43,Rakousko,0,1,1,1,1"}));
  EXPECT_EQ(listKey("XCL", xcall[0]), "421");
}

TEST(ListEditing, NewEntries) {
  ListLines sc = {"604123456=0,A", "6041=0,B", "60=0,C"};
  insertNumberEntry(sc, "77712=0,D");
  EXPECT_EQ(sc, (ListLines{"604123456=0,A", "77712=0,D", "6041=0,B", "60=0,C"}));

  NewService s{"0900", "Audiotex", 30, 60, 60, 20, 60, 30};
  auto form1 = parseService1Fields(parseCommaText(makeServiceLine(s, false)));
  ASSERT_TRUE(form1);
  EXPECT_EQ(form1->weakQuantum, 30);
  auto fields = parseCommaText(makeServiceLine(s, true));
  ASSERT_EQ(fields.size(), 24u);
  auto form2 = parseService2Fields(fields);
  ASSERT_TRUE(form2);
  EXPECT_DOUBLE_EQ(form2->programs[9].strong, 30);
  EXPECT_DOUBLE_EQ(form2->programs[0].weak, 20);
}

TEST(ListEditing, XCallEntriesIcallLinesAndPrintNames) {
  auto x = parseXCallLine(makeXCallLine("353", "Irsko", 6.5, 60, 1));
  ASSERT_TRUE(x);
  EXPECT_EQ(x->kind, 0);
  EXPECT_EQ(internetLinesForEditing({}, {"a", "b"}), (ListLines{"a", "b"}));
  EXPECT_EQ(internetLinesForEditing({"c", "d"}, {"a", "b"}), (ListLines{"c", "d"}));
  EXPECT_EQ(listPrintFileName("/out", "XCL", "htm"), std::filesystem::path("/out/ZundaXC.htm"));
  EXPECT_EQ(listPrintFileName("/out", "INT", "lst"), std::filesystem::path("/out/ZundaIN.lst"));
}

class ListFiles : public test::TempFolderTest {};

TEST_F(ListFiles, RoundTripInWindows1250AndCheckTheLines) {
  auto file = folder() / "Zunda.MSC";
  writeListFile(file, {"49,\"Německo\",0,3,2,3,2", "", "43,Rakousko,0,x,2,3,2"});
  EXPECT_NE(test::readCp1250(file).size(), 0u);
  ListLines back = readListFile(file);
  EXPECT_EQ(back, (ListLines{"49,\"Německo\",0,3,2,3,2", "43,Rakousko,0,x,2,3,2"}));
  EXPECT_EQ(checkListFile("MSC", back), (std::vector<std::string>{"line 2: field 4 (HOME strong price) \"x\" is not a price"}));
  EXPECT_THROW(readListFile(folder() / "none.MSC"), FileError);
}

}  // namespace
}  // namespace zunda
