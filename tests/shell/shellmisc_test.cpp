// Own number, program runs, version, window reset, installation info and sounds.
#include <gtest/gtest.h>

#include <cerrno>

#include "base/config.h"
#include "core/safefile.h"
#include "shell/infotext.h"
#include "shell/installinfo.h"
#include "shell/ownnumber.h"
#include "shell/runprogram.h"
#include "shell/sounds.h"
#include "shell/versioninfo.h"
#include "shell/windowsettings.h"
#include "test_support.h"

namespace zunda {
namespace {

TEST(OwnNumber, AskedUntilAccepted) {
  std::vector<std::string> presets;
  std::vector<std::string> answers = {"", "abc", "(0)2-123 45", "499123456"};
  OwnNumberHooks h;
  h.isValid = [](const std::string& n) { return n == "2123456"; };
  h.renumber = [](const std::string& n) { return n == "0123" ? std::string("0499123") : n; };
  h.ask = [&](const std::string& preset) -> std::optional<std::string> {
    presets.push_back(preset);
    std::string a = answers.front();
    answers.erase(answers.begin());
    return a;
  };
  h.accept = [](const std::string& n) { return n.size() > 8; };
  EXPECT_EQ(resolveOwnNumber("2123456", h), "2123456");  // valid: not asked
  EXPECT_TRUE(presets.empty());
  EXPECT_EQ(resolveOwnNumber("123", h), "499123456");
  // The renumbered number is offered first; then what the user typed, as digits only.
  EXPECT_EQ(presets, (std::vector<std::string>{"0499123", "", "", "0212345"}));
  h.ask = [](const std::string&) { return std::nullopt; };
  EXPECT_EQ(resolveOwnNumber("123", h), std::nullopt);  // cancelled: the start ends
}

TEST(RunProgram, ArgumentsAreNeverShellText) {
  TAppExecute e;
  e.ApplicationName = "/bin/sh";
  // $# counts the arguments after the script name: the text with blanks and ";" is one argument.
  e.Parameters = {"-c", "exit $#", "sh", "a b; touch /tmp/zunda-should-not-exist"};
  ASSERT_TRUE(e.Execute());
  EXPECT_EQ(e.ResultCode, -1);
  EXPECT_EQ(e.ExitCode, 1);
  EXPECT_FALSE(fs::exists("/tmp/zunda-should-not-exist"));

  TAppExecute missing;
  missing.ApplicationName = "/nonexistent/converter";
  EXPECT_FALSE(missing.Execute());
  EXPECT_EQ(missing.ResultCode, ENOENT);
  EXPECT_FALSE(RunProgram("/nonexistent/converter", "x.zu"));
  int code = -1;
  EXPECT_TRUE(RunProgram("/bin/true", "", true, &code));
  EXPECT_EQ(code, 0);
}

TEST(VersionInfo, VersionAndBuildStamp) {
  TCompileInfo c = makeCompileInfo("2.31.0.417", "Mar  3 2008", "10:05:07");
  EXPECT_EQ(c.Version, "2.31.417");
  EXPECT_EQ(c.Build, "417");
  EXPECT_EQ(c.buildDay, dayNumber(2008, 3, 3));
  EXPECT_EQ(c.buildTime, secondsOfDay(10, 5, 7));
  EXPECT_EQ(c.CompileDate, "03.03.2008 10:05:07");
  TCompileInfo bad = makeCompileInfo("1.2", "Foo 31 2008", "xx");
  EXPECT_EQ(bad.Version, "1.2.0");
  EXPECT_EQ(bad.buildDay, kNoDate);
  EXPECT_EQ(bad.buildTime, kNoTime);
  EXPECT_NE(programCompileInfo().buildDay, kNoDate);
}

TEST(WindowSettings, ResetForgetsPlacementsAndWidths) {
  EXPECT_EQ(windowPlacementSections().size(), 55u);
  SettingsStore s;
  s.writeString("ZuInfo", "Left", "10");
  s.writeString("PomOmezPozZaz", "Width", "300");
  s.writeString("Start", "OvUser", "OWN");
  ResetWindowSettings(s);
  EXPECT_EQ(s.sections(), std::vector<std::string>{"Start"});
  TConfig c;
  c.checkBoxColumnWidth = 40;
  c.headerSectionWidths.fill(99);
  resetHeaderWidths(c);
  EXPECT_EQ(c.checkBoxColumnWidth, 18);
  EXPECT_EQ(c.headerSectionWidths[0], 30);
  EXPECT_EQ(c.headerSectionWidths, kDefaultHeaderSectionWidths);
}

class InstallInfoTest : public test::TempFolderTest {};

TEST_F(InstallInfoTest, FirstRunIsReadOnce) {
  fs::path file = installInfoPath(true, folder(), "Zunda");
  EXPECT_EQ(file, folder() / "Zunda.ini");
  InstallInfo first = readInstallInfo(file);  // no file yet: "InUReF" defaults to true
  EXPECT_TRUE(first.firstRunAfterInstall);
  EXPECT_EQ(first.InCDskp, "");
  EXPECT_FALSE(readInstallInfo(file).firstRunAfterInstall);
  writeDesktopShortcutAnswer(file, "?");
  EXPECT_EQ(readInstallInfo(file).InCDskp, "?");
}

TEST_F(InstallInfoTest, DesktopShortcutQuotesTheProgramPath) {
  fs::path f = createDesktopShortcut(folder() / "Plocha", kShortcutName, "/opt/my \"z\"/$zunda");
  EXPECT_EQ(f, folder() / "Plocha" / "Zunda pro Windows.desktop");
  std::string text = readFileOrThrow(f);
  EXPECT_NE(text.find("Exec=\"/opt/my \\\"z\\\"/\\$zunda\" %F\n"), std::string::npos);
  EXPECT_NE(text.find("Name=Zunda pro Windows\n"), std::string::npos);
}

TEST(Sounds, TableAndSwitch) {
  EXPECT_EQ(waveName(TSoundType::sndAbout), "DEFAULTWAVE");
  EXPECT_EQ(waveName(TSoundType::sndBegin), "WAVESND32");
  EXPECT_EQ(waveName(TSoundType::sndClose), "WAVESND40");
  EXPECT_EQ(waveFile("WAVESND04"), "sounds/wavesnd04.wav");
  EXPECT_EQ(waveOfMessageKind(MessageKind::Warning), "WAVESND22");
  EXPECT_EQ(waveOfMessageKind(MessageKind::Error), "WAVESND37");
  EXPECT_EQ(waveOfMessageKind(MessageKind::Information), "WAVESND23");
  EXPECT_TRUE(soundsAllowed(true, opt::PlaySounds | opt::ShowTip));
  EXPECT_FALSE(soundsAllowed(true, opt::ShowTip));
  EXPECT_FALSE(soundsAllowed(false, opt::PlaySounds));
}

}  // namespace
}  // namespace zunda

namespace zunda {
namespace {

TEST(InfoText, OwnNumberAndExchange) {
  TConfig c;
  c.syCallerUTO = "49";
  c.syCallerNumber = "495123456";
  c.syIDState = "420";
  c.exCurrentType = "TLINE";
  c.exExtsLines = 4;
  c.exIntsLines = 24;
  TCompileInfo build = makeCompileInfo("1.2.0.33", "Mar  3 2008", "10:05:07");
  for (const char* foreign : {"00", "+"}) {
    c.fiIdForeign = foreign;
    auto lines = informationLines(c, "Hradec Králové", build, "/data/");
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0].label + lines[0].value, "Program byl instalován pro UTO:49");
    EXPECT_EQ(lines[2].value, "(+420) 49/5123456");
    EXPECT_EQ(lines[3].value, "TLINE [4 x 24]");
    EXPECT_EQ(lines[5].value, "03.03.2008 10:05:07");
  }
  AboutText about = aboutText(build);
  EXPECT_EQ(about.version, "Verse 1.2");
  EXPECT_EQ(about.change, "Změna 33");
  EXPECT_EQ(about.built, "Sestaveno: 03.03.2008 10:05:07");
}

}  // namespace
}  // namespace zunda
