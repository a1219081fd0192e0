/*
 * Starts the graphical program. It first handles the switches that end early (help, version,
 * rendering every window), then sets up the Qt application, the program files, the single-instance
 * lock, the splash screen, and the shell host with the engine and main window, and runs the event
 * loop. A second start only forwards its file arguments to the running instance and ends. The
 * engine and the main window live on this function's stack until the loop returns and the host
 * shuts down.
 */
#include "app/gui/application.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QSessionManager>
#include <QSplashScreen>
#include <QTranslator>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "archive/tariffupdate.h"
#include "base/programfiles.h"
#include "core/strutil.h"
#include "engine/tarificator.h"
#include "shell/cmdparamline.h"
#include "shell/installinfo.h"
#include "shell/versioninfo.h"
#include "ui/common/logo.h"
#include "ui/common/windowgallery.h"
#include "ui/main/allwindows.h"
#include "ui/main/mainwindow.h"
#include "ui/shell/instanceserver.h"
#include "ui/shell/shellcontext.h"
#include "ui/shell/shellhost.h"

namespace zunda::gui {

using namespace zunda::ui;

namespace {

// Every exception that reaches the event loop goes to the error log and the exception box; the
// program continues.
class ZundaApplication : public QApplication {
 public:
  using QApplication::QApplication;
  // An exception from any event handler is caught here and reported; returning false tells Qt the
  // event was not handled, and the loop goes on.
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
      report(QString::fromStdString(e.what()));
    } catch (...) {
      report(QStringLiteral("Neznámá výjimka"));
    }
    return false;
  }

 private:
  static void report(const QString& message) {
    // Before a ShellContext exists, the message goes to stderr in the local 8-bit encoding.
    if (ShellContext* ctx = ShellContext::current()) ctx->handleException(message);
    else std::fprintf(stderr, "zunda: %s\n", message.toLocal8Bit().constData());
  }
};

std::string executablePath(const char* argv0) {
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(argv0) : p.string();
}

void printUsage() {
  std::cout << "Usage: zunda [switches] [FILE]\n\n"
               "  FILE                 a raw data file (.zu .sav .tel .px .rs) to open, or a configuration\n"
               "                       data file (.dt) whose lists to edit\n"
               "  --workdir DIR        work folder (also /WDIR:DIR)\n"
               "  --shared             working file in the folder shared by all users (/NTMACHINE)\n"
               "  --hintonset          row hints in the general view (/HintOnSet)\n"
               "  --setspeciallog      the engine's diagnostic lines in the activity log (/SetSpecialLog)\n"
               "  --cfgratexe          installation info file in the program's own folder (/CFGRATEXE)\n"
               "  --render-windows DIR render every window to DIR/<objectName>[-<part>].png and end\n"
               "  --version            print the version\n\n"
               "Switches may also stand in the parameter file ~/.local/share/Zunda/Zunda.prms, one a line.\n";
}

// Qt's own texts (file dialogs, standard buttons, context menus of text fields) in Czech, as every
// other text of the program is, whatever the desktop's language. Without the translations
// installed (Debian: qt6-translations-l10n) they stay English and the program runs as before.
void installCzechQtTexts(QApplication& app) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
  // Each catalogue gets its own translator parented to the application. One that fails to load is
  // deleted, so a missing catalogue leaves only its own texts in English.
  for (const char* catalogue : {"qtbase", "qtmultimedia"}) {
    auto* translator = new QTranslator(&app);
    if (translator->load(czech, QString::fromLatin1(catalogue), QStringLiteral("_"), folder))
      QApplication::installTranslator(translator);
    else
      delete translator;
  }
}

// The splash screen: the logo and the program's title.
QPixmap splashPicture() {
  // The picture is 360 by 160 pixels. The 96-pixel logo drawn at x 24 ends at x 120, and the texts
  // start at x 136, sixteen pixels to its right.
  QPixmap pm(360, 160);
  pm.fill(QColor(0x0b, 0x2e, 0x63));
  QPainter p(&pm);
  p.drawPixmap(24, 32, zundaLogo(96));
  p.setPen(Qt::white);
  QFont f = p.font();
  f.setPointSize(22);
  f.setBold(true);
  p.setFont(f);
  p.drawText(QRect(136, 40, 210, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Zunda"));
  f.setPointSize(10);
  f.setBold(false);
  p.setFont(f);
  p.drawText(QRect(136, 84, 210, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tarifikační program"));
  return pm;
}

}  // namespace

int runApplication(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  QString renderFolder;
  // These switches are checked before QApplication exists, so help and version work without a
  // display.
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      printUsage();
      return 0;
    }
    if (args[i] == "--version") {
      std::cout << "zunda " << programCompileInfo().Version << "\n";
      return 0;
    }
    if (args[i] == "--render-windows") {
      if (i + 1 >= args.size()) {
        std::cerr << "zunda: --render-windows needs a folder\n";
        return 2;
      }
      renderFolder = QString::fromStdString(args[i + 1]);
      args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
      // --render-windows and its folder are removed from args, so the parameter line never sees
      // them; only the first occurrence counts.
      break;
    }
  }
  // Rendering needs no display: the offscreen platform is chosen unless the environment already
  // names one.
  if (!renderFolder.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");

  // args was copied from argv above, so whatever Qt does with its own arguments does not change
  // it.
  ZundaApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zunda"));
  QApplication::setOrganizationName(QStringLiteral("BRENAL"));
  QApplication::setApplicationVersion(QString::fromStdString(programCompileInfo().Version));
  QApplication::setWindowIcon(zundaIcon());
  QApplication::setDesktopFileName(QStringLiteral("zunda"));
  installCzechQtTexts(app);

  // Render mode ends right after the gallery, with code 1 if any window failed, before the program
  // files or the instance lock are touched.
  if (!renderFolder.isEmpty()) {
    registerAllWindows();
    QStringList failures;
    const QStringList written = renderGallery(renderFolder, &failures);
    for (const auto& f : written) std::cout << f.toStdString() << "\n";
    for (const auto& f : failures) std::cerr << "zunda: could not render " << f.toStdString() << "\n";
    return failures.isEmpty() ? 0 : 1;
  }

  const std::string exe = executablePath(argv[0]);
  const std::string base = baseNameOfExecutable(exe);
  TCmdParamLine& commandLine = TCmdParamLine::instance();
  // The parameter file sits in the XDG data folder under the executable's base name, and is read
  // together with the remaining arguments.
  commandLine.load(xdgDataHome() / base / (base + ".prms"), args);

  ProgramFilesOptions fileOptions;
  fileOptions.executablePath = exe;
  fileOptions.workFolder = commandLine.SwitchValue(sw::WDir);
  // Either of the two machine switches selects the folder shared by all users.
  fileOptions.sharedMode = commandLine.HasSwitch({sw::NtMachine, sw::XpMachine});
  ProgramFiles::init(fileOptions);
  ProgramFiles& files = ProgramFiles::instance();
  installTariffUpdate(files);

  // One instance only: a second start brings the running window forward, hands over its files
  // and ends without creating any window.
  auto server = std::make_unique<InstanceServer>();
  // When the lock is held elsewhere, the holder is sent an instance message and one open-file
  // message per file argument. The paths are made absolute because the running instance has its
  // own working directory.
  if (!server->acquire(QString::fromStdString(base))) {
    std::vector<sibling::Message> messages = {{std::string(sibling::InstanceMessage), 0, {}}};
    for (const auto& f : commandLine.fileArguments())
      messages.push_back({std::string(sibling::OpenFileMessage), 0, std::filesystem::absolute(f).string()});
    if (!sendMessages(
            QString::fromUtf8(sibling::InstanceMessage.data(), static_cast<int>(sibling::InstanceMessage.size())),
            messages))
      std::cerr << "zunda: another instance holds the lock but does not answer\n";
    // The second start ends with code 0 even when the holder does not answer; only the message
    // tells.
    return 0;
  }
  // Listening starts only after the lock is acquired.
  server->listen();

  QSplashScreen splash(splashPicture());
  splash.show();
  // processEvents lets the splash screen paint before the slower setup below.
  QApplication::processEvents();

  ShellHostOptions options;
  options.settingsFile = SettingsStore::defaultPath(base);
  options.installInfoFile = installInfoPath(commandLine.HasSwitch(sw::CfgRatExe), files.HomeFolder(), base);
  ShellHost host(files, commandLine, options);
  // The host takes ownership of the server and with it the instance lock for the rest of the run.
  host.adoptServer(std::move(server));
  // The engine lives as long as the main window that hosts it.
  TTarificator engine(files);
  MainWindow window(&host, engine);
  // Engine starts and finishes that the host asks for are carried out by the main window.
  host.engineStart = [&window] { return window.startEngine(); };
  host.engineFinish = [&window](bool goNext) { window.finishEngine(goNext); };
  // QSplashScreen::finish waits until the window is shown and then closes the splash.
  splash.finish(&window);

  if (!host.start(&window)) return 0;  // the start was declined: end quietly, nothing saved

  // Ending the desktop session goes through the same close query.
  QObject::connect(&app, &QGuiApplication::commitDataRequest, &host, [&host](QSessionManager& manager) {
    // Without interaction the session ends unasked; with it, a declined close query cancels the
    // logout.
    if (manager.allowsInteraction() && !host.closeQuery()) manager.cancel();
  });
  window.show();
  host.windowShown();
  // After the loop returns, the host shuts down while the window and the engine still exist.
  int rc = QApplication::exec();
  host.shutdown();
  return rc;
}

}  // namespace zunda::gui
