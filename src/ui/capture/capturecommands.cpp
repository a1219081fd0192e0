/*
 * Routes the data-intake commands to their handlers and runs each against the shared command
 * context. The capture opens either the capture window or, when external loading is configured,
 * the external-load dialog. Both read their last choices from the per-user settings before they
 * open and write them back afterwards. The editor, viewer and conversions use the "zu" raw data
 * file only when it exists on disk. The overflow import keeps one piece of state, importFailed_,
 * which stops idle retries after the first failure; captureAllowed_, set from outside, gates the
 * two capture routes.
 */
#include "ui/capture/capturecommands.h"

#include <QApplication>
#include <cstdlib>

#include "base/startsettings.h"
#include "engine/tarificator.h"
#include "exchange/capturesettings.h"
#include "exchange/pluginmanager.h"
#include "ui/capture/capturedialog.h"
#include "ui/capture/conversionsdialog.h"
#include "ui/capture/externalloaddialog.h"
#include "ui/capture/rebuilddialog.h"
#include "ui/capture/texteditordialog.h"
#include "ui/common/commandcontext.h"
#include "ui/common/commandrouter.h"
#include "ui/common/dialogs.h"
#include "ui/common/loadaccess.h"
#include "ui/common/viewaccess.h"
#include "ui/shell/hostservices.h"
#include "ui/shell/shellcontext.h"
#include "views/datafileops.h"

namespace zunda::ui {

CaptureCommands::CaptureCommands(CommandContext& context, ViewAccess& views, LoadAccess& loads)
    : ctx_(context), views_(views), loads_(loads) {}

namespace {

// What the capture window keeps per user beside the com* and ping* settings: where the data come
// from and the silence watch.
constexpr char kCaptureSection[] = "ZuCapture";

}  // namespace

// Only the two capture routes carry an enable rule. Of the other handlers, only rebuild checks the
// busy state itself.
void CaptureCommands::route(CommandRouter& r) {
  auto allowed = [this] { return captureAllowed(); };
  r.route(
      "actionUstredna", [this] { capture(); }, allowed);
  r.route(
      "spiLoad", [this] { capture(); }, allowed);
  r.route("actionZnovusestaveni", [this] { rebuild(); });
  r.route("actionEditor", [this] { editor(); });
  r.route("spiEditor", [this] { editor(); });
  r.route("actionProhlizec", [this] { viewer(); });
  r.route("actionPrevody", [this] { conversions(); });
  r.route("spiTextUtils", [this] { conversions(); });
}

bool CaptureCommands::captureAllowed() const {
  // Read from the settings each time, so that the options dialog's changes count at once.
  const TConfig& config = ctx_.engine().config();
  // Both must hold: the flag from setCaptureAllowed, which starts false, and either the
  // serial-port option or the external-loading option.
  return captureAllowed_ && (config.comCanOpen || config.fiExternalRoutineLoading);
}

void CaptureCommands::capture() {
  // The rule is checked again here, so a call that bypasses the router's enable rule also does
  // nothing, and neither log line is written.
  if (ctx_.busy() || !captureAllowed()) return;
  TTarificator& engine = ctx_.engine();
  TConfig& config = engine.config();
  ShellHost* host = ctx_.host();
  ctx_.log(QStringLiteral("Zahájení čtení dat z ústředny"));
  // External loading takes precedence over the capture window when both options are on.
  if (config.fiExternalRoutineLoading) {
    externalLoad();
  } else {
    CaptureWindowValues v;
    v.settings = CaptureSettings::fromConfig(config);
    v.showSetupPanel = config.comShowSetupPanelInTelephon;
    // A missing or unknown Source value falls back to serial; only "tcp" and "listen" pick the
    // network kinds. The write-back below maps the kinds to the same three words, so the stored
    // value round-trips.
    const std::string kind = host::readSetting(host, kCaptureSection, "Source", "serial");
    v.source.kind = kind == "tcp"      ? CaptureSource::Kind::TcpClient
                    : kind == "listen" ? CaptureSource::Kind::TcpListen
                                       : CaptureSource::Kind::Serial;
    v.source.device = host::readSetting(host, kCaptureSection, "Device", "");
    v.source.address = host::readSetting(host, kCaptureSection, "Address", "");
    // std::atoi yields 0 for non-numeric text, and 0 is the dialog's "nehlídat", the watch
    // switched off.
    v.silenceMinutes = std::atoi(host::readSetting(host, kCaptureSection, "SilenceMinutes", "0").c_str());
    const ProgramFiles& files = engine.files();
    // Built from the program's "zu", "sav" and "bad" file kinds; the last member is left empty.
    const CaptureFiles out{files.FileOfKind("zu"), files.FileOfKind("sav"), files.FileOfKind("bad"), {}};
    // This returns after the window closes, and v then holds what the user left in the controls.
    // The window's log lines go to the context's activity log.
    OpenCaptureWindow(v, out, ctx_.dialogParent(), [this](const QString& line) { ctx_.log(line); });
    // Written back whether or not anything was received, so changed line or polling settings are
    // kept after a session that captured nothing.
    v.settings.toConfig(config);
    config.comShowSetupPanelInTelephon = v.showSetupPanel;
    host::writeSetting(host, kCaptureSection, "Source",
                       v.source.kind == CaptureSource::Kind::TcpClient   ? "tcp"
                       : v.source.kind == CaptureSource::Kind::TcpListen ? "listen"
                                                                         : "serial");
    host::writeSetting(host, kCaptureSection, "Device", v.source.device);
    host::writeSetting(host, kCaptureSection, "Address", v.source.address);
    host::writeSetting(host, kCaptureSection, "SilenceMinutes", std::to_string(v.silenceMinutes));
  }
  ctx_.log(QStringLiteral("Ukončení čtení dat z ústředny"));
  ctx_.commandStatesChanged();  // the default data file may be there to open now
}

// The ZuExternal section supplies the dialog's last values. For a first run the defaults are the
// configured routine path and the raw data file. Whatever the dialog holds afterwards is saved,
// even after a cancel.
void CaptureCommands::externalLoad() {
  TTarificator& engine = ctx_.engine();
  ShellHost* host = ctx_.host();
  constexpr char kSection[] = "ZuExternal";
  ExternalLoadValues v;
  // Flags are stored as "1" or "0"; any other stored text reads as false.
  v.usePlugin = host::readSetting(host, kSection, "UsePlugin", "0") == "1";
  v.program = host::readSetting(host, kSection, "Program", engine.config().fiExternalRoutinePath);
  v.parameters = host::readSetting(host, kSection, "Parameters", "");
  v.hidden = host::readSetting(host, kSection, "Hidden", "0") == "1";
  v.plugin = host::readSetting(host, kSection, "Plugin", "");
  v.input = host::readSetting(host, kSection, "Input", "");
  v.output = host::readSetting(host, kSection, "Output", engine.files().FileOfKind("zu").string());
  // Plug-ins of the "zuc" kind are scanned afresh from the program's folders on every opening;
  // conversions repeats the same scan.
  TPluginManager plugins(TPluginManager::programFolders(engine.files()));
  plugins.ScanPlugins("zuc");
  std::vector<TPluginsInfo> found;
  for (int i = 0; i < plugins.PluginCount(); ++i) found.push_back(plugins.GetPluginInfo(i));
  ExternalLoadDialog dialog(v, found, engine.config().exCurrentType, ctx_.dialogParent());
  // The result is kept before the values are saved, so a cancel still saves them, but only an
  // accepted dialog that names a file leads to a load.
  const bool load = runDialog(dialog) == QDialog::Accepted;
  v = dialog.values();
  host::writeSetting(host, kSection, "UsePlugin", v.usePlugin ? "1" : "0");
  host::writeSetting(host, kSection, "Program", v.program);
  host::writeSetting(host, kSection, "Parameters", v.parameters);
  host::writeSetting(host, kSection, "Hidden", v.hidden ? "1" : "0");
  host::writeSetting(host, kSection, "Plugin", v.plugin);
  host::writeSetting(host, kSection, "Input", v.input);
  host::writeSetting(host, kSection, "Output", v.output);
  if (load && !dialog.fileToLoad().isEmpty()) {
    // What the program or plug-in wrote is an input like the capture's: loaded through the intake
    // and moved into the backup folder.
    ctx_.log(QStringLiteral("Otevřen soubor ") + dialog.fileToLoad());
    loads_.OpenForView(dialog.fileToLoad(), true);
  }
}

namespace {
// Returns an empty name when the raw data file is missing or its existence can't be checked. The
// error code keeps fs::exists from throwing.
QString rawDataFileIfAny(TTarificator& engine) {
  std::error_code ec;
  const fs::path raw = engine.files().FileOfKind("zu");
  return fs::exists(raw, ec) ? QString::fromStdString(raw.string()) : QString();
}
}  // namespace

void CaptureCommands::editor() {
  const QString file = rawDataFileIfAny(ctx_.engine());
  ctx_.log(QStringLiteral("Editace souboru: ") + file);
  ShowTextEditor(file, ctx_.dialogParent());
  // Command states are refreshed because the raw data file may differ now.
  ctx_.commandStatesChanged();
}

void CaptureCommands::viewer() {
  ShowFileViewer(rawDataFileIfAny(ctx_.engine()), ctx_.dialogParent());
}

void CaptureCommands::conversions() {
  TTarificator& engine = ctx_.engine();
  TPluginManager plugins(TPluginManager::programFolders(engine.files()));
  plugins.ScanPlugins("zuc");
  std::vector<TPluginsInfo> found;
  for (int i = 0; i < plugins.PluginCount(); ++i) found.push_back(plugins.GetPluginInfo(i));
  ConversionsDialog dialog(engine.config(), engine.files().FileOfKind("idx"), found, rawDataFileIfAny(engine),
                           ctx_.dialogParent());
  runDialog(dialog);
}

void CaptureCommands::rebuild() {
  if (ctx_.busy()) return;
  // The view shows the calls of the working file that is about to be replaced.
  views_.CloseView();
  ctx_.log(QStringLiteral("Znovusestavení pracovního souboru"));
  // Success is logged only when RunRebuild returns true; command states are refreshed either way.
  if (RunRebuild(ctx_.engine().files(), ctx_.dialogParent()))
    ctx_.log(QStringLiteral("Pracovní soubor byl sestaven znovu"));
  ctx_.commandStatesChanged();
}

void CaptureCommands::runOverflowImport() {
  ShellHost* host = ctx_.host();
  // Nothing happens while busy or when the OvBuff start setting is off; a missing setting counts
  // as off.
  if (ctx_.busy() || !host::readBoolSetting(host, std::string(startkey::Section), std::string(startkey::OvBuff), false))
    return;
  const std::string name =
      host::readSetting(host, std::string(startkey::Section), std::string(startkey::OvBName), "Zunda.Rs");
  const ProgramFiles& files = ctx_.engine().files();
  fs::path buffer = name;
  // A relative name, the default Zunda.Rs included, is resolved in the work folder.
  if (buffer.is_relative()) buffer = files.WorkFolder() / buffer;
  std::error_code ec;
  // The import runs when either the buffer or its pending name from an earlier attempt exists.
  // Otherwise it returns quietly, and importFailed_ stays as it was.
  if (!fs::exists(buffer, ec) && !fs::exists(pendingOverflowName(buffer), ec)) return;
  try {
    // The busy cursor is restored on both paths, so a throwing import does not leave it set.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const auto bytes = importOverflowBuffer(buffer, files.FileOfKind("sav"), files.FileOfKind("zu"));
    QApplication::restoreOverrideCursor();
    // Beeps only when at least one byte was imported.
    if (bytes > 0) QApplication::beep();
  } catch (const std::exception& e) {
    QApplication::restoreOverrideCursor();
    // Told once: the ".RS$" file stays for the next start instead of a message at every idle moment.
    importFailed_ = true;
    // Reported through the current shell context when there is one; otherwise the failure is only
    // remembered in importFailed_.
    if (auto* ctx = ShellContext::current()) ctx->handleException(QString::fromUtf8(e.what()));
  }
}

void CaptureCommands::idleImport() {
  // runOverflowImport itself ignores importFailed_, so direct calls at start still try.
  if (!importFailed_) runOverflowImport();
}

}  // namespace zunda::ui
