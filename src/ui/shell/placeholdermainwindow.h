#pragma once
// A stand-in main window until the record views arrive: it carries the shell's own commands (end,
// information, about), the status bar with the gauge and the current-user panel, the capture
// indicator and the logo, and lets the program start, run and close cleanly.
#include <QMainWindow>

#include "ui/shell/shellwindow.h"

class QAction;
class QLabel;
class QProgressBar;

namespace zunda::ui {

class LogoAnimation;
class ShellHost;

class PlaceholderMainWindow : public QMainWindow, public ShellWindow {
  Q_OBJECT
 public:
  explicit PlaceholderMainWindow(ShellHost* host, QWidget* parent = nullptr);

  QWidget* widget() override { return this; }
  void setCaptureCommandsEnabled(bool enabled) override;
  void setCaptureIndicatorVisible(bool visible) override;

  QAction* captureAction() const { return captureAction_; }
  QLabel* captureIndicator() const { return captureIndicator_; }
  LogoAnimation* logo() const { return logo_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  ShellHost* host_;
  QAction* captureAction_ = nullptr;
  QLabel* captureIndicator_ = nullptr;
  QLabel* currentUser_ = nullptr;
  QProgressBar* gauge_ = nullptr;
  LogoAnimation* logo_ = nullptr;
};

}  // namespace zunda::ui
