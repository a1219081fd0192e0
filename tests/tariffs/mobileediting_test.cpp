// What the operator dialogs do: new operators, per-minute prices, operator files with their
// international lines, gateway assignment, and the default traffic type of outside lines.
#include <gtest/gtest.h>

#include "base/config.h"
#include "core/error.h"
#include "core/safefile.h"
#include "tariffs/mobileediting.h"
#include "tariffs/mobilestart.h"
#include "test_support.h"

namespace zunda {
namespace {

TEST(MobileEditing, NewOperatorTakesThePatternAndItsOwnName) {
  TMobileTable t = TMobileTable::builtinDefaults();
  int slot = addOperator(t, " Vodafone 2 ", &t[2]);
  EXPECT_EQ(slot, 3);
  EXPECT_EQ(t[3].name(), "Vodafone 2");
  TMobileOperator expected = t[2];
  expected.setName("Vodafone 2");
  EXPECT_EQ(t[3], expected);

  slot = addOperator(t, "Prázdný");
  TMobileOperator empty;
  empty.setName("Prázdný");
  EXPECT_EQ(t[slot], empty);

  addOperator(t, "Šestý");
  EXPECT_EQ(t.count(), 6);
  EXPECT_THROW(addOperator(t, "Sedmý"), Error);
}

TEST(MobileEditing, OperatorNamesMustStayFindable) {
  const TMobileTable& t = TMobileTable::builtinDefaults();
  EXPECT_FALSE(operatorNameProblem(t, "Nový"));
  EXPECT_TRUE(operatorNameProblem(t, "  "));
  EXPECT_TRUE(operatorNameProblem(t, "o2 gsm"));    // the same name as operator 1
  EXPECT_FALSE(operatorNameProblem(t, "O2 GSM", 0));  // operator 1 keeping its own name
  EXPECT_TRUE(operatorNameProblem(t, "Vodafone a.s."));
  EXPECT_TRUE(operatorNameProblem(t, "Jméno \"x\""));
  EXPECT_TRUE(operatorNameProblem(t, std::string(25, 'x')));
  EXPECT_FALSE(operatorNameProblem(t, std::string(24, 'x')));
}

TEST(MobileEditing, PerMinuteConversionMultipliesEveryPriceBySixtyOverTheQuantum) {
  TMobileOperator op = TMobileTable::builtinDefaults()[1];  // quantum 30
  op.setLocalNetworkPrice(5, 3, 1.5);
  op.setLongNetworkPrice(1, 1, 0.25);
  op.setFixedLongPrice(3, 2, 2.0);
  TMobileOperator before = op;
  convertPricesToPerMinute(op);
  EXPECT_FALSE(op.pricesPerQuantum());
  for (int k = 1; k <= 5; ++k)
    for (int t = 1; t <= 3; ++t) {
      for (int o = 0; o <= 6; ++o) {
        EXPECT_EQ(op.price(k, t, o), before.price(k, t, o) * 2);
        EXPECT_EQ(op.priceFlag(k, t, o), before.priceFlag(k, t, o));
      }
      EXPECT_EQ(op.localNetworkPrice(k, t), before.localNetworkPrice(k, t) * 2);
      EXPECT_EQ(op.longNetworkPrice(k, t), before.longNetworkPrice(k, t) * 2);
      EXPECT_EQ(op.fixedLongPrice(k, t), before.fixedLongPrice(k, t) * 2);
    }

  TMobileOperator unset;  // quantum 0 counts as 1 s
  unset.setPrice(1, 1, 0, 0.05);
  convertPricesToPerMinute(unset);
  EXPECT_DOUBLE_EQ(unset.price(1, 1, 0), 3.0);
}

class OperatorFiles : public test::TempFolderTest {};

TEST_F(OperatorFiles, SavedOperatorLoadsIntoAnotherSlotWithItsInternationalLines) {
  TMobileTable t = TMobileTable::builtinDefaults();
  std::vector<std::string> mjt = {"1,3,49", "2,2.80;1.40,421;422", "2,5,USA", "3,9,1"};
  fs::path file = folder() / proposedOperatorFileName(t[1]);
  EXPECT_EQ(file.filename(), "T-Mobile.mob");
  EXPECT_TRUE(saveOperatorData(file, t, 1, mjt));
  EXPECT_EQ(readFileOrThrow(file), std::string(t[1].bytes()));
  EXPECT_EQ(test::readCp1250(folder() / "T-Mobile.mjt"), (std::vector<std::string>{"2,2.80;1.40,421;422", "2,5,USA"}));

  // Into slot 3 (operator 3): its record, name included, and its lines are replaced.
  loadOperatorData(file, t, 2, mjt);
  EXPECT_EQ(t[2], t[1]);
  EXPECT_EQ(mjt, (std::vector<std::string>{"1,3,49", "2,2.80;1.40,421;422", "2,5,USA", "3,2.80;1.40,421;422",
                                           "3,5,USA"}));
}

TEST_F(OperatorFiles, SavingAgainKeepsTheTildeBackupAndDropsStaleLines) {
  TMobileTable t = TMobileTable::builtinDefaults();
  fs::path file = folder() / "O2.mob";
  saveOperatorData(file, t, 0, {"1,3,49"});
  t[0].setQuantum(60);
  EXPECT_FALSE(saveOperatorData(file, t, 0, {}));
  EXPECT_EQ(readFileOrThrow(folder() / "O2.~mob"), std::string(TMobileTable::builtinDefaults()[0].bytes()));
  EXPECT_EQ(readFileOrThrow(file), std::string(t[0].bytes()));
  // The lines of the first save are no longer the operator's: they went to the backup.
  EXPECT_FALSE(fs::exists(folder() / "O2.mjt"));
  EXPECT_EQ(test::readCp1250(folder() / "O2.~mjt"), std::vector<std::string>{"1,3,49"});

  std::vector<std::string> mjt = {"1,1,1"};
  loadOperatorData(file, t, 0, mjt);
  EXPECT_TRUE(mjt.empty());
}

TEST_F(OperatorFiles, FilesOfOtherSizesAreRefusedAndChangeNothing) {
  TMobileTable t = TMobileTable::builtinDefaults();
  std::vector<std::string> mjt = {"1,3,49"};
  fs::path file = folder() / "bad.mob";
  writeFileAtomic(file, std::string(TMobileOperator::kOldSize, '\0'));
  try {
    loadOperatorData(file, t, 0, mjt);
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "Soubor " + file.string() + " se nepodařilo úspěšně otevřít.");
  }
  EXPECT_EQ(t, TMobileTable::builtinDefaults());
  EXPECT_EQ(mjt, std::vector<std::string>{"1,3,49"});
  EXPECT_THROW(readOperatorFile(folder() / "missing.mob"), Error);

  // A whole mobile table file serves as a pattern: its first operator.
  writeMobileTable(file, t);
  EXPECT_EQ(readOperatorFile(file), t[0]);
}

TEST_F(OperatorFiles, PatternsAreTheOperatorsThenTheOperatorFilesOfTheFolder) {
  TMobileTable t = TMobileTable::builtinDefaults();
  saveOperatorData(folder() / "Zeta.mob", t, 0, {});
  saveOperatorData(folder() / "Alfa.MOB", t, 1, {});
  writeFileAtomic(folder() / "notes.txt", "x");
  auto patterns = operatorPatterns(t, folder());
  ASSERT_EQ(patterns.size(), 5u);
  EXPECT_EQ(patterns[0].label, "O2 GSM");
  EXPECT_EQ(patterns[2].slot, 2);
  EXPECT_EQ(patterns[3].label, ".Alfa");
  EXPECT_EQ(patterns[4].label, ".Zeta");
  int slot = addOperator(t, "Kopie", nullptr);
  t[slot] = readOperatorFile(patterns[3].file);
  EXPECT_EQ(t[slot].name(), "T-Mobile");
}

TEST(MobileEditing, InternationalTariffsReplaceTheOperatorsLinesInPlace) {
  std::vector<std::string> mjt = {"1,3,49", "2,9,1", "1,4,43", "3,1,421"};
  TOperTarifMSParam a{0, 2.8, 1.4, "421;422"}, b{0, 5, 5, "USA"};
  setOperatorMjtLines(mjt, 1, {a, b});
  EXPECT_EQ(mjt, (std::vector<std::string>{"1,2.8;1.4,421;422", "1,5,USA", "2,9,1", "3,1,421"}));
  setOperatorMjtLines(mjt, 4, {b});
  EXPECT_EQ(mjt.back(), "4,5,USA");
  setOperatorMjtLines(mjt, 1, {});
  EXPECT_EQ(mjt, (std::vector<std::string>{"2,9,1", "3,1,421", "4,5,USA"}));
  // Written lines read back as they were given.
  a.operatorNo = 6;
  auto parsed = parseMjtLine(formatMjtLine(a));
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->operatorNo, 6);
  EXPECT_EQ(parsed->strongPrice, 2.8);
  EXPECT_EQ(parsed->weakPrice, 1.4);
  EXPECT_EQ(parsed->prefixes, "421;422");
}

TEST(MobileEditing, GatewayAssignmentRewritesTheOutsideLineEntry) {
  struct Case {
    const char* before;
    bool mobile, impulses;
    const char* after;
  } cases[] = {
      {"01=0,PU\"\"..", true, false, "01=0,PUM\"\".O2 GSM."},
      {"01=0,PU\"\"..", true, true, "01=0,TUM\"\".O2 GSM."},
      {"01=0,TPU3\"Ústředna\".777123456.x", true, true, "01=0,TPU3M\"Ústředna\".O2 GSM.x"},
      {"01=0,PUM\"\".Vodafone.", false, false, "01=0,PU\"\".O2 GSM."},
      {"01=0,CmU", true, true, "01=0,CUM\"\".O2 GSM."},
  };
  for (const auto& c : cases) {
    std::vector<std::string> ext = {"00=0,U\"\"..", c.before};
    assignGateway(ext, "01", "O2 GSM", c.mobile, c.impulses);
    EXPECT_EQ(ext[1], c.after) << c.before;
    EXPECT_EQ(ext[0], "00=0,U\"\"..");
  }
  std::vector<std::string> ext;
  assignGateway(ext, "07", "T-Mobile", true, false);
  EXPECT_EQ(ext, std::vector<std::string>{"07=,M\"\".T-Mobile."});
  EXPECT_THROW(assignGateway(ext, "07", "A.B", true, false), Error);
}

TEST(MobileStart, DefaultTrafficTypeFromTheOutsideLines) {
  struct Case {
    std::vector<std::string> ext;
    int traffic;
  } cases[] = {
      {{}, 1},
      {{"1=0,TU\"\"..", "2=1,tDU\"\".."}, 0},
      {{"1=0,PU\"\"..", "2=1,PTU\"\".."}, 1},  // T wins over P on the second line: mixed, not all P
      {{"1=0,P\"\"..", "2=1,P\"\".."}, 1},
      {{"1=0,C\"\"..", "2=1,C\"\".."}, 3},
      {{"1=0,S\"\"..", "2=1,S\"\".."}, 4},
      {{"1=0,T\"\"..", "2=1,P\"\"..", "3=2,S\"\".."}, 2},
      {{"1=0,T\"\"..", "2=1,P\"\"..", "3=2,S\"\"..", "4=3,C\"\".."}, 1},
      {{"1=0,T\"\"..", "2=1,U\"T\".."}, 1},  // letters inside the quotes do not count
  };
  for (const auto& c : cases) {
    EXPECT_EQ(deriveDefaultTraffic(c.ext), c.traffic) << (c.ext.empty() ? "" : c.ext.back());
    TConfig config;
    config.optDisplay = c.traffic == 1 ? 0xFF : 0;
    applyDefaultTraffic(config, c.ext);
    EXPECT_EQ(config.fiPreferencesTariff, c.traffic);
    EXPECT_EQ((config.optDisplay & kDisplayImpulsesColumn) != 0, c.traffic != 1);
    EXPECT_EQ(config.optDisplay & ~kDisplayImpulsesColumn, c.traffic == 1 ? 0xF7u : 0u);
  }
}

}  // namespace
}  // namespace zunda
