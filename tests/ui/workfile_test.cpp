// The working-file tools: archiving up to a date, date repair and merging of PEXA data, each
// through its dialog and its questions.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

#include "base/workingfile.h"
#include "core/daynumber.h"
#include "core/textfile.h"
#include "modal_support.h"
#include "ui/filter/fieldaids.h"
#include "sample_calls.h"
#include "ui/workfile/archiveuptodialog.h"
#include "ui/workfile/daterepairdialog.h"
#include "ui/workfile/pexamergedialog.h"
#include "ui_test_support.h"

using namespace zunda;
using namespace zunda::ui;
using namespace zunda::ui::test;

namespace {
// Writes each line followed by CRLF in binary mode, so the bytes land exactly as given with no
// newline translation; the tests use it for raw data files whose lines are not working-file
// records.
void writeRaw(const std::filesystem::path& file, const std::vector<std::string>& lines) {
  std::ofstream out(file, std::ios::binary);
  for (const auto& l : lines) out << l << "\r\n";
}
}  // namespace

// Every slot creates an Answers object first: answers.yesNo holds the replies to the yes/no
// questions in order, and answers.asked collects the shown messages, each prefixed by a kind
// letter such as W:, Q: or I:, as the checks read them.
class WorkFileTest : public QObject {
  Q_OBJECT

 private slots:
  // sampleCalls(9) spreads nine calls over three days, so the list has three dates; picking the
  // second date copies it into eDate and counts 6 of 9, the three calls of 1 March plus the three
  // of 2 March, so the chosen day itself is included.
  void archiveDialogListsDatesAndRefusesABadDate() {
    Answers answers;
    QTemporaryDir dir;
    const std::filesystem::path file = ss(dir.filePath(QStringLiteral("Zunda.tf")));
    writeWorkingFile(file, sampleCalls(9));  // 1, 2 and 3 March, three calls each
    ArchiveUpToDialog d(file);
    auto* dates = child<QListWidget>(d, "lbDates");
    QCOMPARE(dates->count(), 3);
    QCOMPARE(dates->item(0)->text(), QStringLiteral("01.03.2024"));
    dates->setCurrentRow(1);
    QCOMPARE(child<QLineEdit>(d, "eDate")->text(), QStringLiteral("02.03.2024"));
    QCOMPARE(child<QLabel>(d, "lcCount")->text(), QStringLiteral("K archivaci: 6 z 9 záznamů"));

    // The dialog is shown first so that isVisible can tell a refusal, which leaves it open, from
    // acceptance; the impossible day 32 draws exactly one warning.
    d.show();
    child<QLineEdit>(d, "eDate")->setText(QStringLiteral("32.03.2024"));
    child<QPushButton>(d, "btnOK")->click();
    QVERIFY(d.isVisible());  // refused: the window stays open
    QCOMPARE(answers.asked.size(), 1);
    QVERIFY(answers.asked.first().startsWith(QStringLiteral("W:")));
  }

  void archiveUpToADateRewritesTheFile() {
    Answers answers;
    answers.yesNo = {true, true};
    QTemporaryDir dir;
    const std::filesystem::path file = ss(dir.filePath(QStringLiteral("Zunda.tf")));
    writeWorkingFile(file, sampleCalls(9));
    // RunArchiveUpTo runs the dialog modally, so the typed date and the click are queued through
    // whenModal before the call; archiving up to 1 March removes its three calls, leaves six and
    // writes the first backup file.
    whenModal<ArchiveUpToDialog>([](ArchiveUpToDialog* d) {
      child<QLineEdit>(*d, "eDate")->setText(QStringLiteral("01.03.2024"));
      child<QPushButton>(*d, "btnOK")->click();
    });
    QVERIFY(RunArchiveUpTo(file));
    QCOMPARE(readWorkingFile(file).size(), 6u);
    QVERIFY(std::filesystem::exists(dir.filePath(QStringLiteral("Zunda.tf.zaloha_1.tfz")).toStdString()));
    QVERIFY(answers.asked.contains(QStringLiteral("Q:Opravdu si přejete archivovat 3 záznamů z 9?")));
    QCOMPARE(answers.asked.last(), QStringLiteral("I:Požadované záznamy byly úspěšně archivovány!"));

    // "&Zpět" and a No leave the file alone.
    clickWhenModal(QStringLiteral("btnCancel"));
    // clickWhenModal presses btnCancel once the dialog opens; the confirmation further down gets a
    // No for 31 March, a date that would archive all six remaining calls.
    QVERIFY(!RunArchiveUpTo(file));
    answers.yesNo = {false};
    whenModal<ArchiveUpToDialog>([](ArchiveUpToDialog* d) {
      child<QLineEdit>(*d, "eDate")->setText(QStringLiteral("31.03.2024"));
      child<QPushButton>(*d, "btnOK")->click();
    });
    QVERIFY(!RunArchiveUpTo(file));
    QCOMPARE(readWorkingFile(file).size(), 6u);
  }

  void dateRepairShiftsEveryLine() {
    Answers answers;
    QTemporaryDir dir;
    const std::filesystem::path file = ss(dir.filePath(QStringLiteral("Zunda.ZU")));
    writeRaw(file, {"** hlavicka **", "21-91-224233322       =00012 00185 23:30 05/03/99",
                    "22-92-603123456       =00001 00020 08:00 06/03/99"});
    whenModal<DateRepairDialog>([](DateRepairDialog* d) {
      QCOMPARE(child<QLabel>(*d, "lcOld")->text(), QStringLiteral("05.03.1999  23:30"));
      child<QLineEdit>(*d, "eNewDate")->setText(QStringLiteral("05.03.2024"));
      child<QLineEdit>(*d, "eNewTime")->setText(QStringLiteral("24:30"));  // not a time: refused
      child<QPushButton>(*d, "btnOK")->click();
      QVERIFY(d->isVisible());
      child<QLineEdit>(*d, "eNewTime")->setText(QStringLiteral("00:30"));
      // Worked shift: the first dated line, 05/03/99 23:30, moves to 05/03/24 00:30, so days is
      // the 25-year day difference and seconds is 00:30 minus 23:30, that is -23 hours; the same
      // shift takes the second line, 06/03/99 08:00, back 23 hours into 05/03/24 09:00.
      const auto shift = d->shift();
      QVERIFY(shift.has_value());
      QCOMPARE(shift->days, dayNumber(2024, 3, 5) - dayNumber(1999, 3, 5));
      QCOMPARE(shift->seconds, -23 * 3600);
      child<QPushButton>(*d, "btnOK")->click();
    });
    QVERIFY(RunDateRepair(file));
    const auto lines = readTextLines(file);
    QVERIFY(lines.has_value());
    // The header line has no date and is written back unchanged; on dated lines the fields before
    // the time stay as they were.
    QCOMPARE(lines->at(0), std::string("** hlavicka **"));
    QCOMPARE(lines->at(1), std::string("21-91-224233322       =00012 00185 00:30 05/03/24"));
    QCOMPARE(lines->at(2), std::string("22-92-603123456       =00001 00020 09:00 05/03/24"));
    QCOMPARE(answers.asked.last(), QStringLiteral("I:Oprava je hotova"));
  }

  // A file with no dated line gives no shift, so OK is refused with a single message and the
  // dialog stays open.
  void dateRepairRefusesAFileWithoutDates() {
    Answers answers;
    QTemporaryDir dir;
    const std::filesystem::path file = ss(dir.filePath(QStringLiteral("x.ZU")));
    writeRaw(file, {"nic"});
    DateRepairDialog d(file);
    d.show();
    child<QPushButton>(d, "btnOK")->click();
    QVERIFY(d.isVisible());
    QVERIFY(!d.shift());
    QCOMPARE(answers.asked.size(), 1);
  }

  void pexaMergeRenumbersTheFile() {
    Answers answers;
    QTemporaryDir dir;
    const std::filesystem::path file = ss(dir.filePath(QStringLiteral("Zunda.ZU")));
    writeRaw(file, {"21-91-224233322       =00012 00185 10:15 05/03/24"});
    // A missing file is refused; then the third exchange, shared evenly.
    answers.yesNo = {true};
    // The lambda copies file because it runs later, inside RunPexaMerge, which is given no file
    // and takes the path from eFile.
    whenModal<PexaMergeDialog>([file](PexaMergeDialog* d) {
      child<QLineEdit>(*d, "eFile")->setText(QStringLiteral("/nonexistent.ZU"));
      child<QPushButton>(*d, "btnOK")->click();
      QVERIFY(d->isVisible());
      child<QLineEdit>(*d, "eFile")->setText(qs(file.string()));
      child<QRadioButton>(*d, "rbThird")->setChecked(true);
      child<QCheckBox>(*d, "cbEvenly")->setChecked(true);
      child<QPushButton>(*d, "btnOK")->click();
    });
    QVERIFY(RunPexaMerge({}));
    const auto lines = readTextLines(file);
    QVERIFY(lines.has_value());
    // The merge rewrites the leading fields 21-91 of the line as 61-96 and keeps the rest; a
    // Zunda.OLD file is left beside it.
    QCOMPARE(lines->at(0), std::string("61-96-224233322       =00012 00185 10:15 05/03/24"));
    QVERIFY(std::filesystem::exists(dir.filePath(QStringLiteral("Zunda.OLD")).toStdString()));
  }

  // The check on the exchange type ignores case, accepts "CTLINE 3" as well as the bare names, and
  // offers nothing for an empty type.
  void pexaToolsOnlyForTheirExchanges() {
    struct Case {
      const char* type;
      bool offered;
    };
    const Case cases[] = {{"PEXA", true}, {"TLINE", true}, {"CTLINE 3", true}, {"tline", true},
                          {"OMEGA", false}, {"BOSCHI3E", false}, {"", false}};
    for (const auto& c : cases) QCOMPARE(pexaToolsOffered(c.type), c.offered);
  }
};

QTEST_MAIN(WorkFileTest)
#include "workfile_test.moc"
