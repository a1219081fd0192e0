#include "output/printselection.h"

#include <gtest/gtest.h>

#include "output/listing_fixture.h"
#include "output/xlsxexport.h"
#include "test_support.h"

namespace zunda {
namespace {

using test::listingConfig;
using test::plainServices;
using test::sampleCall;

// A host that records what it was asked to do.
struct RecordingHost {
  std::vector<std::string> events;
  bool answerYes = false;
  bool printOk = true;
  int dialogShown = 0;
  PrintHost host() {
    PrintHost h;
    h.message = [this](std::string_view t, MessageKind k) {
      events.push_back((k == MessageKind::Error ? "error: " : "info: ") + std::string(t));
    };
    h.ask = [this](std::string_view q) {
      events.push_back("ask: " + std::string(q));
      return answerYes;
    };
    h.chooseTargets = [this](TTargetOfPrintRec&) { return ++dialogShown, true; };
    h.printDialog = [this] { return printOk; };
    h.print = [this](std::string_view, const CallSequence& calls) { events.push_back("print " + std::to_string(calls.size())); };
    h.preview = [this](const std::vector<std::string>& lines) { events.push_back("preview " + std::to_string(lines.size())); };
    h.log = [this](std::string_view t) { events.push_back("log: " + std::string(t)); };
    return h;
  }
};

class PrintSelectionTest : public test::TempFolderTest {
 protected:
  TConfig config = listingConfig();
  ListingLayout layout{config, plainServices()};
  RecordStore store = {sampleCall("21"), sampleCall("22"), sampleCall("23")};
  RecordingHost rec;

  bool print(CheckList& list) {
    PrintContext ctx{layout, config, {"Zunda 0.1", "Operátor"}, dayNumber(2024, 4, 2)};
    return PrintSelection(list, store, "Titulek", ctx, rec.host());
  }
};

TEST_F(PrintSelectionTest, NothingToPrintOrNothingChecked) {
  CheckList empty;
  EXPECT_FALSE(print(empty));
  EXPECT_EQ(rec.events, (std::vector<std::string>{"info: Soubor neobsahuje žádné záznamy."}));

  rec.events.clear();
  CheckList list = checkListOf(store);
  EXPECT_FALSE(print(list));  // answered No
  EXPECT_EQ(rec.events, (std::vector<std::string>{"ask: " + std::string(kNothingCheckedQuestion),
                                                  "info: Soubor neobsahuje žádné označené záznamy."}));
  EXPECT_EQ(rec.dialogShown, 0);

  rec.events.clear();
  rec.answerYes = true;
  EXPECT_TRUE(print(list));  // Yes checks all and prints them
  EXPECT_EQ(rec.events.back(), "print 3");
}

TEST_F(PrintSelectionTest, TargetsRunInTheirOrderAndEachFailureStaysItsOwn) {
  config.tiPrintToRTF = config.tiPrintToPrinter = config.tiPrintToFile = true;
  config.fiWriteHTM = config.fiWriteDBF = config.fiWriteXML = true;
  const std::string missing = (folder() / "missing" / "x").string();
  config.tiPrintRTFPath = missing + ".rtf";
  config.tiPrintHtmlPath = missing + ".html";
  config.tiPrintDbfPath = missing + ".dbf";
  config.tiPrintFilePath = missing + ".lst";
  config.tiPrintXmlPath = missing + ".xml";
  CheckList list = checkListOf(store);
  list.setChecked(2, true);
  list.setChecked(0, true);
  EXPECT_TRUE(print(list));
  ASSERT_EQ(rec.events.size(), 7u);
  EXPECT_EQ(rec.events[0], "log: Tisk výčtem Titulek");
  EXPECT_NE(rec.events[1].find("error: " + missing + ".rtf"), std::string::npos);
  EXPECT_EQ(rec.events[2], "print 2");
  EXPECT_EQ(rec.events[3], "error: Nemohu otevřít soubor pro výstup " + missing + ".html.");
  EXPECT_NE(rec.events[4].find(missing + ".dbf"), std::string::npos);
  EXPECT_NE(rec.events[5].find(missing + ".lst"), std::string::npos);
  EXPECT_EQ(rec.events[6], "error: Nemohu otevřít soubor pro výstup " + missing + ".xml.");
  EXPECT_EQ(list.checkedCount(), 2u);  // printed items keep their check marks
}

TEST_F(PrintSelectionTest, StoredTargetsWithoutTheDialogAndACancelledPrinter) {
  config.tiPrinterPageHide = true;
  config.tiPrintToFile = config.fiWriteHTM = true;
  config.tiPrintFilePath = (folder() / "a.lst").string();
  config.tiPrintHtmlPath = (folder() / "a.html").string();
  rec.printOk = false;
  CheckList list = checkListOf(store);
  list.CheckAll();
  EXPECT_TRUE(print(list));
  EXPECT_EQ(rec.dialogShown, 0);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"log: Tisk výčtem Titulek",
                                                  "info: Data byla uložena do souboru " + config.tiPrintHtmlPath + "."}));
  EXPECT_TRUE(fs::exists(folder() / "a.lst"));
  EXPECT_TRUE(fs::exists(folder() / "a.html"));
}

TEST_F(PrintSelectionTest, SpreadsheetsAndPdfComeAfterTheOlderTargets) {
  config.tiPrinterPageHide = true;
  config.tiPrintToPrinter = false;
  config.fiWriteXML = config.tiPrintToCSV = config.tiPrintToXLSX = config.tiPrintToPDF = true;
  config.tiPrintXmlPath = (folder() / "a.xml").string();
  config.tiPrintCsvPath = (folder() / "a.csv").string();
  config.tiPrintXlsxPath = (folder() / "a.xlsx").string();
  config.tiPrintPdfPath = (folder() / "missing" / "a.pdf").string();
  CheckList list = checkListOf(store);
  list.CheckAll();
  EXPECT_TRUE(print(list));
  EXPECT_TRUE(fs::exists(folder() / "a.xml"));
  EXPECT_EQ(splitLines(test::slurp(folder() / "a.csv")).size(), 4u);  // header and three calls
  EXPECT_EQ(fs::exists(folder() / "a.xlsx"), xlsxAvailable());
  // A PDF that cannot be written is reported like any other target.
  ASSERT_EQ(rec.events.size(), xlsxAvailable() ? 2u : 3u) << join(rec.events, "\n");
  EXPECT_NE(rec.events.back().find("error: "), std::string::npos) << rec.events.back();

  // The choice goes back into the settings with the defaults of empty names.
  setConfigEnvironment({"Zunda", folder().string() + "/", "", "."});
  TTargetOfPrintRec r = targetsFromConfig(config);
  EXPECT_TRUE(r.toCsv && r.toXlsx && r.toPdf);
  r.csvPath.clear();
  prepareTargets(r);
  EXPECT_EQ(r.csvPath, (folder() / "Zunda.csv").string());
  r.toPdf = false;
  targetsToConfig(r, config);
  EXPECT_FALSE(config.tiPrintToPDF);
  EXPECT_EQ(config.tiPrintCsvPath, (folder() / "Zunda.csv").string());
  setConfigEnvironment({});
}

TEST_F(PrintSelectionTest, TheDialogsChoiceIsStoredAndEmptyPathsGetDefaults) {
  setConfigEnvironment({"Zunda", folder().string() + "/", "", "."});
  config.tiPrintToPrinter = false;
  config.tiPrintFilePath.clear();
  CheckList list = checkListOf(store);
  list.CheckAll();
  PrintHost h = rec.host();
  h.chooseTargets = [this](TTargetOfPrintRec& r) {
    EXPECT_EQ(r.filePath, (folder() / "Zunda.lst").string());
    r.toFile = true;
    r.preview = true;
    return true;
  };
  PrintContext ctx{layout, config, {}, dayNumber(2024, 4, 2)};
  EXPECT_TRUE(PrintSelection(list, store, "T", ctx, h));
  EXPECT_TRUE(config.tiPrintToFile);
  EXPECT_EQ(config.tiPrintFilePath, (folder() / "Zunda.lst").string());
  EXPECT_EQ(rec.events.back(), "preview 9");  // title, empty line, header, 3 calls, rule, count, price
  setConfigEnvironment({});

  // Targets that are not offered are cleared when the offer says so.
  TTargetOfPrintRec r;
  r.toDbf = r.toRtf = true;
  r.offered = offer::ClearDbf | offer::Rtf;
  prepareTargets(r);
  EXPECT_FALSE(r.toDbf);
  EXPECT_TRUE(r.toRtf);
}

}  // namespace
}  // namespace zunda
