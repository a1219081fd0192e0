#pragma once
// The shell's per-run services that every window uses: the settings store, the two logs, the
// sound player, the machine facts and the program's build description. One instance exists while
// the program runs (ShellContext::current()); windows that are rendered or tested without a
// running program find none and skip logging and sounds.
#include <QString>

#include "base/config.h"
#include "base/settingsstore.h"
#include "shell/logs.h"
#include "shell/sounds.h"
#include "shell/systeminfo.h"
#include "shell/versioninfo.h"
#include "ui/shell/soundplayer.h"

class QWidget;

namespace zunda::ui {

class ShellContext {
 public:
  explicit ShellContext(SettingsStore& settings);
  ~ShellContext();
  ShellContext(const ShellContext&) = delete;
  ShellContext& operator=(const ShellContext&) = delete;

  static ShellContext* current();

  SettingsStore& settings;
  TLogFile log;
  TAppException errors;
  SoundPlayer sounds;
  TSystemInfo system;
  const TCompileInfo& compile;

  // The configuration record while it is loaded (from the successful load of the configuration
  // data file to the engine's finish); sounds play only then.
  void setConfiguration(const TConfig* config);
  const TConfig* configuration() const { return config_; }

  // Read-only mode and the open-at-start switch chosen at start.
  bool readOnly = false;
  bool openAtStart = true;
  // The work folder of this run (with a trailing separator).
  QString workFolder;

  // WriteLog with a Qt text; a log that cannot be written goes to handleException.
  void writeLog(const QString& message);
  // The application's exception sink: an entry in the error log ("** Výjimka"), then the
  // exception box when ShowExcep is set. The program continues.
  void handleException(const QString& message);

 private:
  const TConfig* config_ = nullptr;
};

// ShowMessageWithSound: a box of the kind with the OK button only; warnings and errors are also
// written to the error log ("W", "E"). From the main window (mainWindow = true) the kind's own wave
// plays whatever sound is given, the normal cursor shows and pending events are processed before
// and after; from a dialog the given sound plays.
void ShowMessageWithSound(TSoundType sound, const QString& text, MessageKind kind, bool mainWindow = true,
                          QWidget* parent = nullptr);
// The same with a wave given by its resource name.
void ShowMessageWithSound(const QString& wave, const QString& text, MessageKind kind, bool mainWindow = true,
                          QWidget* parent = nullptr);
// A Yes/No question with the information wave; true for Yes.
bool AskWithSound(const QString& text, QWidget* parent = nullptr);

}  // namespace zunda::ui
