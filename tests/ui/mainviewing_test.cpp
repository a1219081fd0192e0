// The main window's commands that open the windows of the viewing loop, each answered by a dialog
// hook: a row's own mark reaches the stored record and the working file, a new layout keeps the
// views' checks, a filter that nothing passes warns, the highlighted word reaches the views, and
// printing the checked rows writes the chosen file.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

#include "base/workingfile.h"
#include "core/safefile.h"
#include "engine/tarificator.h"
#include "sample_window.h"
#include "ui/common/dialogs.h"
#include "ui/common/sampleworkspace.h"
#include "ui/filter/filterdialog.h"
#include "ui/main/commandareas.h"
#include "ui/main/loadcontroller.h"
#include "ui/main/mainwindow.h"
#include "ui/main/recordtablemodel.h"
#include "ui/main/recordtableview.h"
#include "ui/main/rowdelegate.h"
#include "ui/main/viewcontroller.h"
#include "ui/marks/highlightdialog.h"
#include "ui/marks/noteonedialog.h"
#include "ui/marks/viewcommands.h"
#include "ui/output/layoutdialog.h"
#include "ui/output/targetdialog.h"
#include "ui/workfile/filecommands.h"
#include "ui_test_support.h"
#include "views/recorddeletion.h"

using namespace zunda;
using namespace zunda::ui;
using namespace zunda::ui::test;

// Runs viewing commands on the main window that SampleWindowTest provides, answering each dialog
// the command opens through a hook.
class MainViewingTest : public SampleWindowTest {
  Q_OBJECT

 private:
  // Created anew in init and released in cleanup, so every test starts with its own.
  std::unique_ptr<PrivateHome> home_;
  // Texts of the messages the window shows once the sample is open, collected by the hook that
  // open() installs.
  QStringList messages_;

  // The message hook is installed only after the sample is open, so messages_ holds only what the
  // test's own commands show.
  void open(int calls = 120) {
    startSample(calls, 5);
    openSample();
    setMessageHook([this](const MessageRequest& r) {
      messages_ << r.text;
      return true;
    });
  }

  // Installs a dialog hook for dialogs of type D. The hook runs fill on a matching dialog and
  // returns result as that dialog's outcome. Any other dialog is answered Rejected without being
  // touched. The hook stays until the next answer() or cleanup().
  template <typename D>
  static void answer(std::function<void(D&)> fill, int result = QDialog::Accepted) {
    setDialogHook([fill, result](QDialog& d) -> std::optional<int> {
      auto* dialog = qobject_cast<D*>(&d);
      if (!dialog) return QDialog::Rejected;
      fill(*dialog);
      return result;
    });
  }

 private slots:
  void init() {
    home_ = std::make_unique<PrivateHome>();
    messages_.clear();
  }
  // The hooks are removed before the sample is closed so that closing is not answered by a test's
  // hook.
  void cleanup() {
    setMessageHook(nullptr);
    setDialogHook(nullptr);
    closeSample();
    home_.reset();
  }

  void doubleClickEditsTheMarkOfTheRecordAndTheWorkingFile() {
    open();
    RecordViews& v = window_->viewController().views();
    const int row = 3;
    // Maps row 3 of the general view to its position in the record store; the mark is checked on
    // that store record.
    const std::size_t index = v.general().recordIndex(row);
    const std::string number = v.store()[index].number();
    answer<NoteOneDialog>([](NoteOneDialog& d) {
      d.findChild<QLineEdit*>(QStringLiteral("eName"))->setText(QStringLiteral("Sklad"));
      d.findChild<QLineEdit*>(QStringLiteral("eMark"))->setText(QStringLiteral("ZK"));
    });
    RecordTableView* table = window_->viewController().generalView();
    // Emitting the view's signal directly does what a double click on the row requests, opening
    // the note dialog answered above.
    emit table->markRequested(row);
    QCOMPARE(v.store()[index].mark(), std::string("ZK"));
    // The views show the note through the listing price.
    QVERIFY(window_->viewController().layout()->price(v.store()[index]).record.secondText().find("Sklad") !=
            std::string::npos);
    QVERIFY(window_->viewController().generalView()->recordModel()->cells(row).join(QString()).contains(
        QStringLiteral("Sklad")));
    // The file record of that store position carries the mark; no other record does.
    int marked = 0;
    std::size_t live = 0;
    // Deleted and archived records are skipped without advancing live, so live counts the same
    // positions as the store and must equal index at the marked record.
    for (const TPhoneX& r : readWorkingFile(engine_->workingFile())) {
      if (r.status() == TPhoneX::kStatusDeleted || r.status() == TPhoneX::kStatusArchived) continue;
      if (r.mark() == "ZK") {
        ++marked;
        QCOMPARE(live, index);
        QVERIFY(sameCall(r, v.store()[index]));
      }
      ++live;
    }
    QCOMPARE(marked, 1);
    // The note is in the number list and names every call of that number.
    bool listed = false;
    // The note must also start a number list entry for that record's number, in the form
    // "number=0,name".
    for (const auto& line : engine_->data().SC) listed |= line.rfind(number + "=0,Sklad", 0) == 0;
    QVERIFY(listed);
  }

  void layoutRebuildsTheColumnsAndKeepsTheChecks() {
    open();
    // Every row is checked before the layout changes, so the test can see that the rebuild keeps
    // the checks.
    window_->commands().view->checkAll();
    RecordTableModel* model = window_->viewController().generalView()->recordModel();
    const int columns = model->columnCount();
    answer<LayoutDialog>([](LayoutDialog& d) {
      // "Ukázat vypočítanou cenu" off.
      auto* list = d.findChild<QListWidget*>(QStringLiteral("TiskOptions"));
      // Unticking item 14 takes away exactly one column.
      list->item(14)->setCheckState(Qt::Unchecked);
    });
    window_->action(QStringLiteral("popPredpis"))->trigger();
    QCOMPARE(model->columnCount(), columns - 1);
    QCOMPARE(window_->viewController().views().general().checkedCount(),
             window_->viewController().views().general().size());
    QCOMPARE(model->data(model->index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));

    // "&Zpět" changes nothing.
    const auto display = engine_->config().optDisplay;
    // Rejecting the dialog leaves the display settings and the column count as they were, even
    // though the dialog's item was ticked again.
    answer<LayoutDialog>([](LayoutDialog& d) {
      d.findChild<QListWidget*>(QStringLiteral("TiskOptions"))->item(14)->setCheckState(Qt::Checked);
    }, QDialog::Rejected);
    window_->action(QStringLiteral("actionVzor"))->trigger();
    QCOMPARE(engine_->config().optDisplay, display);
    QCOMPARE(model->columnCount(), columns - 1);
  }

  void filterThatNothingPassesWarnsAndOkRefilters() {
    open();
    const std::size_t before = window_->viewController().views().general().size();
    QVERIFY(before > 0);
    answer<FilterDialog>([](FilterDialog& d) {
      // A date range in 2090 passes no record, so the general view becomes empty and the window
      // shows the "nothing found" message.
      d.findChild<QLineEdit*>(QStringLiteral("DateFrom"))->setText(QStringLiteral("01.01.2090"));
      d.findChild<QLineEdit*>(QStringLiteral("DateTo"))->setText(QStringLiteral("31.12.2090"));
    });
    window_->commands().view->filter();
    QCOMPARE(window_->viewController().views().general().size(), std::size_t(0));
    QVERIFY(messages_.contains(QStringLiteral("Nebyl nalezen žádný vyhovující záznam.")));

    messages_.clear();
    answer<FilterDialog>([](FilterDialog& d) {
      d.findChild<QLineEdit*>(QStringLiteral("DateFrom"))->setText(QStringLiteral("01.01.2000"));
      d.findChild<QLineEdit*>(QStringLiteral("DateTo"))->setText(QStringLiteral("31.12.2089"));
    });
    // The toolbar action opens the same filter. A range that covers the sample brings back every
    // row without a message.
    window_->action(QStringLiteral("spiFiltr"))->trigger();
    QCOMPARE(window_->viewController().views().general().size(), before);
    QVERIFY(messages_.isEmpty());
  }

  void highlightReachesEveryView() {
    open();
    answer<HighlightDialog>([](HighlightDialog& d) {
      d.findChild<QLineEdit*>(QStringLiteral("eWord"))->setText(QStringLiteral("praha"));
      d.findChild<QCheckBox*>(QStringLiteral("cbBold"))->setChecked(true);
    });
    window_->action(QStringLiteral("spiSelect"))->trigger();
    QCOMPARE(window_->viewController().generalView()->rowDelegate()->highlight().word, QStringLiteral("praha"));
    QVERIFY(window_->viewController().generalView()->rowDelegate()->highlight().bold);
    // A view opened again keeps the word.
    window_->loadController().Refilter();
    QCOMPARE(window_->viewController().generalView()->rowDelegate()->highlight().word, QStringLiteral("praha"));
  }

  void printWritesTheCheckedRowsToTheChosenFile() {
    open();
    window_->commands().view->checkAll();
    const fs::path out = fs::path(ws_->files().WorkFolder()) / "vypis.lst";
    // Only file output is chosen, so the listing goes to the path given here and nothing is
    // printed or previewed.
    answer<TargetDialog>([out](TargetDialog& d) {
      d.findChild<QCheckBox*>(QStringLiteral("cbPrinter"))->setChecked(false);
      d.findChild<QCheckBox*>(QStringLiteral("cbPreview"))->setChecked(false);
      d.findChild<QCheckBox*>(QStringLiteral("cbFile"))->setChecked(true);
      d.findChild<QLineEdit*>(QStringLiteral("eFilePath"))->setText(QString::fromStdString(out.string()));
    });
    window_->action(QStringLiteral("popTiskVyctu"))->trigger();
    const auto text = readFileBytes(out);
    QVERIFY(text.has_value());
    // One line per checked call at least, with the head and the totals around them.
    const auto lines = std::count(text->begin(), text->end(), '\n');
    // The file must have more lines than the view has rows, since the head and totals come on top
    // of one line per checked call.
    QVERIFY(static_cast<std::size_t>(lines) > window_->viewController().views().general().size());
    // The ticks stay for another print.
    const CheckList& general = window_->viewController().views().general();
    QCOMPARE(general.checkedCount(), general.size());
    QCOMPARE(window_->viewController().generalView()->recordModel()->data(
                 window_->viewController().generalView()->recordModel()->index(0, 0), Qt::CheckStateRole),
             QVariant(int(Qt::Checked)));
  }
};

QTEST_MAIN(MainViewingTest)
#include "mainviewing_test.moc"
