/*
 * Every modal box goes through an optional hook held in a function-local static: each entry point
 * calls its hook when one is installed and otherwise builds and runs the real Qt dialog. The make
 * functions build the boxes without running them; showMessageBox and askText own what they get
 * back and exec it. qtFileFilter converts pipe-separated filters into Qt's double-semicolon form.
 */
#include "ui/common/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <algorithm>
#include <memory>

namespace zunda::ui {

namespace {
// Function-local statics are made at first use, so the hooks exist whatever order static objects
// are initialised in.
MessageHook& messageHook() {
  static MessageHook h;
  return h;
}
InputHook& inputHook() {
  static InputHook h;
  return h;
}
FileDialogHook& fileHook() {
  static FileDialogHook h;
  return h;
}
DialogHook& dialogHook() {
  static DialogHook h;
  return h;
}
}  // namespace

void setDialogHook(DialogHook hook) { dialogHook() = std::move(hook); }

int runDialog(QDialog& dialog) {
  // A hook that returns an empty optional lets the dialog run as usual; a value skips exec
  // entirely.
  if (dialogHook())
    if (auto result = dialogHook()(dialog)) return *result;
  return dialog.exec();
}

void setMessageHook(MessageHook hook) { messageHook() = std::move(hook); }
void setInputHook(InputHook hook) { inputHook() = std::move(hook); }
void setFileDialogHook(FileDialogHook hook) { fileHook() = std::move(hook); }
bool hasMessageHook() { return static_cast<bool>(messageHook()); }

QMessageBox* makeMessageBox(QWidget* parent, const MessageRequest& request) {
  // The program's texts break lines with CR LF or a lone CR; the box breaks them at LF.
  QString text = request.text;
  // CR LF is replaced first so it becomes one LF and not two: "a\r\nb\rc" becomes "a\nb\nc".
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // An empty title falls back to the application's display name.
  const QString title = request.title.isEmpty() ? QApplication::applicationDisplayName() : request.title;
  QMessageBox::Icon icon = QMessageBox::Information;
  switch (request.type) {
    case MessageRequest::Type::Warning: icon = QMessageBox::Warning; break;
    case MessageRequest::Type::Error: icon = QMessageBox::Critical; break;
    case MessageRequest::Type::Information: icon = QMessageBox::Information; break;
    case MessageRequest::Type::Question: icon = QMessageBox::Question; break;
  }
  const bool question = request.type == MessageRequest::Type::Question;
  // The caller deletes the returned box; showMessageBox does so through a unique_ptr.
  auto* box = new QMessageBox(icon, title, text, question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                              parent);
  box->setObjectName(QStringLiteral("MessageBox"));
  if (question) {
    box->button(QMessageBox::Yes)->setText(QStringLiteral("&Ano"));
    box->button(QMessageBox::No)->setText(QStringLiteral("&Ne"));
    // Yes is the default button, so Enter answers Yes.
    box->setDefaultButton(QMessageBox::Yes);
  }
  return box;
}

bool showMessageBox(QWidget* parent, const MessageRequest& request) {
  if (messageHook()) return messageHook()(request);
  std::unique_ptr<QMessageBox> box(makeMessageBox(parent, request));
  // Only a question can give true; an OK box always gives false.
  return box->exec() == QMessageBox::Yes && request.type == MessageRequest::Type::Question;
}

bool askYesNo(QWidget* parent, const QString& text, const QString& title) {
  return showMessageBox(parent, {MessageRequest::Type::Question, title, text});
}

QInputDialog* makeInputBox(QWidget* parent, const InputRequest& r) {
  auto* box = new QInputDialog(parent);
  box->setObjectName(QStringLiteral("InputBox"));
  box->setWindowTitle(r.title);
  box->setLabelText(r.prompt);
  box->setTextValue(r.preset);
  box->setOkButtonText(QStringLiteral("OK"));
  box->setCancelButtonText(QStringLiteral("Zrušit"));
  // Wide enough for the whole title and a long answer.
  box->setMinimumWidth(std::max(360, box->fontMetrics().horizontalAdvance(r.title) + 160));
  return box;
}

std::optional<QString> askText(QWidget* parent, const InputRequest& r) {
  if (inputHook()) return inputHook()(r);
  std::unique_ptr<QInputDialog> box(makeInputBox(parent, r));
  // Cancel or closing the box gives no value; an accepted empty text gives an empty string.
  if (box->exec() != QDialog::Accepted) return std::nullopt;
  return box->textValue();
}

QString chooseFile(QWidget* parent, const FileDialogRequest& r) {
  // The real dialogs also return an empty string on Cancel, which matches what a hook returns.
  if (fileHook()) return fileHook()(r);
  switch (r.mode) {
    case FileDialogRequest::Mode::Open: return QFileDialog::getOpenFileName(parent, r.title, r.folder, r.filter);
    case FileDialogRequest::Mode::Save: return QFileDialog::getSaveFileName(parent, r.title, r.folder, r.filter);
    case FileDialogRequest::Mode::Folder: return QFileDialog::getExistingDirectory(parent, r.title, r.folder);
  }
  // Reached only with a mode value outside the enumerators.
  return {};
}

QString qtFileFilter(const QString& pipeFilter) {
  const QStringList parts = pipeFilter.split(QLatin1Char('|'));
  QStringList out;
  // Parts are read in label-and-patterns pairs, and a trailing unpaired label is dropped. For
  // example "Text (*.A)|*.A;*.B" gives "Text (*.A *.B)".
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    QString label = parts[i];
    // The label usually names the patterns already; Qt reads the patterns from the parentheses,
    // so they are set to the real ones.
    int paren = label.indexOf(QLatin1Char('('));
    if (paren >= 0) label = label.left(paren).trimmed();
    out << QStringLiteral("%1 (%2)").arg(label, patterns);
  }
  return out.join(QStringLiteral(";;"));
}

}  // namespace zunda::ui
