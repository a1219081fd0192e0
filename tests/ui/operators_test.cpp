// The mobile operators' windows: the menu command edits the engine's table through the operator
// list and its nested dialogs, the gateway and international tariffs reach their lists, an
// operator's data makes a round trip through its files, and names that lines could not find are
// refused.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include "engine/tarificator.h"
#include "engine/tarificatormobile.h"
#include "tariffs/outsidelines.h"
#include "ui/common/dialogs.h"
#include "ui/common/sampleworkspace.h"
#include "ui/main/mainwindow.h"
#include "ui/options/gatewaydialog.h"
#include "ui/options/internationaltariffdialog.h"
#include "ui/options/newoperatordialog.h"
#include "ui/options/operatorsdialog.h"
#include "ui/options/operatortariffdialog.h"
#include "ui_test_support.h"

using namespace zunda;
using namespace zunda::ui;
using namespace zunda::ui::test;

namespace {

// Builds an edit over the built-in operator table with one international tariff line (mjt) and one
// outside-line entry (ext), the vectors later tests read back.
OperatorsEdit sampleEdit() {
  return {TMobileTable::builtinDefaults(), {"1,2.80;1.40,421"}, {"81=1,P\"\".."}};
}

}  // namespace

class OperatorsTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs after each test, so a dialog or file-dialog hook set by one test does not answer the
  // dialogs of the next.
  void cleanup() {
    setDialogHook(nullptr);
    setFileDialogHook(nullptr);
  }

  // "Operátorů" → "Přidat" from the pattern "T-Mobile" → "Změnit" with the prices turned into
  // per-minute prices → OK: the engine's table holds the new operator.
  void menuCommandAddsAndEditsAnOperatorOfTheEngine() {
    PrivateHome home;
    Answers answers;
    SampleWorkspace ws(10, 2);
    TTarificator engine(ws.files());
    MainWindow window(nullptr, engine);
    QVERIFY(window.startEngine());
    QAction* action = window.action(QStringLiteral("actionOperatoru"));
    QVERIFY(action && action->isEnabled());
    answers.yesNo = {true, true};  // both questions of the per-minute conversion
    // The hook answers each dialog in place of running it, and nested dialogs come back through it
    // too: the list's add opens the new-operator dialog and its change opens the tariff dialog;
    // the list then returns Accepted so the edits reach the engine, and any other dialog is
    // rejected.
    setDialogHook([](QDialog& d) -> std::optional<int> {
      if (auto* list = qobject_cast<OperatorsDialog*>(&d)) {
        list->addOperator();
        list->changeOperator();  // the new operator is selected
        return QDialog::Accepted;
      }
      if (qobject_cast<NewOperatorDialog*>(&d)) {
        child<QLineEdit>(d, QStringLiteral("editName"))->setText(QStringLiteral("Kaktus"));
        child<QCheckBox>(d, QStringLiteral("cbPattern"))->setChecked(true);
        child<QComboBox>(d, QStringLiteral("comboPattern"))->setCurrentIndex(1);  // T-Mobile
        // accept() runs the dialog's own checks, so returning result() passes on what the dialog
        // decided instead of forcing Accepted.
        static_cast<NewOperatorDialog&>(d).accept();
        return d.result();
      }
      if (qobject_cast<OperatorTariffDialog*>(&d)) {
        child<QRadioButton>(d, QStringLiteral("rbPerMinute"))->click();
        // With both night fields cleared there is no night period, which reads back below as -1
        // for NightStart.
        child<QLineEdit>(d, QStringLiteral("editNightFrom"))->clear();
        child<QLineEdit>(d, QStringLiteral("editNightTo"))->clear();
        static_cast<OperatorTariffDialog&>(d).accept();
        return d.result();
      }
      return QDialog::Rejected;
    });
    action->trigger();
    const TMobileTable& table = engine.mobile().table();
    // The three built-in operators plus the new one at index 3.
    QCOMPARE(table.count(), 4);
    const TMobileOperator& added = table[3];
    QCOMPARE(added.name(), std::string("Kaktus"));
    // The identification comes from the T-Mobile pattern.
    QCOMPARE(added.identification(), std::string("603,604,605,73"));
    QVERIFY(!added.pricesPerQuantum());
    QCOMPARE(added.price(1, 1, 0), 4.7 * 2);  // 60 / 30 s
    QCOMPARE(added.time(TMobileOperator::Time::NightStart), -1);
    // Only the two yes/no questions of the per-minute conversion were shown.
    QCOMPARE(answers.asked.size(), 2);
    // The original operator is untouched.
    QCOMPARE(table[1], TMobileTable::builtinDefaults()[1]);
  }

  void cancelledEditsLeaveTheTable() {
    Answers answers;
    OperatorsEdit edit = sampleEdit();
    // The deletion is confirmed with Yes, but the list dialog is rejected, so RunOperatorsDialog
    // returns false and the caller's table keeps every built-in operator.
    setDialogHook([](QDialog& d) -> std::optional<int> {
      if (auto* list = qobject_cast<OperatorsDialog*>(&d)) {
        list->selectSlot(0);
        list->deleteOperator();
        return QDialog::Rejected;
      }
      return QDialog::Rejected;
    });
    answers.yesNo = {true};
    QVERIFY(!RunOperatorsDialog(edit, ".", {}));
    QCOMPARE(edit.table, TMobileTable::builtinDefaults());
  }

  void deleteAsksAndAddIsOfferedWhileASlotIsFree() {
    Answers answers;
    OperatorsDialog d(sampleEdit(), ".", {});
    d.selectSlot(2);
    // The first question is answered No and the count stays 3; the second is answered Yes and one
    // operator is removed, leaving 2.
    answers.yesNo = {false, true};
    d.deleteOperator();
    QCOMPARE(d.edited().table.count(), 3);
    d.selectSlot(2);
    d.deleteOperator();
    QCOMPARE(d.edited().table.count(), 2);
    QCOMPARE(answers.asked.front(), QStringLiteral("Q:Opravdu si přejete vybraného operátora odstranit?"));
    // Once a slot is free, Add is enabled.
    QVERIFY(child<QPushButton>(d, QStringLiteral("btnAdd"))->isEnabled());
  }

  void gatewayAndInternationalTariffsReachTheirLists() {
    Answers answers;
    OperatorsDialog d(sampleEdit(), ".", {{"49", "Německo"}, {"1", "USA", 1}});
    setDialogHook([](QDialog& dlg) -> std::optional<int> {
      if (qobject_cast<GatewayDialog*>(&dlg)) {
        child<QComboBox>(dlg, QStringLiteral("comboLine"))->setCurrentText(QStringLiteral("81"));
        child<QCheckBox>(dlg, QStringLiteral("cbImpulses"))->setChecked(true);
        return QDialog::Accepted;
      }
      if (auto* intl = qobject_cast<InternationalTariffDialog*>(&dlg)) {
        child<QDoubleSpinBox>(dlg, QStringLiteral("spinStrong"))->setValue(12.5);
        child<QDoubleSpinBox>(dlg, QStringLiteral("spinWeak"))->setValue(9.8);
        auto* countries = child<QListWidget>(dlg, QStringLiteral("listCountries"));
        countries->item(0)->setSelected(true);
        countries->item(1)->setSelected(true);  // a sub-table country stands as its word
        intl->insertTariff();
        child<QSpinBox>(dlg, QStringLiteral("spinQuantum"))->setValue(60);
        return QDialog::Accepted;
      }
      return QDialog::Rejected;
    });
    d.selectSlot(1);
    d.gateway();
    TStLinTmpPrm line = parseOutsideLineParams(d.edited().ext.front());
    QCOMPARE(line.phoneNumber, std::string("T-Mobile"));
    QVERIFY(line.mobile);
    QCOMPARE(line.trafficType, traffic::MeteringImpulses);
    d.international();
    // The new tariff line is numbered 2 for the operator in slot 1, followed by the strong and
    // weak prices and then the chosen countries.
    QCOMPARE(d.edited().mjt, (std::vector<std::string>{"1,2.80;1.40,421", "2,12.5;9.8,49;USA"}));
    // The quantum set after insertTariff is stored on the operator's international list.
    QCOMPARE(d.edited().table[1].listQuantum(TMobileOperator::List::International), std::int16_t(60));
  }

  void operatorDataMakesARoundTripThroughItsFiles() {
    Answers answers;
    QTemporaryDir dir;
    // The file hook returns this path for every prompt, so both the save and the load use o2.mob.
    const QString file = dir.filePath(QStringLiteral("o2.mob"));
    setFileDialogHook([&](const FileDialogRequest&) { return file; });
    OperatorsDialog d(sampleEdit(), dir.path().toStdString(), {});
    d.selectSlot(0);
    d.saveOperatorFile();
    // Saving writes the operator's record to the chosen file and its tariff lines beside it, as
    // o2.mjt.
    QCOMPARE(QFileInfo(file).size(), qint64(1936));
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("o2.mjt"))));
    // Into "Vodafone": the record with its name, and the [MJT] lines under operator 3.
    d.selectSlot(2);
    answers.yesNo = {true};
    d.loadOperatorFile();
    // Loading into slot 2 copies the saved record and appends its tariff line renumbered 3, one
    // more than the slot.
    QCOMPARE(d.edited().table[2], d.edited().table[0]);
    QCOMPARE(d.edited().mjt, (std::vector<std::string>{"1,2.80;1.40,421", "3,2.80;1.40,421"}));
    QCOMPARE(answers.asked, (QStringList{QStringLiteral("I:Soubor byl uložen."),
                                         QStringLiteral("Q:Opravdu si přejete vložit nová data do vybraného operátora ?"),
                                         QStringLiteral("I:Data byla načtena.")}));
  }

  void namesThatLinesCannotFindAreRefused() {
    Answers answers;
    const TMobileTable& table = TMobileTable::builtinDefaults();
    // "vodafone" differs from the built-in "Vodafone" only in case and is still refused: accept
    // shows one message and leaves the result Rejected.
    NewOperatorDialog add(table, {});
    child<QLineEdit>(add, QStringLiteral("editName"))->setText(QStringLiteral("vodafone"));
    add.accept();
    QCOMPARE(add.result(), int(QDialog::Rejected));
    QCOMPARE(answers.asked.size(), 1);
    OperatorTariffDialog edit(table[0], table.names());
    // Index 0 leaves the edited operator out of the check, so taking T-Mobile, another operator's
    // name, is refused while keeping its own name O2 is accepted.
    edit.setNameCheck([&](const std::string& n) { return operatorNameProblem(table, n, 0); });
    child<QLineEdit>(edit, QStringLiteral("editName"))->setText(QStringLiteral("T-Mobile"));
    edit.accept();
    QCOMPARE(edit.result(), int(QDialog::Rejected));
    child<QLineEdit>(edit, QStringLiteral("editName"))->setText(QStringLiteral("O2"));
    edit.accept();
    QCOMPARE(edit.result(), int(QDialog::Accepted));
    QCOMPARE(edit.edited().name(), std::string("O2"));
  }
};

QTEST_MAIN(OperatorsTest)
#include "operators_test.moc"
