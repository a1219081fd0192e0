// Built-in exchange definitions, range texts, the installation writer and reading the definition back.
#include <gtest/gtest.h>

#include "core/error.h"
#include "core/textfile.h"
#include "exchange/exchangedefaults.h"
#include "exchange/exchangedefinition.h"
#include "exchange/exchangetable.h"
#include "exchange/installation.h"
#include "exchange/maskbuilder.h"
#include "exchange/ranges.h"
#include "test_support.h"

namespace zunda {
namespace {

using test::readCp1250;
using test::writeCp1250;

TEST(BuiltinExchanges, TableHoldsThirtyThreeDefinitionsAsKeyedLines) {
  const auto& lines = builtinExchangeLines();
  // Six keyed lines per definition, 198 in all. The first line has key A01 and the last has key
  // F33.
  ASSERT_EQ(lines.size(), 33u * 6);
  EXPECT_EQ(lines.front(), "A01=\"Panasonic 61610\"");
  EXPECT_EQ(lines.back(), "F33=\"1,2400,N,8,2\"");
  const auto& table = builtinExchanges();
  ASSERT_EQ(table.size(), 33u);
  // Every built-in definition has a name, a mask, a type key and extensions.
  for (const auto& d : table) {
    EXPECT_FALSE(d.name.empty());
    EXPECT_FALSE(d.mask.empty()) << d.name;
    EXPECT_FALSE(d.typeKey.empty()) << d.name;
    EXPECT_FALSE(d.extensions.empty()) << d.name;
  }
  // The exchange's own double quote stays inside the mask; only the enclosing quotes go.
  const BuiltinExchange* kx = findBuiltinExchange("KXTD816");
  ASSERT_NE(kx, nullptr);
  EXPECT_EQ(kx->mask, "jj/dd/rr hh:mmbb  iii ee nnnnnnnnnnnnnnnnxxxx ff:gg'kk\"xxxxxxxxxxxxxxxxxxxxxxxxx");
  EXPECT_EQ(kx->name, "Panasonic KX-TD 810");
  // Leading blanks belong to a mask.
  EXPECT_EQ(findBuiltinExchange("OPERA")->mask, " e    i    nnnnnnnnnnnnnnnn     ff:gg:kk");
  // An empty serial line and one of bare commas are both kept as written.
  EXPECT_EQ(findBuiltinExchange("ATEUS")->serialLine, "");
  EXPECT_EQ(findBuiltinExchange("OMEGA")->serialLine, ",,,,");
  // The lookup also accepts a display name. The lower-case "ue10" is found too.
  EXPECT_EQ(findBuiltinExchange("TLine 4x16 (ver. 6.9 a vyšší)")->typeKey, "TLINE");
  EXPECT_EQ(findBuiltinExchange("ue10")->outsideLines, "");
  EXPECT_EQ(findBuiltinExchange("nothing"), nullptr);
}

TEST(BuiltinExchanges, HandEditorOffersFiftyOneMasksWithXForBlanks) {
  const auto& masks = predefinedMasks();
  // None of the 51 hand-editor masks holds a space.
  ASSERT_EQ(masks.size(), 51u);
  EXPECT_EQ(masks.front().name, "Panasonic KX-T 61610");
  EXPECT_EQ(masks.back().name, "AT&T Merlin Legend v. 1.3");
  for (const auto& m : masks) EXPECT_EQ(m.mask.find(' '), std::string::npos) << m.name;
  EXPECT_EQ(masks[7].mask, "xxii:hh:mm:nnnnnnnnnnnnnnn:ffXgg:tttttxdd-jj-rr");
  EXPECT_EQ(handEditorResult(masks[12].mask), "ii-ee-nnnnnnnnnn=ttttxzzzzxhh:mmxdd/jj/rr");
  // Only the Alph 60 entry with names is checked for the letter c.
  bool namesCaller = false;
  for (const auto& m : masks)
    if (m.name == "Alph 60 12x48 {+jména}") namesCaller = m.mask.find('c') != std::string::npos;
  EXPECT_TRUE(namesCaller);
}

TEST(Ranges, ExpandInOrderWithZeroFilledWidths) {
  struct Case {
    const char* text;
    std::size_t count;
    const char* first;
    const char* last;
  } cases[] = {
      {"21..28 31..38", 16, "21", "38"},
      {"001..030", 30, "001", "030"},
      {"01..12", 12, "01", "12"},
      {"1..9", 9, "1", "9"},
      {"9..10", 2, "09", "10"},  // the wider end sets the width
      {"31..38  41..48,51..58 61..68", 32, "31", "68"},
      {"41..48 491", 9, "41", "491"},
      {"", 0, "", ""},
  };
  for (const auto& c : cases) {
    auto items = expandRanges(c.text);
    ASSERT_EQ(items.size(), c.count) << c.text;
    if (c.count) {
      EXPECT_EQ(items.front(), c.first) << c.text;
      EXPECT_EQ(items.back(), c.last) << c.text;
    }
  }
  // OMEGA's outside lines are 30 named items ending in EC, followed by the numbers 01 to 24, 54 in
  // all.
  auto omega = expandRanges(findBuiltinExchange("OMEGA")->outsideLines);
  ASSERT_EQ(omega.size(), 54u);
  EXPECT_EQ(omega[0], "I1");
  EXPECT_EQ(omega[29], "EC");
  EXPECT_EQ(omega[30], "01");
  EXPECT_EQ(omega[53], "24");
  // A range that runs downwards throws an Error, and so does one too large to expand.
  EXPECT_THROW(expandRanges("30..10"), Error);
  EXPECT_THROW(expandRanges("1..999999999"), Error);
  EXPECT_EQ(expandRanges("A..B"), std::vector<std::string>{"A..B"});  // not numbers: one identifier
}

TEST(Ranges, CompactJoinsConsecutiveNumbersOnly) {
  // Only numbers that follow each other join into a run: 21, 22, 23 become one run, while 27 and
  // 31 stay single. Names such as I1 are never joined.
  EXPECT_EQ(compactRanges({"21", "22", "23", "27", "31"}), "21..23 27 31");
  EXPECT_EQ(compactRanges(expandRanges("001..030")), "001..030");
  EXPECT_EQ(compactRanges({"I1", "I2", "01", "02", "03"}), "I1 I2 01..03");
  EXPECT_EQ(compactRanges({"09", "10", "12"}), "09..10 12");
  EXPECT_EQ(compactRanges({"5", "4"}), "5 4");  // a run only counts upwards in list order
  EXPECT_EQ(compactRanges({}), "");
}

TEST(ExchangeDefinition, SerialLineAndMaskFlags) {
  // The five comma-separated fields are port, baud, parity, data bits and stop bits. validate
  // returns an empty text when the line is acceptable and a message otherwise.
  SerialLine s = SerialLine::parse("1,9600,E,8,1");
  EXPECT_EQ(s.port, "1");
  EXPECT_EQ(s.baud, "9600");
  EXPECT_EQ(s.parity, "E");
  EXPECT_EQ(s.stopBits, "1");
  EXPECT_EQ(s.validate(), "");
  EXPECT_EQ(SerialLine::parse(",,,,").text(), ",,,,");
  // Each line below spoils one field: port 5, baud 9601, parity X, 9 data bits, 3 stop bits.
  EXPECT_NE(SerialLine::parse("5,9600,E,8,1").validate(), "");
  EXPECT_NE(SerialLine::parse("1,9601,E,8,1").validate(), "");
  EXPECT_NE(SerialLine::parse("1,9600,X,8,1").validate(), "");
  EXPECT_NE(SerialLine::parse("1,9600,N,9,1").validate(), "");
  EXPECT_NE(SerialLine::parse("1,9600,N,8,3").validate(), "");

  struct Case {
    const char* mask;
    std::uint8_t flags;
  } cases[] = {
      {"ii-ee-nnnnnnnnnn=tttt zzzz hh:mm dd/jj/rr", 127},
      {" e    i    nnnnnnnnnnnnnnnn     ff:gg:kk", 1 | 2 | 4 | 16},
      {"hh:mm:ss oo:pp:qq", 16 | 32},  // start and end times make a duration
      {"hh:mm oo:pp", 16 | 32},
      {"hh:mm:ss oo:qq", 32},
      {"jj", 64},
      {"xxxx", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(maskPresenceFlags(c.mask), c.flags) << c.mask;

  TConfig cfg;
  // applyMaskFlags sets optMask to the mask's flags and replaces only the low seven bits of
  // optDisplay. The bits above 127 keep the value they had.
  cfg.optDisplay = 46079;  // the default
  applyMaskFlags(cfg, " e    i    nnnnnnnnnnnnnnnn     ff:gg:kk");
  EXPECT_EQ(cfg.optMask, 1 | 2 | 4 | 16);
  EXPECT_EQ(cfg.optDisplay & 127u, 1u | 2 | 4 | 16);
  EXPECT_EQ(cfg.optDisplay & ~127u, 46079u & ~127u);
}

InstallRequest requestFor(const char* key, char op = 'P', bool digital = true) {
  InstallRequest r;
  r.definition = ExchangeDefinition::fromBuiltin(*findBuiltinExchange(key));
  r.operation = op;
  r.digital = digital;
  return r;
}

TEST(Installation, WritesTheWholeFileInSectionOrder) {
  InstallSources sources;
  sources.holidays = {"01/01/2024=,Nový rok"};
  sources.numberList = {"602123456=0,Novák"};
  // PEXA installs 21..28 31..38 as 16 extensions numbered 0 to 15, each with a placeholder name,
  // and 91..94 as 4 outside lines numbered 0 to 3. The third DEF line joins the type key and both
  // range texts with semicolons.
  auto lines = buildInstallationLines(requestFor("PEXA", 'T'), sources);
  ConfigData data = configDataFromLines(lines);
  ASSERT_EQ(data.DEF.size(), 3u);
  EXPECT_EQ(data.DEF[0], "ii-ee-nnnnnnnnnn=tttt zzzz hh:mm dd/jj/rr");
  EXPECT_EQ(data.DEF[1], "1,2400,N,8,2");
  EXPECT_EQ(data.DEF[2], "PEXA;21..28 31..38;91..94;");
  ASSERT_EQ(data.INT.size(), 16u);
  EXPECT_EQ(data.INT[0], "21=0,** NEOBSAZENO **");
  EXPECT_EQ(data.INT[15], "38=15,** NEOBSAZENO **");
  ASSERT_EQ(data.EXT.size(), 4u);
  EXPECT_EQ(data.EXT[3], "94=3,DTU\"\"..");
  EXPECT_EQ(data.SV, sources.holidays);
  EXPECT_TRUE(data.SC.empty());  // a first installation starts without a number list
  EXPECT_EQ(data.SLZ, builtinLineServices());
  EXPECT_EQ(lines.back(), "[END]");
  // The sections come in the file's order.
  std::vector<std::string> headers;
  for (const auto& l : lines)
    if (!l.empty() && l[0] == '[') headers.push_back(l);
  // With the number list empty, no [SC] header is written.
  EXPECT_EQ(headers, (std::vector<std::string>{"[DEF]", "[INT]", "[EXT]", "[SV]", "[SLZ]", "[END]"}));

  // A reinstallation keeps the number list; another type gets an empty [SLZ]; no serial line.
  InstallRequest again = requestFor("ATEUS", 'S', false);
  again.firstInstall = false;
  ConfigData d2 = configDataFromLines(buildInstallationLines(again, sources));
  EXPECT_EQ(d2.SC, sources.numberList);
  EXPECT_TRUE(d2.SLZ.empty());
  EXPECT_EQ(d2.DEF[1], ",,,,");
  EXPECT_EQ(d2.EXT[0], "4=0,SU\"\"..");

  // Switching the serial line off writes bare commas in place of the definition's own settings.
  InstallRequest noSerial = requestFor("HICOM125");
  noSerial.useSerialLine = false;
  EXPECT_EQ(configDataFromLines(buildInstallationLines(noSerial, sources)).DEF[1], ",,,,");
}

TEST(Installation, RefusesMissingTypeOrOperationAndBadRanges) {
  InstallRequest r = requestFor("PEXA", 0);
  // A missing operation both fails validation with a message and makes the build throw.
  EXPECT_EQ(validateInstallRequest(r), "Je požadováno vyplnit nejen typ ústředny ale i druh provozu.");
  EXPECT_THROW(buildInstallationLines(r, {}), Error);
  r.operation = 'C';
  // An empty type key throws even with a valid operation, and so do ranges that run downwards.
  r.definition.typeKey = "";
  EXPECT_THROW(buildInstallationLines(r, {}), Error);
  r = requestFor("PEXA");
  r.definition.extensionRanges = "30..10";
  EXPECT_THROW(buildInstallationLines(r, {}), Error);
  // The operation lookup ignores case: 'p' finds the same entry as 'P'.
  EXPECT_EQ(findLineOperation('p')->code, 1);
  EXPECT_EQ(findLineOperation('T')->code, 0);
  EXPECT_EQ(findLineOperation('C')->code, 3);
  EXPECT_EQ(findLineOperation('S')->code, 4);
}

class InstallationFile : public test::TempFolderTest {};

TEST_F(InstallationFile, WritesSafelyAndReadsBackAsDefinitionFile) {
  fs::path file = folder() / "Zunda.dt";
  writeCp1250(file, {"[DEF]", "old"});
  InstallRequest r = requestFor("TLINE", 'C');
  // The file as it was before the install is kept beside it under the added suffix .bak.
  EXPECT_EQ(InstallExchange(file, r, {}), 3);
  EXPECT_EQ(readCp1250(fs::path(file.string() + ".bak")), (std::vector<std::string>{"[DEF]", "old"}));
  auto lines = readCp1250(file);
  EXPECT_EQ(lines[0], "[DEF]");

  // A definition file holds the same three lines.
  fs::path def = folder() / "my.DEF";
  writeDefinitionFile(def, r.definition);
  auto back = readDefinitionFile(def);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->mask, r.definition.mask);
  EXPECT_EQ(back->typeKey, "TLINE");
  EXPECT_EQ(back->extensionRanges, "21..28 31..38");
  EXPECT_EQ(back->outsideLineRanges, "91..94");
  // A definition file is only read back when it holds all three lines.
  writeCp1250(def, {"mask", "1,2400,N,8,2"});
  EXPECT_FALSE(readDefinitionFile(def));  // fewer than three lines: ignored
}

TEST(CheckExchangeDefinition, ReadsSettingsBackFromTheLists) {
  // HICOM125's installed lists give a 66-character mask, identifiers two characters wide, 29
  // extensions, 4 outside lines and the serial settings 1, 9600, E, 8, 1.
  ConfigData data = configDataFromLines(buildInstallationLines(requestFor("HICOM125"), {}));
  TConfig cfg;
  ReadConfig(cfg, {});
  ASSERT_TRUE(CheckExchangeDefinition(data, cfg));
  EXPECT_EQ(cfg.exCurrentType, "HICOM125");
  EXPECT_EQ(cfg.exMaskSize, 66);
  EXPECT_EQ(cfg.exIntsIdents, 2);
  EXPECT_EQ(cfg.exExtsIdents, 2);
  EXPECT_TRUE(cfg.comCanOpen);
  EXPECT_EQ(cfg.comPortNo, 1);
  EXPECT_EQ(cfg.comBaudRate, 9600);
  EXPECT_EQ(cfg.comParity, 'E');
  EXPECT_EQ(cfg.comByteSize, 8);
  EXPECT_EQ(cfg.comStopBits, '1');
  EXPECT_EQ(cfg.exIntsLines, 29);
  EXPECT_EQ(cfg.exExtsLines, 4);
  // Extension text under exExtsDefs, outside-line text under exIntsDefs.
  EXPECT_EQ(cfg.exExtsDefs, "10..38");
  EXPECT_EQ(cfg.exIntsDefs, "01..04");

  // Each call reads the serial line again. Two stop bits become '2', and bare commas turn the port
  // off.
  data.DEF[1] = "1,2400,N,8,2";
  CheckExchangeDefinition(data, cfg);
  EXPECT_EQ(cfg.comStopBits, '2');
  data.DEF[1] = ",,,,";
  CheckExchangeDefinition(data, cfg);
  EXPECT_FALSE(cfg.comCanOpen);
  data.DEF[1] = "";
  cfg.comCanOpen = true;
  CheckExchangeDefinition(data, cfg);
  EXPECT_TRUE(cfg.comCanOpen);  // an empty line leaves the port settings alone
  // Fields that cannot be read leave port and baud at 0.
  data.DEF[1] = "x,fast,,8,";
  CheckExchangeDefinition(data, cfg);
  EXPECT_EQ(cfg.comPortNo, 0);
  EXPECT_EQ(cfg.comBaudRate, 0);
  EXPECT_EQ(cfg.comStopBits, 'H');

  // A DEF list with fewer than three lines fails, and so does an empty INT list. For this type an
  // empty EXT list fails as well, unlike the types in the next test.
  ConfigData broken = data;
  broken.DEF.resize(2);
  EXPECT_FALSE(CheckExchangeDefinition(broken, cfg));
  broken = data;
  broken.INT.clear();
  EXPECT_FALSE(CheckExchangeDefinition(broken, cfg));
  broken = data;
  broken.EXT.clear();
  EXPECT_FALSE(CheckExchangeDefinition(broken, cfg));
}

TEST(CheckExchangeDefinition, ExchangeWithoutOutsideLineFieldNeedsNoOutsideLines) {
  // Ue10 and TelCom25 print no outside line and install none; they must stay usable, or their
  // settings would never be saved.
  for (const char* key : {"UE10", "TELCOM25"}) {
    ConfigData data = configDataFromLines(buildInstallationLines(requestFor(key), {}));
    EXPECT_TRUE(data.EXT.empty());
    TConfig cfg;
    ReadConfig(cfg, {});
    EXPECT_TRUE(CheckExchangeDefinition(data, cfg)) << key;
  }
}

TEST(ExchangeDefaults, FirstMatchingRowApplies) {
  // Each call starts from the configuration's defaults, sets the type and applies the table's rows
  // for it.
  auto configFor = [](const char* type) {
    TConfig c;
    ReadConfig(c, {});
    c.exCurrentType = type;
    ApplyExchangeDefaults(c);
    return c;
  };
  // Both a lower-case "tline2" and "CTLINE" turn the exact-length bit on.
  EXPECT_TRUE(configFor("tline2").optParameters & opt::ExactLineLength);
  EXPECT_TRUE(configFor("CTLINE").optParameters & opt::ExactLineLength);
  TConfig omega = configFor("OMEGA");
  EXPECT_FALSE(omega.optParameters & opt::ExactLineLength);
  EXPECT_TRUE(omega.fiIncomingSwitch);
  EXPECT_EQ(omega.fiIDIncomingStr, "IN");
  EXPECT_EQ(omega.fiIncomingPosition, 16);
  // BOSCHI3E switches to loading by separator, with control characters marking the separator and
  // the beginning, and CR LF ignored.
  TConfig bosch = configFor("BOSCHI3E");
  EXPECT_TRUE(bosch.syTypeLoading && bosch.tlSeparator && !bosch.tlFixSize);
  EXPECT_EQ(bosch.tlSeparatorStr, "\x03");
  EXPECT_EQ(bosch.tlBeganStr, "\x02");
  EXPECT_EQ(bosch.tlIgnoreStr, "\r\n");
  EXPECT_EQ(bosch.fiIDIncomingStr, "0;2;7");
  EXPECT_EQ(bosch.fiIncomingPosition, 40);
  TConfig alph = configFor("ALPH60");
  EXPECT_TRUE(alph.comAsSerialPrinter);
  EXPECT_EQ(alph.comHandShaking, 1);
  EXPECT_TRUE(alph.optParameters & opt::ExactLineLength);
  EXPECT_EQ(configFor("KXTD816").fiIDIncomingStr, "<I>");
  // "Contains" rows match the type as stored, so case matters there.
  EXPECT_FALSE(configFor("kxtd816").fiIncomingSwitch);
  EXPECT_FALSE(configFor("PANSON").fiIncomingSwitch);
  // Bit 0x20 is cleared for types without the rule.
  TConfig c;
  ReadConfig(c, {});
  c.optParameters |= opt::ExactLineLength;
  c.exCurrentType = "HICOM120";
  ApplyExchangeDefaults(c);
  EXPECT_FALSE(c.optParameters & opt::ExactLineLength);

  // PEXAC and XOMEGA have defaults through rows that match part of the name, while HICOM120 has
  // none.
  EXPECT_TRUE(HasExchangeDefaults("PEXAC"));
  EXPECT_TRUE(HasExchangeDefaults("XOMEGA"));
  EXPECT_FALSE(HasExchangeDefaults("HICOM120"));
}

TEST(MaskBuilder, TranslatesFormsIntoLegendLetters) {
  MaskBuilder b;
  // mark takes a start column, a length, a component and, for times and dates, the form that was
  // typed.
  b.loadSample("24 91 0224123456   0:01:05 10:23P 15/03/24");
  ASSERT_TRUE(b.mark(0, 2, MaskComponent::Extension));
  ASSERT_TRUE(b.mark(3, 2, MaskComponent::OutsideLine));
  ASSERT_TRUE(b.mark(6, 10, MaskComponent::Number));
  ASSERT_TRUE(b.mark(19, 7, MaskComponent::Duration, "h:mm:ss"));
  ASSERT_TRUE(b.mark(27, 6, MaskComponent::Time, "hh:mma"));
  EXPECT_FALSE(b.mark(34, 8, MaskComponent::Date, "dd/mm/rrrr"));  // the form must fit the stretch
  ASSERT_TRUE(b.mark(34, 8, MaskComponent::Date, "dd/mm/rr"));
  // editLine shows the forms as typed. result rewrites them into the legend's letters and fills
  // unmarked columns with x. So h:mm:ss becomes f:gg:kk, hh:mma becomes hh:mmb and dd/mm/rr
  // becomes dd/jj/rr.
  EXPECT_EQ(b.editLine(), "ii ee nnnnnnnnnn   h:mm:ss hh:mma dd/mm/rr");
  EXPECT_EQ(b.result(), "iixeexnnnnnnnnnnxxxf:gg:kkxhh:mmbxdd/jj/rr");
  // A duration in seconds fills its whole stretch; a stretch past the end extends the line.
  ASSERT_TRUE(b.mark(40, 5, MaskComponent::Duration, "s"));
  EXPECT_EQ(b.result().substr(40), "zzzzz");
  // A form with minutes before hours is refused.
  EXPECT_FALSE(b.mark(0, 2, MaskComponent::Time, "mm:hh"));

  // Starting from a mask keeps what was not marked.
  MaskBuilder m("ii-ee-nnnn xxxx");
  ASSERT_TRUE(m.mark(11, 4, MaskComponent::Impulses));
  EXPECT_EQ(m.result(), "ii-ee-nnnn tttt");
  // The hand editor's sample shows a space as an underscore.
  EXPECT_EQ(handEditorSample("a b"), "a_b");
}

}  // namespace
}  // namespace zunda
