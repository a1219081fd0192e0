// The operator record's layout, the built-in default table and the mobile table file.
#include <gtest/gtest.h>

#include "core/binary.h"
#include "core/cp1250.h"
#include "core/safefile.h"
#include "tariffs/mobilestart.h"
#include "tariffs/mobiletable.h"
#include "test_support.h"
#include "file_faults.h"

namespace zunda {
namespace {

using List = TMobileOperator::List;
using Time = TMobileOperator::Time;

TEST(MobileOperatorRecord, PricesLieWhereTheFileLayoutPutsThem) {
  TMobileOperator op;
  double v = 1;
  for (int k = 1; k <= 5; ++k)
    for (int t = 1; t <= 3; ++t) {
      for (int o = 0; o <= 6; ++o) {
        op.setPrice(k, t, o, v);
        EXPECT_EQ(le::f64(op.data() + 217 + 189 * k + 63 * t + 9 * o), v) << k << t << o;
        v += 1;
      }
      op.setLocalNetworkPrice(k, t, v);
      EXPECT_EQ(le::f64(op.data() + 1346 + 51 * k + 17 * t), v);
      op.setLongNetworkPrice(k, t, v + 0.5);
      EXPECT_EQ(le::f64(op.data() + 1346 + 51 * k + 17 * t + 8), v + 0.5);
      op.setFixedLongPrice(k, t, v + 0.25);
      EXPECT_EQ(le::f64(op.data() + 1645 + 27 * k + 9 * t), v + 0.25);
    }
  // Every price element written, no flag byte touched.
  for (int k = 1; k <= 5; ++k)
    for (int t = 1; t <= 3; ++t)
      for (int o = 0; o <= 6; ++o) EXPECT_EQ(op.priceFlag(k, t, o), 0);
  EXPECT_THROW(op.price(0, 1, 0), std::out_of_range);
  EXPECT_THROW(op.price(1, 4, 0), std::out_of_range);
  EXPECT_THROW(op.price(1, 1, 7), std::out_of_range);
}

TEST(MobileOperatorRecord, FieldsLieWhereTheFileLayoutPutsThem) {
  TMobileOperator op;
  op.setName("Operátor");
  op.setIdentification("601,602");
  op.setLocalNetworks("2");
  op.setLongNetworks("5");
  op.setProgramName(2, "Tip");
  op.setProgramFee(2, 150);
  op.selectProgram(2);
  op.setBonusAShown(true);
  op.setBonusBText("B");
  op.setQuantum(0);  // stored as 1
  op.setQuantumDelay(60);
  op.setTime(Time::NightEnd, -1);
  op.setDialogFlags(3);
  op.setPricesPerQuantum(true);
  op.setListQuantum(List::LongNetworks, 20);
  op.setListDelay(List::International, 7);
  op.setAccessCode("1234");
  const unsigned char* b = op.data();
  EXPECT_EQ(b[0], 8);
  EXPECT_EQ(b[1 + 4], 0xE1);  // "á" in Windows-1250
  EXPECT_EQ(le::rawString(b + 25, 61), "601,602");
  EXPECT_EQ(le::rawString(b + 86, 65), "2");
  EXPECT_EQ(le::rawString(b + 151, 65), "5");
  EXPECT_EQ(b[216], 0);
  EXPECT_EQ(b[250], 1);  // program 2 selected
  EXPECT_EQ(le::rawString(b + 251, 25), "Tip");
  EXPECT_EQ(le::f64(b + 276), 150);
  EXPECT_EQ(b[386], 1);
  EXPECT_EQ(le::rawString(b + 413, 25), "B");
  EXPECT_EQ(le::i16(b + 438), 1);
  EXPECT_EQ(le::i16(b + 440), 60);
  EXPECT_EQ(le::i32(b + 462), -1);
  EXPECT_EQ(b[466], 3);
  EXPECT_EQ(b[467], 1);
  EXPECT_EQ(le::i16(b + 1672), 20);
  EXPECT_EQ(le::i16(b + 1678), 7);
  EXPECT_EQ(le::rawString(b + 1815, 5), "1234");
  EXPECT_EQ(op.selectedProgram(), 2);
  EXPECT_EQ(TMobileOperator().selectedProgram(), 1);
}

TEST(MobileDefaults, BuiltInTableOfTheThreeOperators) {
  const TMobileTable& t = TMobileTable::builtinDefaults();
  EXPECT_EQ(t.count(), 3);
  struct Op {
    const char* name;
    const char* identification;
    int quantum, delay;
    std::array<int, 6> times;
    const char* program1;
    const char* program5;
    double fee1;
    int filledFlags;  // filled rows × 4 destinations
  } ops[] = {
      {"O2 GSM", "601,602,606,607,72", 30, 0, {28800, 71999, 72000, 27799, -1, -1}, "Start", "", 0, 12 * 4},
      {"T-Mobile", "603,604,605,73", 30, 0, {25200, 68399, 68400, 25199, 79200, 25199}, "Aktiv", "", 0, 10 * 4},
      {"Vodafone", "608,77", 1, 60, {28800, 64799, 64800, 28799, -1, -1}, "Volám málo", "Dohoda s Oskarem", 150,
       12 * 4},
  };
  for (int i = 0; i < 3; ++i) {
    const TMobileOperator& op = t[i];
    const Op& e = ops[i];
    EXPECT_EQ(op.name(), e.name);
    EXPECT_EQ(op.identification(), e.identification);
    EXPECT_EQ(op.quantum(), e.quantum);
    EXPECT_EQ(op.quantumDelay(), e.delay);
    for (int j = 0; j < 6; ++j) EXPECT_EQ(op.time(static_cast<Time>(j)), e.times[j]) << e.name << j;
    EXPECT_EQ(op.programName(1), e.program1);
    EXPECT_EQ(op.programName(5), e.program5);
    EXPECT_EQ(op.programFee(1), e.fee1);
    EXPECT_EQ(op.selectedProgram(), 1);
    EXPECT_FALSE(op.programSelected(2));
    EXPECT_TRUE(op.pricesPerQuantum());
    EXPECT_FALSE(op.bonusAShown());
    int flags = 0;
    for (int k = 1; k <= 5; ++k)
      for (int p = 1; p <= 3; ++p)
        for (int o = 0; o <= 6; ++o) flags += op.priceFlag(k, p, o);
    EXPECT_EQ(flags, e.filledFlags) << e.name;
  }
  EXPECT_EQ(t[0].bonusAText(), "Služba Týden");
  EXPECT_EQ(t[0].bonusBText(), "Služba Víkend");
  EXPECT_EQ(t[1].bonusAText(), "Nonstop");
  EXPECT_EQ(t[1].programName(2), "Manažer");
  // Spot prices: program, period, destination.
  EXPECT_EQ(t[0].price(3, 3, 0), 0.5);
  EXPECT_EQ(t[1].price(4, 1, 2), 1.25);
  EXPECT_EQ(t[1].price(2, 3, 0), 0);  // "Manažer" has no night row
  EXPECT_EQ(t[2].price(4, 2, 3), 0.175);
  EXPECT_EQ(t[2].price(4, 3, 3), 0);
  EXPECT_EQ(t[2].priceFlag(4, 3, 3), 1);  // a filled element, although its price is 0
  EXPECT_EQ(t[2].price(5, 1, 4), 0);
  EXPECT_EQ(t[2].programFee(3), 1000);
  for (int i = 3; i < 6; ++i) EXPECT_EQ(t[i], TMobileOperator()) << i;
}

// A table whose six records differ everywhere that matters, reserved bytes included.
TMobileTable distinctTable() {
  TMobileTable t;
  for (int i = 0; i < 6; ++i) {
    TMobileOperator& op = t[i];
    for (std::size_t j = 0; j < TMobileOperator::kSize; ++j) op.data()[j] = static_cast<unsigned char>(i * 31 + j);
    op.setName("Operátor " + std::to_string(i + 1));
  }
  return t;
}

class MobileTableFile : public test::TempFolderTest {
 protected:
  fs::path file() const { return folder() / "Zunda.mob"; }
};

TEST_F(MobileTableFile, SavedAndLoadedTableIsByteIdentical) {
  TMobileTable t = distinctTable();
  writeMobileTable(file(), t);
  std::string written = readFileOrThrow(file());
  ASSERT_EQ(written.size(), 11616u);
  TMobileTable loaded;
  MobileTableLoad r = loadMobileTable(file(), loaded);
  EXPECT_EQ(r.status, MobileTableLoad::Status::Whole);
  EXPECT_TRUE(r.message.empty());
  EXPECT_EQ(loaded, t);
  writeMobileTable(file(), loaded);
  EXPECT_EQ(readFileOrThrow(file()), written);
}

TEST_F(MobileTableFile, NoFileGivesTheDefaults) {
  TMobileTable t = distinctTable();
  MobileTableLoad r = loadMobileTable(file(), t);
  EXPECT_EQ(r.status, MobileTableLoad::Status::NoFile);
  EXPECT_EQ(t, TMobileTable::builtinDefaults());
}

TEST_F(MobileTableFile, OlderLayoutAndOtherSizesAreReadOnlyAsFarAsTheyAreWhole) {
  const TMobileTable source = distinctTable();
  std::string old;
  for (int i = 0; i < 6; ++i) old.append(source[i].bytes().substr(0, TMobileOperator::kOldSize));
  struct Case {
    std::size_t size;
    int blocks;
    MobileTableLoad::Status status;
  } cases[] = {
      {0, 0, MobileTableLoad::Status::OddSize},       {1667, 0, MobileTableLoad::Status::OddSize},
      {1668, 1, MobileTableLoad::Status::OddSize},    {5000, 2, MobileTableLoad::Status::OddSize},
      {10007, 5, MobileTableLoad::Status::OddSize},   {10008, 6, MobileTableLoad::Status::OlderLayout},
      {10009, 6, MobileTableLoad::Status::OddSize},   {11615, 6, MobileTableLoad::Status::OddSize},
      {11617, 6, MobileTableLoad::Status::OddSize},   {200000, 6, MobileTableLoad::Status::OddSize},
  };
  const TMobileTable& defaults = TMobileTable::builtinDefaults();
  for (const auto& c : cases) {
    std::string bytes = old.substr(0, std::min(c.size, old.size()));
    bytes.resize(c.size, '\x5A');
    writeFileAtomic(file(), bytes);
    TMobileTable t;
    MobileTableLoad r = loadMobileTable(file(), t);
    EXPECT_EQ(r.status, c.status) << c.size;
    EXPECT_EQ(r.blocksRead, c.blocks) << c.size;
    EXPECT_FALSE(r.message.empty()) << c.size;
    for (int i = 0; i < 6; ++i) {
      std::string_view head = t[i].bytes().substr(0, TMobileOperator::kOldSize);
      std::string_view tail = t[i].bytes().substr(TMobileOperator::kOldSize);
      const TMobileTable& expectedHead = i < c.blocks ? source : defaults;
      EXPECT_EQ(head, expectedHead[i].bytes().substr(0, TMobileOperator::kOldSize)) << c.size << " record " << i;
      EXPECT_EQ(tail, defaults[i].bytes().substr(TMobileOperator::kOldSize)) << c.size << " record " << i;
    }
  }
}

TEST_F(MobileTableFile, UnreadableFileKeepsTheDefaults) {
  fs::create_directory(file());
  TMobileTable t = distinctTable();
  MobileTableLoad r = loadMobileTable(file(), t);
  EXPECT_EQ(r.status, MobileTableLoad::Status::Unreadable);
  EXPECT_EQ(t, TMobileTable::builtinDefaults());
}

TEST_F(MobileTableFile, FinishWritesTheTableOnlyWhenItChanged) {
  std::string error;
  MobileTableState s = MobileTableState::open(file());
  EXPECT_EQ(s.save(error), MobileSave::NotNeeded);
  EXPECT_FALSE(fs::exists(file()));

  s.table[3].setName("Nový");
  EXPECT_EQ(s.save(error), MobileSave::Written);
  TMobileTable edited = s.table;

  // Unchanged since start: the file is left alone.
  s = MobileTableState::open(file());
  EXPECT_EQ(s.table, edited);
  EXPECT_EQ(s.save(error), MobileSave::NotNeeded);

  // Changed back to the defaults: written, or the next start would bring the old edit back.
  s.table = TMobileTable::builtinDefaults();
  EXPECT_EQ(s.save(error), MobileSave::Written);
  EXPECT_EQ(MobileTableState::open(file()).table, TMobileTable::builtinDefaults());

  // An older-layout file loaded and left as it was is not rewritten.
  std::string old;
  for (int i = 0; i < 6; ++i) old.append(distinctTable()[i].bytes().substr(0, TMobileOperator::kOldSize));
  writeFileAtomic(file(), old);
  s = MobileTableState::open(file());
  EXPECT_EQ(s.load.status, MobileTableLoad::Status::OlderLayout);
  EXPECT_EQ(s.save(error), MobileSave::NotNeeded);
  EXPECT_EQ(readFileOrThrow(file()), old);
}

TEST_F(MobileTableFile, FailedSaveIsReportedAndKeepsTheOldFile) {
  writeMobileTable(file(), TMobileTable::builtinDefaults());
  MobileTableState s = MobileTableState::open(file());
  s.table[0].setQuantum(60);
  std::string error;
  test::FailingWrites fullDisk(100);
  MobileSave result = s.save(error);
  fullDisk.end();
  EXPECT_EQ(result, MobileSave::Failed);
  EXPECT_EQ(error, "Chyba ukládání tabulky mobilů (" + file().string() + ")");
  EXPECT_EQ(readFileOrThrow(file()), TMobileTable::builtinDefaults().bytes());
}

}  // namespace
}  // namespace zunda
