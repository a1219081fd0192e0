#pragma once
// Every message box, question, input box and file dialog of the program goes through these
// functions. Tests install hooks that answer instead of a real modal box, so no test ever waits
// for a click; the hooks also record what the program asked.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QDialog;
class QInputDialog;
class QMessageBox;
class QWidget;

namespace zunda::ui {

struct MessageRequest {
  enum class Type { Warning, Error, Information, Question };
  Type type = Type::Information;
  QString title;
  QString text;
};

struct InputRequest {
  QString title;
  QString prompt;
  QString preset;
};

struct FileDialogRequest {
  enum class Mode { Open, Save, Folder };
  Mode mode = Mode::Open;
  QString title;
  QString folder;  // starting folder or file
  QString filter;  // "Description (*.a *.b);;All (*)"
};

// The hooks answer in place of the real dialogs while installed (nullptr removes a hook).
// A message hook returns the answer to a question (true = Yes) and anything for other boxes.
using MessageHook = std::function<bool(const MessageRequest&)>;
// An input hook returns the text, or nothing for Cancel.
using InputHook = std::function<std::optional<QString>(const InputRequest&)>;
// A file dialog hook returns the chosen path, or an empty text for Cancel.
using FileDialogHook = std::function<QString(const FileDialogRequest&)>;

void setMessageHook(MessageHook hook);
void setInputHook(InputHook hook);
void setFileDialogHook(FileDialogHook hook);
bool hasMessageHook();

// A box with the OK button only (or Yes/No for questions); true when Yes was chosen.
bool showMessageBox(QWidget* parent, const MessageRequest& request);
// The box showMessageBox shows (objectName "MessageBox"), for the window gallery too.
QMessageBox* makeMessageBox(QWidget* parent, const MessageRequest& request);
// The input box askText shows (objectName "InputBox").
QInputDialog* makeInputBox(QWidget* parent, const InputRequest& request);
bool askYesNo(QWidget* parent, const QString& text, const QString& title = QString());
std::optional<QString> askText(QWidget* parent, const InputRequest& request);
QString chooseFile(QWidget* parent, const FileDialogRequest& request);

// Runs a modal dialog. While a dialog hook is installed it gets the dialog first: a value it
// returns is taken as the dialog's result without showing it (tests fill the controls, press the
// buttons and answer); nothing lets the dialog run.
using DialogHook = std::function<std::optional<int>(QDialog& dialog)>;
void setDialogHook(DialogHook hook);
int runDialog(QDialog& dialog);

// Converts a filter of the original form "Text (*.A)|*.A|All (*.*)|*.*" to Qt's form.
QString qtFileFilter(const QString& pipeFilter);

}  // namespace zunda::ui
