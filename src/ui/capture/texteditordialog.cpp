/*
 * One window both edits and views line-based text files; View mode makes the text read-only and
 * hides Save. openFile loads the lines through readTextLines and clears the document's modified
 * flag. save writes them back through writeTextLines, and reject offers to save unsaved edits
 * before closing. file_ holds the current path and is shared by the status line, the Open dialog's
 * starting folder and save. ShowTextEditor and ShowFileViewer run the dialog modally in each mode.
 */
#include "ui/capture/texteditordialog.h"

#include <QFileInfo>
#include <QPlainTextEdit>

#include "core/textfile.h"
#include "ui/common/dialogs.h"
#include "ui/shell/shellcontext.h"
#include "ui_texteditordialog.h"

namespace zunda::ui {

namespace {

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

}  // namespace

TextEditorDialog::TextEditorDialog(Mode mode, const QString& file, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TextEditorDialog>()), mode_(mode) {
  ui_->setupUi(this);
  // In View mode the title set here stays only until a file is opened, because openFile sets its
  // own title.
  if (mode == Mode::View) {
    setObjectName(QStringLiteral("FileViewer"));
    setWindowTitle(QStringLiteral("Prohlížeč"));
    ui_->editText->setReadOnly(true);
    ui_->btnSave->hide();
  }
  QFont mono(QStringLiteral("Monospace"));
  mono.setStyleHint(QFont::TypeWriter);
  ui_->editText->setFont(mono);
  // Line and column are shown 1-based: the cursor at the start of the third line reads Řádek 3,
  // sloupec 1.
  connect(ui_->editText, &QPlainTextEdit::cursorPositionChanged, this, [this] {
    const QTextCursor c = ui_->editText->textCursor();
    ui_->lbStatus->setText(
        QStringLiteral("%1   Řádek %2, sloupec %3").arg(file_).arg(c.blockNumber() + 1).arg(c.positionInBlock() + 1));
  });
  connect(ui_->btnOpen, &QPushButton::clicked, this, [this] {
    FileDialogRequest r;
    r.title = windowTitle();
    // The Open dialog starts in the folder of the current file.
    r.folder = QFileInfo(file_).absolutePath();
    // The filter is written in the pipe form and converted with qtFileFilter.
    r.filter =
        qtFileFilter(QStringLiteral("Pracovní (*.ZU,SAV,RS)|*.ZU;*.zu;*.SAV;*.sav;*.RS;*.rs|Všechny soubory (*.*)|*"));
    const QString chosen = chooseFile(this, r);
    if (!chosen.isEmpty()) openFile(chosen);
  });
  connect(ui_->btnSave, &QPushButton::clicked, this, &TextEditorDialog::save);
  connect(ui_->btnFindNext, &QPushButton::clicked, this, &TextEditorDialog::findNext);
  connect(ui_->editFind, &QLineEdit::returnPressed, this, &TextEditorDialog::findNext);
  connect(ui_->btnClose, &QPushButton::clicked, this, &TextEditorDialog::reject);
  resize(760, 520);
  // A failed open leaves the window empty with no file, so a later save asks for a name.
  if (!file.isEmpty()) openFile(file);
}

TextEditorDialog::~TextEditorDialog() = default;

bool TextEditorDialog::openFile(const QString& file) {
  // An empty optional means the file could not be read; the current text and file_ are then kept.
  const auto lines = readTextLines(file.toStdString());
  if (!lines) {
    ShowMessageWithSound(TSoundType::sndErr, QStringLiteral("Soubor %1 nelze přečíst.").arg(file), MessageKind::Error,
                         false, this);
    return false;
  }
  QStringList text;
  text.reserve(static_cast<int>(lines->size()));
  for (const auto& l : *lines) text << q(l);
  // Lines are joined with LF only; the line ending on disk is left to writeTextLines.
  ui_->editText->setPlainText(text.join(QLatin1Char('\n')));
  // A freshly loaded text counts as unmodified, so closing right after it asks nothing.
  ui_->editText->document()->setModified(false);
  file_ = file;
  setWindowTitle((mode_ == Mode::Edit ? QStringLiteral("Editor - ") : QStringLiteral("Prohlížeč - ")) +
                 QFileInfo(file).fileName());
  ui_->lbStatus->setText(QStringLiteral("%1   Řádků: %2").arg(file).arg(lines->size()));
  return true;
}

bool TextEditorDialog::modified() const {
  return ui_->editText->document()->isModified();
}

bool TextEditorDialog::save() {
  // View mode never writes.
  if (mode_ != Mode::Edit) return false;
  if (file_.isEmpty()) {
    FileDialogRequest r;
    r.mode = FileDialogRequest::Mode::Save;
    r.title = QStringLiteral("Uložit");
    // A cancelled choice leaves file_ empty again and writes nothing.
    file_ = chooseFile(this, r);
    if (file_.isEmpty()) return false;
  }
  std::vector<std::string> lines;
  // The split gives one item per line: "a\nb\n" gives a, b and an empty last item, which the next
  // step drops.
  for (const QString& l : ui_->editText->toPlainText().split(QLatin1Char('\n'))) lines.push_back(l.toStdString());
  // A text that ends with a line end has no extra empty line at its end.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  try {
    // On failure the modified flag stays set, so reject will ask again.
    writeTextLines(file_.toStdString(), lines);
  } catch (const std::exception& e) {
    ShowMessageWithSound(TSoundType::sndErr, QString::fromUtf8(e.what()), MessageKind::Error, false, this);
    return false;
  }
  ui_->editText->document()->setModified(false);
  ui_->lbStatus->setText(QStringLiteral("%1   Uloženo, řádků: %2").arg(file_).arg(lines.size()));
  return true;
}

bool TextEditorDialog::findNext() {
  const QString what = ui_->editFind->text();
  if (what.isEmpty()) return false;
  // find searches forward from the cursor and selects a match, moving the cursor past it, so
  // repeated calls walk through the text.
  if (ui_->editText->find(what)) return true;
  // When nothing lies after the cursor, the search restarts once from the very start; a second
  // miss means the text does not occur.
  QTextCursor start = ui_->editText->textCursor();
  start.movePosition(QTextCursor::Start);
  ui_->editText->setTextCursor(start);
  if (ui_->editText->find(what)) return true;
  ui_->lbStatus->setText(QStringLiteral("Text „%1“ nebyl nalezen.").arg(what));
  return false;
}

void TextEditorDialog::reject() {
  // Closing goes ahead unless the user chose to save and the save failed or was cancelled;
  // answering No discards the edits.
  if (mode_ == Mode::Edit && modified() &&
      AskWithSound(QStringLiteral("Soubor byl změněn. Přejete si jej uložit?"), this) && !save())
    return;
  QDialog::reject();
}

// An empty file opens the editor with no file; saving then asks for a name.
void ShowTextEditor(const QString& file, QWidget* parent) {
  TextEditorDialog dialog(TextEditorDialog::Mode::Edit, file, parent);
  runDialog(dialog);
}

void ShowFileViewer(const QString& file, QWidget* parent) {
  TextEditorDialog dialog(TextEditorDialog::Mode::View, file, parent);
  runDialog(dialog);
}

}  // namespace zunda::ui
