// The exchange installation windows: the installation dialog, the guided mask builder and the hand
// mask editor, and the first start of the program through them.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "base/configdata.h"
#include "base/programfiles.h"
#include "core/safefile.h"
#include "engine/tarificator.h"
#include "ui/common/dialogs.h"
#include "ui/install/handmaskdialog.h"
#include "ui/install/installdialog.h"
#include "ui/install/maskeditdialog.h"
#include "ui/main/mainwindow.h"
#include "ui_test_support.h"

using namespace zunda;
using namespace zunda::ui;
using namespace zunda::ui::test;

namespace {

// Returns the index of the built-in exchange whose name matches exactly, or -1 when there is none;
// the index is used as the row passed to chooseType.
int rowOf(const char* name) {
  const auto& all = builtinExchanges();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].name == name) return static_cast<int>(i);
  return -1;
}

// Answers the installation dialog: type, operation kind, then "&Instaluj" (or "&Zpět").
struct InstallAnswer {
  const char* type = "TLine 4x16 (ver. 6.9 a vyšší)";
  const char* operation = "rbTime";
  bool back = false;
  int shown = 0;
  // While the object lives, every dialog is rejected except the one named TInstallUstred; that one
  // is counted, then either rejected as "Zpět" or filled with the chosen type and operation and
  // installed.
  InstallAnswer() {
    setDialogHook([this](QDialog& d) -> std::optional<int> {
      if (d.objectName() != QLatin1String("TInstallUstred")) return QDialog::Rejected;
      ++shown;
      if (back) return QDialog::Rejected;
      auto& dialog = static_cast<InstallDialog&>(d);
      dialog.chooseType(rowOf(type));
      child<QRadioButton>(dialog, operation)->setChecked(true);
      dialog.install();
      // The dialog's own result is returned, so the modal call is accepted only if install()
      // succeeded.
      return dialog.result();
    });
  }
  // Removing the hook in the destructor keeps this answer from reaching the dialogs of later
  // slots.
  ~InstallAnswer() { setDialogHook(nullptr); }
};

}  // namespace

class InstallTest : public QObject {
  Q_OBJECT

 private:
  // Created in init() and destroyed in cleanup(), so each slot gets a fresh PrivateHome of its
  // own.
  std::unique_ptr<PrivateHome> home_;

 private slots:
  void init() { home_ = std::make_unique<PrivateHome>(); }
  void cleanup() { home_.reset(); }

  void choosingATypeFillsTheControls() {
    InstallDialog d(true);
    d.chooseType(rowOf("Siemens HiCom 120"));
    // The window title carries the short code of the chosen type in parentheses, and the mask is
    // shown inside double quotes.
    QCOMPARE(d.windowTitle(), QStringLiteral("Instalace ústředny (HICOM120)"));
    QCOMPARE(d.shownMask(), QStringLiteral("\"dd/jj/rrhh:mm:ssff:gg:kk  ee iinnnnnnnnnnnnnnnnnnnn\""));
    QCOMPARE(child<QLineEdit>(d, "editExtensions")->text(), QStringLiteral("10..18"));
    QCOMPARE(child<QLineEdit>(d, "editLines")->text(), QStringLiteral("01..02"));
    QVERIFY(child<QCheckBox>(d, "cbSerial")->isChecked());
    QCOMPARE(child<QComboBox>(d, "comboSpeed")->currentText(), QStringLiteral("9600"));
    QCOMPARE(child<QComboBox>(d, "comboParity")->currentText(), QStringLiteral("E"));
    QCOMPARE(child<QComboBox>(d, "comboStop")->currentText(), QStringLiteral("1"));
    QVERIFY(child<QCheckBox>(d, "cbDigital")->isChecked());

    // A type without a serial-port line unchecks the box; "2" stop bits come back as "2".
    d.chooseType(rowOf("Ateus 420"));
    QVERIFY(!child<QCheckBox>(d, "cbSerial")->isChecked());
    // useSerialLine in the request follows the serial check box.
    QCOMPARE(d.request().useSerialLine, false);
    d.chooseType(rowOf("Panasonic 61610"));
    QCOMPARE(d.request().definition.serialLine, std::string("1,2400,N,8,2"));
  }

  // The operation kind starts on "Pseudotarif" (one is required, and a dialog that refuses its own
  // start values would only hinder); the type must be chosen.
  void installNeedsTypeAndOperation() {
    Answers answers;
    int installed = 0;
    char operation = 0;
    // The callback gets the finished request; returning an empty string lets the installation
    // succeed, and the dialog is then accepted.
    InstallDialog d(true, [&](const InstallRequest& r) {
      ++installed;
      operation = r.operation;
      return std::string();
    });
    QVERIFY(child<QRadioButton>(d, "rbPseudo")->isChecked());
    // With the operation kind preset but no type chosen, install() shows a warning, never calls
    // the callback and leaves the dialog rejected.
    d.install();
    QCOMPARE(installed, 0);
    QCOMPARE(answers.asked,
             QStringList{QStringLiteral("W:Je požadováno vyplnit nejen typ ústředny ale i druh provozu.")});
    QCOMPARE(d.result(), int(QDialog::Rejected));
    d.chooseType(rowOf("Opera 3x8"));
    d.install();
    QCOMPARE(installed, 1);
    // The preset "Pseudotarif" radio button reaches the callback as the operation code 'P'.
    QCOMPARE(operation, 'P');
    QCOMPARE(d.result(), int(QDialog::Accepted));
  }

  void installWritesTheConfigurationDataFile() {
    Answers answers;
    InstallAnswer answer;
    const std::string file = home_->path("data/Zunda.dt").toStdString();
    std::uint8_t code = 5;
    // InstallExchange writes the configuration data file and returns the code of the chosen
    // operation in code, so the 5 set beforehand must be overwritten.
    QVERIFY(InstallExchange(nullptr, true, file, code));
    QCOMPARE(int(code), 3);  // "Tarif. časové impulsy"
    ConfigData data;
    TConfig config;
    QVERIFY(data.LoadConfigData(file, config).found);
    QCOMPARE(data.DEF.size(), std::size_t(3));
    QCOMPARE(data.DEF[2], std::string("TLINE;21..28 31..38;91..94;"));
    QCOMPARE(data.INT.size(), std::size_t(16));
    QCOMPARE(data.INT[15], std::string("38=15,** NEOBSAZENO **"));
    QCOMPARE(data.EXT.size(), std::size_t(4));
    QCOMPARE(data.EXT[0], std::string("91=0,DCU\"\".."));
    QVERIFY(!data.SLZ.empty());  // the TLINE family gets its service codes
  }

  void otherTypeFromADefinitionFile() {
    const QString def = home_->path("data/moje.def");
    // The definition file holds the mask on its first line, a line of commas, then
    // name;extensions;lines;.
    writeFileAtomic(def.toStdString(), "xxiixeeexnnnnnnnnn\r\n,,,,\r\nMOJE;10..12;I1 I2;\r\n");
    // Every file dialog is answered with the definition file, and the hook is removed right after
    // the click.
    setFileDialogHook([def](const FileDialogRequest&) { return def; });
    InstallDialog d(true);
    d.chooseType(0);
    QMetaObject::invokeMethod(child<QPushButton>(d, "btnOtherType"), "click");
    setFileDialogHook(nullptr);
    QCOMPARE(d.shownMask(), QStringLiteral("\"xxiixeeexnnnnnnnnn\""));
    QCOMPARE(d.windowTitle(), QStringLiteral("Instalace ústředny (MOJE)"));
    QCOMPARE(child<QLineEdit>(d, "editExtensions")->text(), QStringLiteral("10..12"));
    QCOMPARE(child<QLineEdit>(d, "editLines")->text(), QStringLiteral("I1 I2"));
    QVERIFY(!child<QCheckBox>(d, "cbSerial")->isChecked());
    // Loading a type from a file clears the selection in the type list, so no row stays current.
    QCOMPARE(child<QListWidget>(d, "listTypes")->currentRow(), -1);
  }

  void maskBuilderMarksALineOfTheDataFile() {
    const QString zu = home_->path("data/data.zu");
    writeFileAtomic(zu.toStdString(), "21 91 602123456  15/03/24 14:03 125\r\n22 92 224000111  16/03/24 09:10 8\r\n");
    Answers answers;
    MaskEditDialog d{QString()};
    // "Editor" without a line and without a file says so.
    d.openHandEditor();
    QCOMPARE(answers.asked, QStringList{QStringLiteral("W:Nebyl otevřen soubor dat.")});
    QVERIFY(d.openDataFile(zu));
    QCOMPARE(d.editLine(), QStringLiteral("21 91 602123456  15/03/24 14:03 125"));
    // selectStretch(start, length) marks characters start to start+length-1 of the line: (0, 2)
    // covers "21", (6, 9) the nine-digit number and (17, 8) the date.
    d.selectStretch(0, 2);
    child<QCheckBox>(d, "cbPobocka")->click();
    d.selectStretch(3, 2);
    child<QCheckBox>(d, "cbLinka")->click();
    d.selectStretch(6, 9);
    child<QCheckBox>(d, "cbCislo")->click();
    d.dateForm()->setCurrentText(QStringLiteral("dd/mm/rr"));
    QCOMPARE(child<QCheckBox>(d, "cbDatum")->text(), QStringLiteral("Datum (dd/mm/rr)"));
    d.selectStretch(17, 8);
    child<QCheckBox>(d, "cbDatum")->click();
    d.selectStretch(26, 5);
    child<QCheckBox>(d, "cbCas")->click();
    // The duration form "s" is repeated over the stretch, beyond the end of the line too.
    d.selectStretch(32, 4);
    child<QCheckBox>(d, "cbDelka")->click();
    QCOMPARE(d.editLine(), QStringLiteral("ii ee nnnnnnnnn  dd/mm/rr hh:mm ssss"));
    // Unmarked characters of the data line become "x"; the forms become legend letters.
    QCOMPARE(d.resultMask(), QStringLiteral("iixeexnnnnnnnnnxxdd/jj/rrxhh:mmxzzzz"));
    // A form that does not fit the stretch changes nothing.
    QVERIFY(!d.markSelection(0, 3, MaskComponent::Date));
    QCOMPARE(d.editLine().left(3), QStringLiteral("ii "));
    // nextLine moves to the second line of the data file and shows it unmarked.
    d.nextLine();
    QCOMPARE(d.editLine(), QStringLiteral("22 92 224000111  16/03/24 09:10 8"));
  }

  void handEditorLettersAndPredefinedMasks() {
    HandMaskDialog d(QStringLiteral("21 91 602"));
    // Letters that have a meaning are bold and carry a tooltip naming it; the others are plain and
    // have no tooltip.
    QVERIFY(d.letterLabel(QLatin1Char('I'))->font().bold());
    QCOMPARE(d.letterLabel(QLatin1Char('I'))->toolTip(), QStringLiteral("Pobočka"));
    QVERIFY(!d.letterLabel(QLatin1Char('W'))->font().bold());
    QVERIFY(d.letterLabel(QLatin1Char('W'))->toolTip().isEmpty());
    // Each double-click appends its letter: I, I, X give "IIX" in the mask line and "iix" as the
    // result in lower case.
    QTest::mouseDClick(d.letterLabel(QLatin1Char('I')), Qt::LeftButton);
    QTest::mouseDClick(d.letterLabel(QLatin1Char('I')), Qt::LeftButton);
    QTest::mouseDClick(d.letterLabel(QLatin1Char('X')), Qt::LeftButton);
    QCOMPARE(d.maskLine(), QStringLiteral("IIX"));
    QCOMPARE(d.resultMask(), QStringLiteral("iix"));
    // Choosing a predefined mask shows it unchanged and derives the result through
    // handEditorResult.
    d.choosePredefined(0);
    QCOMPARE(d.maskLine().toStdString(), predefinedMasks()[0].mask);
    QCOMPARE(d.resultMask().toStdString(), handEditorResult(predefinedMasks()[0].mask));
  }

  // With no configuration data file in the new work folder, startEngine shows the installation
  // dialog exactly once and starts once it has been answered.
  void firstStartInstallsTheExchange() {
    Answers answers;
    InstallAnswer answer;
    ProgramFiles files({"/usr/bin/zunda", home_->path("data/work/").toStdString(), false, "Zunda"});
    TTarificator engine(files);
    MainWindow window(nullptr, engine);
    QVERIFY(window.startEngine());
    QCOMPARE(answer.shown, 1);
    QVERIFY(fs::exists(files.FileOfKind("dt")));
    QCOMPARE(engine.config().exCurrentType, std::string("TLINE"));
    // The time operation chosen by InstallAnswer becomes tariff preference 3, the same code
    // InstallExchange returned in the slot before.
    QCOMPARE(int(engine.config().fiPreferencesTariff), 3);  // the operation kind of the installation
    window.finishEngine(true);
  }

  // Answering the first installation with "Zpět" makes startEngine return false, and no
  // configuration data file is written.
  void backOnTheFirstInstallationEndsTheStart() {
    InstallAnswer answer;
    answer.back = true;
    ProgramFiles files({"/usr/bin/zunda", home_->path("data/work2/").toStdString(), false, "Zunda"});
    TTarificator engine(files);
    MainWindow window(nullptr, engine);
    QVERIFY(!window.startEngine());
    QCOMPARE(answer.shown, 1);
    QVERIFY(!fs::exists(files.FileOfKind("dt")));
  }
};

QTEST_MAIN(InstallTest)
#include "installdialog_test.moc"
