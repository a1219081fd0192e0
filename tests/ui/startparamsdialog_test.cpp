// The start parameters dialog driven through its controls.
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "ui/shell/startparamsdialog.h"
#include "ui_test_support.h"

using namespace zunda;
using namespace zunda::ui;
using namespace zunda::ui::test;

class StartParamsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void buttonsEditTheList() {
    Answers answers;
    SettingsStore store;
    store.writeString("UserConf_A", "DodFirma", "Firma A");
    store.writeString("UserConf_A", "WDir", "/a");
    StartParams model(store, "/prg");
    StartParamsDialog dialog(model);
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("listUsers"));
    auto* folder = dialog.findChild<QLineEdit*>(QStringLiteral("editFolder"));
    auto* put = dialog.findChild<QPushButton*>(QStringLiteral("btnPut"));
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(1)->text(), QStringLiteral("Firma A ?"));

    dialog.findChild<QPushButton*>(QStringLiteral("btnNew"))->click();
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(2)->text(), QStringLiteral(">>Nový uživatel"));

    // The basic configuration cannot be deleted.
    list->setCurrentRow(0);
    dialog.findChild<QPushButton*>(QStringLiteral("btnDelete"))->click();
    QCOMPARE(answers.asked, QStringList{QStringLiteral("W:Základního uživatele není možné zrušit !")});
    QCOMPARE(list->count(), 3);

    // Another one goes after Yes.
    answers.yesNo = {false, true};
    list->setCurrentRow(1);
    dialog.findChild<QPushButton*>(QStringLiteral("btnDelete"))->click();
    QCOMPARE(list->count(), 3);
    dialog.findChild<QPushButton*>(QStringLiteral("btnDelete"))->click();
    QCOMPARE(list->count(), 2);
    QVERIFY(!store.hasSection("UserConf_A"));

    // A double click opens the folder field; "Vlož" puts the folder into the entry.
    QVERIFY(!folder->isEnabled());
    list->setCurrentRow(1);
    emit list->itemDoubleClicked(list->item(1));
    QVERIFY(folder->isEnabled() && put->isEnabled());
    folder->setText(QStringLiteral(" /srv/nový/ "));
    put->click();
    QCOMPARE(QString::fromStdString(model.folderOf(1)), QStringLiteral("/srv/nový"));
    emit list->itemClicked(list->item(1));
    QVERIFY(!folder->isEnabled() && folder->text().isEmpty());

    // Checking one entry unchecks the other.
    list->item(0)->setCheckState(Qt::Checked);
    list->item(1)->setCheckState(Qt::Checked);
    QCOMPARE(list->item(0)->checkState(), Qt::Unchecked);
    QCOMPARE(model.checked(), 1);
    dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(QString::fromStdString(dialog.chosenFolder()), QStringLiteral("/srv/nový"));
    QCOMPARE(QString::fromStdString(store.readString("UserConf_B", "DodFirma", "")), QStringLiteral("Nový uživatel"));
  }
};

QTEST_MAIN(StartParamsDialogTest)
#include "startparamsdialog_test.moc"
