// The hotel reception in the main window: reception mode with its title and tool group, a guest
// checked in through the guest book, the room's account (only the calls from the arrival on) with
// its receipt written as text and printed to PDF, clearing the room, and the next guest's empty
// account; reloading the captured calls; the account's rooms field summing several rooms.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QToolBar>
#include <QtTest>
#include <map>

#include "base/workingfile.h"
#include "cli_support.h"
#include "core/picture.h"
#include "core/safefile.h"
#include "core/strutil.h"
#include "engine/tarificator.h"
#include "sample_window.h"
#include "ui/common/dialogs.h"
#include "ui/common/sampleworkspace.h"
#include "ui/main/commandareas.h"
#include "ui/main/loadcontroller.h"
#include "ui/main/mainwindow.h"
#include "ui/main/viewcontroller.h"
#include "ui/output/listingprinter.h"
#include "ui/output/targetdialog.h"
#include "ui/reception/guestbookdialog.h"
#include "ui/reception/receptionaccountdialog.h"
#include "ui/reception/receptioncommands.h"
#include "ui_test_support.h"
#include "views/filterform.h"

using namespace zunda;
using namespace zunda::ui;
using namespace zunda::ui::test;

namespace {

// Converts with QString::fromStdString, so the bytes are read as UTF-8. The room names, dates,
// paths and messages compared below pass through here.
QString text(const std::string& s) {
  return QString::fromStdString(s);
}

}  // namespace

// Each slot runs between init and cleanup. It builds its window with startInReception, or builds a
// dialog directly, and answers modal dialogs through setDialogHook while a single action runs.
class ReceptionTest : public SampleWindowTest {
  Q_OBJECT

 private:
  std::unique_ptr<PrivateHome> home_;
  // Scripted answers: a slot fills yesNo before an action that asks, then reads the questions from
  // asked, each prefixed with its kind, such as "Q:".
  std::unique_ptr<Answers> answers_;

  // The window over a fresh sample folder, in reception mode (which opens the default data file).
  void startInReception() {
    // 160 calls from seed 11 give the busiest room at least the three calls that
    // checkInAccountClearAndTheNextGuest needs.
    startSample(160, 11);
    window_->action(QStringLiteral("actionRecepce"))->trigger();
    QVERIFY(window_->isViewOpen());
  }

  QLabel* modeTitle() { return window_->findChild<QLabel*>(QStringLiteral("AppTitle1")); }
  // The records of the view that is open now. After a clear or a reload it reflects the new
  // contents.
  const RecordStore& store() { return window_->viewController().views().store(); }
  ReceptionCommands& reception() { return *window_->commands().reception; }

  // The extension with the most calls in the view.
  std::string busiestRoom() {
    // Extensions are trimmed before counting, so padded identifiers count as one room. On a tie
    // max_element keeps the first, so with {"21":5, "22":5} the result is "21".
    std::map<std::string, int> counts;
    for (const TPhoneX& r : store()) ++counts[trim(r.extension())];
    return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  }

  // Checks a guest into the room through the guest book.
  void checkIn(const std::string& room, const QString& guest, DayNumber day, DaySeconds time) {
    // The row is the room's index in the guest book's room list, which is the index editRoom
    // takes.
    const TConfig& c = engine_->config();
    const GuestBook book = GuestBook::load(engine_->data());
    int row = 0;
    while (book.rooms()[static_cast<std::size_t>(row)].extension != room) ++row;
    // The lambda captures row, guest and c by reference, so the hook is cleared before they go out
    // of scope. Any dialog other than the guest book is rejected.
    setDialogHook([&](QDialog& d) -> std::optional<int> {
      auto* g = qobject_cast<GuestBookDialog*>(&d);
      if (!g) return QDialog::Rejected;
      g->editRoom(row);
      child<QLineEdit>(*g, "eGuest")->setText(guest);
      // The date is written in the configured format so the dialog reads it back. The time is
      // written as hh:mm, so seconds are dropped, which is why callers pass whole minutes.
      child<QLineEdit>(*g, "eDate")->setText(text(formatDate(day, dateFormatOf(c))));
      child<QLineEdit>(*g, "eTime")->setText(text(formatTime(time, "hh:mm")));
      child<QPushButton>(*g, "btnUprav")->click();
      return QDialog::Accepted;
    });
    window_->action(QStringLiteral("spiHotelListOfClients"))->trigger();
    setDialogHook(nullptr);
  }

  // Opens the room's account; returns the calls it showed. With `receipt` the receipt goes to a
  // text file and to the printer (a PDF file), else the account is cancelled.
  QString account(const QString& rooms, const fs::path* textFile = nullptr, const QString& pdf = {}) {
    QString shown;
    setDialogHook([&](QDialog& d) -> std::optional<int> {
      if (auto* a = qobject_cast<ReceptionAccountDialog*>(&d)) {
        child<QLineEdit>(*a, "eRooms")->setText(rooms);
        QTest::keyClick(child<QLineEdit>(*a, "eRooms"), Qt::Key_Space);  // an edit recomputes the sums
        shown = child<QLineEdit>(*a, "eCalls")->text();
        // Only acceptance goes on to the receipt. The TargetDialog branch dereferences textFile,
        // so it relies on that dialog opening only after an accepted account, when textFile is
        // set.
        return textFile ? QDialog::Accepted : QDialog::Rejected;
      }
      if (auto* t = qobject_cast<TargetDialog*>(&d)) {
        // Printer and file are both on and preview is off, so a single run writes the text receipt
        // and prints without a preview window.
        child<QCheckBox>(*t, "cbPrinter")->setChecked(true);
        child<QCheckBox>(*t, "cbPreview")->setChecked(false);
        child<QCheckBox>(*t, "cbFile")->setChecked(true);
        child<QLineEdit>(*t, "eFilePath")->setText(text(textFile->string()));
        return QDialog::Accepted;
      }
      return QDialog::Rejected;
    });
    // The printer is switched to PDF output at `pdf`, so nothing reaches a real printer and the
    // test can read the result.
    setPrintFlowHook([pdf](QPrinter& p) {
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(pdf);
      return true;
    });
    window_->action(QStringLiteral("spiHotelClientAccount"))->trigger();
    setDialogHook(nullptr);
    setPrintFlowHook(nullptr);
    return shown;
  }

 private slots:
  void init() {
    home_ = std::make_unique<PrivateHome>();
    answers_ = std::make_unique<Answers>();
  }
  void cleanup() {
    // The hook is dropped before the window closes. answers_ and home_ are released only after
    // closeSample, so they outlive the window, engine and workspace.
    setDialogHook(nullptr);
    closeSample();
    answers_.reset();
    home_.reset();
  }

  // In reception mode the title reads HOTEL, the reception action is disabled and the guest list
  // is enabled. Closing the view turns all of these back and clears opt::Reception.
  void receptionModeShowsHotelUntilTheViewCloses() {
    startInReception();
    QCOMPARE(modeTitle()->text(), QStringLiteral("HOTEL"));
    QVERIFY(window_->toolBar()->actions().contains(window_->action(QStringLiteral("spiHotelClientAccount"))));
    QVERIFY(!window_->action(QStringLiteral("actionRecepce"))->isEnabled());
    QVERIFY(window_->action(QStringLiteral("spiHotelListOfClients"))->isEnabled());
    // A first use gives every extension a vacant room.
    const GuestBook book = GuestBook::load(engine_->data());
    QCOMPARE(book.rooms().size(), engine_->data().INT.size());

    answers_->yesNo = {true};
    window_->action(QStringLiteral("popZavrit"))->trigger();
    QCOMPARE(modeTitle()->text(), QStringLiteral("TARIF"));
    QVERIFY(!(engine_->config().optParameters & opt::Reception));
    QVERIFY(window_->action(QStringLiteral("actionRecepce"))->isEnabled());
    QVERIFY(!window_->action(QStringLiteral("spiHotelListOfClients"))->isEnabled());
  }

  void checkInAccountClearAndTheNextGuest() {
    startInReception();
    // The busiest room gives the most calls on both sides of the arrival.
    const std::string room = busiestRoom();
    // The guest arrives between the room's calls: the ones before belong to the previous guest.
    std::vector<const TPhoneX*> calls;
    for (const TPhoneX& r : store())
      if (trim(r.extension()) == room) calls.push_back(&r);
    // Calls are ordered by the pair (date, time), so the middle element is a call in the middle of
    // the room's history.
    std::sort(calls.begin(), calls.end(),
              [](auto* a, auto* b) { return std::pair(a->date(), a->time()) < std::pair(b->date(), b->time()); });
    QVERIFY(calls.size() >= 3);
    const TPhoneX& arrivalCall = *calls[calls.size() / 2];
    // The time is truncated to the minute and then moved one minute on. For example, 30125 s
    // (8:22:05) becomes 30120 + 60 = 30180 (8:23:00). The value fits hh:mm, and the middle call
    // itself falls before the arrival.
    const DaySeconds arrivalTime = arrivalCall.time() / 60 * 60 + 60;  // the next minute
    long expected = 0;
    for (const TPhoneX* r : calls) expected += callFromArrival(*r, arrivalCall.date(), arrivalTime) ? 1 : 0;
    // Both sides must be non-empty, so the account shows that calls before the arrival are left
    // out, not just that calls after it are counted.
    QVERIFY(expected > 0 && expected < static_cast<long>(calls.size()));

    // The accented name is checked later in both the text receipt and the PDF.
    checkIn(room, QStringLiteral("Jan Novák"), arrivalCall.date(), arrivalTime);
    const GuestBook book = GuestBook::load(engine_->data());
    QCOMPARE(text(book.room(room)->guest), QStringLiteral("Jan Novák"));
    QCOMPARE(book.room(room)->arrivalDate, arrivalCall.date());
    QCOMPARE(book.room(room)->arrivalTime, arrivalTime);

    const fs::path receipt = ws_->folder() / "uctenka.lst";
    const QString pdf = text((ws_->folder() / "uctenka.pdf").string());
    // account returns the eCalls text the dialog showed, which must equal the count from
    // callFromArrival.
    QCOMPARE(account(text(room), &receipt, pdf), QString::number(expected));
    const auto written = readFileBytes(receipt);
    QVERIFY(written.has_value());
    QVERIFY(written->find("Nov\xe1k") != std::string::npos);  // Windows-1250 "Novák"
    // The PDF's text is checked only where pdftotext is installed. Otherwise a non-empty file is
    // all the test asks.
    QVERIFY(QFileInfo(pdf).size() > 0);
    if (zunda::test::haveProgram("pdftotext")) {
      const auto r = zunda::test::runProgram({"pdftotext", pdf.toStdString(), "-"});
      QVERIFY(QString::fromStdString(r.out).contains(QStringLiteral("Jan Novák")));
    }

    answers_->yesNo = {true};
    window_->action(QStringLiteral("spiHotelEraseOfClientsList"))->trigger();
    // Clearing asks one question naming the room; the yes queued above answers it.
    QVERIFY(answers_->asked.contains(QStringLiteral("Q:") + text(receptionmsg::clearQuestion(room))));
    // In the working file the room's records may remain, but only with the deleted status. The
    // open view must not show them, and RCP must hold the room's vacant line again.
    for (const TPhoneX& r : readWorkingFile(engine_->workingFile()))
      if (r.status() != TPhoneX::kStatusDeleted) QVERIFY(trim(r.extension()) != room);
    for (const TPhoneX& r : store()) QVERIFY(trim(r.extension()) != room);
    const auto& rcp = engine_->data().RCP;
    QVERIFY(std::find(rcp.begin(), rcp.end(), GuestBook::vacantLine(room)) != rcp.end());

    // Arriving ten days before the first guest puts all of the first guest's calls after the
    // arrival. A 0 therefore comes from the clearing, not from the dates.
    checkIn(room, QStringLiteral("Petr Malý"), arrivalCall.date() - 10, 0);
    QCOMPARE(account(text(room)), QStringLiteral("0"));
    QVERIFY(window_->isViewOpen());
  }

  // A second sample of 12 calls from seed 99 is written under the data file's name as the captured
  // file. reload adds those 12 records to the view, removes the capture and leaves its exact bytes
  // in the "sav" file.
  void reloadKeepsTheCapturedLinesAndLoadsThem() {
    startInReception();
    const std::size_t before = store().size();
    const fs::path capture = ws_->dataFile();
    const fs::path written = ws_->writeSample(capture.filename().string(), 12, 99);
    QCOMPARE(written, capture);
    const auto lines = readFileBytes(capture);
    QVERIFY(reception().reload());
    QCOMPARE(store().size(), before + 12);
    QVERIFY(!fs::exists(capture));
    QCOMPARE(readFileBytes(engine_->files().FileOfKind("sav")), lines);
    QVERIFY(!reception().reload());  // nothing waits to be reloaded
  }

  void theRoomsFieldSumsEveryRoomNamed() {
    // Two vacant rooms. Room 21 gets one call at 12.5, and room 22 gets two calls at 3.75 and 1.
    GuestBook book = GuestBook::fromRcpLines({"21,-1,-1,-1,-1,0,0,0,<VOLNO>", "22,-1,-1,-1,-1,0,0,0,<VOLNO>"});
    TPhoneX call;
    call.setExtension("21");
    book.push(call, 12.5);
    call.setExtension("22");
    book.push(call, 3.75);
    book.push(call, 1);
    ReceptionAccountDialog d(book, openReceptionAccount(book, "21"));
    QCOMPARE(child<QLineEdit>(d, "eCalls")->text(), QStringLiteral("1"));
    // Typing ", 22" makes the field "21, 22". The sums become 1 + 2 = 3 calls and 12.5 + 3.75 + 1
    // = 17.25.
    QTest::keyClicks(child<QLineEdit>(d, "eRooms"), QStringLiteral(", 22"));
    QCOMPARE(child<QLineEdit>(d, "eCalls")->text(), QStringLiteral("3"));
    QCOMPARE(child<QLineEdit>(d, "ePrice")->text(), QStringLiteral("17.25"));
    const ReceptionAccount a = d.account();
    QCOMPARE(a.calls, 3L);
    QCOMPARE(a.price, 17.0);  // the guest account bills whole currency units
    QCOMPARE(text(a.rooms), QStringLiteral("21, 22"));
  }
};

// The test class is declared in this .cpp with Q_OBJECT, so its moc output is included here.
QTEST_MAIN(ReceptionTest)
#include "reception_test.moc"
