#include "shell/cmdparamline.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace zunda {
namespace {

class CmdParamLineTest : public test::TempFolderTest {};

TEST_F(CmdParamLineTest, ParameterFileDropsCommentLines) {
  fs::path prms = folder() / "Zunda.prms";
  test::writeCp1250(prms, {"# switches of this machine", "  #", "/HINTONSET"});
  TCmdParamLine line;
  line.load(prms, {});
  EXPECT_EQ(line.items(), std::vector<std::string>{"/HINTONSET"});
  EXPECT_TRUE(line.HasSwitch(sw::HintOnSet));
  EXPECT_FALSE(line.HasSwitch(sw::SetSpecialLog));
}

TEST_F(CmdParamLineTest, ArgumentsComeFirstLastArgumentFirst) {
  fs::path prms = folder() / "Zunda.prms";
  test::writeCp1250(prms, {"/WDIR:D:\\B"});
  TCmdParamLine line;
  line.load(prms, {"/WDIR:C:\\A", "x.sav"});
  EXPECT_EQ(line.items(), (std::vector<std::string>{"x.sav", "/WDIR:C:\\A", "/WDIR:D:\\B"}));
  EXPECT_EQ(line.SwitchValue("WDIR"), "C:\\A");
  EXPECT_EQ(line.SwitchValue("wdir:"), "C:\\A");
  line.load(prms, {"/wdir:/first", "/WDIR:/Second"});
  EXPECT_EQ(line.SwitchValue("WDIR"), "/Second");  // keeps its own letter case
  line.load(folder() / "missing.prms", {});
  EXPECT_TRUE(line.items().empty());
}

TEST_F(CmdParamLineTest, ValueSwitchNeedsItsColon) {
  TCmdParamLine line;
  line.load({}, {"/WDIR"});
  EXPECT_EQ(line.SwitchValue("WDIR"), "");
  line.load({}, {"/WDIR:"});
  EXPECT_EQ(line.SwitchValue("WDIR"), "");
  // A flag matches a longer item with the same beginning, as the original did.
  line.load({}, {"/SetSpecialLogging"});
  EXPECT_TRUE(line.HasSwitch({sw::NtMachine, sw::SetSpecialLog}));
}

TEST_F(CmdParamLineTest, LongFormsAndFileArguments) {
  struct Case {
    std::vector<std::string> args;
    std::string wdir;
    bool shared;
    bool hint;
    std::vector<std::string> files;
  };
  const Case cases[] = {
      {{"--workdir", "/srv/z", "a.sav"}, "/srv/z", false, false, {"a.sav"}},
      {{"--workdir=/srv/z"}, "/srv/z", false, false, {}},
      {{"--wdir", "/srv/z"}, "/srv/z", false, false, {}},
      {{"--shared", "--hintonset", "/tmp/a.zu", "b.dt"}, "", true, true, {"/tmp/a.zu", "b.dt"}},
      {{"/XPMACHINE", "/HintOnSet"}, "", true, true, {}},
      {{"/home/u/calls.sav"}, "", false, false, {"/home/u/calls.sav"}},
  };
  for (const auto& c : cases) {
    TCmdParamLine line;
    line.load({}, c.args);
    SCOPED_TRACE(c.args.front());
    EXPECT_EQ(line.SwitchValue(sw::WDir), c.wdir);
    EXPECT_EQ(line.HasSwitch({sw::NtMachine, sw::XpMachine}), c.shared);
    EXPECT_EQ(line.HasSwitch(sw::HintOnSet), c.hint);
    EXPECT_EQ(line.fileArguments(), c.files);
  }
}

}  // namespace
}  // namespace zunda
