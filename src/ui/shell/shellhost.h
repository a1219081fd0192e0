#pragma once
// The host side of the shell: everything around the main window that makes the program a running
// desktop application. It owns the settings store and the shell's services (ShellContext), runs
// the start parameters at log-on, sets the work folder, dispatches the start-up actions as
// application messages, talks to the sibling capture program, answers the close query and runs
// the orderly shutdown. The main window plugs in through ShellWindow; the engine's start and
// finish plug in through the hooks below.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/config.h"
#include "base/startsettings.h"
#include "shell/cmdparamline.h"
#include "shell/installinfo.h"
#include "shell/siblingprotocol.h"
#include "ui/shell/shellcontext.h"

namespace zunda {
class ProgramFiles;
}

namespace zunda::ui {

class ShellWindow;
class TrayIcon;

struct ShellHostOptions {
  fs::path settingsFile;     // the settings store; empty keeps it in memory (tests)
  fs::path installInfoFile;  // the installation info file; empty skips it
  bool listenForMessages = true;  // the sibling's and a second start's messages
  bool desktopQuestion = true;    // ask for the desktop shortcut on the first show
};

class ShellHost : public QObject {
  Q_OBJECT
 public:
  ShellHost(ProgramFiles& files, const TCmdParamLine& commandLine, ShellHostOptions options, QObject* parent = nullptr);
  ~ShellHost() override;

  // Takes over the server that holds the single-instance lock and listens for messages.
  void adoptServer(std::unique_ptr<class InstanceServer> server);

  ShellContext& context() { return *context_; }
  SettingsStore& settings() { return *settings_; }
  ProgramFiles& files() { return files_; }
  const TCmdParamLine& commandLine() const { return commandLine_; }
  sibling::Coordinator& coordinator() { return *coordinator_; }

  // The engine's start and finish. Without hooks (a window without an engine) the host runs the
  // log-on and the work folder itself and reads the configuration for the sounds and the tips.
  std::function<bool()> engineStart;
  std::function<void(bool goNext)> engineFinish;
  // The place name of the own number for the information window (tariff tables).
  std::function<std::string(const TConfig&)> placeOfOwnNumber;

  // Host OnLogOn: the start parameters; false ends the program quietly. The path comes in as the
  // current work folder and goes out as the chosen one.
  bool OnLogOn(std::string& pathOfWorks);
  // The work-folder part of the host's OnDefineExchange: "WDIR:" wins; the folder and its
  // subfolders DATA and BCKP are created and it becomes the work folder. True when the
  // configuration data file exists there.
  bool defineWorkFolder(std::string& pathOfExchange);
  // The own-number question of OnInit (see shell/ownnumber.h); nothing when the user cancelled.
  std::optional<std::string> askOwnNumber(const std::string& configured,
                                          std::function<bool(const std::string&)> isValid,
                                          std::function<std::string(const std::string&)> renumber,
                                          std::function<bool(const std::string&)> accept);

  // The configuration record while loaded (sounds, tips, the information window).
  void setConfiguration(const TConfig* config);
  // Whether the window settings reset asked for at log-on still has to reach the view widths;
  // the caller applies resetHeaderWidths once the configuration is loaded, then clears it.
  bool headerWidthsResetPending = false;

  // Attaches the main window; creates the tray icon.
  void attachWindow(ShellWindow* window);
  ShellWindow* window() const { return window_; }
  TrayIcon* trayIcon() const { return tray_.get(); }

  // The start-up sequence around a successful engine start: the start-up dispatch, the begin
  // sound, the log line, the sign-on to the sibling. Returns the posts made.
  std::vector<int> afterStart(bool firstRunAfterInstall);
  // Shown: the version note and the desktop-shortcut question.
  void windowShown();
  // The whole start of the program (log-on, work folder, configuration, window, start-up dispatch).
  bool start(ShellWindow* window);

  // Posts an application message; it is handled once control returns to the event loop.
  void post(int message);
  void handleApplicationMessage(int message);
  const std::vector<int>& handledMessages() const { return handled_; }
  // The file that 1124/1131 open (the default data file unless the command line named one).
  QString fileToOpen;
  bool startupActionPending() const { return actionPending_; }

  // AnnounceToLoader: the sign-on and sign-off to the sibling capture program.
  void AnnounceToLoader(bool on);
  void handleMessage(const sibling::Message& m);

  // The close query: true when the window may close.
  bool closeQuery();
  // The end command ("&Konec"): the sounds, then the window closes.
  void endCommand(bool fromToolButton);
  // The orderly shutdown after the window closed; `startFailed` skips the engine's finish.
  void shutdown(bool startFailed = false);

  void showAbout();
  void showInformation();

 private:
  void bringWindowForward();
  ProgramFiles& files_;
  const TCmdParamLine& commandLine_;
  ShellHostOptions options_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<ShellContext> context_;
  std::unique_ptr<sibling::Coordinator> coordinator_;
  std::unique_ptr<class InstanceServer> server_;
  std::unique_ptr<TrayIcon> tray_;
  ShellWindow* window_ = nullptr;
  QPointer<QWidget> windowWidget_;
  TConfig ownConfig_;
  const TConfig* config_ = nullptr;
  InstallInfo installInfo_;
  std::vector<int> handled_;
  bool actionPending_ = false;
  bool shutDown_ = false;
};

}  // namespace zunda::ui
