// The lists dialog and the renumbering dialog driven through their controls.
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "ui/lists/listsdialog.h"
#include "ui/lists/renumberingdialog.h"
#include "ui/lists/tariffprogramdialog.h"
#include "ui/common/dialogs.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QTableWidget>
#include "tariffs/tzudm2002.h"
#include <QDialogButtonBox>
#include <QListWidget>
#include <QTabWidget>
#include "ui_test_support.h"

using namespace zunda;
using namespace zunda::ui;
using namespace zunda::ui::test;

namespace {

ConfigData sampleData() {
  ConfigData data;
  *data.section("SC") = {"60=0,C", "604123456=0,A", "6041=0,B"};
  *data.section("SPC") = {"844,\"Modrá linka\",1.7,60,1,1,60,1"};
  *data.section("MSC") = {"49,Německo,0,1,1,1,1", "4915,Mobil,0,2,2,2,2"};
  *data.section("EXT") = {"81=1,P\"\".."};
  return data;
}


// Clicks OK in the dialog's button box. Only OK writes the edited lists back into the ConfigData,
// which is why the tests below compare the stored sections only after calling this.
void clickOk(QDialog& d) {
  child<QDialogButtonBox>(d, QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
}

}  // namespace

class ListsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // Without a tab argument the dialog opens all nine tabs and starts on the number list. That list
  // shows its lines sorted even though the sample stores them in another order, and the service
  // line shows semicolons where the stored text has commas.
  void allTabsOpenSortedOnTheNumberList() {
    Answers answers;
    ConfigData data = sampleData();
    TConfig config;
    ListsDialog d(data, config);
    QCOMPARE(child<QTabWidget>(d, QStringLiteral("tabs"))->count(), 9);
    QCOMPARE(d.currentTab(), int(ListsDialog::Numbers));
    QCOMPARE(d.lines(ListsDialog::Numbers), (ListLines{"60=0,C", "6041=0,B", "604123456=0,A"}));
    QCOMPARE(d.lines(ListsDialog::Services).front(), std::string("844;\"Modrá linka\";1.7;60;1;1;60;1"));
  }

  void insertsAndDeletesOnTheCurrentTab() {
    Answers answers;
    ConfigData data = sampleData();
    TConfig config;
    // Passing a tab limits the dialog to that one tab, so Insert and Delete work on it with no tab
    // switch.
    ListsDialog d(data, config, ListsDialog::Numbers);
    QCOMPARE(child<QTabWidget>(d, QStringLiteral("tabs"))->count(), 1);
    // With the fields still empty, Insert adds nothing and asks exactly one warning.
    child<QPushButton>(d, QStringLiteral("btnInsert"))->click();
    QCOMPARE(answers.asked, QStringList{QStringLiteral("W:Položky pro vložení musí být vyplněny všechny")});
    child<QLineEdit>(d, QStringLiteral("editScNumber"))->setText(QStringLiteral("77712"));
    child<QLineEdit>(d, QStringLiteral("editScName"))->setText(QStringLiteral("D"));
    // The two fields produce the entry "77712=0,D", with the number before "=0," and the name
    // after it.
    child<QPushButton>(d, QStringLiteral("btnInsert"))->click();
    // Before the first shorter number, in the stored order.
    QCOMPARE(d.lines(ListsDialog::Numbers), (ListLines{"77712=0,D", "60=0,C", "604123456=0,A", "6041=0,B"}));

    auto* list = child<QListWidget>(d, QStringLiteral("listSC"));
    list->setCurrentRow(0);
    // The first Delete is answered No and the list keeps all four lines. The second is answered
    // Yes, which removes the selected first line and leaves "60=0,C" in front.
    answers.yesNo = {false, true};
    child<QPushButton>(d, QStringLiteral("btnDelete"))->click();
    QCOMPARE(d.lines(ListsDialog::Numbers).size(), std::size_t(4));
    child<QPushButton>(d, QStringLiteral("btnDelete"))->click();
    QCOMPARE(d.lines(ListsDialog::Numbers).front(), std::string("60=0,C"));
    QCOMPARE(data.section("SC")->size(), std::size_t(3));  // nothing written before OK
    clickOk(d);
    QCOMPARE(*data.section("SC"), d.lines(ListsDialog::Numbers));
  }

  void okPutsTheListsBackInStoredFormAndOrder() {
    Answers answers;
    ConfigData data = sampleData();
    TConfig config;
    ListsDialog d(data, config);
    // Insert works on the current tab, so the tab is switched to Services before its fields are
    // filled.
    child<QTabWidget>(d, QStringLiteral("tabs"))->setCurrentIndex(ListsDialog::Services);
    child<QLineEdit>(d, QStringLiteral("editSvcPattern"))->setText(QStringLiteral("0900"));
    child<QLineEdit>(d, QStringLiteral("editSvcName"))->setText(QStringLiteral("Audiotex"));
    // The Services insert asks one yes/no question. Answering No still inserts the line, as the
    // size check below shows.
    answers.yesNo = {false};
    child<QPushButton>(d, QStringLiteral("btnInsert"))->click();
    QCOMPARE(d.lines(ListsDialog::Services).size(), std::size_t(2));
    // Applied to every line of the extensions list. After OK the stored EXT line contains a 'D'
    // that the sample line did not have.
    d.applyToAll(AllLinesCommand::Digital);
    clickOk(d);
    const Lines& spc = *data.section("SPC");
    QCOMPARE(spc.size(), std::size_t(2));
    QVERIFY(spc[0].rfind("0900,", 0) == 0);  // the longer pattern first, comma text again
    QCOMPARE(spc[1], std::string("844,\"Modrá linka\",1.7,60,1,1,60,1"));
    // On OK the world list is stored with its longer pattern "4915" ahead of "49", the reverse of
    // the sample's order.
    QCOMPARE(data.section("MSC")->front(), std::string("4915,Mobil,0,2,2,2,2"));
    QVERIFY(data.section("EXT")->front().find('D') != std::string::npos);
    QVERIFY(data.section("ICL")->empty());  // the built-in bands were not edited
  }

  // The fields of the node, world and number tabs make entries in the stored syntax.
  void fieldsOfATabMakeItsEntry() {
    Answers answers;
    ConfigData data = sampleData();
    TConfig config;
    ListsDialog d(data, config);
    // Switches to the given tab and clicks Insert. The fields of the other tabs keep their text,
    // so each block below fills only its own tab's fields.
    auto insertOn = [&](ListsDialog::Tab tab) {
      child<QTabWidget>(d, QStringLiteral("tabs"))->setCurrentIndex(tab);
      child<QPushButton>(d, QStringLiteral("btnInsert"))->click();
    };
    child<QLineEdit>(d, QStringLiteral("editNodePrefix"))->setText(QStringLiteral("0207"));
    child<QLineEdit>(d, QStringLiteral("editNodeName"))->setText(QStringLiteral("Malenovice"));
    // Checking Local turns the "0" after "=" into "1" in the node entry.
    child<QCheckBox>(d, QStringLiteral("cbNodeLocal"))->setChecked(true);
    insertOn(ListsDialog::Nodes);
    QCOMPARE(d.lines(ListsDialog::Nodes), ListLines{"0207=1,Malenovice"});

    child<QLineEdit>(d, QStringLiteral("editWPrefix"))->setText(QStringLiteral("7"));
    child<QLineEdit>(d, QStringLiteral("editWName"))->setText(QStringLiteral("Rusko"));
    // The kind index and the four prices become the third to seventh comma-separated fields of the
    // world entry, in the order home strong, home weak, business strong, business weak.
    child<QComboBox>(d, QStringLiteral("comboWKind"))->setCurrentIndex(3);
    child<QDoubleSpinBox>(d, QStringLiteral("spinWHomeStrong"))->setValue(12.5);
    child<QDoubleSpinBox>(d, QStringLiteral("spinWHomeWeak"))->setValue(10);
    child<QDoubleSpinBox>(d, QStringLiteral("spinWBusStrong"))->setValue(11);
    child<QDoubleSpinBox>(d, QStringLiteral("spinWBusWeak"))->setValue(9.5);
    // No row of the world list is current when Insert is clicked.
    d.findChild<QListWidget*>(QStringLiteral("listMSC"))->setCurrentRow(-1);
    insertOn(ListsDialog::World);
    QCOMPARE(d.lines(ListsDialog::World).back(), std::string("7,Rusko,3,12.5,10,11,9.5"));

    child<QLineEdit>(d, QStringLiteral("editScNumber"))->setText(QStringLiteral("603111222"));
    child<QLineEdit>(d, QStringLiteral("editScCode"))->setText(QStringLiteral("S50"));
    child<QComboBox>(d, QStringLiteral("comboScOperator"))->setCurrentIndex(6);  // "603 - T-mobile"
    child<QLineEdit>(d, QStringLiteral("editScName"))->setText(QStringLiteral("Servis"));
    insertOn(ListsDialog::Numbers);
    // The code and the chosen operator's prefix go between "=" and the name, joined by ";".
    // Operator index 6 contributes "603".
    QCOMPARE(d.lines(ListsDialog::Numbers).front(), std::string("603111222=S50;603,Servis"));
    // None of the three inserts asked a warning or question.
    QVERIFY(answers.asked.isEmpty());
  }

  // "I-Call": a band's start moves the ends of its pair, "Tarify" edits its program prices, and OK
  // writes the pair into [ICL] and the pair's minimum into the settings.
  void internetPairsAreEditedAndWritten() {
    Answers answers;
    ConfigData data = sampleData();
    TConfig config;
    // Opens only the I-Call tab, seeded with the built-in Internet2002 text.
    ListsDialog d(data, config, ListsDialog::ICall, TzuDM2002::shared().text("Internet2002"));
    auto* from = child<QLineEdit>(d, QStringLiteral("editIcFrom0_1"));
    from->setText(QStringLiteral("19:00:00"));
    // setText does not emit editingFinished, so it is emitted here so the dialog moves the end of
    // the other band in the pair. After this the first band ends at 185959 and the second starts
    // at 190000.
    emit from->editingFinished();
    child<QSpinBox>(d, QStringLiteral("spinIcMin0"))->setValue(90);
    // Answers the tariff program dialog opened by the button below. It edits the first price cell
    // and accepts, and the hook's return value becomes that dialog's result.
    setDialogHook([](QDialog& dlg) -> std::optional<int> {
      auto* t = dlg.findChild<QTableWidget*>(QStringLiteral("tablePrograms0"));
      t->item(0, 0)->setText(QStringLiteral("1,25"));  // either decimal mark
      static_cast<TariffProgramDialog&>(dlg).accept();
      return dlg.result();
    });
    child<QPushButton>(d, QStringLiteral("btnIcTariffs0_0"))->click();
    // The hook is cleared before OK so it does not answer any later dialog.
    setDialogHook(nullptr);
    clickOk(d);
    const Lines& icl = *data.section("ICL");
    QCOMPARE(icl.size(), std::size_t(2));
    // The cell text "1,25" is written as 1.25, so the comma was read as a decimal mark.
    QVERIFY(icl[0].rfind("971,Internet2002,060000,185959,10,1.25,1.4,", 0) == 0);
    QVERIFY(icl[1].rfind("971,Internet2002,190000,055959,10,0.8,", 0) == 0);
    // The minimum spin box of pair 0 ends up in the settings' first I-Call minimum.
    QCOMPARE(config.fiICallMinValue[0], 90);
  }

  void tariffProgramPricesMustBeNumbers() {
    Answers answers;
    auto band = parseInternetLine(TzuDM2002::shared().text("Internet2002").front());
    // A single sheet built from the first line of the built-in Internet2002 text.
    TariffProgramDialog d({internetBandSheet(*band)});
    auto* t = child<QTableWidget>(d, QStringLiteral("tablePrograms0"));
    t->item(3, 1)->setText(QStringLiteral("x"));
    // accept() refuses the non-number in row 3, column 1. The dialog stays rejected, asks one
    // warning and makes row 3 current so the bad cell can be found.
    d.accept();
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QCOMPARE(answers.asked, QStringList{QStringLiteral("W:Hodnota není číslo.")});
    QCOMPARE(t->currentRow(), 3);
  }

  void cancelWritesNothing() {
    Answers answers;
    ConfigData data = sampleData();
    ConfigData before = sampleData();
    TConfig config;
    ListsDialog d(data, config);
    d.applyToAll(AllLinesCommand::Digital);
    // reject() writes nothing back, even after the apply-to-all command changed the extension
    // lines in the dialog.
    d.reject();
    QCOMPARE(*data.section("EXT"), *before.section("EXT"));
    QCOMPARE(*data.section("MSC"), *before.section("MSC"));
  }

  void renumberingConvertsOrSaysTheNumberIsWrong() {
    RenumberingDialog d(TzuDM2002::shared().renumbering());
    auto* oldNumber = d.findChild<QLineEdit*>(QStringLiteral("editOld"));
    auto* newNumber = d.findChild<QLineEdit*>(QStringLiteral("editNew"));
    auto* compute = d.findChild<QPushButton*>(QStringLiteral("btnCompute"));
    struct Case {
      const char* old;
      const char* expected;
    } cases[] = {{"0183645123", "374625123"}, {" 0224230030 ", "224230030"}, {"0483456789", ""}, {"0183 645 123", ""}};
    for (const Case& c : cases) {
      Answers answers;
      oldNumber->setText(QString::fromLatin1(c.old));
      compute->click();
      QCOMPARE(newNumber->text(), QString::fromLatin1(c.expected));
      // The leading character of expected is non-zero exactly when a result is expected. That case
      // asks no message; a failed conversion asks exactly one.
      QCOMPARE(answers.asked.size(), *c.expected ? 0 : 1);
    }
  }
};

QTEST_MAIN(ListsDialogTest)
#include "listsdialog_test.moc"
