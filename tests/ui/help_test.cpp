// Help and guidance: the manual opens at the section a window asks for and its links lead to
// sections that exist, the tips decide the tips flag only when closed with "Zavřít", and the
// start guide runs the program's commands up to processing the data into a view.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextBrowser>
#include <QtTest>

#include "engine/tarificator.h"
#include "ui/common/dialogs.h"
#include "ui/common/sampleworkspace.h"
#include "ui/help/guidedialog.h"
#include "ui/help/helpwindow.h"
#include "ui/help/tipsdialog.h"
#include "ui/lists/listsdialog.h"
#include "ui/main/commandareas.h"
#include "ui/main/mainwindow.h"
#include "ui/main/viewcontroller.h"
#include "ui_test_support.h"

using namespace zunda;
using namespace zunda::ui;
using namespace zunda::ui::test;

namespace {

}  // namespace

class HelpTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs after every slot and clears both hooks, so a hook left by one slot cannot answer the
  // dialogs of the next.
  void cleanup() {
    setDialogHook(nullptr);
    setFileDialogHook(nullptr);
  }

  void manualOpensAtTheSectionAskedFor() {
    QWidget owner;
    HelpWindow* w = showHelp(&owner, QString::fromLatin1(helppage::Printing));
    // The Printing section maps to the file navod.html with the anchor #tisk, and the browser
    // holds that page's text.
    QCOMPARE(w->currentPage(), QStringLiteral("navod.html#tisk"));
    QVERIFY(w->browser()->toPlainText().contains(QStringLiteral("Kam tisknout")));
    // One window serves every request.
    QCOMPARE(showHelp(&owner, QString::fromLatin1(helppage::Installation)), w);
    QCOMPARE(w->currentPage(), QStringLiteral("instalace.html"));
    // A page that does not exist makes showPage return false and leaves the current page as it
    // was.
    QVERIFY(!w->showPage(QStringLiteral("ZUMAN.HLP")));
    QCOMPARE(w->currentPage(), QStringLiteral("instalace.html"));
  }

  // Every link of the pages and every section the windows name leads to a page and anchor that exist.
  void linksAndSectionsExist() {
    const QStringList pages = {QStringLiteral("navod.html"), QStringLiteral("instalace.html"),
                               QStringLiteral("zmeny.html")};
    // The sections named by windows are checked together with the links found in each page.
    QStringList targets = {QString::fromLatin1(helppage::Lists), QString::fromLatin1(helppage::Operators),
                           QString::fromLatin1(helppage::Options), QString::fromLatin1(helppage::FirstStart)};
    for (const QString& page : pages) {
      const QString html = helpFileText(page);
      QVERIFY2(!html.isEmpty(), qPrintable(page));
      // The expression is static, so it is compiled once and reused for all three pages.
      static const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
      for (auto m = href.globalMatch(html); m.hasNext();) {
        QString t = m.next().captured(1);
        // A link that starts with '#' points into its own page, so the page name is put in front:
        // "#tisk" found on navod.html becomes "navod.html#tisk".
        targets << (t.startsWith(QLatin1Char('#')) ? page + t : t);
      }
    }
    for (const QString& t : targets) {
      // The part before '#' names the file, and the file must have text; a target with no '#'
      // gives an empty anchor, so only the file is checked.
      const QString html = helpFileText(t.section(QLatin1Char('#'), 0, 0));
      QVERIFY2(!html.isEmpty(), qPrintable(t));
      const QString anchor = t.section(QLatin1Char('#'), 1);
      if (!anchor.isEmpty())
        QVERIFY2(html.contains(QStringLiteral("name=\"%1\"").arg(anchor)), qPrintable(t));
    }
    QVERIFY(builtinTips().size() >= 10);
  }

  void tipsDecideTheFlagOnlyWhenClosed() {
    PrivateHome home;
    SampleWorkspace ws(5, 1);
    TTarificator engine(ws.files());
    MainWindow window(nullptr, engine);
    QVERIFY(window.startEngine());
    // The reference points into the engine's live configuration, so changing the bits here is seen
    // at once by the window, and the window's changes are seen here.
    std::uint32_t& flags = engine.config().optParameters;
    struct Case {
      bool flagBefore;
      std::optional<bool> dontShow;  // nothing: the window closed without "Zavřít"
      bool flagAfter;
    } cases[] = {{true, true, false}, {false, false, true}, {true, std::nullopt, true}, {false, std::nullopt, false}};
    for (const Case& c : cases) {
      if (c.flagBefore) flags |= opt::ShowTip;
      else flags &= ~opt::ShowTip;
      bool presetDontShow = false;
      setDialogHook([&](QDialog& d) -> std::optional<int> {
        auto* cb = child<QCheckBox>(d, QStringLiteral("cbDontShow"));
        // The check box opens ticked exactly when the flag is off, which the comparison with
        // !c.flagBefore checks.
        presetDontShow = cb->isChecked();
        // Next is pressed once before the window closes; the flag must still depend only on how
        // the window is closed.
        child<QPushButton>(d, QStringLiteral("btnNext"))->click();
        if (!c.dontShow) return QDialog::Rejected;
        cb->setChecked(*c.dontShow);
        return QDialog::Accepted;
      });
      window.action(QStringLiteral("actionTipy"))->trigger();
      QCOMPARE(presetDontShow, !c.flagBefore);
      QCOMPARE(bool(flags & opt::ShowTip), c.flagAfter);
    }
    // At start the tips come only while the flag is set.
    flags &= ~opt::ShowTip;
    int shown = 0;
    setDialogHook([&](QDialog&) -> std::optional<int> {
      ++shown;
      return QDialog::Rejected;
    });
    window.showTips();
    QCOMPARE(shown, 0);
    flags |= opt::ShowTip;
    window.showTips();
    QCOMPARE(shown, 1);
  }

  // "Průvodce": the extension users open the lists on their tab, the buffer is appended without a
  // question, and "Zpracovat data" loads the raw data file into the views and closes the guide.
  void guideRunsTheCommandsUpToTheView() {
    PrivateHome home;
    Answers answers;
    SampleWorkspace ws(30, 2);
    TTarificator engine(ws.files());
    MainWindow window(nullptr, engine);
    QVERIFY(window.startEngine());
    const std::filesystem::path buffer = ws.writeSample("buffer.zu", 12, 7);
    // The buffer is returned only for the dialog that appends a file to the working file; an empty
    // string answers every other file dialog as cancelled.
    setFileDialogHook([&](const FileDialogRequest& r) {
      return r.title == QStringLiteral("Přičtení souboru k pracovnímu souboru") ? QString::fromStdString(buffer.string())
                                                                                 : QString();
    });
    QStringList listTabs;
    bool closedByProcess = false;
    int firstPage = -1, lastPage = -1;
    bool nextOnLastPage = true;
    setDialogHook([&](QDialog& d) -> std::optional<int> {
      // A lists dialog opened from the guide only has its tab titles recorded and is then
      // rejected; any dialog other than the guide is rejected too.
      if (qobject_cast<ListsDialog*>(&d)) {
        auto* tabs = child<QTabWidget>(d, QStringLiteral("tabs"));
        for (int i = 0; i < tabs->count(); ++i) listTabs << tabs->tabText(i);
        return QDialog::Rejected;
      }
      auto* guide = qobject_cast<GuideDialog*>(&d);
      if (!guide) return QDialog::Rejected;
      firstPage = guide->page();
      // Starting from page 0, the four next() calls reach the last page, so this walk matches a
      // guide of kPages = 5 pages.
      guide->next();
      child<QPushButton>(d, QStringLiteral("btnExtensionUsers"))->click();
      guide->next();
      child<QPushButton>(d, QStringLiteral("btnAppendBuffer"))->click();
      guide->next();
      guide->next();
      lastPage = guide->page();
      nextOnLastPage = child<QPushButton>(d, QStringLiteral("btnNext"))->isEnabled();
      // Process accepts the guide and loads the data into a view; the guide's result is returned
      // as the answer of the modal call.
      child<QPushButton>(d, QStringLiteral("btnProcess"))->click();
      closedByProcess = d.result() == QDialog::Accepted;
      return d.result();
    });
    QAction* action = window.action(QStringLiteral("actionPruvodce"));
    QVERIFY(action->isEnabled());
    action->trigger();
    QCOMPARE(firstPage, 0);
    QCOMPARE(lastPage, GuideDialog::kPages - 1);
    QVERIFY(!nextOnLastPage);
    // Opened from the guide, the lists dialog has only the extension users tab.
    QCOMPARE(listTabs, QStringList{QStringLiteral("Poboč.")});
    // Appending the buffer asks nothing, so Answers has recorded no question.
    QVERIFY(answers.asked.isEmpty());
    QVERIFY(closedByProcess);
    QVERIFY(window.viewController().isViewOpen());
    QCOMPARE(window.viewController().views().store().size(), std::size_t(42));  // 30 + the 12 of the buffer
  }

  void manualCommandsAreOffered() {
    PrivateHome home;
    SampleWorkspace ws(5, 1);
    TTarificator engine(ws.files());
    MainWindow window(nullptr, engine);
    QVERIFY(window.startEngine());
    // commandStatesChanged refreshes the enabled state of the actions before they are checked.
    window.commandStatesChanged();
    for (const char* name : {"actionNavod", "actionInstalace", "actionTipy", "actionZmeny", "actionPruvodce",
                             "actionOperatoru", "actionTarifniPredpis"}) {
      QAction* a = window.action(QString::fromLatin1(name));
      QVERIFY2(a && a->isEnabled() && a->isVisible(), name);
    }
    window.action(QStringLiteral("actionNavod"))->trigger();
    auto* help = window.findChild<HelpWindow*>();
    QVERIFY(help && help->isVisible());
    // The manual opens in a HelpWindow owned by the main window, at the start of navod.html with
    // no anchor.
    QCOMPARE(help->currentPage(), QStringLiteral("navod.html"));
  }
};

QTEST_MAIN(HelpTest)
#include "help_test.moc"
