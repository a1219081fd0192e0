// The main window over a sample work folder: a load shown in the four views, the counts and sums
// of the tabs, sorting, check marks and their summary, copying, deleting (the working file and the
// views agree afterwards), a cancelled load, the engine's questions and the close query.
#include "ui/main/mainwindow.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QtTest>
#include <fstream>
#include <tuple>

#include "base/workingfile.h"
#include "core/safefile.h"
#include "engine/tarificator.h"
#include "sample_window.h"
#include "ui/common/dialogs.h"
#include "ui/common/sampleworkspace.h"
#include "ui/filter/filterdialog.h"
#include "ui/main/commandareas.h"
#include "ui/main/listframe.h"
#include "ui/main/loadcontroller.h"
#include "ui/main/piegauge.h"
#include "ui/main/recordtableview.h"
#include "ui/main/viewcontroller.h"
#include "ui/marks/viewcommands.h"
#include "ui/output/outputcommands.h"
#include "ui/shell/shellhost.h"
#include "ui/workfile/deletedialog.h"
#include "ui/workfile/filecommands.h"
#include "ui_test_support.h"
#include "views/checksummary.h"
#include "views/recorddeletion.h"

using namespace zunda;
using namespace zunda::ui;
using namespace zunda::ui::test;

namespace {

std::vector<TPhoneX> liveRecords(const fs::path& tf) {
  std::vector<TPhoneX> out;
  for (const auto& r : readWorkingFile(tf))
    if (r.status() != TPhoneX::kStatusDeleted && r.status() != TPhoneX::kStatusArchived) out.push_back(r);
  return out;
}

// The working file and the store hold the same calls in the same order.
bool storeMatchesFile(const RecordStore& store, const fs::path& tf) {
  const auto live = liveRecords(tf);
  if (live.size() != store.size()) return false;
  for (std::size_t i = 0; i < live.size(); ++i)
    if (!sameCall(live[i], store[i])) return false;
  return true;
}

}  // namespace

class MainWindowTest : public SampleWindowTest {
  Q_OBJECT

 private:
  std::unique_ptr<PrivateHome> home_;

  void open(int calls = 200) {
    startSample(calls, 5);
    openSample();
  }

 private slots:
  void init() { home_ = std::make_unique<PrivateHome>(); }
  void cleanup() {
    setMessageHook(nullptr);
    setDialogHook(nullptr);
    closeSample();
    home_.reset();
  }

  void loadShowsEveryViewWithItsCounts() {
    open();
    RecordViews& v = window_->viewController().views();
    QVERIFY(v.store().size() > 100);
    QVERIFY(storeMatchesFile(v.store(), engine_->workingFile()));
    QVERIFY(fs::exists(ws_->dataFile()));  // opened without moving the input
    RecordTableModel* model = window_->viewController().generalView()->recordModel();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model->rowCount(), int(v.general().size()));
    QVERIFY(window_->viewController().memo()->toPlainText().contains(
        QStringLiteral("Výběrová množina má = %1 vět.").arg(v.general().size())));
    QVERIFY(window_->viewController().memo()->toPlainText().contains(QStringLiteral("Nalezené pobočky = ")));
    // The memo gives the working file's size in its records, and says which figures are whose.
    QVERIFY(window_->viewController().memo()->toPlainText().contains(
        QStringLiteral("Velikost pracovního souboru = %1 záznamů").arg(fs::file_size(engine_->workingFile()) / 250)));
    QVERIFY(window_->viewController().memo()->toPlainText().contains(
        QStringLiteral("Všechny načtené záznamy (%1):").arg(v.store().size())));
    // The title names the file shown as it is spelled.
    QVERIFY(window_->windowTitle().contains(QString::fromStdString(ws_->dataFile().filename().string())));
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QString());
    QCOMPARE(model->data(model->index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // The number column shows every number whole, the long international ones too.
    int numberColumn = -1;
    for (int c = 1; c < model->columnCount(); ++c)
      if (model->caption(c).startsWith(QStringLiteral("Číslo"))) numberColumn = c;
    QVERIFY(numberColumn > 0);
    bool longNumber = false;
    for (int row = 0; row < model->rowCount(); ++row) {
      const std::string number = v.store()[v.general().recordIndex(static_cast<std::size_t>(row))].number();
      longNumber = longNumber || number.size() > 10;
      QCOMPARE(model->data(model->index(row, numberColumn)).toString().trimmed(),
               QString::fromStdString(number).trimmed());
    }
    QVERIFY(longNumber);
    QCOMPARE(model->data(model->index(0, 1), Qt::BackgroundRole).value<QBrush>().color(), QColor(240, 252, 240));
    QVERIFY(!model->data(model->index(1, 1), Qt::BackgroundRole).isValid());

    // Extension tabs: each shows its records and their sum; together with the records of
    // unknown extensions they are the whole selection.
    ListFrame* ext = window_->viewController().frame(1);
    window_->viewController().setActiveView(1);
    std::size_t total = 0;
    for (int tab = 0; tab < ext->tabs()->count(); ++tab) {
      window_->viewController().selectFrameTab(1, tab);
      const std::size_t n = ext->list().size();
      QCOMPARE(ext->tabHasCalls(tab), n > 0);
      QCOMPARE(ext->countLabel()->text(), QString::number(n));
      double sum = 0;
      for (std::size_t i = 0; i < n; ++i) sum += window_->viewController().summedPrice(ext->list().recordIndex(i));
      QVERIFY(ext->priceLabel()->text().endsWith(QStringLiteral(" Kč")));
      QCOMPARE(ext->priceLabel()
                   ->text()
                   .section(QLatin1Char(' '), 0, 0)
                   .replace(QLatin1Char(','), QLatin1Char('.'))
                   .toDouble(),
               std::round(sum * 100) / 100);
      QCOMPARE(ext->pie()->value(), pieValue(n, v.general().size()));
      total += n;
    }
    std::size_t unknown = 0;
    for (std::size_t i = 0; i < v.general().size(); ++i) {
      const std::string e = v.store()[v.general().recordIndex(i)].extension();
      bool known = false;
      for (const auto& x : v.lists().extensions) known = known || x.key == e;
      unknown += known ? 0 : 1;
    }
    QCOMPARE(total + unknown, v.general().size());

    // Groups: "Recepce" holds the records of extensions 21 and 22.
    ListFrame* groups = window_->viewController().frame(3);
    int recepce = -1;
    for (int tab = 0; tab < groups->tabs()->count(); ++tab)
      if (groups->tabCaption(tab) == QStringLiteral("Recepce")) recepce = tab;
    QVERIFY(recepce >= 0);
    window_->viewController().setActiveView(3);
    window_->viewController().selectFrameTab(3, recepce);
    std::size_t expected = 0;
    for (std::size_t e = 0; e < v.lists().extensions.size(); ++e)
      if (v.lists().extensions[e].group == "Recepce" && v.extensionIndex(e)) expected += v.extensionIndex(e)->size();
    QCOMPARE(groups->list().size(), expected);
    // A group name with "&" shows one "&" on its tab.
    bool kitchen = false;
    for (int tab = 0; tab < groups->tabs()->count(); ++tab)
      if (groups->tabs()->tabText(tab) == QStringLiteral("Kuchyně && bar")) kitchen = true;
    QVERIFY(kitchen);
  }

  // Each frame opens on its first entry with calls, so entering the tab shows calls at once; a
  // click on the list entry of the tab already current shows it too.
  void framesOpenOnAnEntryAndTheListShowsTheFirstClick() {
    open();
    RecordViews& v = window_->viewController().views();
    for (int view = 1; view <= 3; ++view) {
      ListFrame* f = window_->viewController().frame(view);
      int first = 0;
      while (first < f->tabs()->count() && !f->tabHasCalls(first)) ++first;
      QVERIFY(first < f->tabs()->count());
      QCOMPARE(f->currentTab(), first);
      QVERIFY(f->list().size() > 0);
      QCOMPARE(f->countLabel()->text(), QString::number(f->list().size()));
      QCOMPARE(f->names()->currentRow(), first);
    }
    // The extension tab's list: the current entry clicked again after the rows were cleared
    // still fills the table.
    ListFrame* ext = window_->viewController().frame(1);
    const int current = ext->currentTab();
    const std::size_t n = ext->list().size();
    ext->list().clear();
    ext->names()->setCurrentRow(-1);
    ext->names()->setCurrentRow(current);
    QCOMPARE(ext->list().size(), n);
    // Groups list their extensions' names beside the group's name.
    ListFrame* groups = window_->viewController().frame(3);
    for (int tab = 0; tab < groups->tabs()->count(); ++tab) {
      if (groups->tabCaption(tab) != QStringLiteral("Recepce")) continue;
      QString names;
      for (const auto& e : v.lists().extensions)
        if (e.group == "Recepce") names += (names.isEmpty() ? QString() : QStringLiteral(", ")) + QString::fromStdString(e.name);
      QCOMPARE(groups->names()->item(tab)->text(), QStringLiteral("Recepce;") + names);
    }
  }

  // With no view open, printing says so instead of calling the file empty.
  void printWithoutAViewSaysNoViewIsOpen() {
    open();
    window_->viewController().CloseView();
    Answers answers;
    window_->commands().output->print(false);
    QCOMPARE(answers.asked.size(), 1);
    QVERIFY(answers.asked.front().startsWith(QStringLiteral("I:Není otevřen žádný výběr dat.")));
  }

  void sortingAndCheckMarks() {
    open();
    RecordViews& v = window_->viewController().views();
    RecordTableModel* model = window_->viewController().generalView()->recordModel();
    int dateColumn = -1, durationColumn = -1;
    for (int c = 1; c < model->columnCount(); ++c) {
      if (model->caption(c).startsWith(QStringLiteral("Datum"))) dateColumn = c;
      if (model->caption(c).startsWith(QStringLiteral("Délka"))) durationColumn = c;
    }
    QVERIFY(dateColumn > 0 && durationColumn > 0);
    v.general().setChecked(0, true);
    window_->viewController().sortView(0, dateColumn);
    for (std::size_t i = 1; i < v.general().size(); ++i) {
      const TPhoneX& a = v.store()[v.general().recordIndex(i - 1)];
      const TPhoneX& b = v.store()[v.general().recordIndex(i)];
      QVERIFY(a.date() < b.date() || (a.date() == b.date() && a.time() <= b.time()));
    }
    QVERIFY(v.general().checked(0));  // the mark stays with the row
    window_->viewController().sortView(0, durationColumn);
    for (std::size_t i = 1; i < v.general().size(); ++i)
      QVERIFY(v.store()[v.general().recordIndex(i - 1)].duration() <= v.store()[v.general().recordIndex(i)].duration());
    // A click on the sorted column's header reverses the order, and the header shows the way.
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QHeaderView* header = window_->viewController().generalView()->horizontalHeader();
    QCOMPARE(header->sortIndicatorSection(), durationColumn);
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    const QRect section(header->sectionViewportPosition(durationColumn), 0, header->sectionSize(durationColumn),
                        header->height());
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, section.center());
    for (std::size_t i = 1; i < v.general().size(); ++i)
      QVERIFY(v.store()[v.general().recordIndex(i - 1)].duration() >= v.store()[v.general().recordIndex(i)].duration());
    QCOMPARE(header->sortIndicatorSection(), durationColumn);
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, section.center());
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    QVERIFY(v.store()[v.general().recordIndex(0)].duration() <= v.store()[v.general().recordIndex(1)].duration());

    // Check marks on a frame: the summary follows each click.
    window_->viewController().setActiveView(1);
    ListFrame* ext = window_->viewController().frame(1);
    int tab = 0;
    while (tab < ext->tabs()->count() && !ext->tabHasCalls(tab)) ++tab;
    window_->viewController().selectFrameTab(1, tab);
    const std::size_t n = ext->list().size();
    QVERIFY(n >= 2);
    RecordTableModel* fm = ext->table()->recordModel();
    QVERIFY(fm->setData(fm->index(0, 0), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(ext->countLabel()->text(), QStringLiteral("1"));
    QCOMPARE(ext->pie()->value(), pieValue(1, n));
    QCOMPARE(ext->pie()->toolTip(), QStringLiteral("Podíl vybraných na dílčím počtu."));
    window_->commands().view->checkAll();
    QCOMPARE(ext->countLabel()->text(), QString::number(n));
    QCOMPARE(ext->pie()->value(), pieValue(n, v.general().size()));
    window_->commands().view->invertChecks();
    QCOMPARE(ext->list().checkedCount(), std::size_t(0));

    // Copy: the fixed-width lines of the checked rows, numbered by their row.
    fm->setData(fm->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    window_->commands().view->copy();
    const QString copied = QGuiApplication::clipboard()->text();
    QCOMPARE(copied.count(QStringLiteral("\r\n")), 1);
    const TPhoneX& second = v.store()[ext->list().recordIndex(1)];
    QCOMPARE(copied, QString::fromStdString(window_->viewController().layout()->ListingLine(
                                                2, window_->viewController().layout()->price(second)) +
                                            "\r\n"));
  }

  void deletingCheckedRecordsKeepsFileAndViewsAlike() {
    open();
    Answers answers;
    answers.yesNo = {true};
    RecordViews& v = window_->viewController().views();
    const std::size_t before = v.store().size();
    for (std::size_t i : {0u, 5u, 9u}) v.general().setChecked(i, true);
    bool dialogShown = false;
    setDialogHook([&](QDialog& d) -> std::optional<int> {
      auto* dialog = qobject_cast<DeleteDialog*>(&d);
      if (!dialog) return QDialog::Rejected;
      dialogShown = true;
      if (!dialog->bySelection()) return QDialog::Rejected;  // the checked rows are preselected
      return QDialog::Accepted;
    });
    window_->commands().view->remove();
    QVERIFY(dialogShown);
    QCOMPARE(v.store().size(), before - 3);
    QVERIFY(storeMatchesFile(v.store(), engine_->workingFile()));
    QCOMPARE(readWorkingFile(engine_->workingFile()).size(), before - 3);  // packed
    QCOMPARE(answers.asked.last(), QStringLiteral("I:Vymazávání bylo úspěšně ukončeno."));
    QVERIFY(window_->isViewOpen());

    // Deleting by the only load stamp removes the rest and closes the view.
    answers.yesNo = {true};
    setDialogHook([&](QDialog& d) -> std::optional<int> {
      auto* dialog = qobject_cast<DeleteDialog*>(&d);
      if (!dialog) return QDialog::Rejected;
      dialog->setBySelection(false);
      dialog->tickStamp(0, true);
      return QDialog::Accepted;
    });
    window_->commands().view->remove();
    QVERIFY(v.store().empty());
    QVERIFY(!window_->isViewOpen());
    QVERIFY(liveRecords(engine_->workingFile()).empty());
  }

  void nothingCheckedIsToldAndNothingDeleted() {
    open(40);
    Answers answers;
    answers.yesNo = {true};
    setDialogHook([](QDialog&) -> std::optional<int> { return QDialog::Accepted; });
    const std::size_t before = window_->viewController().views().store().size();
    window_->viewController().views().general().ClearChecks();
    // With nothing checked the dialog offers the load stamps; choosing the selection tells so.
    setDialogHook([](QDialog& d) -> std::optional<int> {
      qobject_cast<DeleteDialog*>(&d)->setBySelection(true);
      return QDialog::Accepted;
    });
    window_->commands().view->remove();
    QCOMPARE(answers.asked.last(), QStringLiteral("I:Soubor neobsahuje žádné označené záznamy."));
    QCOMPARE(window_->viewController().views().store().size(), before);
  }

  void aCancelledLoadLeavesTheWorkingFileAsItWas() {
    open(40);
    window_->viewController().CloseView();
    const std::string before = readFileBytes(engine_->workingFile()).value_or("");
    const fs::path big = ws_->writeSample("big.zu", 20000, 9);
    QTimer::singleShot(0, window_.get(), [this] { window_->loadController().cancelLoad(); });
    QVERIFY(!window_->loadController().OpenForView(QString::fromStdString(big.string()), true));
    QVERIFY(!window_->loadController().loading());
    QVERIFY(!window_->isViewOpen());
    QCOMPARE(readFileBytes(engine_->workingFile()).value_or(""), before);
    QVERIFY(fs::exists(big));  // a stopped load keeps its input where it was
    // The next load goes on normally and moves its input into the backup folder.
    QVERIFY(window_->loadController().OpenForView(QString::fromStdString(big.string()), true));
    QVERIFY(!fs::exists(big));
    QVERIFY(!fs::is_empty(ws_->folder() / "BCKP"));
  }

  void linesAppendedDuringALoadAreLoadedNext() {
    open(20);
    window_->viewController().CloseView();
    const fs::path tf = engine_->workingFile();
    const std::size_t stored = liveRecords(tf).size();
    const fs::path raw = ws_->writeSample("raw.zu", 300, 7);
    const fs::path later = ws_->writeSample("later.zu", 6, 11);
    const std::string laterLines = readFileBytes(later).value_or("");
    fs::remove(later);
    // A capture appends to the raw data file by name while the window loads it.
    const auto chained = engine_->OnProcessed;
    int lines = 0;
    engine_->OnProcessed = [&] {
      if (++lines == 10) {
        std::ofstream out(raw, std::ios::binary | std::ios::app);
        out << laterLines;
      }
      if (chained) chained();
    };
    QVERIFY(window_->loadController().OpenForView(QString::fromStdString(raw.string()), true));
    engine_->OnProcessed = chained;
    QCOMPARE(liveRecords(tf).size(), stored + 300);
    // The appended lines were not moved into the backup folder unread: they wait under the name.
    QCOMPARE(readFileBytes(raw).value_or(""), laterLines);
    QVERIFY(window_->loadController().OpenForView(QString::fromStdString(raw.string()), true));
    QVERIFY(!fs::exists(raw));
    QCOMPARE(liveRecords(tf).size(), stored + 306);
  }

  void aFileWithoutACallIsNamedForWhatItIs() {
    open(20);
    window_->viewController().CloseView();
    const std::string text = readFileBytes(ws_->dataFile()).value_or("").substr(0, 2000);
    std::string utf16 = "\xFF\xFE";
    for (char c : text) utf16 += std::string{c, '\0'};
    const std::string binary(4000, '\0');
    const struct {
      const char* name;
      std::string bytes;
      QString named;
    } cases[] = {{"utf16.zu", utf16, QStringLiteral("UTF-16")}, {"binary.zu", binary, QStringLiteral("binární data")}};
    for (const auto& c : cases) {
      const fs::path file = ws_->folder() / c.name;
      writeFileAtomic(file, c.bytes);
      Answers answers;
      QVERIFY(!window_->loadController().OpenForView(QString::fromStdString(file.string()), true));
      QVERIFY(!answers.asked.isEmpty());
      QVERIFY2(answers.asked.last().startsWith(QStringLiteral("E:Žádný řádek souboru")), qPrintable(answers.asked.last()));
      QVERIFY2(answers.asked.last().contains(c.named), qPrintable(answers.asked.last()));
      QCOMPARE(readFileBytes(file).value_or(""), c.bytes);  // back under its name, as it was
    }
  }

  void repeatedBadLinesAskTheWindow() {
    open(20);
    window_->viewController().CloseView();
    const fs::path bad = ws_->folder() / "bad.zu";
    // Call lines whose every digit is a 9: no such date or time, so each line fails.
    std::string line = readFileBytes(ws_->dataFile()).value_or("");
    line = line.substr(0, line.find('\n') + 1);
    for (char& c : line)
      if (c >= '0' && c <= '8') c = '9';
    writeFileAtomic(bad, line + line + line + line);
    engine_->config().sySkipErrorsOnLoading = false;  // each bad line is an error
    Answers answers;
    answers.yesNo = {true};
    QVERIFY(!window_->loadController().OpenForView(QString::fromStdString(bad.string()), false));
    QVERIFY2(answers.asked.contains(
                 QStringLiteral("Q:Při načítání dat dochází stále k chybám.\r\nPřejete si přerušit proces načítání?")),
             qPrintable(answers.asked.join("|")));
    QVERIFY(answers.asked.last().startsWith(QStringLiteral("E:Soubor ")));
    QVERIFY(!window_->loadController().loading());
  }

  // Opening a file asks the selection filter first: Cancel opens nothing, OK opens the file.
  void openingAsksTheSelectionFilter() {
    open(20);
    window_->viewController().CloseView();
    const fs::path other = ws_->writeSample("other.zu", 30, 3);
    setFileDialogHook([&](const FileDialogRequest&) { return QString::fromStdString(other.string()); });
    int filterShown = 0;
    bool accept = false;
    setDialogHook([&](QDialog& d) -> std::optional<int> {
      if (!qobject_cast<FilterDialog*>(&d)) return QDialog::Rejected;
      ++filterShown;
      return accept ? QDialog::Accepted : QDialog::Rejected;
    });
    window_->commands().file->open(false);
    QCOMPARE(filterShown, 1);
    QVERIFY(!window_->isViewOpen());
    accept = true;
    window_->commands().file->open(false);
    QCOMPARE(filterShown, 2);
    QVERIFY(window_->isViewOpen());
    QVERIFY(fs::exists(other));  // a file the user opens stays where it is
    setFileDialogHook(nullptr);
  }

  // A shown window lays its views out: the views share their column widths without resizing
  // each other without end.
  void aShownWindowOpensAndSharesColumnWidths() {
    open(30);
    window_->resize(900, 600);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QVERIFY(window_->loadController().OpenForView(QString::fromStdString(ws_->writeSample("more.zu", 30, 4).string()),
                                                  false));
    QHeaderView* general = window_->viewController().generalView()->horizontalHeader();
    general->resizeSection(2, 77);
    QCOMPARE(window_->viewController().frame(1)->table()->horizontalHeader()->sectionSize(2), 77);
  }

  // Every command the window offers reaches its command object, and the rules of the enabled and
  // shown states follow what they read.
  void commandStatesFollowTheirRules() {
    open(20);
    const QStringList routed = {
        "actionOtevreni", "spiOpen", "actionPricteniDat", "spiJoinData", "actionOdmazaniDat", "actionTesty",
        "spiTestFile", "actionPakovani", "actionInformace", "actionTisk", "actionKonec", "spiEnd", "actionChybne",
        "actionOpravaDatumu", "actionSlouceniDat", "actionVzor", "actionSeznamu", "spiLists", "actionMoznosti",
        "spiOptions", "actionVlastnosti", "spiProperties", "actionAbout", "popZavrit", "popTiskVyctu",
        "popPoznamka", "popKopirovat", "popVymazat", "popOznacitVse", "popSmazatZnacky", "popProhodit",
        "popJenNeco", "popPredpis", "popPismo", "fpopZavrit", "fpopTisk", "fpopPoznamka", "fpopKopirovat",
        "fpopOznacitVse", "fpopSmazatZnacky", "fpopProhodit", "fpopPredpis", "fpopPismo", "spiPrint", "spiFiltr",
        "spiSelect", "actionPreset0", "actionToolBarUloz", "actionToolBarObnov", "actionFaktury", "popUctenka",
        "fpopUctenka", "actionOvereni", "actionDatUzivatele"};
    for (const QString& name : routed) {
      QAction* a = window_->action(name);
      QVERIFY2(a, qPrintable(name));
      QVERIFY2(a->isEnabled() || name == QLatin1String("actionChybne"), qPrintable(name + " is not enabled"));
    }
    // The capture follows the settings: the serial port may be opened, or an external loading is set.
    {
      TConfig& config = engine_->config();
      const bool canOpen = config.comCanOpen, external = config.fiExternalRoutineLoading;
      for (auto [com, ext, enabled] : {std::tuple{true, false, true}, {false, true, true}, {false, false, false}}) {
        config.comCanOpen = com;
        config.fiExternalRoutineLoading = ext;
        window_->commandStatesChanged();
        QCOMPARE(window_->action("actionUstredna")->isEnabled(), enabled);
        QCOMPARE(window_->action("spiLoad")->isEnabled(), enabled);
      }
      config.comCanOpen = canOpen;
      config.fiExternalRoutineLoading = external;
      window_->commandStatesChanged();
    }

    QVERIFY(!window_->action("actionChybne")->isEnabled());  // no bad lines in the sample
    // A load with a bad line puts it in "&Chybné záznamy", which the end of the load turns on.
    {
      Answers answers;
      std::string good = readFileBytes(ws_->dataFile()).value_or("");
      good = good.substr(0, good.find('\n') + 1);
      std::string bad = good;
      for (char& ch : bad)
        if (ch >= '0' && ch <= '8') ch = '9';
      const fs::path file = ws_->folder() / "onebad.zu";
      writeFileAtomic(file, good + bad);
      engine_->config().sySkipErrorsOnLoading = true;
      engine_->config().optParameters |= opt::KeepBadRecords;
      window_->loadController().OpenForView(QString::fromStdString(file.string()), false);
      QVERIFY(!engine_->badRecords().empty());
      QVERIFY(window_->action("actionChybne")->isEnabled());
    }
    QVERIFY(window_->action("actionOpravaDatumu")->isVisible());  // TLINE belongs to the PEXA family
    TConfig& c = engine_->config();
    c.exCurrentType = "OMEGA";
    c.syTypeLoading = true;
    window_->commandStatesChanged();
    for (const char* name : {"actionOpravaDatumu", "actionSlouceniDat", "separatorPexa"})
      QVERIFY2(!window_->action(QString::fromLatin1(name))->isVisible(), name);
    for (const char* name : {"actionTesty", "spiTestFile", "popVymazat"})
      QVERIFY2(!window_->action(QString::fromLatin1(name))->isEnabled(), name);
    c.syTypeLoading = false;
    window_->commandStatesChanged();
    QVERIFY(window_->action("popVymazat")->isEnabled());
    // Closing the view takes the delete command off without being told.
    window_->viewController().CloseView();
    QVERIFY(!window_->action("popVymazat")->isEnabled());
  }

  // Calls given in memory (an archive's) open as a view of their own: deleted ones are left out,
  // the delete command is off, and the working file stays as it was.
  void callsInMemoryOpenAViewOfTheirOwn() {
    open(30);
    const RecordStore& store = window_->viewController().views().store();
    std::vector<TPhoneX> calls(store.begin(), store.end());
    window_->viewController().CloseView();
    calls[3].setStatus(TPhoneX::kStatusDeleted);
    const std::string before = readFileBytes(engine_->workingFile()).value_or("");
    QVERIFY(window_->loadController().OpenRecords(QStringLiteral("<ZIP-ARC>"), calls));
    QCOMPARE(window_->viewController().views().store().size(), calls.size() - 1);
    QVERIFY(window_->viewController().viewFromArchive());
    QVERIFY(!window_->action("popVymazat")->isEnabled());
    QCOMPARE(readFileBytes(engine_->workingFile()).value_or(""), before);
  }

  void toolBarPresets() {
    open(10);
    window_->applyToolBarPreset(1);
    QStringList names;
    for (QAction* a : window_->toolBar()->actions())
      if (!a->isSeparator()) names << a->objectName();
    QCOMPARE(names, (QStringList{"spiOpen", "spiLoad", "spiEnd", "spiPrint", "spiFiltr", "spiLists", "spiOptions",
                                 "spiProperties", "spiGraphs", "spiAccount", "spiHrZpr", "spiModem"}));
    window_->applyToolBarPreset(0);
    QCOMPARE(window_->toolBar()->actions().size(), 8 + 1);  // the eight and the gap before the filter
  }

  void closeQueryAsksWhileAViewIsOpen() {
    ws_ = std::make_unique<SampleWorkspace>(20, 3);
    engine_ = std::make_unique<TTarificator>(ws_->files());
    TCmdParamLine line;
    line.load({}, {});
    ShellHostOptions o;
    o.listenForMessages = false;
    o.desktopQuestion = false;
    ShellHost host(ws_->files(), line, o);
    window_ = std::make_unique<MainWindow>(&host, *engine_);
    host.attachWindow(window_.get());
    Answers answers;
    answers.inputs = {QStringLiteral("224901234")};  // the own number asked at the first start
    QVERIFY(window_->startEngine());
    engine_->config().optParameters &= ~opt::ReportStatistics;
    QVERIFY(window_->loadController().OpenForView(QString::fromStdString(ws_->dataFile().string()), false));
    answers.asked.clear();
    answers.yesNo = {false, true};
    QVERIFY(!host.closeQuery());
    QVERIFY(window_->isViewOpen());
    QVERIFY(host.closeQuery());
    QVERIFY(!window_->isViewOpen());
    QCOMPARE(answers.asked, (QStringList{QStringLiteral("Q:Opravdu si přejete ukončit práci ?"),
                                         QStringLiteral("Q:Opravdu si přejete ukončit práci ?")}));
    window_.reset();
  }
};

QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
