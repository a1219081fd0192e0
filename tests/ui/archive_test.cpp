// The archive commands in the main window: the checked calls of two extensions archived split by
// extension and month leave the view and the working file and land in their members; de-archiving
// those members shows them again as a read-only view; archiving by load stamp takes a whole load;
// a backup restored after the work folder's data were deleted brings every call back; the data
// manager attaches an older raw file to the capture file.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <map>
#include <set>

#include "archive/dearchive.h"
#include "archive/recordarchive.h"
#include "base/workingfile.h"
#include "core/safefile.h"
#include "core/strutil.h"
#include "engine/tarificator.h"
#include "sample_window.h"
#include "ui/archive/archivedialog.h"
#include "ui/archive/backupdialog.h"
#include "ui/archive/datamanagerdialog.h"
#include "ui/archive/dearchivedialog.h"
#include "ui/common/dialogs.h"
#include "ui/common/sampleworkspace.h"
#include "ui/main/loadcontroller.h"
#include "ui/main/mainwindow.h"
#include "ui/main/viewcontroller.h"
#include "ui/output/previewwindow.h"
#include "ui_test_support.h"

using namespace zunda;
using namespace zunda::ui;
using namespace zunda::ui::test;

// Each test opens the sample in the main window and triggers a menu action. The installed dialog
// hook fills in the dialog that opens and rejects any other one, and Answers records each message
// box as a prefix ("I:", "Q:") plus its text.
class ArchiveTest : public SampleWindowTest {
  Q_OBJECT

 private:
  // Created fresh in init for each test and released in cleanup after the sample is closed.
  std::unique_ptr<PrivateHome> home_;
  std::unique_ptr<Answers> answers_;

  // Every test calls this first, before it reads the view or the working file.
  void open() {
    startSample(160, 3);
    openSample();
  }
  RecordViews& views() { return window_->viewController().views(); }
  // Counts records in the working file itself, not in the view, leaving out deleted and archived
  // ones. This shows whether an action changed the file.
  std::size_t liveRecords() {
    std::size_t n = 0;
    for (const TPhoneX& r : readWorkingFile(engine_->workingFile()))
      n += r.status() != TPhoneX::kStatusDeleted && r.status() != TPhoneX::kStatusArchived ? 1 : 0;
    return n;
  }

 private slots:
  void init() {
    home_ = std::make_unique<PrivateHome>();
    answers_ = std::make_unique<Answers>();
  }
  // The hook is cleared first: some hooks capture a finished test's locals by reference, and
  // closing the sample could otherwise open a dialog that runs them.
  void cleanup() {
    setDialogHook(nullptr);
    closeSample();
    answers_.reset();
    home_.reset();
  }

  // The two extensions with the most calls are chosen, and only their calls in the month of the
  // first stored call are checked, so the archive can be split into one member per extension.
  void archiveTwoExtensionsByMonthThenDearchiveThem() {
    open();
    // The calls of the two busiest extensions in the month of the first call.
    std::map<std::string, int> counts;
    for (const TPhoneX& r : views().store()) ++counts[trim(r.extension())];
    std::vector<std::pair<int, std::string>> byCount;
    for (const auto& [ext, n] : counts) byCount.push_back({n, ext});
    // Sorting through reverse iterators puts the largest counts first; on equal counts, the
    // greater extension name comes first.
    std::sort(byCount.rbegin(), byCount.rend());
    const std::set<std::string> chosen = {byCount[0].second, byCount[1].second};
    const CivilDate first = civilDate(views().store().front().date());
    auto inMonth = [&first](const TPhoneX& r) {
      const CivilDate c = civilDate(r.date());
      return c.year == first.year && c.month == first.month;
    };
    CheckList& general = views().general();
    std::set<std::string> members;
    std::size_t checked = 0;
    for (std::size_t i = 0; i < general.size(); ++i) {
      const TPhoneX& r = views().store()[general.recordIndex(i)];
      if (chosen.count(trim(r.extension())) && inMonth(r)) {
        general.setChecked(i, true);
        ++checked;
        members.insert(splitMemberName(r.extension(), r.date()));
      }
    }
    // More than two checked calls means at least one member holds several calls.
    QVERIFY(checked > 2);
    QCOMPARE(members.size(), 2u);
    const std::size_t before = views().store().size();
    const std::size_t liveBefore = liveRecords();

    // The single yes/no question is answered yes.
    answers_->yesNo = {true};
    setDialogHook([](QDialog& d) -> std::optional<int> {
      auto* a = qobject_cast<ArchiveDialog*>(&d);
      if (!a) return QDialog::Rejected;
      // Because rows are checked, the dialog must open with Selection already chosen; any other
      // choice rejects it and fails the later checks.
      if (a->by() != RecordChoice::By::Selection) return QDialog::Rejected;  // checked calls preselect it
      // Ticking cbRozhodit asks for the archive to be split into members.
      a->findChild<QCheckBox*>(QStringLiteral("cbRozhodit"))->setChecked(true);
      return QDialog::Accepted;
    });
    window_->action(QStringLiteral("actionArchivace"))->trigger();
    QVERIFY(answers_->asked.contains(QStringLiteral("I:") + QString::fromUtf8(archivetext::ArchiveDone.data())));
    // The archived calls leave both the view and the working file, one for one.
    QCOMPARE(views().store().size(), before - checked);
    QCOMPARE(liveRecords(), liveBefore - checked);
    for (const TPhoneX& r : views().store()) {
      QVERIFY(!(chosen.count(trim(r.extension())) && inMonth(r)));
    }
    const fs::path archive = RecordArchiveFiles::of(engine_->files()).archive;
    std::set<std::string> stored;
    std::uint64_t bytes = 0;
    for (const auto& m : ArchiveMembers(archive)) {
      stored.insert(m.name);
      bytes += m.size;
    }
    QCOMPARE(stored, members);
    // Members hold raw records: for example, 7 checked calls must total 7 * TPhoneX::kSize bytes.
    QCOMPARE(bytes, checked * TPhoneX::kSize);

    // De-archiving both members shows exactly those calls, read-only.
    setDialogHook([](QDialog& d) -> std::optional<int> {
      auto* a = qobject_cast<DearchiveDialog*>(&d);
      if (!a) return QDialog::Rejected;
      // Both members are ticked, so the view must show all the archived calls.
      a->tickMember(0, true);
      a->tickMember(1, true);
      return QDialog::Accepted;
    });
    window_->action(QStringLiteral("actionDearchivace"))->trigger();
    QVERIFY(window_->viewController().viewFromArchive());
    QCOMPARE(views().store().size(), checked);
    for (const TPhoneX& r : views().store()) QVERIFY(chosen.count(trim(r.extension())));
    // No file named ZUNDA.TF is created in the data folder for the de-archived view.
    QVERIFY(!fs::exists(engine_->files().DataFolder() / "ZUNDA.TF"));
    QCOMPARE(liveRecords(), liveBefore - checked);  // nothing went back into the working file
    // Action states are refreshed first, so the check sees the state for an archive view.
    window_->commandStatesChanged();
    QVERIFY(!window_->action(QStringLiteral("actionArchivace"))->isEnabled());  // not from an archive
  }

  void archiveByLoadStampTakesTheWholeLoad() {
    open();
    const std::size_t loaded = views().store().size();
    answers_->yesNo = {true};
    // LoadStamps is chosen and the first stamp ticked; the sample has one load, so every call goes
    // into the archive.
    setDialogHook([](QDialog& d) -> std::optional<int> {
      auto* a = qobject_cast<ArchiveDialog*>(&d);
      if (!a) return QDialog::Rejected;
      a->setBy(RecordChoice::By::LoadStamps);
      a->tickStamp(0, true);
      return QDialog::Accepted;
    });
    window_->action(QStringLiteral("actionArchivace"))->trigger();
    QVERIFY(!window_->isViewOpen());  // every call was of that load
    QCOMPARE(liveRecords(), 0u);
    std::uint64_t bytes = 0;
    for (const auto& m : ArchiveMembers(RecordArchiveFiles::of(engine_->files()).archive)) bytes += m.size;
    // The archive holds every loaded record: loaded * TPhoneX::kSize bytes.
    QCOMPARE(bytes, loaded * TPhoneX::kSize);
  }

  void backupThenRestoreAfterTheDataWereDeleted() {
    open();
    const std::size_t live = liveRecords();
    const fs::path tf = engine_->workingFile();
    const auto original = readFileBytes(tf);
    // The backup medium is a temporary folder that is removed when the test ends.
    QTemporaryDir medium(QDir::currentPath() + QStringLiteral("/medium-XXXXXX"));
    answers_->yesNo = {true};
    bool protocolShown = false;
    setDialogHook([&](QDialog& d) -> std::optional<int> {
      // The protocol preview is accepted and flagged; it must appear once the action finishes.
      if (qobject_cast<PreviewWindow*>(&d)) {
        protocolShown = true;
        return QDialog::Accepted;
      }
      auto* b = qobject_cast<BackupDialog*>(&d);
      if (!b) return QDialog::Rejected;
      b->findChild<QLineEdit*>(QStringLiteral("eTarget"))->setText(medium.path());
      b->findChild<QPushButton*>(QStringLiteral("btnBackup"))->click();
      const QStringList zips = QDir(medium.path()).entryList({QStringLiteral("zal-*.zip")});
      // Exactly one backup zip is expected; otherwise the dialog is rejected and the comparisons
      // below fail.
      if (zips.size() != 1) return QDialog::Rejected;
      // The work folder's data are lost; the restore brings them back.
      fs::remove(tf);
      b->chooseBackupFile(fs::path(medium.filePath(zips.front()).toStdString()));
      b->findChild<QPushButton*>(QStringLiteral("btnRestore"))->click();
      return QDialog::Accepted;
    });
    window_->action(QStringLiteral("actionZalohy"))->trigger();
    QVERIFY(protocolShown);
    // The backup also leaves one zal-*.txt file beside the zip.
    QCOMPARE(QDir(medium.path()).entryList({QStringLiteral("zal-*.txt")}).size(), 1);
    QVERIFY(answers_->asked.contains(QStringLiteral("Q:") + QString::fromUtf8(backuptext::RestoreQuestion.data())));
    // The working file is byte-for-byte what it was before it was deleted.
    QCOMPARE(readFileBytes(tf), original);
    QCOMPARE(liveRecords(), live);
    QVERIFY(!window_->isViewOpen());  // the view of the replaced file was closed
    // The restored configuration is not written over at the end of the run.
    const auto restoredConfig = readFileBytes(engine_->files().FileOfKind("dt"));
    // finishEngine(true) ends the run; the configuration file must still hold the restored bytes
    // afterwards.
    window_->finishEngine(true);
    QCOMPARE(readFileBytes(engine_->files().FileOfKind("dt")), restoredConfig);
  }

  void theDataManagerAttachesAnOlderRawFile() {
    open();
    // The older raw file holds 15 records, which the manager's records column must show.
    const fs::path older = ws_->writeSample("Stary.ZU", 15, 42);
    const auto olderBytes = readFileBytes(older);
    const fs::path capture = ws_->dataFile();
    const auto captureBefore = readFileBytes(capture);
    QString records;
    int left = -1;
    bool captureListed = false;
    setDialogHook([&](QDialog& d) -> std::optional<int> {
      auto* m = qobject_cast<DataManagerDialog*>(&d);
      if (!m) return QDialog::Rejected;
      m->showFolder(ws_->folder());
      auto* list = m->findChild<QTreeWidget*>(QStringLiteral("lvFiles"));
      for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(0) == QString::fromStdString(capture.filename().string())) captureListed = true;
        if (list->topLevelItem(i)->text(0) == QStringLiteral("Stary.ZU")) {
          records = list->topLevelItem(i)->text(4);
          m->tickRow(i, true);
        }
      }
      // cbNoConfirm is ticked so attaching asks no question.
      m->findChild<QCheckBox*>(QStringLiteral("cbNoConfirm"))->setChecked(true);
      const int before = m->rowCount();
      m->attachTicked();
      left = before - m->rowCount();
      return QDialog::Accepted;
    });
    window_->action(QStringLiteral("actionManazer"))->trigger();
    QVERIFY(!captureListed);  // the capture file is never listed
    QCOMPARE(records, QStringLiteral("15"));
    QCOMPARE(left, 1);  // the attached row left the list
    const auto after = readFileBytes(capture);
    QVERIFY(after && captureBefore && olderBytes);
    // Attaching appends: the capture file grows by exactly the older file's size and ends with its
    // bytes.
    QCOMPARE(after->size(), captureBefore->size() + olderBytes->size());
    QCOMPARE(after->substr(captureBefore->size()), *olderBytes);
    QVERIFY(answers_->asked.contains(QStringLiteral("I:") + QString::fromUtf8(managertext::AttachDone.data())));
  }
};

QTEST_MAIN(ArchiveTest)
#include "archive_test.moc"
