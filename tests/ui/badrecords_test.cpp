// The bad records window: correcting entries and saving the corrected list when it closes.
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "base/settingsstore.h"
#include "core/daynumber.h"
#include "core/textfile.h"
#include "ui/badrecords/badrecordswindow.h"
#include "ui/filter/fieldaids.h"
#include "ui_test_support.h"

using namespace zunda;
using namespace zunda::ui;
using namespace zunda::ui::test;


// The window edits the BadRecords list it is given, in place. Closing it saves the list next to
// the input file only when something was changed.
class BadRecordsTest : public QObject {
  Q_OBJECT

 private slots:
  // The pinned clock makes the saved name predictable: 2024-03-05 at 14:07:09 gives
  // "Oprava-2024-03-05.14.07.09.zu".
  void initTestCase() { setClockForTesting(dayNumber(2024, 3, 5), 14 * 3600 + 7 * 60 + 9); }

  // A faulty line longer than the stored column width is shown whole, not cut with "…".
  void showsLongLinesWhole() {
    // The stored width of column 1 (200) is narrower than the line, so the window must widen the
    // column to fit the whole text.
    BadRecords list;
    const std::string line = "25/11/2025 14:02 11 01 0043065388627   00:03:12 0003 " + std::string(80, 'x');
    list.add(3, line);
    SettingsStore store;
    // The stored value holds the column widths in order, separated by commas.
    store.writeString("BadRecOpr", "ResHeaderSections", "90,200");
    BadRecordsWindow w(list, "data.zu", &store);
    auto* view = child<QTreeWidget>(w, "lvBad");
    QVERIFY(view->columnWidth(1) >= view->fontMetrics().horizontalAdvance(QString::fromStdString(line)));
    QCOMPARE(view->textElideMode(), Qt::ElideNone);
  }

  void correctsEntriesAndSavesThemOnClosing() {
    Answers answers;
    QTemporaryDir dir;
    const std::filesystem::path input = ss(dir.filePath(QStringLiteral("data.zu")));
    BadRecords list;
    list.add(17, "21-91-224233322 ****");
    // The byte is read as Windows-1250 and shown as "Škaredo".
    list.add(42, "\x8a" "karedo");  // Windows-1250 "Š"
    SettingsStore store;
    store.writeString("BadRecOpr", "ResHeaderSections", "90,300");
    BadRecordsWindow w(list, input, &store);
    QVERIFY(w.windowTitle().startsWith(QStringLiteral("Chybné záznamy při převodu ")));
    auto* view = child<QTreeWidget>(w, "lvBad");
    auto* edit = child<QLineEdit>(w, "eEdit");
    auto* put = child<QPushButton>(w, "btnPut");
    // Column 0 takes the stored width of 90.
    QCOMPARE(view->columnWidth(0), 90);
    QCOMPARE(view->topLevelItem(1)->text(0), QStringLiteral("42"));
    QCOMPARE(view->topLevelItem(1)->text(1), QStringLiteral("Škaredo"));

    // Double-clicking the current row copies its text into the edit field and enables "&Uprav".
    view->setCurrentItem(view->topLevelItem(1));
    emit view->itemDoubleClicked(view->topLevelItem(1), 1);
    QCOMPARE(edit->text(), QStringLiteral("Škaredo"));
    QVERIFY(put->isEnabled());
    edit->setText(QStringLiteral("21-92-603123456 0012"));
    put->click();
    QCOMPARE(view->topLevelItem(1)->text(1), QStringLiteral("21-92-603123456 0012"));
    // The list keeps each entry as the line number, a tab and the text.
    QCOMPARE(list.entries()[1], std::string("42\t21-92-603123456 0012"));
    // A click empties the field and disables "&Uprav"; an empty text corrects nothing.
    emit view->itemClicked(view->topLevelItem(0), 0);
    QVERIFY(edit->text().isEmpty() && !put->isEnabled());

    // The changed width (333) is written back to the store on close, as "90,333".
    view->setColumnWidth(1, 333);
    // Going back closes the window; the list was changed, so it is saved beside the input file
    // under the pinned time.
    child<QPushButton>(w, "btnBack")->click();
    const std::filesystem::path saved = input.parent_path() / "Oprava-2024-03-05.14.07.09.zu";
    QCOMPARE(qs(w.savedFile().string()), qs(saved.string()));
    const auto lines = readTextLines(saved);
    QVERIFY(lines.has_value());
    QCOMPARE(*lines, (std::vector<std::string>{"17\t21-91-224233322 ****", "42\t21-92-603123456 0012"}));
    QCOMPARE(answers.asked, QStringList{QStringLiteral("I:Změněný text byl uložen do %1 .").arg(qs(saved.string()))});
    QCOMPARE(store.readString("BadRecOpr", "ResHeaderSections", ""), std::string("90,333"));
  }

  // Closing without a correction must write no file and show no message.
  void unchangedListSavesNothing() {
    Answers answers;
    QTemporaryDir dir;
    BadRecords list;
    list.add(1, "x");
    BadRecordsWindow w(list, ss(dir.filePath(QStringLiteral("data.zu"))));
    w.reject();  // the window's close button
    QVERIFY(w.savedFile().empty());
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    QVERIFY(answers.asked.isEmpty());
  }

  // The input's folder does not exist, so the save on closing fails.
  void aSaveThatFailsIsReported() {
    Answers answers;
    BadRecords list;
    list.add(1, "x");
    BadRecordsWindow w(list, "/nonexistent-folder/data.zu");
    emit child<QTreeWidget>(w, "lvBad")->itemDoubleClicked(child<QTreeWidget>(w, "lvBad")->topLevelItem(0), 0);
    child<QTreeWidget>(w, "lvBad")->setCurrentItem(child<QTreeWidget>(w, "lvBad")->topLevelItem(0));
    emit child<QTreeWidget>(w, "lvBad")->itemDoubleClicked(child<QTreeWidget>(w, "lvBad")->topLevelItem(0), 0);
    child<QLineEdit>(w, "eEdit")->setText(QStringLiteral("y"));
    child<QPushButton>(w, "btnPut")->click();
    w.reject();
    // Exactly one message, an error, reports the failed save.
    QCOMPARE(answers.asked.size(), 1);
    QVERIFY(answers.asked.first().startsWith(QStringLiteral("E:")));
    QCOMPARE(list.entries()[0], std::string("1\ty"));  // the correction stays in the list
  }
};

// QTEST_MAIN creates the application and runs every private slot of BadRecordsTest as a test.
QTEST_MAIN(BadRecordsTest)
#include "badrecords_test.moc"
