#pragma once
// TBrenalTarificatorMainForm, the main window. It builds the menus, the view pop-up menus, the
// tool bar with its presets and the status bar, and routes every action to the command object of
// its menu area (CommandAreas) through the CommandRouter, which also keeps the rules of when each
// action is enabled or shown. The views are the ViewController's, the engine's events and the
// loads the LoadController's; the window shows the loading state and the progress they report,
// runs the idle processing and answers the shell (ShellWindow). To the command objects it is
// their CommandContext: the parent of their dialogs, the engine, the shell, messages and the log.
//
// Menus, tool bar and status bar are built in mainmenus.cpp.
#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>

#include "ui/common/commandcontext.h"
#include "ui/common/commandrouter.h"
#include "ui/main/toolbarpresets.h"
#include "ui/shell/shellwindow.h"

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QTimer;
class QToolBar;
class QToolButton;

namespace zunda::ui {

class ActivityIndicator;
class LoadController;
class ViewController;
struct CommandAreas;

class MainWindow : public QMainWindow, public ShellWindow, public CommandContext {
  Q_OBJECT
 public:
  // The window hosts the engine for the whole run. `host` may be null (rendering, tests of the
  // views): the shell's services are then skipped.
  MainWindow(ShellHost* host, TTarificator& engine, QWidget* parent = nullptr);
  ~MainWindow() override;

  // ---- The engine's start and finish (the shell's hooks).
  bool startEngine();
  void finishEngine(bool goNext);

  // ---- ShellWindow.
  QWidget* widget() override { return this; }
  bool isViewOpen() const override;
  void closeView() override;
  void openForView(const QString& file) override;
  void runOverflowImport() override;
  void openListsEditor() override;
  void showTips() override;
  void showChangeList() override;
  void setCaptureCommandsEnabled(bool enabled) override;
  void setCaptureIndicatorVisible(bool visible) override;
  void saveToolBarLayout() override;

  // ---- CommandContext.
  QWidget* dialogParent() override { return this; }
  TTarificator& engine() override { return engine_; }
  ShellHost* host() override { return host_; }
  bool busy() const override;
  void message(const QString& wave, const QString& text, MessageKind kind) override;
  bool ask(const QString& text) override;
  void log(const QString& text) override;
  void commandStatesChanged() override;

  // ---- The tool bar.
  void applyToolBarPreset(int preset);
  void restoreToolBarLayout();
  // One idle pass: the current user, the commands' states, the overflow-buffer import.
  void idleProcessing();

  // ---- The parts, for the shell's assembly, the renderer and the tests.
  ViewController& viewController() { return *views_; }
  LoadController& loadController() { return *loads_; }
  CommandAreas& commands() { return *commands_; }
  QAction* action(const QString& objectName) const { return router_.action(objectName); }
  QToolBar* toolBar() const { return toolBar_; }
  QProgressBar* gauge() const { return gauge_; }
  QLabel* currentUserPanel() const { return currentUser_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // mainmenus.cpp
  void buildMenus();
  void buildToolBar();
  void buildStatusBar();
  QAction* addCommand(QMenu* menu, const QString& caption, const QString& name);
  void routeWindowCommands();
  void applyToolBarLayout(ToolBarLayout layout);
  void syncReceptionMode();

  void setLoadingState(bool loading, const QString& gaugeText);
  void showProgress(int permille, const QString& text);

  ShellHost* host_;
  TTarificator& engine_;
  CommandRouter router_;
  // Declared before the command objects, which keep references to them.
  std::unique_ptr<ViewController> views_;
  std::unique_ptr<LoadController> loads_;
  std::unique_ptr<CommandAreas> commands_;

  QToolBar* toolBar_ = nullptr;
  QProgressBar* gauge_ = nullptr;
  QLabel* gaugeText_ = nullptr;
  ActivityIndicator* comOn_ = nullptr;
  ActivityIndicator* diskOn_ = nullptr;
  ActivityIndicator* loadOn_ = nullptr;
  QLabel* modeTitle_ = nullptr;
  QLabel* currentUser_ = nullptr;
  QToolButton* cancelButton_ = nullptr;
  QMenu* topMenus_[5] = {};
  QMenu* billingMenu_ = nullptr;  // "&Vyúčtování": mirrors the active view's pop-up menu
  QMenu* generalPopup_ = nullptr;
  QMenu* framePopup_ = nullptr;
  QTimer* idleTimer_ = nullptr;
  bool receptionShown_ = false;  // the title and tool bar show reception mode
  bool closing_ = false;  // the window closes once the running load has stopped
};

}  // namespace zunda::ui
