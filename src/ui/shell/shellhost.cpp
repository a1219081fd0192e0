#include "ui/shell/shellhost.h"

#include <QApplication>
#include <QMetaObject>
#include <QWidget>

#include "base/configdata.h"
#include "base/programfiles.h"
#include "core/strutil.h"
#include "shell/ownnumber.h"
#include "shell/startupdispatch.h"
#include "shell/windowsettings.h"
#include "ui/common/dialogs.h"
#include "ui/shell/infowindow.h"
#include "ui/shell/instanceserver.h"
#include "ui/shell/shellwindow.h"
#include "ui/shell/startparamsdialog.h"
#include "ui/shell/trayicon.h"

namespace zunda::ui {

namespace {
QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
std::string withSeparator(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}
}  // namespace

ShellHost::ShellHost(ProgramFiles& files, const TCmdParamLine& commandLine, ShellHostOptions options, QObject* parent)
    : QObject(parent), files_(files), commandLine_(commandLine), options_(std::move(options)) {
  settings_ = std::make_unique<SettingsStore>(options_.settingsFile);
  context_ = std::make_unique<ShellContext>(*settings_);
  context_->errors.ErrorLog = files_.BesideExecutable(".ERR");
  context_->log.LogFile = files_.BesideExecutable(".LOG");
  // Without user accounts the logs name the account's owner.
  context_->log.LogName = context_->system.RegOwner;
  context_->errors.UserName = context_->log.LogName;
  context_->workFolder = QString::fromStdString(withSeparator(files_.WorkFolder().string()));

  sibling::Coordinator::Hooks hooks;
  const QString siblingName = q(sibling::SiblingWindowClass);
  hooks.siblingExists = [siblingName] { return isListening(siblingName); };
  hooks.sendToSibling = [siblingName](const sibling::Message& m) { sendMessages(siblingName, {m}); };
  hooks.setCaptureEnabled = [this](bool on) {
    if (window_) window_->setCaptureCommandsEnabled(on);
  };
  hooks.showIndicator = [this](bool on) {
    if (window_) window_->setCaptureIndicatorVisible(on);
  };
  hooks.focusMainWindow = [this] { bringWindowForward(); };
  hooks.overflowImportOn = [this] { return settings_->readBool(startkey::Section, startkey::OvBuff, false); };
  hooks.postOverflowImport = [this] { post(post::OverflowImport); };
  hooks.openFile = [this](const std::string& file) {
    // A file handed over by a second start is opened as if named at this start, and at once.
    auto a = startupDispatch({file}, true, false, 0);
    if (a.fileToOpen) fileToOpen = QString::fromStdString(*a.fileToOpen);
    for (int n : a.posts) post(n);
  };
  coordinator_ = std::make_unique<sibling::Coordinator>(std::move(hooks));
}

ShellHost::~ShellHost() {
  if (!shutDown_) {
    try {
      settings_->sync();
    } catch (const std::exception&) {
    }
  }
}

void ShellHost::adoptServer(std::unique_ptr<InstanceServer> server) {
  server_ = std::move(server);
  if (server_)
    connect(server_.get(), &InstanceServer::messageReceived, this,
            [this](const sibling::Message& m) { handleMessage(m); });
}

bool ShellHost::OnLogOn(std::string& pathOfWorks) {
  StartParamsOut out;
  std::string path = pathOfWorks;
  bool logged = RunStartParams(*settings_, files_.HomeFolder().string(), path, out, {},
                               windowWidget_ ? windowWidget_.data() : nullptr);
  if (!logged) return false;
  if (!path.empty() && path != pathOfWorks) pathOfWorks = path;
  context_->log.Enabled = out.OvLog;
  context_->readOnly = out.OvReadOnly;
  context_->openAtStart = out.OvTest;
  if (out.OvStandard) {
    ResetWindowSettings(*settings_);
    headerWidthsResetPending = true;
  }
  try {
    settings_->sync();
  } catch (const std::exception& e) {
    context_->handleException(QString::fromStdString(e.what()));
  }
  return true;
}

bool ShellHost::defineWorkFolder(std::string& path) {
  std::string wdir = commandLine_.SwitchValue(sw::WDir);
  if (!wdir.empty()) path = wdir;
  if (!path.empty()) {
    path = withSeparator(path);
    std::error_code ec;
    fs::create_directories(fs::path(path) / "DATA", ec);
    fs::create_directories(fs::path(path) / "BCKP", ec);
    files_.SetWorkFolder(path);
    context_->workFolder = QString::fromStdString(withSeparator(files_.WorkFolder().string()));
  }
  std::error_code ec;
  return fs::is_regular_file(files_.FileOfKind("dt"), ec);
}

std::optional<std::string> ShellHost::askOwnNumber(const std::string& configured,
                                                   std::function<bool(const std::string&)> isValid,
                                                   std::function<std::string(const std::string&)> renumber,
                                                   std::function<bool(const std::string&)> accept) {
  OwnNumberHooks h;
  h.isValid = std::move(isValid);
  h.renumber = std::move(renumber);
  h.accept = std::move(accept);
  h.ask = [this](const std::string& preset) -> std::optional<std::string> {
    auto answer = askText(windowWidget_, {QString::fromUtf8(kOwnNumberTitle), QString::fromUtf8(kOwnNumberPrompt),
                                          QString::fromStdString(preset)});
    if (!answer) return std::nullopt;
    return answer->toStdString();
  };
  h.refused = [this](const std::string& message) {
    ShowMessageWithSound(QStringLiteral("WAVESND22"), QString::fromUtf8(message), MessageKind::Warning, false,
                         windowWidget_);
  };
  return resolveOwnNumber(configured, h);
}

void ShellHost::setConfiguration(const TConfig* config) {
  config_ = config;
  context_->setConfiguration(config);
}

void ShellHost::attachWindow(ShellWindow* window) {
  window_ = window;
  windowWidget_ = window ? window->widget() : nullptr;
  if (!windowWidget_) return;
  tray_ = std::make_unique<TrayIcon>(windowWidget_, q(settings_->readString("Maker", "Web", "")),
                                     q(settings_->readString("Maker", "Mail", "")));
  connect(tray_.get(), &TrayIcon::aboutRequested, this, &ShellHost::showAbout);
  connect(tray_.get(), &TrayIcon::endRequested, this, [this] { endCommand(false); });
  tray_->setVisible(true);
}

std::vector<int> ShellHost::afterStart(bool firstRunAfterInstall) {
  fileToOpen = QString::fromStdString(files_.FileOfKind("zu").string());
  auto actions = startupDispatch(commandLine_.fileArguments(), context_->openAtStart, firstRunAfterInstall,
                                 config_ ? config_->optParameters : 0);
  if (actions.fileToOpen) fileToOpen = QString::fromStdString(*actions.fileToOpen);
  actionPending_ = actions.actionPending;
  for (int n : actions.posts) post(n);
  context_->sounds.PlayWave(QStringLiteral("WAVESND32"));
  context_->writeLog(QStringLiteral("Zahájení činnosti programu:"));
  AnnounceToLoader(true);
  return actions.posts;
}

void ShellHost::windowShown() {
  if (config_ && !config_->syVersion.empty() && config_->syVersion != context_->compile.Version &&
      config_->syVersion != programVersionText()) {
    context_->writeLog(QStringLiteral("Verze programu [%1] je jiná než verze konfigu [%2]")
                           .arg(QString::fromStdString(context_->compile.Version),
                                QString::fromStdString(config_->syVersion)));
  }
  if (actionPending_ || !options_.desktopQuestion || options_.installInfoFile.empty() ||
      !installInfo_.InCDskp.empty())
    return;
  std::string answer = "?";
  if (askYesNo(windowWidget_, QString::fromUtf8(kDesktopQuestion))) {
    try {
      answer = createDesktopShortcut(desktopFolder(), kShortcutName, files_.executablePath()).string();
    } catch (const std::exception& e) {
      context_->handleException(QString::fromStdString(e.what()));
      return;  // not stored: asked again at the next start
    }
  }
  installInfo_.InCDskp = answer;
  try {
    writeDesktopShortcutAnswer(options_.installInfoFile, answer);
  } catch (const std::exception& e) {
    context_->handleException(QString::fromStdString(e.what()));
  }
}

bool ShellHost::start(ShellWindow* window) {
  if (!options_.installInfoFile.empty()) installInfo_ = readInstallInfo(options_.installInfoFile);
  attachWindow(window);
  bool started = false;
  if (engineStart) {
    started = engineStart();
  } else {
    std::string path = withSeparator(files_.WorkFolder().string());
    started = OnLogOn(path);
    if (started) {
      bool haveConfiguration = defineWorkFolder(path);
      if (haveConfiguration) {
        ConfigData data;
        auto result = data.LoadConfigData(files_.FileOfKind("dt"), ownConfig_);
        if (result.found) setConfiguration(&ownConfig_);
      }
      if (headerWidthsResetPending) {
        resetHeaderWidths(ownConfig_);
        headerWidthsResetPending = false;
      }
    }
  }
  if (!started) return false;
  afterStart(installInfo_.firstRunAfterInstall);
  return true;
}

void ShellHost::post(int message) {
  QMetaObject::invokeMethod(this, [this, message] { handleApplicationMessage(message); }, Qt::QueuedConnection);
}

void ShellHost::handleApplicationMessage(int message) {
  handled_.push_back(message);
  switch (message) {
    case post::OpenFile:
    case post::OpenFileAgain:
      context_->writeLog(QStringLiteral("Otevřen soubor ") + fileToOpen);
      if (window_) window_->openForView(fileToOpen);
      break;
    case post::ListsEditor:
      context_->writeLog(QStringLiteral("Otevřen editor položek"));
      if (window_) window_->openListsEditor();
      context_->writeLog(QStringLiteral("Uzavřen editor položek"));
      break;
    case post::Tips:
      if (config_ && (config_->optParameters & opt::ShowTip) && window_) window_->showTips();
      break;
    case post::OverflowImport:
      if (window_) window_->runOverflowImport();
      break;
    case post::ChangeList:
      if (window_) window_->showChangeList();
      break;
    default:
      break;  // 1126, 1127, 1128: no action
  }
}

void ShellHost::AnnounceToLoader(bool on) { coordinator_->AnnounceToLoader(on); }

void ShellHost::handleMessage(const sibling::Message& m) { coordinator_->handle(m); }

void ShellHost::bringWindowForward() {
  if (!windowWidget_) return;
  if (windowWidget_->isMinimized()) windowWidget_->showNormal();
  windowWidget_->show();
  windowWidget_->raise();
  windowWidget_->activateWindow();
  if (tray_) tray_->hideShowAction()->setText(QStringLiteral("&Skryj"));
}

bool ShellHost::closeQuery() {
  if (!window_ || !window_->isViewOpen()) return true;
  if (!askYesNo(windowWidget_, QStringLiteral("Opravdu si přejete ukončit práci ?"))) return false;
  window_->closeView();
  return true;
}

void ShellHost::endCommand(bool fromToolButton) {
  if (fromToolButton) context_->sounds.PlayWave(QStringLiteral("WAVESND04"));
  context_->sounds.PlayWave(QStringLiteral("WAVESND10"));
  if (windowWidget_) windowWidget_->close();
}

void ShellHost::shutdown(bool startFailed) {
  if (shutDown_) return;
  shutDown_ = true;
  if (window_ && window_->isViewOpen()) window_->closeView();
  if (window_) window_->saveToolBarLayout();
  if (tray_) tray_->setVisible(false);
  context_->writeLog(QStringLiteral("Ukončení činnosti programu."));
  if (!startFailed) {
    // OnFine: sign off from the sibling; the view is closed already.
    AnnounceToLoader(false);
    if (engineFinish) engineFinish(true);
  }
  setConfiguration(nullptr);
  try {
    settings_->sync();
  } catch (const std::exception& e) {
    context_->handleException(QString::fromStdString(e.what()));
  }
}

void ShellHost::showAbout() {
  context_->sounds.PlayWave(QStringLiteral("DEFAULTWAVE"));
  AboutBox box(context_->compile, windowWidget_);
  box.exec();
}

void ShellHost::showInformation() {
  TConfig defaults;
  const TConfig& c = config_ ? *config_ : defaults;
  std::string place = placeOfOwnNumber ? placeOfOwnNumber(c) : std::string();
  InfoWindow info(c, place, context_->compile, context_->workFolder.toStdString(), windowWidget_);
  info.exec();
}

}  // namespace zunda::ui
