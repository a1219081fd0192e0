// Marking and notes on the desktop: the check commands, checking a subset, the highlighted word
// drawn in a cell, and the two note editors over the number list.
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QtTest>

#include "modal_support.h"
#include "ui/marks/checkcommands.h"
#include "ui/common/highlight.h"
#include "ui/marks/highlightdialog.h"
#include "ui/marks/notelistdialog.h"
#include "ui/marks/noteonedialog.h"
#include "ui/marks/subsetdialog.h"
#include "sample_calls.h"
#include "ui_test_support.h"

using namespace zunda;
using namespace zunda::ui;
using namespace zunda::ui::test;

namespace {

// Counts the pixels of a colour in an image.
int pixelsOf(const QImage& image, QColor color) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == color) ++n;
  return n;
}

// The leftmost column holding a pixel of the colour, -1 for none.
int firstColumnOf(const QImage& image, QColor color) {
  for (int x = 0; x < image.width(); ++x)
    for (int y = 0; y < image.height(); ++y)
      if (image.pixelColor(x, y) == color) return x;
  return -1;
}

// Renders the text into a 300 by 24 white cell with antialiasing off, so every glyph pixel is
// exactly black or exactly the highlight colour and the helpers above can count them.
QImage drawCell(const QString& text, Qt::Alignment alignment, const Highlight& h) {
  QImage image(300, 24, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QFont font = painter.font();
  font.setStyleStrategy(QFont::NoAntialias);
  painter.setFont(font);
  // Vertical centring is always added to the caller's horizontal alignment, and black is passed as
  // the colour of the text outside the highlight.
  drawHighlightedText(&painter, image.rect(), alignment | Qt::AlignVCenter, text, Qt::black, h);
  return image;
}

}  // namespace

class MarksTest : public QObject {
  Q_OBJECT

 private slots:
  // Answers records every message shown, each as a string led by its kind letter; each of the
  // three commands on an empty list must return false and show one message, which gives three
  // entries.
  void checkCommandsTellWhenTheListIsEmpty() {
    Answers answers;
    CheckList empty;
    for (auto command : {CheckCommand::CheckAll, CheckCommand::ClearChecks, CheckCommand::InvertChecks})
      QVERIFY(!RunCheckCommand(empty, command));
    QCOMPARE(answers.asked.size(), 3);
    QCOMPARE(answers.asked.first(), QStringLiteral("I:Soubor neobsahuje žádné záznamy."));

    // Four records with the first checked: inverting leaves 3 checked, checking all gives 4,
    // clearing gives 0, and each command returns true.
    const RecordStore store = sampleCalls(4);
    CheckList list = checkListOf(store);
    list.setChecked(0, true);
    QVERIFY(RunCheckCommand(list, CheckCommand::InvertChecks));
    QCOMPARE(list.checkedCount(), 3u);
    QVERIFY(RunCheckCommand(list, CheckCommand::CheckAll));
    QCOMPARE(list.checkedCount(), 4u);
    QVERIFY(RunCheckCommand(list, CheckCommand::ClearChecks));
    QCOMPARE(list.checkedCount(), 0u);
  }

  void subsetDialogReadsItsFields() {
    // Times are seconds since midnight, so 8 * 3600 is 08:00:00 and 17 * 3600 shows as 17:00:00 in
    // the hh:mm:ss field.
    SubsetStart start{dayNumber(2024, 3, 1), dayNumber(2024, 3, 31), 8 * 3600, 17 * 3600, "21..27", "91..94"};
    SubsetDialog d(start, "dd.mm.yyyy", "hh:mm:ss");
    QCOMPARE(child<QLineEdit>(d, "eDateFrom")->text(), QStringLiteral("01.03.2024"));
    QCOMPARE(child<QLineEdit>(d, "eTimeTo")->text(), QStringLiteral("17:00:00"));
    QCOMPARE(child<QLineEdit>(d, "eExtensions")->text(), QStringLiteral("21..27"));
    child<QLineEdit>(d, "eDateTo")->setText(QStringLiteral("31.13.2024"));  // not a date: none
    child<QLineEdit>(d, "eTimeFrom")->setText(QStringLiteral("8 hodin"));   // not a time: none
    child<QCheckBox>(d, "LinesOnly")->setChecked(true);
    // A field that no longer parses comes back as kNoDate or kNoTime instead of keeping its start
    // value, while untouched fields return what the dialog was opened with.
    const SubsetChoice c = d.choice();
    QCOMPARE(c.dateFrom, dayNumber(2024, 3, 1));
    QCOMPARE(c.dateTo, kNoDate);
    QCOMPARE(c.timeFrom, kNoTime);
    QCOMPARE(c.timeTo, 17 * 3600);
    QVERIFY(c.linesOnly);
  }

  void checkSubsetChecksTheChosenItems() {
    Answers answers;
    const RecordStore store = sampleCalls(28);  // extensions 21..27 in turn, lines 91..94 in turn
    CheckList list = checkListOf(store);
    list.setChecked(0, true);
    // The click is scheduled before the call, so it runs once the dialog's event loop is up; a
    // cancelled dialog makes RunCheckSubset return -1.
    clickWhenModal(QStringLiteral("btnCancel"));
    QCOMPARE(RunCheckSubset(list, store, {}, "dd.mm.yyyy", "hh:mm:ss"), -1L);
    QCOMPARE(list.checkedCount(), 1u);  // cancel changes nothing

    // Extensions 21 and 23 with the lines field empty: extensions cycle through seven values over
    // 28 records, so each appears four times, giving 8; records 0 and 7 carry 21, 2 carries 23,
    // and 1 carries 22, so it stays unchecked.
    whenModal<SubsetDialog>([](SubsetDialog* d) {
      child<QLineEdit>(*d, "eExtensions")->setText(QStringLiteral("21,23"));
      child<QLineEdit>(*d, "eLines")->clear();
      child<QCheckBox>(*d, "LinesOnly")->setChecked(true);
      child<QPushButton>(*d, "btnOK")->click();
    });
    QCOMPARE(RunCheckSubset(list, store, {}, "dd.mm.yyyy", "hh:mm:ss"), 8L);
    QVERIFY(list.checked(0) && !list.checked(1) && list.checked(2) && list.checked(7));

    // No dialog is scheduled here, so an empty list must return -1 with the no-records message
    // before any dialog would open.
    CheckList empty;
    QCOMPARE(RunCheckSubset(empty, store, {}, "dd.mm.yyyy", "hh:mm:ss"), -1L);
    QCOMPARE(answers.asked.last(), QStringLiteral("I:Soubor neobsahuje žádné záznamy."));
  }

  void highlightFindsTheFirstOccurrenceWithoutRegardToCase() {
    // Length 0 means no match, and start is compared only when a match is expected.
    struct Case {
      const char* text;
      const char* word;
      qsizetype start, length;
    };
    // The second case shows that the first occurrence wins: "Praha" at index 8, after the eight
    // characters of "[Novák] ", not the later "praha"; the empty word matches nothing, and "ÚSTÍ"
    // needs case folding beyond ASCII.
    const Case cases[] = {
        {"Praha 4", "praha", 0, 5},
        {"[Novák] Praha, praha", "PRAHA", 8, 5},
        {"Brno", "praha", 0, 0},
        {"Praha", "", 0, 0},
        {"Ústí nad Labem", "ÚSTÍ", 0, 4},
    };
    for (const auto& c : cases) {
      // The second member of the Highlight braces is the bold flag, false here; fromUtf8 keeps the
      // Czech letters intact.
      const HighlightSpan s = findHighlight(QString::fromUtf8(c.text), {QString::fromUtf8(c.word), false});
      QCOMPARE(s.length, c.length);
      if (c.length) QCOMPARE(s.start, c.start);
    }
  }

  // A default Highlight must leave no pixel in the highlight colour; the thresholds of 20 only
  // require that some glyphs took each colour.
  void highlightedWordIsDrawnInPurpleKeepingTheAlignment() {
    const QString text = QStringLiteral("Hovor Praha");
    const QImage plain = drawCell(text, Qt::AlignLeft, {});
    QCOMPARE(pixelsOf(plain, highlightColor()), 0);
    const QImage left = drawCell(text, Qt::AlignLeft, {QStringLiteral("praha"), false});
    QVERIFY(pixelsOf(left, highlightColor()) > 20);
    QVERIFY(pixelsOf(left, Qt::black) > 20);  // "Hovor " stays black
    const QImage bold = drawCell(text, Qt::AlignLeft, {QStringLiteral("praha"), true});
    // Bold strokes are wider, so the bold drawing must have more highlight pixels than the regular
    // one.
    QVERIFY(pixelsOf(bold, highlightColor()) > pixelsOf(left, highlightColor()));
    const QImage right = drawCell(text, Qt::AlignRight, {QStringLiteral("praha"), false});
    // In the 300-pixel cell, right alignment must put the highlighted word more than 100 columns
    // further right than left alignment does.
    QVERIFY(firstColumnOf(right, highlightColor()) > firstColumnOf(left, highlightColor()) + 100);
  }

  void highlightDialogReturnsWordAndBold() {
    // Cancel yields an empty result; the second run checks that the dialog opens with the word
    // passed in and returns the edited word together with the bold flag.
    clickWhenModal(QStringLiteral("btnCancel"));
    QVERIFY(!ChooseHighlight({QStringLiteral("a"), false}));
    whenModal<HighlightDialog>([](HighlightDialog* d) {
      QCOMPARE(child<QLineEdit>(*d, "eWord")->text(), QStringLiteral("a"));
      child<QLineEdit>(*d, "eWord")->setText(QStringLiteral("praha"));
      child<QCheckBox>(*d, "cbBold")->setChecked(true);
      child<QPushButton>(*d, "btnOK")->click();
    });
    const auto h = ChooseHighlight({QStringLiteral("a"), false});
    QVERIFY(h && h->word == QStringLiteral("praha") && h->bold);
  }

  void noteOneEditsTheNumberListAndTheMark() {
    // Entries read number=code,name, so the first holds code S50C20 and the name Ředitel for
    // 603123456.
    std::vector<std::string> sc = {"603123456=S50C20,Ředitel", "224233322=0,Dodavatel"};
    const auto before = sc;
    // Cancel must return no result and leave the list equal to its copy.
    clickWhenModal(QStringLiteral("btnCancel"));
    QVERIFY(!EditNumberNote(sc, "603123456", "A"));
    QVERIFY(sc == before);

    whenModal<NoteOneDialog>([](NoteOneDialog* d) {
      QCOMPARE(d->windowTitle(), QStringLiteral("Poznámka pro tel.č.: 603123456"));
      auto* name = child<QLineEdit>(*d, "eName");
      QCOMPARE(name->text(), QStringLiteral("Ředitel"));
      QCOMPARE(child<QLineEdit>(*d, "eMark")->text(), QStringLiteral("A"));
      name->clear();
      // Typed characters are filtered: in the name a comma becomes a semicolon and an equals sign
      // a hyphen, the two characters that separate the fields of an entry.
      QTest::keyClicks(name, QStringLiteral("Novak, reditel=sef"));
      QCOMPARE(name->text(), QStringLiteral("Novak; reditel-sef"));
      auto* mark = child<QLineEdit>(*d, "eMark");
      mark->clear();
      // The mark field maps the comma to a semicolon as well, and once three characters are in,
      // "=D" is dropped.
      QTest::keyClicks(mark, QStringLiteral("B,C=D"));
      QCOMPARE(mark->text(), QStringLiteral("B;C"));  // at most three characters
      child<QPushButton>(*d, "btnOK")->click();
    });
    // The result reports the list change and the mark change separately and carries the new mark.
    const auto result = EditNumberNote(sc, "603123456", "A");
    QVERIFY(result && result->listChanged && result->markChanged);
    QCOMPARE(result->mark, std::string("B;C"));
    // The reduction code of the entry is gone: the note editor writes "0".
    QCOMPARE(sc.front(), std::string("603123456=0,Novak; reditel-sef"));
  }

  void noteListLoadsEditsAndStoresRows() {
    std::vector<std::string> sc = {"224233322=0,Dodavatel", "800=I,Bezplatné"};
    const std::vector<std::string> numbers = {"603123456", "224233322", "541212121"};
    // Three numbers give three rows.
    NoteListDialog d(noteListItems(numbers, sc));
    auto* view = child<QTreeWidget>(d, "lvNotes");
    QCOMPARE(view->topLevelItemCount(), 3);
    // Column 1 shows the ignore or reduction setting and column 2 the name, as the later checks of
    // the rows show.
    QCOMPARE(view->headerItem()->text(1), QStringLiteral("Ignor.Slev."));
    QVERIFY(view->columnWidth(0) >= 78);
    auto* put = child<QPushButton>(d, "btnPut");
    // Put stays disabled until a row is loaded and its name field is not empty.
    QVERIFY(!put->isEnabled());

    const int row = view->indexOfTopLevelItem(view->findItems(QStringLiteral("603123456"), Qt::MatchExactly).first());
    // Emitting the signal directly loads the row, as a real double-click would.
    emit view->itemDoubleClicked(view->topLevelItem(row), 0);
    QVERIFY(!put->isEnabled());  // no name yet
    child<QLineEdit>(d, "eName")->setText(QStringLiteral("Ředitel"));
    QVERIFY(put->isEnabled());
    child<QRadioButton>(d, "rbReduce")->setChecked(true);
    child<QSpinBox>(d, "seStrong")->setValue(50);
    child<QSpinBox>(d, "seOther")->setValue(20);
    put->click();
    // Reduce with 50 and 20 shows as S:50%-C:20% in column 1, with the name in column 2.
    QCOMPARE(view->topLevelItem(row)->text(1), QStringLiteral("S:50%-C:20%"));
    QCOMPARE(view->topLevelItem(row)->text(2), QStringLiteral("Ředitel"));

    const int supplier =
        view->indexOfTopLevelItem(view->findItems(QStringLiteral("224233322"), Qt::MatchExactly).first());
    // loadRow can be called directly; it fills the name field from the stored entry.
    d.loadRow(supplier);
    QCOMPARE(child<QLineEdit>(d, "eName")->text(), QStringLiteral("Dodavatel"));
    child<QRadioButton>(d, "rbIgnore")->setChecked(true);
    put->click();
    QCOMPARE(view->topLevelItem(supplier)->text(1), QStringLiteral("Ign."));

    // Through the command: OK stores the named rows; rows without a name stay out.
    std::vector<std::string> list = sc;
    // Row 0 is named and put, and OK is clicked; the other number is left without a name, so only
    // the new entry "541212121= ,Nový", with its blank code, joins the existing ones.
    whenModal<NoteListDialog>([](NoteListDialog* dialog) {
      dialog->loadRow(0);
      child<QLineEdit>(*dialog, "eName")->setText(QStringLiteral("Nový"));
      child<QPushButton>(*dialog, "btnPut")->click();
      child<QPushButton>(*dialog, "btnOK")->click();
    });
    QVERIFY(EditNoteList(list, {"541212121", "603123456"}, nullptr));
    // Longest numbers first, equal lengths in their order.
    QCOMPARE(list, (std::vector<std::string>{"224233322=0,Dodavatel", "541212121= ,Nový", "800=I,Bezplatné"}));

    std::vector<std::string> untouched = {"800=I,Bezplatné", "224233322=0,Dodavatel"};
    clickWhenModal(QStringLiteral("btnCancel"));
    QVERIFY(!EditNoteList(untouched, {"224233322"}, nullptr));
    // Cancel stores nothing, but the list is still ordered by number length.
    QCOMPARE(untouched, (std::vector<std::string>{"224233322=0,Dodavatel", "800=I,Bezplatné"}));
  }
};

// Creates the QApplication that the widgets and the modal timers need and runs each private slot
// as a test.
QTEST_MAIN(MarksTest)
#include "marks_test.moc"
