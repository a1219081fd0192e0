// The program options and properties dialogs and the user dialogs, driven through their controls.
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <fstream>
#include <QSpinBox>
#include <QtTest>

#include "shell/optionsform.h"
#include "ui/options/optionsdialog.h"
#include "ui/options/propertiesdialog.h"
#include "ui/users/useradmindialog.h"
#include "ui_test_support.h"
#include "users/login.h"

using namespace zunda;
using namespace zunda::ui;
using namespace zunda::ui::test;

namespace {

// Finds the dialog's button box by its object name "buttonBox" and clicks its Ok button, the same
// path a user takes, so that the dialog runs the checks it makes on acceptance.
void clickOk(QDialog& d) {
  child<QDialogButtonBox>(d, "buttonBox")->button(QDialogButtonBox::Ok)->click();
}

// Starting configuration for each test. optParameters starts as 5672, and the tests that change
// bits in it compare them against this value.
TConfig sample() {
  TConfig c;
  c.syCallerNumber = "224901234";
  c.syCallerUTO = "2";
  c.optParameters = 5672;
  return c;
}

// Options over a host whose number check accepts what `good` names.
OptionsHost host(bool readOnly = false, std::string good = "224901234") {
  OptionsHost h;
  h.readOnly = readOnly;
  // Accepts `good` and also "543210000", so one host lets a test move the own number to a second
  // valid value. On success the number is written into the config it is given; on refusal that
  // config is left as it was.
  h.acceptOwnNumber = [good](TConfig& c, const std::string& n) {
    if (n != good && n != "543210000") return false;
    c.syCallerNumber = n;
    return true;
  };
  return h;
}

}  // namespace

class OptionsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void okWritesControlsToTheirSettings() {
    // Each test creates Answers before the dialog. The boxes the dialog raises are then collected
    // in answers.asked and answered from answers.yesNo, even when the test never looks at them.
    Answers answers;
    TConfig config = sample();
    config.fiPreferencesTariff = 0;
    OptionsDialog d(config, host());
    // Combo index 3 is stored as tariff 4, so the stored value is not the combo index.
    child<QComboBox>(d, "cmbLineTraffic")->setCurrentIndex(3);  // "Spouštěcí impuls"
    // "Dálkového:" is the long-distance delay, "Mezistátního:" the international one.
    child<QSpinBox>(d, "spinForeignDelay")->setValue(31);
    child<QSpinBox>(d, "spinCityDelay")->setValue(47);
    // The day controls count from Monday while fiDayType counts from Sunday. "06:00:00" in
    // editDayFrom0 becomes fiDayType[1].from = 6 * 3600 = 21600, and the cleared editDayTo6
    // becomes fiDayType[0].to = -1.
    child<QLineEdit>(d, "editDayFrom0")->setText(QStringLiteral("06:00:00"));
    child<QLineEdit>(d, "editDayTo6")->setText(QString());
    child<QCheckBox>(d, "cbRenameExtensions")->setChecked(true);
    child<QCheckBox>(d, "cbExternalLoading")->setChecked(true);
    // "#13#10" is written as character codes, and the stored separator is "\r\n".
    child<QLineEdit>(d, "editSeparator")->setText(QStringLiteral("#13#10"));
    // Text that is not a number is stored as a fixed size of 0 and does not stop the dialog from
    // closing.
    child<QLineEdit>(d, "editFixSize")->setText(QStringLiteral("dvanáct"));
    child<QLineEdit>(d, "editIncomingPosition")->setText(QStringLiteral("12"));
    child<QLineEdit>(d, "editOwnNumber")->setText(QStringLiteral("543210000"));
    clickOk(d);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // None of these inputs may raise a box; a box would mean one of them was refused.
    QVERIFY(answers.asked.isEmpty());
    QCOMPARE(config.fiPreferencesTariff, 4);
    QCOMPARE(config.fiForeignDelay, 31);
    QCOMPARE(config.fiCityDelay, 47);
    QCOMPARE(config.fiDayType[1].from, 21600);  // Monday
    QCOMPARE(config.fiDayType[0].to, -1);       // Sunday's end left empty
    QVERIFY(config.optParameters & kOptRenameExtensions);
    QVERIFY(config.fiExternalRoutineLoading);
    QCOMPARE(config.tlSeparatorStr, std::string("\r\n"));
    QCOMPARE(config.tlFixSizeCount, 0);
    QCOMPARE(config.fiIncomingPosition, 12);
    QCOMPARE(config.syCallerNumber, std::string("543210000"));
  }

  void aTrafficWithoutChoiceIsKept() {
    Answers answers;
    TConfig config = sample();
    config.fiPreferencesTariff = 2;
    OptionsDialog d(config, host());
    // Tariff 2 has no entry in the combo, so nothing is selected (index -1). OK must then leave
    // the stored 2 alone rather than write -1.
    QCOMPARE(child<QComboBox>(d, "cmbLineTraffic")->currentIndex(), -1);
    clickOk(d);
    QCOMPARE(config.fiPreferencesTariff, 2);
  }

  void cancelWritesNothing() {
    Answers answers;
    TConfig config = sample();
    TConfig before = config;
    OptionsDialog d(config, host());
    child<QSpinBox>(d, "spinLocalDelay")->setValue(99);
    // Defaults only change the controls; after Cancel neither the edited delay nor the defaulted
    // options reach the config.
    child<QPushButton>(d, "btnDefaults")->click();
    child<QDialogButtonBox>(d, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(d.result(), int(QDialog::Rejected));
    QVERIFY(config.fiLocalDelay == before.fiLocalDelay && config.optParameters == before.optParameters);
  }

  void refusedInputsKeepTheWindowOpen() {
    struct Case {
      const char* field;
      const char* text;
      // Expected record in answers.asked for a refused input. An empty text means the input is
      // refused without any box being shown.
      QString message;  // empty: refused without a box
    } cases[] = {
        {"editOwnNumber", "", QStringLiteral("W:Vaše telefonní číslo (s volačkou UTO) musí být zadáno.")},
        {"editOwnNumber", "12", QStringLiteral("W:Vaše volačka UTO není zadána dobře.")},
        {"editDayFrom2", "25:00:00", QString()},
    };
    for (const Case& c : cases) {
      Answers answers;
      TConfig config = sample();
      TConfig before = config;
      OptionsDialog d(config, host());
      child<QLineEdit>(d, c.field)->setText(QString::fromUtf8(c.text));
      clickOk(d);
      QVERIFY2(d.result() != int(QDialog::Accepted), c.field);
      QCOMPARE(answers.asked, c.message.isEmpty() ? QStringList() : QStringList{c.message});
      // A refused OK must not have written anything, including the fields that passed their
      // checks.
      QVERIFY(config.syCallerNumber == before.syCallerNumber && config.fiDayType == before.fiDayType);
    }
  }

  void leavingABadOwnNumberIsReported() {
    Answers answers;
    TConfig config = sample();
    OptionsDialog d(config, host());
    auto* number = child<QLineEdit>(d, "editOwnNumber");
    number->setText(QStringLiteral("999"));
    // Sends the signal the line edit gives when focus leaves it. The error box must appear then,
    // before OK is pressed.
    emit number->editingFinished();
    QCOMPARE(answers.asked, QStringList{QStringLiteral("E:Toto Vaše volací číslo se jeví jako chybné.")});
  }

  void readOnlyLocksTheProcessingOnly() {
    Answers answers;
    TConfig config = sample();
    // With read-only set, the processing controls are disabled while the output target checkboxes
    // stay usable.
    OptionsDialog d(config, host(true));
    QVERIFY(!child<QDoubleSpinBox>(d, "spinImpLocal")->isEnabled());
    QVERIFY(!child<QSpinBox>(d, "spinLocalDelay")->isEnabled());
    QVERIFY(child<QCheckBox>(d, "cbToFile")->isEnabled());
    QVERIFY(child<QCheckBox>(d, "cbHtml")->isEnabled());
  }

  void startParamsChangeTheLocks() {
    Answers answers;
    TConfig config = sample();
    OptionsHost h = host(true);
    // The start-parameters hook returns an engaged false, not an empty optional. After it runs,
    // the processing controls become usable even though the host was read-only.
    h.runStartParams = [] { return std::optional<bool>(false); };
    OptionsDialog d(config, h);
    child<QPushButton>(d, "btnAtStart")->click();
    QVERIFY(child<QDoubleSpinBox>(d, "spinImpLocal")->isEnabled());
  }

  void defaultsSetTheRecommendedValues() {
    Answers answers;
    TConfig config = sample();
    // These values differ from the defaults, so each assertion below proves the Defaults button
    // replaced them. tiPrintToFile is set to show which values the defaults leave untouched.
    config.fiOtherDelay = 3;
    config.fiNatioSign = "x";
    config.tiPrintToFile = true;
    OptionsDialog d(config, host());
    child<QPushButton>(d, "btnDefaults")->click();
    QCOMPARE(child<QSpinBox>(d, "spinOtherDelay")->value(), 15);
    QCOMPARE(child<QLineEdit>(d, "editNatioSign")->text(), QStringLiteral("+420;00420"));
    QVERIFY(child<QCheckBox>(d, "cbKeepBadRecords")->isChecked());
    QVERIFY(child<QCheckBox>(d, "cbToFile")->isChecked());  // not one of the defaults
    clickOk(d);
    // The default shown in the spin box only reaches the config through OK.
    QCOMPARE(config.fiOtherDelay, 15);
  }

  void specialLoadingEnablesItsControls() {
    Answers answers;
    TConfig config = sample();
    OptionsDialog d(config, host());
    // editBegan is disabled until the special loading mode is chosen, and choosing it enables the
    // field at once.
    QVERIFY(!child<QLineEdit>(d, "editBegan")->isEnabled());
    child<QRadioButton>(d, "rbSpecial")->setChecked(true);
    QVERIFY(child<QLineEdit>(d, "editBegan")->isEnabled());
  }

  void trafficGroupShowsOnlyWithoutOutsideLines() {
    Answers answers;
    TConfig config = sample();
    // With optMask 0x02 the exchange traffic group is hidden; with 0x01 a second dialog shows it.
    // The group's visibility is decided when the dialog is built.
    config.optMask = 0x02;
    OptionsDialog with(config, host());
    QVERIFY(child<QGroupBox>(with, "groupExchangeTraffic")->isHidden());
    config.optMask = 0x01;
    OptionsDialog without(config, host());
    QVERIFY(!child<QGroupBox>(without, "groupExchangeTraffic")->isHidden());
  }

  void maskChangeNeedsBothConfirmations() {
    // Each tuple gives the answers to the two confirmations and whether a new mask is expected.
    // Only two yes answers produce one; yes followed by no leaves newMask() empty.
    for (auto [first, second, changed] : {std::tuple{true, true, true}, std::tuple{true, false, false}}) {
      Answers answers;
      answers.yesNo = {first, second};
      TConfig config = sample();
      OptionsHost h = host();
      h.mask = "IIII EEE";
      std::string seen;
      h.editMask = [&seen](const std::string& m) {
        seen = m;
        return std::optional<std::string>("IIII NNNNN");
      };
      OptionsDialog d(config, h);
      child<QPushButton>(d, "btnEditMask")->click();
      // The mask editor receives the host's mask in lower case ("IIII EEE" becomes "iiii eee").
      // The mask it returns is also lower-cased before newMask() hands it back.
      QCOMPARE(seen, std::string("iiii eee"));
      QCOMPARE(d.newMask().has_value(), changed);
      if (changed) QCOMPARE(*d.newMask(), std::string("iiii nnnnn"));
    }
  }

  void saveNewNeedsAFileName() {
    Answers answers;
    TConfig config = sample();
    OptionsHost h = host();
    std::string installed;
    h.installExchange = [&installed](const std::string& f) { installed = f; };
    OptionsDialog d(config, h);
    // With editNewConfig empty, the click shows one box and does not call installExchange.
    child<QPushButton>(d, "btnSaveNew")->click();
    QCOMPARE(answers.asked.size(), 1);
    QVERIFY(installed.empty());
    child<QLineEdit>(d, "editNewConfig")->setText(QStringLiteral("/tmp/nová"));
    child<QPushButton>(d, "btnSaveNew")->click();
    // The ".dt" extension is added to the name typed in the field.
    QCOMPARE(QString::fromStdString(installed), QStringLiteral("/tmp/nová.dt"));
  }

  void propertiesWriteTheirSettings() {
    Answers answers;
    TConfig config = sample();
    config.optParameters |= opt::OwnCursors | opt::ReportStatistics;
    config.fiOwnCursor = true;
    config.hiShapeHint = 3;
    config.fiExternalRoutineActive = true;
    config.fiExternalRoutinePath = "/opt/prevod";
    PropertiesStoreValues values;
    // OvNoTips true shows up as an unchecked cbShowTip. A set ReportStatistics bit shows up as an
    // unchecked cbNoLoadReport, so both checkboxes display the opposite of their stored value.
    values.OvNoTips = true;
    PropertiesDialog d(config, values, {});
    QVERIFY(!child<QCheckBox>(d, "cbShowTip")->isChecked());
    QVERIFY(!child<QCheckBox>(d, "cbNoLoadReport")->isChecked());
    child<QCheckBox>(d, "cbOwnCursor")->setChecked(false);
    child<QCheckBox>(d, "cbSystemHints")->setChecked(true);
    child<QCheckBox>(d, "cbShowTip")->setChecked(true);
    child<QCheckBox>(d, "cbShowStartPanel")->setChecked(false);
    child<QCheckBox>(d, "cbNoLoadReport")->setChecked(true);
    child<QCheckBox>(d, "cbConverter")->setChecked(false);
    // Unchecking the converter clears its path field straight away, not only on OK.
    QVERIFY(child<QLineEdit>(d, "editConverterPath")->text().isEmpty());
    child<QLineEdit>(d, "editMonitoredLine")->setText(QStringLiteral(" 81 "));
    clickOk(d);
    // The own-cursor checkbox drives both fiOwnCursor and the OwnCursors bit in optParameters.
    QVERIFY(!config.fiOwnCursor && !(config.optParameters & opt::OwnCursors));
    QVERIFY(config.hiSystemHints);
    // Turning on system hints resets the shape hint from 3 to 0.
    QCOMPARE(config.hiShapeHint, 0);
    QVERIFY(config.optParameters & opt::ShowTip);
    QVERIFY(!(config.optParameters & opt::ReportStatistics));
    // The store values are written in inverted form: a checked "show tip" clears OvNoTips, and an
    // unchecked "show start panel" sets OvNoShow.
    QVERIFY(!values.OvNoTips && values.OvNoShow);
    QVERIFY(!config.fiExternalRoutineActive && config.fiExternalRoutinePath.empty());
    // The monitored line " 81 " is stored without its surrounding spaces.
    QCOMPARE(config.wiWavesLookForSx, std::string("81"));
  }

  void propertiesCancelWritesNothing() {
    Answers answers;
    TConfig config = sample();
    PropertiesStoreValues values;
    PropertiesDialog d(config, values, {});
    child<QCheckBox>(d, "cbPlaySounds")->setChecked(!(config.optParameters & opt::PlaySounds));
    child<QCheckBox>(d, "cbResetLayout")->setChecked(true);
    // Rejects directly instead of clicking Cancel. Neither the flipped sound bit nor the layout
    // reset may be stored.
    d.reject();
    QCOMPARE(config.optParameters, sample().optParameters);
    QVERIFY(!values.OvStateSave);
  }

  void fileAssociationsReplaceTheOldOnes() {
    Answers answers;
    QTemporaryDir home;
    std::filesystem::path data = home.path().toStdString();
    std::filesystem::create_directories(data / "mime" / "packages");
    // An old registration of another extension goes.
    { std::ofstream(data / "mime" / "packages" / "zunda-old.xml") << "<mime-info/>"; }
    TConfig config = sample();
    PropertiesStoreValues values;
    PropertiesHost h;
    h.dataHome = data;
    h.programPath = "/usr/bin/zunda";
    PropertiesDialog d(config, values, h);
    // Set after the dialog is built and before the click, so the confirmation raised by
    // btnAssociations is answered yes.
    answers.yesNo = {true};
    child<QPushButton>(d, "btnAssociations")->click();
    QVERIFY(!std::filesystem::exists(data / "mime" / "packages" / "zunda-old.xml"));
    QVERIFY(std::filesystem::exists(data / "mime" / "packages" / "zunda-dt.xml"));
    // The expected text ends with a space, and the comparison is exact.
    QCOMPARE(answers.asked.last(), QStringLiteral("I:Registrace pracovních souborů byla provedena. "));
  }

  void passwordChangeAndAdministration() {
    Answers answers;
    QTemporaryDir home;
    std::filesystem::path dir = home.path().toStdString();
    // The store keeps its users in these two files inside the temporary folder, so every run
    // starts with no users.
    UserStore store({dir / "users.ini", dir / "ZIZOZU.CCU"});
    TConfig config = sample();
    PropertiesStoreValues values;
    PropertiesHost h;
    h.users = &store;
    h.loggedInName = "Jiřina";
    PropertiesDialog d(config, values, h);
    child<QLineEdit>(d, "editNewPassword")->setText(QStringLiteral("nové"));
    child<QLineEdit>(d, "editNewPassword2")->setText(QStringLiteral("nové"));
    child<QPushButton>(d, "btnUpdatePassword")->click();
    // Changing the password is refused while the logged-in name is not yet in the store.
    QCOMPARE(answers.asked, QStringList{QStringLiteral("W:Uživatel musí být zaveden administrátorem")});

    // The administrator adds the user (without a password) and turns the login on.
    {
      UserAdminDialog admin(store, config);
      child<QLineEdit>(admin, "editName")->setText(QStringLiteral("Jiřina"));
      child<QPushButton>(admin, "btnNew")->click();
      child<QLineEdit>(admin, "editName")->setText(QStringLiteral("Řehoř"));
      child<QPushButton>(admin, "btnNew")->click();
      auto* list = child<QListWidget>(admin, "listUsers");
      QCOMPARE(list->count(), 2);
      // After "New" the name field is cleared, ready for the next entry.
      QVERIFY(child<QLineEdit>(admin, "editName")->text().isEmpty());
      // Row 1 holds the second user added, so deleting it leaves only the logged-in user.
      list->setCurrentRow(1);
      child<QPushButton>(admin, "btnDelete")->click();
      QCOMPARE(list->count(), 1);
      child<QCheckBox>(admin, "cbActive")->setChecked(true);
      clickOk(admin);
      QCOMPARE(admin.result(), int(QDialog::Accepted));
    }
    // The admin dialog writes the login switch into the config only on OK, and the store then
    // holds the one remaining user.
    QVERIFY(config.fiAPActive);
    std::vector<UserEntry> users;
    store.ReadUsers(users);
    QCOMPARE(users.size(), std::size_t(1));

    answers.asked.clear();
    // The password fields still hold "nové" from before, so the same click now succeeds for the
    // user who has been added. It then clears the field, and the new password logs in.
    child<QPushButton>(d, "btnUpdatePassword")->click();
    QCOMPARE(answers.asked, QStringList{QStringLiteral("I:Heslo bylo úspěšně změněno")});
    QVERIFY(child<QLineEdit>(d, "editNewPassword")->text().isEmpty());
    QCOMPARE(Login(store, "Jiřina", "nové"), LoginResult::Accepted);
  }

  void adminCancelWritesNothing() {
    Answers answers;
    QTemporaryDir home;
    std::filesystem::path dir = home.path().toStdString();
    UserStore store({dir / "users.ini", dir / "ZIZOZU.CCU"});
    TConfig config = sample();
    UserAdminDialog admin(store, config);
    child<QLineEdit>(admin, "editName")->setText(QStringLiteral("Eva"));
    child<QPushButton>(admin, "btnNew")->click();
    child<QCheckBox>(admin, "cbActive")->setChecked(true);
    admin.reject();
    std::vector<UserEntry> users;
    // After reject, ReadUsers finds nothing to read, because the added user and the login switch
    // are dropped together.
    QVERIFY(!store.ReadUsers(users));
    QVERIFY(!config.fiAPActive);
  }
};

QTEST_MAIN(OptionsDialogTest)
#include "optionsdialog_test.moc"
