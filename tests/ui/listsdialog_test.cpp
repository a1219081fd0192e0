// The renumbering dialog driven through its controls.
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "ui/lists/listsdialog.h"
#include "ui/lists/renumberingdialog.h"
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

template <class T>
T* child(QObject& o, const QString& name) {
  T* w = o.findChild<T*>(name);
  if (!w) qFatal("no control %s", qPrintable(name));
  return w;
}

void clickOk(QDialog& d) {
  child<QDialogButtonBox>(d, QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
}

}  // namespace

class ListsDialogTest : public QObject {
  Q_OBJECT

 private slots:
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
    ListsDialog d(data, config, ListsDialog::Numbers);
    QCOMPARE(child<QTabWidget>(d, QStringLiteral("tabs"))->count(), 1);
    auto* entry = child<QLineEdit>(d, QStringLiteral("entrySC"));
    child<QPushButton>(d, QStringLiteral("btnInsert"))->click();
    QCOMPARE(answers.asked, QStringList{QStringLiteral("W:Položky pro vložení musí být vyplněny všechny")});
    entry->setText(QStringLiteral("77712=0,D"));
    child<QPushButton>(d, QStringLiteral("btnInsert"))->click();
    // Before the first shorter number, in the stored order.
    QCOMPARE(d.lines(ListsDialog::Numbers), (ListLines{"77712=0,D", "60=0,C", "604123456=0,A", "6041=0,B"}));
    QVERIFY(entry->text().isEmpty());

    auto* list = child<QListWidget>(d, QStringLiteral("listSC"));
    list->setCurrentRow(0);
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
    child<QTabWidget>(d, QStringLiteral("tabs"))->setCurrentIndex(ListsDialog::Services);
    child<QLineEdit>(d, QStringLiteral("editSvcPattern"))->setText(QStringLiteral("0900"));
    child<QLineEdit>(d, QStringLiteral("editSvcName"))->setText(QStringLiteral("Audiotex"));
    answers.yesNo = {false};
    child<QPushButton>(d, QStringLiteral("btnInsert"))->click();
    QCOMPARE(d.lines(ListsDialog::Services).size(), std::size_t(2));
    d.applyToAll(AllLinesCommand::Digital);
    clickOk(d);
    const Lines& spc = *data.section("SPC");
    QCOMPARE(spc.size(), std::size_t(2));
    QVERIFY(spc[0].rfind("0900,", 0) == 0);  // the longer pattern first, comma text again
    QCOMPARE(spc[1], std::string("844,\"Modrá linka\",1.7,60,1,1,60,1"));
    QCOMPARE(data.section("MSC")->front(), std::string("4915,Mobil,0,2,2,2,2"));
    QVERIFY(data.section("EXT")->front().find('D') != std::string::npos);
    QVERIFY(data.section("ICL")->empty());  // the built-in bands were not edited
  }

  void cancelWritesNothing() {
    Answers answers;
    ConfigData data = sampleData();
    ConfigData before = sampleData();
    TConfig config;
    ListsDialog d(data, config);
    d.applyToAll(AllLinesCommand::Digital);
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
      QCOMPARE(answers.asked.size(), *c.expected ? 0 : 1);
    }
  }
};

QTEST_MAIN(ListsDialogTest)
#include "listsdialog_test.moc"
