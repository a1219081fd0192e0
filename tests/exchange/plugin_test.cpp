// Conversion plug-ins: the scan of the plug-in folders, running a converter, its failures, and
// that nothing is loaded from outside the plug-in folders.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include "base/programfiles.h"
#include "core/safefile.h"
#include "core/strutil.h"
#include "exchange/pluginmanager.h"
#include "test_support.h"

namespace zunda {
namespace {

const fs::path kExample = ZUNDA_EXAMPLE_PLUGIN;
const fs::path kFixtures = ZUNDA_PLUGIN_FIXTURES;

class PluginTest : public test::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    plugins = folder() / "plugins";
    fs::create_directories(plugins);
    fs::copy_file(kExample, plugins / "example.zuc");
    for (const char* f : {"noinfo", "noconverter", "throwing"})
      fs::copy_file(kFixtures / (std::string(f) + ".zuc"), plugins / (std::string(f) + ".zuc"));
    writeFileAtomic(plugins / "broken.zuc", "not a library");
    fs::copy_file(kExample, plugins / "example.so");  // another extension: not looked at
    input = folder() / "calls.zu";
  }
  fs::path plugins, input;
};

TEST_F(PluginTest, ScanListsThePluginsOfThePluginFolders) {
  TPluginManager m({plugins});
  ASSERT_TRUE(m.ScanPlugins("zuc"));
  ASSERT_EQ(m.PluginCount(), 3);  // "noinfo" exports no ZPluginInfo and is skipped
  TPluginsInfo e = m.GetPluginInfo(0);
  EXPECT_EQ(e.fileName, (plugins / "example.zuc").string());
  EXPECT_TRUE(e.active);
  EXPECT_EQ(e.name(), "Příklad: export se středníky");
  EXPECT_EQ(e.version(), "1.0");
  EXPECT_EQ(e.interfaceVersion(), ZUNDA_PLUGIN_INTERFACE_VERSION);
  EXPECT_EQ(e.exchangeType(), "PRIKLAD-CSV");
  EXPECT_EQ(m.GetPluginInfo(1).exchangeType(), "BEZ-PREVODU");
  EXPECT_EQ(m.GetPluginInfo(2).exchangeType(), "VYJIMKA");
  for (int outside : {-1, 3}) {
    TPluginsInfo none = m.GetPluginInfo(outside);
    EXPECT_TRUE(none.fileName.empty());
    EXPECT_FALSE(none.active);
  }
  // The file that is no library is reported, not listed.
  ASSERT_EQ(m.Messages().size(), 1u);
  EXPECT_NE(m.Messages()[0].find("Nelze nalézt dll knihovnu " + (plugins / "broken.zuc").string()), std::string::npos);

  TPluginManager empty({folder() / "none"});
  EXPECT_FALSE(empty.ScanPlugins("zuc"));
  EXPECT_EQ(empty.PluginCount(), 0);
}

TEST_F(PluginTest, ConverterOfTheExample) {
  writeFileAtomic(input,
                  "# export\r\n01.02.2026;10:15:00;201;1;0212345678;65\r\n\r\n"
                  "02.02.2026;23:59:59;12345;12;00420603111222;3600\n");
  TPluginManager m({plugins});
  m.ScanPlugins("zuc");
  TPluginParams params;
  ASSERT_TRUE(params.set(input, folder() / "calls.ZU$", "PRIKLAD-CSV"));
  ASSERT_TRUE(m.RunConverter("example.zuc", params));  // a bare name is looked up in the plug-in folders
  EXPECT_TRUE(m.Messages().empty());
  EXPECT_EQ(readFileBytes(folder() / "calls.ZU$").value_or(""),
            "01.02.26 10:15:00 201   01 0212345678           00:01:05\r\n"
            "02.02.26 23:59:59 12345 12 00420603111222       01:00:00\r\n");

  // The engine's optional step: the plug-in for the installed exchange type, any case.
  fs::remove(folder() / "calls.ZU$");
  auto out = m.ConvertForExchange("priklad-csv", input);
  ASSERT_TRUE(out);
  EXPECT_EQ(*out, folder() / "calls.ZU$");
  EXPECT_FALSE(m.ConvertForExchange("TELCOM25", input));
  EXPECT_FALSE(m.ConvertForExchange("", input));
}

// zunda-cli plugins: the plug-ins beside the program and in the work folder, and a conversion by hand.
TEST_F(PluginTest, TheCommandListsThePluginsAndConvertsAFile) {
  const fs::path work = folder() / "work";
  fs::create_directories(work / "plugins");
  fs::copy_file(kFixtures / "throwing.zuc", work / "plugins" / "throwing.zuc");
  auto r = test::runCli({"--workdir", work.string(), "plugins"});
  ASSERT_EQ(r.exitCode, 0) << r;
  const auto lines = splitLines(r.out);
  ASSERT_EQ(lines.size(), 2u) << r;
  EXPECT_EQ(lines[0], "example.zuc\tPRIKLAD-CSV\tPříklad: export se středníky\t1.0");
  EXPECT_TRUE(startsWith(lines[1], "throwing.zuc\tVYJIMKA\t")) << lines[1];
  EXPECT_NE(r.err.find("plug-in folder: " + (work / "plugins").string() + "\n"), std::string::npos) << r;

  writeFileAtomic(input, "01.02.2026;10:15:00;201;1;0212345678;65\r\n");
  r = test::runCli({"--workdir", work.string(), "plugins", "convert", "example.zuc", input.string()});
  ASSERT_EQ(r.exitCode, 0) << r;
  EXPECT_EQ(r.out, (folder() / "calls.ZU$").string() + "\n");
  EXPECT_EQ(readFileBytes(folder() / "calls.ZU$").value_or(""),
            "01.02.26 10:15:00 201   01 0212345678           00:01:05\r\n");
  for (const char* library : {"throwing.zuc", "nothing.zuc"}) {
    r = test::runCli({"--workdir", work.string(), "plugins", "convert", library, input.string()});
    EXPECT_EQ(r.exitCode, 1) << r;
    EXPECT_NE(r.err, "") << r;
  }
  EXPECT_EQ(r.err, "Nelze nalézt dll knihovnu nothing.zuc\n");
  EXPECT_EQ(test::runCli({"--workdir", work.string(), "plugins", "convert", "example.zuc"}).exitCode, 2);
}

TEST_F(PluginTest, ConverterFailuresBecomeMessages) {
  writeFileAtomic(input, "01.02.2026;10:15:00;201;1;0212345678;65\r\n01.02.2026;10:15;201\r\n");
  writeFileAtomic(folder() / "calls.ZU$", "stale conversion");
  TPluginManager m({plugins});
  m.ScanPlugins("zuc");
  struct Case {
    std::string library;
    std::string message;
  };
  const Case cases[] = {
      {"nothing.zuc", "Nelze nalézt dll knihovnu nothing.zuc"},
      {"broken.zuc", "Nelze nalézt dll knihovnu broken.zuc"},
      {"noconverter.zuc", "Knihovna neexportuje požadovanou proceduru."},
      {"throwing.zuc", "converter broke down"},
      {"example.zuc", "Chybný řádek 2"},  // left by the plug-in in its block
      {(plugins / "example.zuc").string(), "Chybný řádek 2"},
      {(plugins / ".." / "plugins" / "example.zuc").string(), "Chybný řádek 2"},
  };
  for (const auto& c : cases) {
    TPluginParams params;
    ASSERT_TRUE(params.set(input, folder() / "calls.ZU$", "PRIKLAD-CSV"));
    EXPECT_FALSE(m.RunConverter(c.library, params)) << c.library;
    EXPECT_EQ(m.Messages(), std::vector<std::string>{c.message}) << c.library;
  }
  // A failed plug-in conversion leaves neither its output nor an older one to be loaded.
  EXPECT_FALSE(m.ConvertForExchange("PRIKLAD-CSV", input));
  EXPECT_FALSE(fs::exists(folder() / "calls.ZU$"));
}

TEST_F(PluginTest, NothingIsLoadedFromOutsideThePluginFolders) {
  // A library planted in the current folder and one named by a path outside the plug-in folders:
  // neither may be loaded (its constructor would leave the marker).
  fs::path planted = folder() / "cwd";
  fs::create_directories(planted);
  fs::copy_file(kFixtures / "planted.zuc", planted / "planted.zuc");
  fs::path marker = folder() / "marker";
  ::setenv("ZUNDA_PLANTED_MARKER", marker.c_str(), 1);
  fs::path previous = fs::current_path();
  fs::current_path(planted);

  TPluginManager m({plugins});
  m.ScanPlugins("zuc");
  EXPECT_EQ(m.PluginCount(), 3);
  TPluginParams params;
  params.set(input, folder() / "calls.ZU$", "");
  for (const std::string& name :
       std::vector<std::string>{"planted.zuc", "./planted.zuc", (planted / "planted.zuc").string(),
                                (plugins / ".." / "cwd" / "planted.zuc").string()}) {
    EXPECT_FALSE(m.RunConverter(name, params)) << name;
    EXPECT_EQ(m.Messages(), std::vector<std::string>{"Nelze nalézt dll knihovnu " + name});
  }
  fs::current_path(previous);
  ::unsetenv("ZUNDA_PLANTED_MARKER");
  EXPECT_FALSE(fs::exists(marker));

  // The program's folders: the installed folder beside the executable and the home folder.
  ProgramFilesOptions o;
  o.executablePath = "/opt/zunda/bin/zunda";
  o.workFolder = (folder() / "work").string();
  ProgramFiles files(o);
  EXPECT_EQ(TPluginManager::programFolders(files),
            (std::vector<fs::path>{"/opt/zunda/lib/zunda/plugins", folder() / "work" / "plugins"}));
}

TEST(PluginParams, FileNamesMustFitTheirFields) {
  TPluginParams p;
  ASSERT_TRUE(p.set("/data/in.zu", "/data/in.ZU$", "PRIKLAD-CSV"));
  EXPECT_EQ(p.input(), "/data/in.zu");
  EXPECT_EQ(p.output(), "/data/in.ZU$");
  EXPECT_EQ(p.bytes[ZUNDA_PLUGIN_PARAMS_EXCHANGE], 11);
  std::string longName = "/" + std::string(254, 'x');  // 255 bytes fit
  EXPECT_TRUE(p.set(longName, "/o", ""));
  EXPECT_FALSE(p.set(longName + "y", "/o", ""));  // 256 would be cut to another file's name
  EXPECT_FALSE(p.set("/i", longName + "y", ""));
}

}  // namespace
}  // namespace zunda
