// The filter dialog driven through its controls: what it opens with, its aids, and that only OK
// writes the settings.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "base/configdata.h"
#include "core/daynumber.h"
#include "modal_support.h"
#include "ui/filter/fieldaids.h"
#include "ui/filter/filterdialog.h"
#include "sample_calls.h"
#include "ui_test_support.h"

using namespace zunda;
using namespace zunda::ui;
using namespace zunda::ui::test;

namespace {

// Returns the Qt::UserRole data of the checked items in list order rather than their visible text,
// so an operator entry yields its kind number, such as "9", and not the operator's name.
QStringList checkedKinds(QWidget& dialog) {
  QStringList out;
  auto* list = child<QListWidget>(dialog, "lbKinds");
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->checkState() == Qt::Checked) out << list->item(i)->data(Qt::UserRole).toString();
  return out;
}

// fiTimeTo is 17*3600+30 = 63030 seconds, shown as 17:00:30; optFiltr sets bits 2, 4 and 9
// (4+16+512 = 532), which become the three checked kinds; in optFilterType = 33, the other tests
// bear out 2 as swNum and 32 as swLen.
TConfig storedFilter() {
  TConfig c = sampleViewConfig();
  c.fiDateFrom = dayNumber(2024, 3, 1);
  c.fiDateTo = dayNumber(2024, 3, 5);
  c.fiTimeFrom = 8 * 3600;
  c.fiTimeTo = 17 * 3600 + 30;
  c.fiTimeToSet = true;  // an end time the user chose
  c.optFiltr = (1u << 2) | (1u << 4) | (1u << 9);
  c.optFilterType = 1 | 32;
  c.fiSearchNumbers = "602";
  c.fiCallLengthAs = 120;
  c.fiCallLimitFin = 12.5;
  c.optFilterMark = "A";
  return c;
}

}  // namespace

class FilterDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // The clock is fixed at noon on 10 June 2024 for all slots, so the year box, which ends at the
  // current year, offers 2015 to 2024.
  void initTestCase() { setClockForTesting(dayNumber(2024, 6, 10), 12 * 3600); }

  void opensWithTheStoredSettings() {
    const TConfig c = storedFilter();
    FilterDialog d(c, sampleViewData(), sampleOperatorNames());
    QCOMPARE(child<QLineEdit>(d, "DateFrom")->text(), QStringLiteral("01.03.2024"));
    QCOMPARE(child<QLineEdit>(d, "DateTo")->text(), QStringLiteral("05.03.2024"));
    QCOMPARE(child<QLineEdit>(d, "TimeFrom")->text(), QStringLiteral("08:00:00"));
    // 63030 seconds is shown as 17:00:30, since fiTimeToSet marks the end time as one the user
    // chose.
    QCOMPARE(child<QLineEdit>(d, "TimeTo")->text(), QStringLiteral("17:00:30"));
    QVERIFY(child<QCheckBox>(d, "swCallLim")->isChecked());
    QVERIFY(child<QCheckBox>(d, "swLen")->isChecked());
    QVERIFY(!child<QCheckBox>(d, "swNum")->isChecked());
    QCOMPARE(child<QLineEdit>(d, "ELength")->text(), QStringLiteral("120"));
    QCOMPARE(child<QDoubleSpinBox>(d, "ECallLimit")->value(), 12.5);
    QCOMPARE(child<QLineEdit>(d, "eMark")->text(), QStringLiteral("A"));
    QCOMPARE(checkedKinds(d), (QStringList{"2", "4", "9"}));
    // Kinds 0..7, the three defined operators (8, 9, 10), then 12..15.
    QCOMPARE(child<QListWidget>(d, "lbKinds")->count(), 15);
    // Indexes 0 to 7 are kinds 0 to 7 and indexes 8 to 10 are the operators, so item 9 is the
    // second operator name from sampleOperatorNames().
    QCOMPARE(child<QListWidget>(d, "lbKinds")->item(9)->text(), QStringLiteral("O2 mobil"));
    auto* groups = child<QComboBox>(d, "EGroupName");
    QStringList names;
    for (int i = 0; i < groups->count(); ++i) names << groups->itemText(i);
    QCOMPARE(names, (QStringList{"Kancelář", "Pokoje & apartmá", "Recepce", "Sklad"}));
    // The year box offers the ten years up to this one and shows this one.
    auto* year = child<QComboBox>(d, "YearTo");
    QCOMPARE(year->count(), 10);
    QCOMPARE(year->itemText(0), QStringLiteral("2015"));
    QCOMPARE(year->currentText(), QStringLiteral("2024"));
  }

  void okWritesTheSettingsAndCancelNothing() {
    TConfig c = storedFilter();
    const TConfig before = c;
    // clickWhenModal presses Cancel on the next modal dialog; ShowFilterDialog then returns false,
    // and comparing the whole serialized configuration shows that no field changed.
    clickWhenModal(QStringLiteral("btnCancel"));
    QVERIFY(!ShowFilterDialog(c, sampleViewData(), sampleOperatorNames()));
    QVERIFY(WriteConfig(c) == WriteConfig(before));

    // whenModal runs this lambda on the FilterDialog once it is shown modally, so every edit below
    // happens inside the dialog's own exec() before OK is pressed.
    whenModal<FilterDialog>([](FilterDialog* d) {
      child<QLineEdit>(*d, "DateTo")->setText(QStringLiteral("31.12.2024"));
      child<QLineEdit>(*d, "DateFrom")->setText(QStringLiteral("31.02.2024"));  // not a date: stays
      child<QLineEdit>(*d, "TimeTo")->setText(QStringLiteral("23:59:59"));
      child<QCheckBox>(*d, "swNum")->setChecked(true);
      child<QCheckBox>(*d, "swLen")->setChecked(false);
      // setText does not emit editingFinished, so the number normalisation never runs and "2,-23"
      // is stored exactly as typed.
      child<QLineEdit>(*d, "ESearchNum")->setText(QStringLiteral("2,-23"));
      // Only the leading number is read: " 12ab" becomes fiQualificator 12 after the space is
      // skipped and the letters are dropped.
      child<QLineEdit>(*d, "EIndex")->setText(QStringLiteral(" 12ab"));
      // A length that is not a number is stored as 0.
      child<QLineEdit>(*d, "ELength")->setText(QStringLiteral("x"));
      child<QComboBox>(*d, "EGroupName")->setEditText(QStringLiteral("Sklad"));
      child<QListWidget>(*d, "lbKinds")->item(7)->setCheckState(Qt::Checked);
      child<QPushButton>(*d, "btnOK")->click();
    });
    QVERIFY(ShowFilterDialog(c, sampleViewData(), sampleOperatorNames()));
    QCOMPARE(c.fiDateFrom, before.fiDateFrom);
    QCOMPARE(c.fiDateTo, dayNumber(2024, 12, 31));
    // 23:59:59 is 23*3600 + 59*60 + 59 = 86399 seconds.
    QCOMPARE(c.fiTimeTo, 86399);
    // Before, the value was 1|32; checking swNum adds 2 and clearing swLen removes 32, giving 1|2
    // = 3.
    QCOMPARE(int(c.optFilterType), 1 | 2);
    QCOMPARE(c.fiSearchNumbers, std::string("2,-23"));
    QCOMPARE(c.fiQualificator, 12);
    QCOMPARE(c.fiCallLengthAs, 0);
    QCOMPARE(c.fiSearchGroup, std::string("Sklad"));
    // Checking list item 7 adds bit 7 to the stored bits 2, 4 and 9.
    QCOMPARE(c.optFiltr, (1u << 2) | (1u << 4) | (1u << 7) | (1u << 9));
  }

  void monthAndYearSetTheRange() {
    FilterDialog d(storedFilter(), sampleViewData(), sampleOperatorNames());
    auto* month = child<QComboBox>(d, "MonthTo");
    auto* year = child<QComboBox>(d, "YearTo");
    // A year alone: the whole year.
    year->setCurrentIndex(year->findText(QStringLiteral("2023")));
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so the
    // test emits it to run the dialog's handler.
    emit year->activated(year->currentIndex());
    QCOMPARE(child<QLineEdit>(d, "DateFrom")->text(), QStringLiteral("01.01.2023"));
    QCOMPARE(child<QLineEdit>(d, "DateTo")->text(), QStringLiteral("31.12.2023"));
    QCOMPARE(child<QLineEdit>(d, "TimeTo")->text(), QStringLiteral("23:59:59"));
    // Then a month: that month of the year, February of a common year ending on the 28th.
    month->setCurrentIndex(1);
    emit month->activated(1);
    QCOMPARE(child<QLineEdit>(d, "DateFrom")->text(), QStringLiteral("01.02.2023"));
    QCOMPARE(child<QLineEdit>(d, "DateTo")->text(), QStringLiteral("28.02.2023"));
    QCOMPARE(child<QLineEdit>(d, "TimeFrom")->text(), QStringLiteral("00:00:00"));
  }

  // The year box keeps its items when it takes the focus, so a year picked with the keyboard stays
  // and sets the dates; the list reaches back to the data's years; the months are named.
  void aYearPickedAfterFocusStays() {
    FilterDialog d(storedFilter(), sampleViewData(), sampleOperatorNames());
    // setDataYears widens the year list back to 2011, the first year of the data, so the list
    // holds 14 entries and still shows the current year.
    d.setDataYears(2011, 2024);
    auto* month = child<QComboBox>(d, "MonthTo");
    auto* year = child<QComboBox>(d, "YearTo");
    QCOMPARE(month->itemText(0), QStringLiteral("leden"));
    QCOMPARE(month->itemText(11), QStringLiteral("prosinec"));
    QCOMPARE(year->itemText(0), QStringLiteral("2011"));
    QCOMPARE(year->currentText(), QStringLiteral("2024"));
    QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(year, &focus);
    // With the list kept, Key_Up moves one item back, from 2024 to 2023, and the dialog sets that
    // whole year as the range.
    QTest::keyClick(year, Qt::Key_Up);
    QCOMPARE(year->currentText(), QStringLiteral("2023"));
    // A second focus-in must leave the list alone; rebuilding it would reset the box to the
    // current year.
    QApplication::sendEvent(year, &focus);
    QCOMPARE(year->currentText(), QStringLiteral("2023"));
    QCOMPARE(child<QLineEdit>(d, "DateFrom")->text(), QStringLiteral("01.01.2023"));
    QCOMPARE(child<QLineEdit>(d, "DateTo")->text(), QStringLiteral("31.12.2023"));
  }

  // Each preset replaces the whole set of checked kinds: after Typical, which also checks
  // operators 8 to 10, FaultyUnknown leaves only 0 and 1 checked, not a union of both.
  void kindPresets() {
    struct Case {
      KindPreset preset;
      QStringList checked;
    };
    const Case cases[] = {
        {KindPreset::Typical, {"2", "3", "4", "5", "6", "8", "9", "10"}},
        {KindPreset::FaultyUnknown, {"0", "1"}},
        {KindPreset::MobilesOnly, {"3"}},
        {KindPreset::AllValid, {"2", "3", "4", "5", "6"}},
    };
    FilterDialog d(storedFilter(), sampleViewData(), sampleOperatorNames());
    for (const auto& c : cases) {
      d.applyPreset(c.preset);
      QCOMPARE(checkedKinds(d), c.checked);
    }
    // Everything checks every item, so the count of checked kinds equals the full list size of 15.
    d.applyPreset(KindPreset::Everything);
    QCOMPARE(checkedKinds(d).size(), child<QListWidget>(d, "lbKinds")->count());
  }

  void leavingTheNumberOrMarkFieldNormalisesTheNumbers() {
    FilterDialog d(storedFilter(), sampleViewData(), sampleOperatorNames());
    auto* numbers = child<QLineEdit>(d, "ESearchNum");
    // Leaving the numbers field normalises it: 420 and -420 collapse into -420, which is kept
    // ahead of 42.
    numbers->setText(QStringLiteral("420,42,-420"));
    emit numbers->editingFinished();
    QCOMPARE(numbers->text(), QStringLiteral("-420,42"));
    // Empty and non-numeric entries are dropped, and finishing the mark field also normalises the
    // numbers field, giving "777,5" from "5,,abc,777".
    numbers->setText(QStringLiteral("5,,abc,777"));
    emit child<QLineEdit>(d, "eMark")->editingFinished();
    QCOMPARE(numbers->text(), QStringLiteral("777,5"));
  }

  // Erase clears every switch and the mark, but keeps the numbers, the call length and the checked
  // kinds from the stored settings.
  void eraseClearsSwitchesAndMarkOnly() {
    FilterDialog d(storedFilter(), sampleViewData(), sampleOperatorNames());
    child<QPushButton>(d, "btnErase")->click();
    const FilterForm f = d.form();
    for (bool on : f.switches) QVERIFY(!on);
    QVERIFY(f.mark.empty());
    QCOMPARE(f.numbers, std::string("602"));
    QCOMPARE(f.callLength, std::string("120"));
    QCOMPARE(checkedKinds(d), (QStringList{"2", "4", "9"}));
  }

  void timeFieldsReadOnlyRealTimes() {
    struct Case {
      const char* text;
      bool time;
    };
    // An hour of 24 or a minute of 61 is rejected, as are the unfilled mask "__:__:__" and empty
    // text, while a space before a one-digit hour is accepted.
    const Case cases[] = {{"08:00:00", true}, {" 8:05:00", true}, {"23:59:59", true}, {"24:00:00", false},
                          {"12:61:00", false}, {"__:__:__", false}, {"", false}};
    for (const auto& c : cases) QCOMPARE(isTimeText(QString::fromUtf8(c.text), "hh:mm:ss"), c.time);
    // The field's mask keeps the separator of the settings.
    TConfig c = storedFilter();
    // With '.' as the time separator in the settings, the field mask and its text use dots, so
    // 8*3600 seconds shows as 08.00.00.
    c.fiTimeChar = '.';
    FilterDialog d(c, sampleViewData(), sampleOperatorNames());
    QCOMPARE(child<QLineEdit>(d, "TimeFrom")->text(), QStringLiteral("08.00.00"));
  }
};

QTEST_MAIN(FilterDialogTest)
#include "filterdialog_test.moc"
