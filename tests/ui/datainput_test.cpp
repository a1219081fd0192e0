// The windows of getting data in beside the capture: the editor and viewer of raw data files, the
// external loading (a program run with an argument vector, a conversion plug-in) and the rebuild
// of the working file from the backup folder.
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <sstream>

#include "base/workingfile.h"
#include "engine/inputbackup.h"
#include "engine/tarificator.h"
#include "exchange/pluginmanager.h"
#include "ui/capture/conversionsdialog.h"
#include "ui/capture/externalloaddialog.h"
#include "ui/capture/rebuilddialog.h"
#include "ui/capture/texteditordialog.h"
#include "ui/common/sampleworkspace.h"
#include "ui_test_support.h"

using namespace zunda;
using namespace zunda::ui;
using namespace zunda::ui::test;

namespace {

std::string readAll(const QString& file) {
  std::ifstream in(file.toStdString(), std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void writeAll(const QString& file, const std::string& bytes) {
  std::ofstream out(file.toStdString(), std::ios::binary);
  out << bytes;
}

// The example plug-in as the build puts it beside the program.
QString examplePluginFolder() {
  return QFileInfo(QStringLiteral(ZUNDA_GUI_PATH)).absolutePath() + QStringLiteral("/../../lib/zunda/plugins");
}

}  // namespace

class DataInputTest : public QObject {
  Q_OBJECT

 private slots:
  // The file holds two CR LF lines, but the editor shows them joined by LF with no empty last
  // line; saving turns every line back into CR LF, the last one included, and keeps the
  // Windows-1250 bytes, as the comparison after save() checks.
  void editorKeepsWindows1250AndSavesWithCrLf() {
    PrivateHome home;
    Answers answers;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Zunda.zu"));
    writeAll(file, "01.02.26 Pokoj \xe8\xed\x73lo 21\r\n01.02.26 Recepce 22\r\n");  // "číslo" in Windows-1250
    TextEditorDialog d(TextEditorDialog::Mode::Edit, file);
    auto* text = child<QPlainTextEdit>(d, "editText");
    QCOMPARE(text->toPlainText(), QStringLiteral("01.02.26 Pokoj číslo 21\n01.02.26 Recepce 22"));
    child<QLineEdit>(d, "editFind")->setText(QStringLiteral("Recepce"));
    // findNext() returns true and moves the text cursor onto the match, so the cursor selects
    // "Recepce" in block 1, the second line, and insertText then overwrites exactly that
    // selection.
    QVERIFY(d.findNext());
    QCOMPARE(text->textCursor().blockNumber(), 1);
    text->textCursor().insertText(QStringLiteral("Hala"));  // replaces the found word
    QVERIFY(d.modified());
    // A successful save() clears modified(), so the flag going back to false is part of what is
    // tested.
    QVERIFY(d.save());
    QCOMPARE(readAll(file), std::string("01.02.26 Pokoj \xe8\xed\x73lo 21\r\n01.02.26 Hala 22\r\n"));
    QVERIFY(!d.modified());
    // A word that is not there is said so and leaves the cursor.
    child<QLineEdit>(d, "editFind")->setText(QStringLiteral("Kuchyně"));
    QVERIFY(!d.findNext());
  }

  // In View mode the dialog takes the object name FileViewer and a read-only text field, and
  // save() returns false; the file bytes are compared afterwards to show nothing was written.
  void viewerOnlyShows() {
    PrivateHome home;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Zunda.zu"));
    writeAll(file, "radek 1\r\nradek 2\r\n");
    TextEditorDialog d(TextEditorDialog::Mode::View, file);
    QCOMPARE(d.objectName(), QStringLiteral("FileViewer"));
    QVERIFY(child<QPlainTextEdit>(d, "editText")->isReadOnly());
    QVERIFY(!d.save());
    QCOMPARE(readAll(file), std::string("radek 1\r\nradek 2\r\n"));
  }

  void externalProgramGetsItsParametersAsArgumentsAndItsOutputIsLoaded() {
    PrivateHome home;
    Answers answers;
    QTemporaryDir dir;
    // The name holds spaces, a semicolon and a $(...) form, so the copy only lands in the output
    // if the quoted path reaches the program as a single argument with these characters left as
    // they are.
    const QString source = dir.filePath(QStringLiteral("z ústředny; $(rm -rf x).txt"));
    writeAll(source, "01.02.26 10:01 201 01 0212345678 00:01:05\r\n");
    const QString output = dir.filePath(QStringLiteral("Zunda.zu"));
    ExternalLoadValues v;
    v.program = "cp";
    // The double quotes keep the source path, with its spaces, together as one argument; the
    // output path follows as the second argument of cp.
    v.parameters = "\"" + source.toStdString() + "\" " + output.toStdString();
    v.output = output.toStdString();
    ExternalLoadDialog d(v, {}, "TLINE");
    d.show();
    QVERIFY(!child<QPushButton>(d, "btnLoad")->isEnabled());  // nothing written yet
    child<QPushButton>(d, "btnRun")->click();
    // The program runs without blocking the dialog, so QTRY_VERIFY keeps processing events and
    // polls, for its default five seconds at most, until running() turns false.
    QTRY_VERIFY(!d.running());
    // The finished run writes its exit code into the message list, and "kódem 0" marks a normal
    // end.
    QVERIFY(!child<QListWidget>(d, "lbMessages")->findItems(QStringLiteral("kódem 0"), Qt::MatchContains).isEmpty());
    QCOMPARE(readAll(output), readAll(source));
    QVERIFY(child<QPushButton>(d, "btnLoad")->isEnabled());
    child<QPushButton>(d, "btnLoad")->click();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // After Load the dialog is accepted and names the output path given in the values as the file
    // to load.
    QCOMPARE(d.fileToLoad(), output);
  }

  // A program that cannot be started still ends the run (running() turns false), and the failure
  // is reported as an error message that Answers records with the "E:" prefix.
  void aProgramThatCannotStartIsTold() {
    PrivateHome home;
    Answers answers;
    ExternalLoadValues v;
    v.program = "/nonexistent/stahni-hovory";
    ExternalLoadDialog d(v, {}, "TLINE");
    d.show();
    child<QPushButton>(d, "btnRun")->click();
    QTRY_VERIFY(!d.running());
    QVERIFY(answers.asked.contains(QStringLiteral("E:Spuštění aplikace skončilo s chybou.")));
  }

  void thePluginConvertsTheChosenFile() {
    PrivateHome home;
    Answers answers;
    TPluginManager manager({examplePluginFolder().toStdString()});
    // ScanPlugins finds nothing for "zuc" when the example plug-in is missing from the folder, and
    // the slot is then skipped rather than failed.
    if (!manager.ScanPlugins("zuc")) QSKIP("the example plug-in is not built");
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("export.csv"));
    writeAll(input, "01.02.2026;10:01:00;201;01;0212345678;65\r\n");
    ExternalLoadValues v;
    v.usePlugin = true;
    v.input = input.toStdString();
    // usePlugin in the values preselects the plug-in radio button, and the only plug-in offered is
    // the first one the scan found.
    ExternalLoadDialog d(v, {manager.GetPluginInfo(0)}, "TLINE");
    d.show();
    QVERIFY(child<QRadioButton>(d, "rbPlugin")->isChecked());
    child<QPushButton>(d, "btnRun")->click();
    // The plug-in writes its result next to the input under the same base name with the extension
    // ZU$, so export.csv becomes export.ZU$; no wait is needed because the file exists as soon as
    // the click returns.
    const QString converted = dir.filePath(QStringLiteral("export.ZU$"));
    QVERIFY(QFileInfo::exists(converted));
    QVERIFY(readAll(converted).find("0212345678") != std::string::npos);
    child<QPushButton>(d, "btnLoad")->click();
    QCOMPARE(d.fileToLoad(), converted);
  }

  void conversionsRunTheChosenConverterOrTellWhyNot() {
    PrivateHome home;
    Answers answers;
    QTemporaryDir dir;
    TConfig config;
    std::vector<TPluginsInfo> plugins;
    TPluginManager manager({examplePluginFolder().toStdString()});
    if (manager.ScanPlugins("zuc")) plugins.push_back(manager.GetPluginInfo(0));
    // A file that is not there: the built-in converter fails and says so.
    ConversionsDialog missing(config, dir.filePath(QStringLiteral("Zunda.idx")).toStdString(), plugins,
                              dir.filePath(QStringLiteral("chybi.txt")));
    // Index 1 is a built-in converter; with an input that does not exist, convert() returns false,
    // the first recorded message is an error starting "Převod souboru", and View stays disabled
    // because nothing was produced.
    child<QComboBox>(missing, "cmbConverter")->setCurrentIndex(1);
    QVERIFY(!missing.convert());
    QVERIFY(!answers.asked.isEmpty() && answers.asked.first().startsWith(QStringLiteral("E:Převod souboru")));
    QVERIFY(!child<QPushButton>(missing, "btnView")->isEnabled());
    if (plugins.empty()) QSKIP("the example plug-in is not built");
    // The plug-in after the four built-in converters.
    const QString input = dir.filePath(QStringLiteral("export.csv"));
    writeAll(input, "01.02.2026;10:01:00;201;01;0212345678;65\r\n");
    ConversionsDialog d(config, dir.filePath(QStringLiteral("Zunda.idx")).toStdString(), plugins, input);
    // Indexes 0 to 3 hold the built-in converters, so index 4 is the first plug-in in the list
    // passed in.
    child<QComboBox>(d, "cmbConverter")->setCurrentIndex(4);
    QVERIFY(d.convert());
    // The output follows the same naming as the plug-in run in the external load dialog,
    // export.csv giving export.ZU$ in the same folder.
    QCOMPARE(d.output(), dir.filePath(QStringLiteral("export.ZU$")));
    QVERIFY(child<QPushButton>(d, "btnView")->isEnabled());
  }

  void rebuildGivesTheCallsOfTheLoadsAndKeepsTheOldFile() {
    PrivateHome home;
    Answers answers;
    SampleWorkspace ws(60);
    {
      // The engine lives only inside this block and is closed with InternalExchangeDone(true)
      // before the dialog reads the workspace files.
      TTarificator engine(ws.files());
      QVERIFY(engine.InternalExchangeInit());
      const fs::path backup = ws.files().BackupFolder();
      // Each file the load consumes is moved into the backup folder together with its time, so the
      // backup folder ends up holding exactly one load, the one lbFiles then lists.
      engine.OnRemoveFile = [backup](const std::string& file, DateTimeRec when) {
        moveToBackup(file, file, backup, when);
      };
      // lmFileUpdateOnly makes LoadFromData write the working file from the sample data; count
      // receives the number it reports.
      engine.LoadingMode = TLoadingMode::lmFileUpdateOnly;
      int count = 0;
      QVERIFY(engine.LoadFromData(ws.dataFile().string(), count, false));
      engine.InternalExchangeDone(true);
    }
    const fs::path tf = ws.files().FileOfKind("tf");
    // The working file of kind "tf" is read before the rebuild so its records can be compared one
    // by one with the rebuilt file.
    const auto before = readWorkingFile(tf);
    QVERIFY(!before.empty());

    RebuildDialog d(ws.files());
    d.show();
    QCOMPARE(child<QListWidget>(d, "lbFiles")->count(), 1);
    // yesNo queues the answers to yes/no questions; false answers No to the confirmation, so the
    // click starts nothing and result() stays empty.
    answers.yesNo = {false};
    child<QPushButton>(d, "btnRebuild")->click();  // "No" leaves everything as it was
    QVERIFY(!d.running());
    QVERIFY(!d.result());
    answers.yesNo = {true};
    child<QPushButton>(d, "btnRebuild")->click();
    QVERIFY(answers.asked.contains(QStringLiteral("Q:Opravdu si přejete znovu načíst zdroj ze zálohy?")));
    // The rebuild reloads the backed-up data in the background, so the wait allows up to 30
    // seconds instead of the default five.
    QTRY_VERIFY_WITH_TIMEOUT(!d.running(), 30000);
    QVERIFY(d.result() && d.result()->replaced);
    const auto after = readWorkingFile(tf);
    // The rebuilt file must match the old one in record count and, record by record in the same
    // order, in number and price.
    QCOMPARE(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
      QCOMPARE(after[i].number(), before[i].number());
      QCOMPARE(after[i].price(), before[i].price());
    }
    // The previous working file stays next to the new one under its full name with ".bak"
    // appended.
    QVERIFY(std::filesystem::exists(tf.string() + ".bak"));
    QVERIFY(child<QLabel>(d, "lbSummary")->text().startsWith(QStringLiteral("Pracovní soubor byl sestaven znovu")));
  }
};

QTEST_MAIN(DataInputTest)
#include "datainput_test.moc"
