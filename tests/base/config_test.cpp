// The configuration record, its [CFG] serialiser and the configuration data file.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/config.h"
#include "base/configdata.h"
#include "base/strlstini.h"
#include "core/daynumber.h"
#include "core/safefile.h"
#include "core/textfile.h"
#include "test_support.h"
#include "file_faults.h"

namespace zunda {
namespace {

// Parses the given [CFG] lines into a fresh record, so every key not listed keeps its default.
TConfig read(std::vector<std::string> lines) {
  TConfig c;
  ReadConfig(c, lines);
  return c;
}

TEST(StrLstIni, KeysAreCaseInsensitivePrefixesWithEquals) {
  TStrLstIni ini({"TLSEPARATOR=1", "fiPayImpulsFar=3.5", "fiPayImpuls = x", "blank=   "});
  EXPECT_TRUE(ini.ReadBool("tlSeparator", false));
  EXPECT_EQ(ini.TestStrExistInList("fiPayImpuls"), -1);  // "fiPayImpuls =" is not "fiPayImpuls="
  EXPECT_DOUBLE_EQ(ini.ReadFloat("fiPayImpulsFar", 0), 3.5);
  EXPECT_EQ(ini.ReadString("blank", "def"), "def");  // an empty value gives the default
  EXPECT_EQ(ini.ReadInt("fiPayImpulsFar", 7), 7);     // does not convert
}

TEST(StrLstIni, ControlText) {
  // A control character or '#' is written as '#' plus its decimal code, which is why '#' itself
  // becomes #35.
  EXPECT_EQ(encodeControlText("\r\n"), "#13#10");
  EXPECT_EQ(encodeControlText("a#b\t"), "a#35b#9");
  EXPECT_EQ(decodeControlText("#13#10"), "\r\n");
  EXPECT_EQ(decodeControlText("a#35b"), "a#b");
  // A '#' with no digits after it is left as it is.
  EXPECT_EQ(decodeControlText("x#"), "x#");
  EXPECT_EQ(encodeControlText("\t1"), "#9#49");  // a digit after a code is not glued to it
  // Each string, including ones that already look like codes, must survive encoding followed by
  // decoding.
  for (std::string s : {"\r\n", "##", "#9", "a\tb#", "\t1", "#1"}) EXPECT_EQ(decodeControlText(encodeControlText(s)), s);
}

TEST(Config, DefaultsFromAnEmptySection) {
  // The pinned clock sets today to 13 Dec 2026 and the time to 3600 s. The default `fiDateTo`
  // takes today, while `fiDateFrom` is always 1 Jan 2011.
  test::PinnedClock clock(dayNumber(2026, 12, 13), 3600);
  TConfig c = read({});
  EXPECT_EQ(c.syFirstTime, 255);
  EXPECT_EQ(c.syIDState, "420");
  EXPECT_EQ(c.fiTypeFin, "Kč");
  EXPECT_TRUE(c.sySkipErrorsOnLoading);
  EXPECT_EQ(c.tlSeparatorStr, "\t");
  EXPECT_TRUE(c.tlFixSize);
  EXPECT_EQ(c.tlFixSizeCount, 80);
  EXPECT_EQ(c.comParity, 'N');
  EXPECT_EQ(c.comStopBits, 'H');
  EXPECT_EQ(c.optFiltr, 2046u);
  EXPECT_EQ(c.optDisplay, 46079u);
  EXPECT_EQ(c.optParameters, 5672u);
  EXPECT_EQ(c.fiDateFrom, dayNumber(2011, 1, 1));
  EXPECT_EQ(c.fiDateTo, dayNumber(2026, 12, 13));
  EXPECT_EQ(c.fiTimeTo, 86399);  // the end of the day, and only when chosen
  EXPECT_FALSE(c.fiTimeToSet);
  EXPECT_EQ(c.tiPrintHeaderTitle, "Tarifikační program Zunda");
  EXPECT_EQ(read({"tiPrintHeaderTitle=Zunda pro Windows"}).tiPrintHeaderTitle, "Zunda pro Windows")
      << "a stored title stays";
  EXPECT_DOUBLE_EQ(c.fiPayImpuls, 2.9);
  // 17 × 3600 = 61200 seconds, i.e. 17:00.
  EXPECT_EQ(c.fiXCallFrom, 17 * 3600);
  // Only some of the twelve minimum values have a nonzero default.
  EXPECT_EQ(c.fiICallMinValue[3], 120);
  EXPECT_EQ(c.fiICallMinValue[4], 0);
  EXPECT_EQ(c.fiDayType, defaultDayTypes());
  EXPECT_TRUE(c.fiDayType[1].workingDay);
  EXPECT_FALSE(c.fiDayType[0].workingDay);
  EXPECT_EQ(c.checkBoxColumnWidth, 18);
  EXPECT_EQ(c.headerSectionWidths, kDefaultHeaderSectionWidths);
  EXPECT_EQ(c.pingSend, "!!");
  EXPECT_EQ(c.syInternalKcMask, "%11.2n");
  EXPECT_TRUE(c.fiXCallWeekends);
}

TEST(Config, ReadingRules) {
  // The same day is pinned, this time at midnight.
  test::PinnedClock clock(dayNumber(2026, 12, 13), 0);
  // An old configuration (x.0.2) keeps its impulse price in thousandths and user fields as text.
  TConfig old = read({"syVersion=4.0.2.0", "fiPayImp=3500", "fiPayUpTop=10000", "fiPayImpulsFar=9.9",
                      "fiUserName=abc"});
  // Version 4.0.2 stores prices in thousandths: 3500 reads as 3.5 and 10000 as 10.0.
  EXPECT_DOUBLE_EQ(old.fiPayImpuls, 3.5);
  EXPECT_DOUBLE_EQ(old.fiPayUpTop, 10.0);
  EXPECT_DOUBLE_EQ(old.fiPayImpulsFar, 0.0);  // keeps the record's value; corrected to 2.9 later
  EXPECT_EQ(old.fiUserName, "abc");
  old.tiCopyCount = 0;
  old.tiLptRightMargin = 0;
  // The corrections replace a zero copy count with 1, a zero right margin with 72 and a zero far
  // impulse price with 2.9.
  applyPostReadCorrections(old);
  EXPECT_DOUBLE_EQ(old.fiPayImpulsFar, 2.9);
  EXPECT_EQ(old.tiCopyCount, 1);
  EXPECT_EQ(old.tiLptRightMargin, 72);

  TConfig c = read({"syVersion=4.1.0.0", "fiPayImpuls=3.25", "fiICallMinValue=60,x", "optFiltr=abc",
                    "fiXCallID=52", "fiHeaderSections=5,1,2,oops,4", "fiCallLimitFin=12345",
                    "fiDayType=0,100,1,3600,7200,0", "fiUserName=41420A", "comBaudRate=9600",
                    "tlFixSizeCount=70000", "fiDateTo=31.02.2020", "fiTimeTo=25:00:00"});
  EXPECT_DOUBLE_EQ(c.fiPayImpuls, 3.25);
  // "60,x" keeps the 60 it could read; every later entry is zero.
  EXPECT_EQ(c.fiICallMinValue[0], 60);
  for (std::size_t i = 1; i < 12; ++i) EXPECT_EQ(c.fiICallMinValue[i], 0);
  // A number that does not parse leaves the default 2046.
  EXPECT_EQ(c.optFiltr, 2046u);
  EXPECT_EQ(c.fiXCallID, "97000");
  // In "5,1,2,oops,4" the leading 5 does not reach `checkBoxColumnWidth`, which stays 18. The next
  // two values become widths 0 and 1.
  EXPECT_EQ(c.checkBoxColumnWidth, 18);
  EXPECT_EQ(c.headerSectionWidths[0], 1);
  EXPECT_EQ(c.headerSectionWidths[1], 2);
  EXPECT_EQ(c.headerSectionWidths[2], kDefaultHeaderSectionWidths[2]);  // malformed: stop there
  // `fiCallLimitFin` is stored in thousandths even in 4.1: 12345 reads as 12.345.
  EXPECT_DOUBLE_EQ(c.fiCallLimitFin, 12.345);
  // The six numbers are read as two triples of start, end and working-day flag: (0, 100, 1) and
  // (3600, 7200, 0). Day type 2 keeps its default.
  EXPECT_EQ(c.fiDayType[0], (DayType{0, 100, true}));
  EXPECT_EQ(c.fiDayType[1], (DayType{3600, 7200, false}));
  EXPECT_EQ(c.fiDayType[2], defaultDayTypes()[2]);
  // From 4.1 the user name is hex: 41 42 0A gives "AB\n". The 4.0.2 record above kept "abc" as
  // text.
  EXPECT_EQ(c.fiUserName, std::string("AB\n"));
  EXPECT_EQ(c.comBaudRate, 9600);
  EXPECT_EQ(c.tlFixSizeCount, 80);  // outside the field's range: default
  EXPECT_EQ(c.fiDateTo, -1);        // does not parse: unset
  EXPECT_EQ(c.fiTimeTo, -1);
}

TEST(Config, WrittenSectionReadsBackTheSameRecord) {
  test::PinnedClock clock(dayNumber(2026, 12, 13), 0);
  TConfig c = read({});
  // Each changed value needs an escape or a conversion when written: control characters, '#',
  // non-ASCII bytes and a Windows-1250 currency name.
  c.tlSeparatorStr = "\r\n";
  c.tlIgnoreStr = "#x";
  c.fiUserName = std::string("\x01\xff", 2);
  c.fiPayImpulsMob = 4.75;
  c.fiCallLimitFin = 12.5;
  c.fiICallMinValue[11] = 7;
  c.fiDayType[3] = {3600, 7200, false};
  c.headerSectionWidths[13] = 222;
  c.optParameters = 0x20000 | 0x10;
  c.fiTypeFin = "Kč";
  std::vector<std::string> lines = WriteConfig(c);
  // The written lines are sorted by their upper-cased ASCII key.
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
    return upperAsciiKey(a) < upperAsciiKey(b);
  }));
  TConfig back = read(lines);
  // Writing the re-read record gives identical lines, so a read–write cycle changes nothing.
  EXPECT_EQ(WriteConfig(back), lines);
  EXPECT_EQ(back.tlSeparatorStr, "\r\n");
  EXPECT_EQ(back.tlIgnoreStr, "#x");
  EXPECT_EQ(back.fiUserName, c.fiUserName);
  EXPECT_DOUBLE_EQ(back.fiPayImpulsMob, 4.75);
  EXPECT_DOUBLE_EQ(back.fiCallLimitFin, 12.5);
  EXPECT_EQ(back.fiDayType, c.fiDayType);
  EXPECT_EQ(back.headerSectionWidths, c.headerSectionWidths);
  // Spot-check the written forms.
  auto has = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
  EXPECT_TRUE(has("tlSeparatorStr=#13#10"));
  EXPECT_TRUE(has("tlIgnoreStr=#35x"));
  EXPECT_TRUE(has("fiUserName=01FF"));
  // 12.5 is written in thousandths as 12500.
  EXPECT_TRUE(has("fiCallLimitFin=12500"));
  EXPECT_TRUE(has("fiTypeFin=Kč"));
  // The RTF path is written either with the work folder in front or as a bare file name; which one
  // depends on the environment.
  EXPECT_TRUE(has("tiPrintRTFPath=" + configEnvironment().workFolder + "Zunda.rtf") ||
              has("tiPrintRTFPath=Zunda.rtf"));
}

TEST(Config, OutputPathWriteRule) {
  TConfig c = read({});
  c.tiPrintHtmlPath = "";
  c.tiPrintDbfPath = "/no/such/folder/out.dbf";
  c.tiPrintXmlPath = "/tmp/out.xml";
  // An empty path writes the default name. A path in a folder that does not exist is cut to its
  // file name, and a path in an existing folder is written as it stands.
  EXPECT_EQ(configValueText(c, "tiPrintHtmlPath"), "Zunda.htm");
  EXPECT_EQ(configValueText(c, "tiPrintDbfPath"), "out.dbf");
  EXPECT_EQ(configValueText(c, "tiPrintXmlPath"), "/tmp/out.xml");
}

TEST(Config, SetValueChecksTheKind) {
  TConfig c = read({});
  std::string error;
  // Key names are matched regardless of case.
  EXPECT_TRUE(setConfigValue(c, "FIPAYIMPULS", "3.1", error));
  EXPECT_DOUBLE_EQ(c.fiPayImpuls, 3.1);
  EXPECT_TRUE(setConfigValue(c, "tlSeparatorStr", "#13#10", error));
  EXPECT_EQ(c.tlSeparatorStr, "\r\n");
  // 300 is refused for the port number even though it is a number.
  EXPECT_FALSE(setConfigValue(c, "comPortNo", "300", error));
  EXPECT_FALSE(setConfigValue(c, "fiDateFrom", "31.02.2020", error));
  EXPECT_FALSE(setConfigValue(c, "noSuchKey", "1", error));
  // A well-formed date is still refused for `syGenDate`, which cannot be set this way.
  EXPECT_FALSE(setConfigValue(c, "syGenDate", "01.01.2020", error));
  // A list fills the first entries in order: 1, 2, 3.
  EXPECT_TRUE(setConfigValue(c, "fiICallMinValue", "1,2,3", error));
  EXPECT_EQ(c.fiICallMinValue[2], 3);
}

class ConfigDataTest : public test::TempFolderTest {};

TEST_F(ConfigDataTest, SectionRules) {
  auto file = folder() / "Zunda.dt";
  // "[[DEF]]" supplies DEF's line "mask", and the later [SC] body replaces the first. [ICL] with
  // three fields is rejected. [EXT] after [END] is not read. Two sections are reported as dropped.
  test::writeCp1250(file, {"[ DEF ]", "ignored", "[[DEF]]", "mask", "[SC]", "first", "[INT]", "101=0,Recepce",
                           "[XYZ]", "dropped", "[SC]", "second", "[ICL]", "1,2,3", "[CFG]", "fiTypeFin=EUR",
                           "[END]", "[EXT]", "after end"});
  ConfigData d;
  TConfig c;
  auto r = d.LoadConfigData(file, c);
  EXPECT_TRUE(r.found);
  EXPECT_TRUE(r.hadEnd);
  EXPECT_TRUE(r.iclRejected);
  EXPECT_EQ(d.DEF, (Lines{"mask"}));
  EXPECT_EQ(d.SC, (Lines{"second"}));
  EXPECT_TRUE(d.ICL.empty());
  EXPECT_TRUE(d.EXT.empty());
  EXPECT_EQ(c.fiTypeFin, "EUR");
  ASSERT_EQ(r.droppedSections.size(), 2u);

  // The rebuilt file starts with [DEF] and ends with [END]. [RCP] is written even when empty, an
  // empty optional section is left out, and the unknown [XYZ] and its line are gone.
  Lines out = d.buildLines(c);
  EXPECT_EQ(out.front(), "[DEF]");
  EXPECT_EQ(out.back(), "[END]");
  auto has = [&](const char* l) { return std::find(out.begin(), out.end(), l) != out.end(); };
  EXPECT_TRUE(has("[RCP]"));   // always written
  EXPECT_FALSE(has("[UZL]"));  // empty optional section
  EXPECT_FALSE(has("[XYZ]"));
  EXPECT_FALSE(has("dropped"));
}

TEST_F(ConfigDataTest, AcceptsIclWithTwentySixFields) {
  auto file = folder() / "Zunda.dt";
  std::string first = "0";
  // Builds the line "0,1,...,25", which has 26 fields.
  for (int i = 1; i < 26; ++i) first += "," + std::to_string(i);
  test::writeCp1250(file, {"[ICL]", first, "[END]"});
  ConfigData d;
  TConfig c;
  auto r = d.LoadConfigData(file, c);
  EXPECT_FALSE(r.iclRejected);
  EXPECT_EQ(d.ICL.size(), 1u);
  EXPECT_FALSE(r.hadCfg);
  EXPECT_EQ(c.syIDState, "420");  // no [CFG]: every default
}

TEST_F(ConfigDataTest, DamagedFilesLoadWithoutCrashing) {
  auto file = folder() / "Zunda.dt";
  std::vector<std::string> bodies = {
      "",
      "[DEF",
      "no header at all\r\n1=2",
      std::string("[CFG]\r\nfiTypeFin=K\xe8\r\nsyRunCount=\xff\xfe\r\n", 40),
      "[CFG]\r\nfiPayImpuls=abc\r\nfontSizeTitle=0\r\noptParameters=99999999999999999999",
      std::string("[INT]\r\n1=\0\0,x\r\n[CF", 20),
      "\xEF\xBB\xBF[CFG]\r\nfiTypeFin=Kč\r\n[END]\r\n",
  };
  for (const auto& body : bodies) {
    writeFileAtomic(file, body);
    ConfigData d;
    TConfig c;
    d.LoadConfigData(file, c);
    applyPostReadCorrections(c);
    // After the corrections, the title font size and the impulse price are positive whatever the
    // file held.
    EXPECT_GT(c.fontSizeTitle, 0);
    EXPECT_GT(c.fiPayImpuls, 0);
    std::string error;
    // Every damaged file must still be saved.
    ASSERT_TRUE(d.SaveAllDat(file, c, error)) << error;
  }
  // The UTF-8 file was taken as UTF-8 and is written back in Windows-1250.
  auto lines = readTextLines(file);
  ASSERT_TRUE(lines);
  EXPECT_NE(std::find(lines->begin(), lines->end(), "fiTypeFin=Kč"), lines->end());
}

TEST_F(ConfigDataTest, FailedSaveKeepsTheOldFileAndABackup) {
  auto file = folder() / "Zunda.dt";
  test::writeCp1250(file, {"[DEF]", "original", "[END]"});
  ConfigData d;
  TConfig c;
  d.LoadConfigData(file, c);
  d.DEF = {"changed"};
  std::string error;
  // While `FailingWrites` is active, file writes fail, so this save cannot complete.
  test::FailingWrites fullDisk(10);
  EXPECT_FALSE(d.SaveAllDat(file, c, error));
  fullDisk.end();
  EXPECT_EQ(error, "Chyba při uložení dat konfigurace do souboru " + file.string());
  // The failed save left the original file untouched.
  EXPECT_EQ(test::readCp1250(file), (Lines{"[DEF]", "original", "[END]"}));
  ASSERT_TRUE(d.SaveAllDat(file, c, error));
  // A successful save keeps the previous content in the .bak file beside it.
  EXPECT_EQ(test::readCp1250(fs::path(file.string() + ".bak")), (Lines{"[DEF]", "original", "[END]"}));
  EXPECT_EQ(test::readCp1250(file)[1], "changed");
  // No temporary file is left beside it.
  int count = 0;
  // Counts entries whose names start with '.', where a leftover temporary file would show up.
  for (auto& e : fs::directory_iterator(folder())) count += e.path().filename().string()[0] == '.';
  EXPECT_EQ(count, 0);
}

TEST_F(ConfigDataTest, OlderThanTheExecutableRestartsFirstStart) {
  auto file = folder() / "Zunda.dt";
  auto exe = folder() / "zunda";
  test::writeCp1250(file, {"[CFG]", "syFirstTime=254", "[END]"});
  test::writeCp1250(exe, {"binary"});
  // A data file one hour older than the executable is flagged as older, and first start is
  // restarted: the stored 254 becomes 255. One hour newer keeps 254.
  fs::last_write_time(file, fs::last_write_time(exe) - std::chrono::hours(1));
  ConfigData d;
  TConfig c;
  EXPECT_TRUE(d.LoadConfigData(file, c, exe).olderThanExecutable);
  EXPECT_EQ(c.syFirstTime, 255);
  fs::last_write_time(file, fs::last_write_time(exe) + std::chrono::hours(1));
  EXPECT_FALSE(d.LoadConfigData(file, c, exe).olderThanExecutable);
  EXPECT_EQ(c.syFirstTime, 254);
}

TEST(ExtensionList, Operations) {
  ConfigData d;
  // Each entry is "extension=group,name". The last has no '=', and 103 has spaces around its group
  // and an empty name.
  d.INT = {"101=0,Recepce", "102=Hotel,** NEOBSAZENO **", "103= Hotel ,", "104=Kancelar,Hotel", "105"};
  EXPECT_EQ(d.ExtensionName("101"), "Recepce");
  EXPECT_EQ(d.ExtensionName("999"), "");
  EXPECT_TRUE(d.InGroup("Hotel", "102"));
  // Group names are compared with case.
  EXPECT_FALSE(d.InGroup("hotel", "102"));
  // Each group is listed once, followed by a newline.
  EXPECT_EQ(d.GroupList(), "0\nHotel\nKancelar\n");
  // The name is set for 102, which held the unassigned marker, and for 103, whose name was empty.
  // 101's name "Recepce" is kept.
  d.SetCallerName("102", "Novák");
  d.SetCallerName("101", "Svoboda");
  d.SetCallerName("103", "Dvořák");
  EXPECT_EQ(d.ExtensionName("102"), "Novák");
  EXPECT_EQ(d.ExtensionName("101"), "Recepce");
  EXPECT_EQ(d.ExtensionName("103"), "Dvořák");
  // "Hotel" is replaced by "Pokoje" both where it is a group (102) and where it is a name (104).
  d.RenameGroupOrName("Pokoje", "Hotel");
  EXPECT_EQ(d.INT[1], "102=Pokoje,Novák");
  EXPECT_EQ(d.INT[3], "104=Kancelar,Pokoje");
  EXPECT_EQ(d.INT[2], "103= Hotel ,Dvořák");  // the group " Hotel " is not "Hotel"
}

}  // namespace
}  // namespace zunda
