#include "ui/shell/shellcontext.h"

#include <QApplication>
#include <QCursor>

#include "ui/common/dialogs.h"

namespace zunda::ui {

namespace {
ShellContext*& slot() {
  static ShellContext* c = nullptr;
  return c;
}
}  // namespace

ShellContext::ShellContext(SettingsStore& s) : settings(s), compile(programCompileInfo()) {
  errors.VersionPrg = compile.Version;
  slot() = this;
}

ShellContext::~ShellContext() {
  if (slot() == this) slot() = nullptr;
}

ShellContext* ShellContext::current() { return slot(); }

void ShellContext::setConfiguration(const TConfig* config) {
  config_ = config;
  sounds.setAllowed(config && soundsAllowed(true, config->optParameters));
}

void ShellContext::writeLog(const QString& message) {
  try {
    log.WriteLog(message.toStdString());
  } catch (const std::exception& e) {
    handleException(QString::fromStdString(e.what()));
  }
}

void ShellContext::handleException(const QString& message) {
  try {
    errors.LogException(message.toStdString());
  } catch (const std::exception&) {
    // Nowhere left to write it; the box below still tells the user.
  }
  if (errors.ShowExcep) showMessageBox(QApplication::activeWindow(), {MessageRequest::Type::Error, QString(), message});
}

void ShowMessageWithSound(const QString& wave, const QString& text, MessageKind kind, bool mainWindow,
                          QWidget* parent) {
  ShellContext* ctx = ShellContext::current();
  if (ctx) {
    if (kind == MessageKind::Warning || kind == MessageKind::Error) {
      try {
        ctx->errors.LogError(kind == MessageKind::Warning ? 'W' : 'E', text.toStdString());
      } catch (const std::exception&) {
        // The box still shows when the error log cannot be written.
      }
    }
    ctx->sounds.PlayWave(mainWindow ? QString::fromLatin1(waveOfMessageKind(kind).data()) : wave);
  }
  MessageRequest::Type type = kind == MessageKind::Warning ? MessageRequest::Type::Warning
                              : kind == MessageKind::Error ? MessageRequest::Type::Error
                                                           : MessageRequest::Type::Information;
  if (mainWindow) {
    QApplication::processEvents();
    QApplication::setOverrideCursor(Qt::ArrowCursor);
  }
  showMessageBox(parent ? parent : QApplication::activeWindow(), {type, QString(), text});
  if (mainWindow) {
    QApplication::restoreOverrideCursor();
    QApplication::processEvents();
  }
}

void ShowMessageWithSound(TSoundType sound, const QString& text, MessageKind kind, bool mainWindow, QWidget* parent) {
  ShowMessageWithSound(QString::fromLatin1(waveName(sound).data()), text, kind, mainWindow, parent);
}

bool AskWithSound(const QString& text, QWidget* parent) {
  if (ShellContext* ctx = ShellContext::current()) ctx->sounds.PlayWave(QStringLiteral("WAVESND23"));
  return askYesNo(parent ? parent : QApplication::activeWindow(), text);
}

}  // namespace zunda::ui
