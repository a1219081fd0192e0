#pragma once
// What a command object needs of the main window: the window its dialogs belong to, the engine,
// the shell, the message boxes and questions with their sounds, the activity log and whether a
// load is running. The command object of each menu area takes this interface (and ViewAccess or
// LoadAccess when it works on the record views), never the main window itself, so a new window
// adds nothing to the main window.
#include <QString>

#include "core/messagekind.h"

class QWidget;

namespace zunda {
class TTarificator;
}

namespace zunda::ui {

class ShellHost;

class CommandContext {
 public:
  virtual ~CommandContext() = default;

  // The window that the command's dialogs and message boxes belong to.
  virtual QWidget* dialogParent() = 0;
  virtual TTarificator& engine() = 0;
  // The shell (settings store, logs, the information window); null while windows are rendered
  // and in the window tests of the views. ui/shell/hostservices.h reads it either way.
  virtual ShellHost* host() = 0;
  // A load or a re-filter is running: commands that touch the files or the views do nothing.
  virtual bool busy() const = 0;

  // A box of the kind with its sound (warnings and errors also go to the error log).
  virtual void message(const QString& wave, const QString& text, MessageKind kind) = 0;
  // A Yes/No question; true for Yes.
  virtual bool ask(const QString& text) = 0;
  // A line of the activity log (when the log is on).
  virtual void log(const QString& text) = 0;
  // Something the enabled state of the commands depends on has changed (the bad-records list,
  // the settings): the window evaluates its command rules again.
  virtual void commandStatesChanged() = 0;
};

}  // namespace zunda::ui
