#include "ui/common/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace zunda::ui {

namespace {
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
  if (dialogHook())
    if (auto result = dialogHook()(dialog)) return *result;
  return dialog.exec();
}

void setMessageHook(MessageHook hook) { messageHook() = std::move(hook); }
void setInputHook(InputHook hook) { inputHook() = std::move(hook); }
void setFileDialogHook(FileDialogHook hook) { fileHook() = std::move(hook); }
bool hasMessageHook() { return static_cast<bool>(messageHook()); }

bool showMessageBox(QWidget* parent, const MessageRequest& request) {
  if (messageHook()) return messageHook()(request);
  // The program's texts break lines with CR LF or a lone CR; the box breaks them at LF.
  MessageRequest r = request;
  r.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QString title = r.title.isEmpty() ? QApplication::applicationDisplayName() : r.title;
  switch (r.type) {
    case MessageRequest::Type::Warning:
      QMessageBox::warning(parent, title, r.text, QMessageBox::Ok);
      return false;
    case MessageRequest::Type::Error:
      QMessageBox::critical(parent, title, r.text, QMessageBox::Ok);
      return false;
    case MessageRequest::Type::Information:
      QMessageBox::information(parent, title, r.text, QMessageBox::Ok);
      return false;
    case MessageRequest::Type::Question: {
      QMessageBox box(QMessageBox::Question, title, r.text, QMessageBox::Yes | QMessageBox::No, parent);
      box.button(QMessageBox::Yes)->setText(QStringLiteral("&Ano"));
      box.button(QMessageBox::No)->setText(QStringLiteral("&Ne"));
      box.setDefaultButton(QMessageBox::Yes);
      return box.exec() == QMessageBox::Yes;
    }
  }
  return false;
}

bool askYesNo(QWidget* parent, const QString& text, const QString& title) {
  return showMessageBox(parent, {MessageRequest::Type::Question, title, text});
}

std::optional<QString> askText(QWidget* parent, const InputRequest& r) {
  if (inputHook()) return inputHook()(r);
  bool ok = false;
  QString text = QInputDialog::getText(parent, r.title, r.prompt, QLineEdit::Normal, r.preset, &ok);
  if (!ok) return std::nullopt;
  return text;
}

QString chooseFile(QWidget* parent, const FileDialogRequest& r) {
  if (fileHook()) return fileHook()(r);
  switch (r.mode) {
    case FileDialogRequest::Mode::Open: return QFileDialog::getOpenFileName(parent, r.title, r.folder, r.filter);
    case FileDialogRequest::Mode::Save: return QFileDialog::getSaveFileName(parent, r.title, r.folder, r.filter);
    case FileDialogRequest::Mode::Folder: return QFileDialog::getExistingDirectory(parent, r.title, r.folder);
  }
  return {};
}

QString qtFileFilter(const QString& pipeFilter) {
  const QStringList parts = pipeFilter.split(QLatin1Char('|'));
  QStringList out;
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
