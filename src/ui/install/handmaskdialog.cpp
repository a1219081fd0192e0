/*
 * Lets the user edit an exchange record mask by hand in a two-line fixed-width editor: the first
 * line is the mask, and the second is the text handEditorSample derives from the given sample. A
 * grid of the letters A to Z serves as a legend: a letter that legendHint knows is bold with a
 * tooltip, and any other is grey; double-clicking a letter appends it to the mask through the
 * event filter. Picking a predefined mask replaces the mask line, and resultMask passes that line
 * through handEditorResult.
 */
#include "ui/install/handmaskdialog.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include "exchange/exchangetable.h"
#include "exchange/maskbuilder.h"

namespace zunda::ui {

QString legendHint(QChar letter) {
  // Lowercasing first makes 'I' and 'i' give the same hint; unlisted letters, and characters
  // outside Latin-1 (which toLatin1 turns into 0), return an empty text.
  switch (letter.toLower().toLatin1()) {
    case 'i': return QStringLiteral("Pobočka");
    case 'e': return QStringLiteral("Vnější linka");
    case 'n': return QStringLiteral("Číslo volaného");
    case 't': return QStringLiteral("Tarifní impulsy");
    case 'z': return QStringLiteral("Délka volání v sekundách");
    case 'u': return QStringLiteral("Délka volání v desetinách minuty");
    case 'k': return QStringLiteral("Sekundy délky volání");
    case 'g': return QStringLiteral("Minuty délky volání");
    case 'f': return QStringLiteral("Hodiny délky volání");
    case 'h': return QStringLiteral("Hodina začátku hovoru");
    case 'm': return QStringLiteral("Minuta začátku hovoru");
    case 's': return QStringLiteral("Sekunda začátku hovoru");
    case 'b': return QStringLiteral("Označení AM/PM u času");
    case 'o': return QStringLiteral("Hodina konce hovoru");
    case 'p': return QStringLiteral("Minuta konce hovoru");
    case 'q': return QStringLiteral("Sekunda konce hovoru");
    case 'd': return QStringLiteral("Den hovoru");
    case 'j': return QStringLiteral("Měsíc hovoru");
    case 'r': return QStringLiteral("Rok hovoru (2 nebo 4 číslice)");
    case 'v': return QStringLiteral("Kvalifikovaný index klienta");
    case 'c': return QStringLiteral("Jméno volajícího");
    case 'x': return QStringLiteral("Ignorovaný znak");
    default: return {};
  }
}

HandMaskDialog::HandMaskDialog(const QString& sample, QWidget* parent) : QDialog(parent), sample_(sample) {
  setObjectName(QStringLiteral("THandMaskEdit"));
  setWindowTitle(QStringLiteral("Ruční editace masky"));
  auto* layout = new QVBoxLayout(this);

  editor_ = new QPlainTextEdit(this);
  editor_->setObjectName(QStringLiteral("editor"));
  editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
  editor_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  // The leading newline leaves the first line empty for the mask with the sample below it;
  // maskLine and setMaskLine only ever touch that first block.
  editor_->setPlainText(QString() + QLatin1Char('\n') + QString::fromStdString(handEditorSample(sample.toStdString())));
  const int lineHeight = editor_->fontMetrics().lineSpacing();
  // The height fits exactly two lines plus both frame edges and 12 px of slack.
  editor_->setFixedHeight(lineHeight * 2 + 2 * editor_->frameWidth() + 12);
  editor_->setMinimumWidth(editor_->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 90);
  layout->addWidget(editor_);

  auto* middle = new QHBoxLayout;
  auto* lettersGrid = new QGridLayout;
  // Two rows of 13: row i / 13, column i % 13, so 'N' (i = 13) sits in row 1, column 0.
  for (int i = 0; i < 26; ++i) {
    const QChar letter(QLatin1Char(static_cast<char>('A' + i)));
    auto* label = new QLabel(QString(letter), this);
    label->setObjectName(QStringLiteral("letter") + letter);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(22);
    const QString hint = legendHint(letter);
    QFont f = label->font();
    if (!hint.isEmpty()) {
      f.setBold(true);
      label->setToolTip(hint);
    } else {
      QPalette p = label->palette();
      p.setColor(QPalette::WindowText, Qt::gray);
      label->setPalette(p);
    }
    label->setFont(f);
    // The filter on each label is what routes its double-clicks to eventFilter.
    label->installEventFilter(this);
    letters_ << label;
    lettersGrid->addWidget(label, i / 13, i % 13);
  }
  auto* lettersBox = new QVBoxLayout;
  lettersBox->addWidget(new QLabel(QStringLiteral("Dvojklik na písmeno je připojí k masce:"), this));
  lettersBox->addLayout(lettersGrid);
  lettersBox->addStretch();
  middle->addLayout(lettersBox);

  auto* preBox = new QVBoxLayout;
  auto* preLabel = new QLabel(QStringLiteral("Předvyplnit dle masky:"), this);
  predefined_ = new QListWidget(this);
  predefined_->setObjectName(QStringLiteral("listPredefined"));
  // The list rows follow the order of predefinedMasks, which choosePredefined relies on to map a
  // row back to its mask.
  for (const auto& m : predefinedMasks()) predefined_->addItem(QString::fromStdString(m.name));
  predefined_->setMinimumHeight(140);
  preLabel->setBuddy(predefined_);
  preBox->addWidget(preLabel);
  preBox->addWidget(predefined_);
  middle->addLayout(preBox, 1);
  layout->addLayout(middle);

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Zrušit"), QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // currentRowChanged fires only when the row changes, so clicking the row already selected does
  // not apply it again.
  connect(predefined_, &QListWidget::currentRowChanged, this, &HandMaskDialog::choosePredefined);
}

QString HandMaskDialog::maskLine() const { return editor_->document()->firstBlock().text(); }

void HandMaskDialog::setMaskLine(const QString& mask) {
  // The cursor starts at the first block and selects to the block's end, so insertText replaces
  // the whole mask line and leaves the sample line untouched.
  QTextCursor c(editor_->document()->firstBlock());
  c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  c.insertText(mask);
}

QString HandMaskDialog::resultMask() const {
  return QString::fromStdString(handEditorResult(maskLine().toStdString()));
}

void HandMaskDialog::appendLetter(QChar letter) { setMaskLine(maskLine() + letter); }

void HandMaskDialog::choosePredefined(int row) {
  const auto& all = predefinedMasks();
  // A row of -1 (no current row) or any out-of-range row is ignored.
  if (row < 0 || row >= static_cast<int>(all.size())) return;
  setMaskLine(QString::fromStdString(all[static_cast<std::size_t>(row)].mask));
}

QLabel* HandMaskDialog::letterLabel(QChar letter) const {
  // Uppercasing maps 'a' to 0 as well as 'A'; any character outside A to Z falls out of range and
  // gives nullptr.
  const int i = letter.toUpper().unicode() - 'A';
  return i >= 0 && i < letters_.size() ? letters_[i] : nullptr;
}

bool HandMaskDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    // Only legend labels are handled, and returning true consumes the double-click; every other
    // event goes on to the base class.
    if (auto* label = qobject_cast<QLabel*>(watched); label && letters_.contains(label)) {
      appendLetter(label->text().at(0));
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace zunda::ui
