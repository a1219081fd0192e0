#include "output/rtftemplate.h"

#include <gtest/gtest.h>

#include "core/embedded.h"
#include "core/safefile.h"
#include "test_support.h"

namespace zunda {
namespace {

TEST(RtfTemplate, Escaping) {
  struct {
    const char* text;
    const char* rtf;
  } cases[] = {
      {"Počet", "Po\\'e8et"},
      {"ŽLUŤOUČKÝ kůň", "\\'8eLU\\'8dOU\\'c8K\\'dd k\\'f9\\'f2"},
      {"{\\par}", "\\{\\\\par\\}"},  // a value can never open a group or a control word
      {"Ω€", "\\u937?\\'80"},
      {"\xF0\x9F\x98\x80", "\\u-10179?\\u-8704?"},  // beyond the basic plane: a surrogate pair
  };
  for (const auto& c : cases) EXPECT_EQ(rtfEscape(c.text), c.rtf) << c.text;
}

TEST(RtfTemplate, ScanGivesSortedEntriesWithRowKeys) {
  const std::vector<std::string> lines = {"{\\rtf1 w_Title}", "S_ROW\\tab W_X", "plain", "S_A S_B\\par", "NEW_X W_"};
  auto t = TemplateTokens::ScanTemplate(lines);
  EXPECT_EQ(t.entries(), (std::vector<std::string>{"S_A=2;0,", "S_B=2;0,", "S_ROW=1;0,", "W_=,", "W_X=,", "w_Title=,"}));
  t.SetWord("W_TITLE", "Výčet");
  t.SetWord("W_TITLE", "second");  // the first value stays
  t.SetWord("W_UNKNOWN", "x");
  t.AddRow("S_ROW", "a", 1, 1);
  t.AddRow("S_NONE", "a", 1, 1);
  EXPECT_EQ(t.entries(), (std::vector<std::string>{"S_A=2;0,", "S_B=2;0,", "S_ROW=1;0,", "S_ROW=1;1,a", "W_=,", "W_X=,",
                                                   "w_Title=,V\\'fd\\'e8et"}));
}

TEST(RtfTemplate, FillRepeatsRowLinesAndReplacesFirstOccurrencesOnly) {
  const std::vector<std::string> lines = {
      "head W_AB W_A W_A",  // longer and shorter names; a repeated placeholder
      "S_ROW|S_COL\\par",   // row line of key 1
      "S_EMPTY\\par",       // row line of key 2: no rows, the line goes
      "tail W_MISSING",
  };
  auto t = TemplateTokens::ScanTemplate(lines);
  t.SetWord("W_A", "a");
  t.SetWord("W_AB", "W_A");  // a value is never searched for placeholders again
  t.AddRow("S_ROW", "r1", 1, 1);
  t.AddRow("S_COL", "c1", 1, 1);
  t.AddRow("S_ROW", "r3", 3, 1);  // row 2 was never added: its placeholders become spaces
  auto out = t.FillTemplate(lines);
  EXPECT_EQ(out, (std::vector<std::string>{"head W_A a W_A", "r1|c1\\par", " | \\par", "r3| \\par", "tail "}));
}

class RtfTemplateFile : public test::TempFolderTest {};

TEST_F(RtfTemplateFile, WritesCrLfLinesAndTheBuiltInTemplateIsComplete) {
  auto lines = templateLines(*data::find("templates/VYCERTF001.rtf"));
  auto t = TemplateTokens::ScanTemplate(lines);
  auto entries = t.entries();
  for (const char* name : {"S_VYCETDATA=1;0,", "W_AUTHOR=,", "W_CENAKC=,", "W_CENANAZEV=,", "W_FILETITLE=,", "W_ODDELOVAC1=,",
                           "W_OPERATOR=,", "W_POCETRADKU=,", "W_VYCETTITLE=,", "W_VYTITLE=,"}) {
    EXPECT_NE(std::find(entries.begin(), entries.end(), name), entries.end()) << name;
  }
  const auto path = folder() / "out.rtf";
  t.FillTemplate({"{\\rtf1", "W_VYTITLE}"}, path);
  EXPECT_EQ(*readFileBytes(path), "{\\rtf1\r\n}\r\n");
}

}  // namespace
}  // namespace zunda
