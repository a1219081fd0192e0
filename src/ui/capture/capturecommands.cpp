#include "ui/capture/capturecommands.h"

#include <QApplication>
#include <cstdlib>

#include "base/startsettings.h"
#include "exchange/capturesettings.h"
#include "ui/capture/capturedialog.h"
#include "engine/tarificator.h"
#include "ui/common/commandcontext.h"
#include "ui/common/commandrouter.h"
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

void CaptureCommands::route(CommandRouter& r) {
  auto allowed = [this] { return captureAllowed(); };
  r.route("actionUstredna", [this] { capture(); }, allowed);
  r.route("spiLoad", [this] { capture(); }, allowed);
}

void CaptureCommands::capture() {
  if (ctx_.busy() || !captureAllowed()) return;
  TTarificator& engine = ctx_.engine();
  TConfig& config = engine.config();
  ShellHost* host = ctx_.host();
  ctx_.log(QStringLiteral("Zahájení čtení dat z ústředny"));
  if (config.fiExternalRoutineLoading) {
    externalLoad();
  } else {
    CaptureWindowValues v;
    v.settings = CaptureSettings::fromConfig(config);
    v.showSetupPanel = config.comShowSetupPanelInTelephon;
    const std::string kind = host::readSetting(host, kCaptureSection, "Source", "serial");
    v.source.kind = kind == "tcp"      ? CaptureSource::Kind::TcpClient
                    : kind == "listen" ? CaptureSource::Kind::TcpListen
                                       : CaptureSource::Kind::Serial;
    v.source.device = host::readSetting(host, kCaptureSection, "Device", "");
    v.source.address = host::readSetting(host, kCaptureSection, "Address", "");
    v.silenceMinutes = std::atoi(host::readSetting(host, kCaptureSection, "SilenceMinutes", "0").c_str());
    const ProgramFiles& files = engine.files();
    const CaptureFiles out{files.FileOfKind("zu"), files.FileOfKind("sav"), files.FileOfKind("bad"), {}};
    OpenCaptureWindow(v, out, ctx_.dialogParent(), [this](const QString& line) { ctx_.log(line); });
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

void CaptureCommands::externalLoad() {}

void CaptureCommands::runOverflowImport() {
  ShellHost* host = ctx_.host();
  if (ctx_.busy() ||
      !host::readBoolSetting(host, std::string(startkey::Section), std::string(startkey::OvBuff), false))
    return;
  const std::string name =
      host::readSetting(host, std::string(startkey::Section), std::string(startkey::OvBName), "Zunda.Rs");
  const ProgramFiles& files = ctx_.engine().files();
  fs::path buffer = name;
  if (buffer.is_relative()) buffer = files.WorkFolder() / buffer;
  std::error_code ec;
  if (!fs::exists(buffer, ec) && !fs::exists(pendingOverflowName(buffer), ec)) return;
  try {
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const auto bytes = importOverflowBuffer(buffer, files.FileOfKind("sav"), files.FileOfKind("zu"));
    QApplication::restoreOverrideCursor();
    if (bytes > 0) QApplication::beep();
  } catch (const std::exception& e) {
    QApplication::restoreOverrideCursor();
    // Told once: the ".RS$" file stays for the next start instead of a message at every idle moment.
    importFailed_ = true;
    if (auto* ctx = ShellContext::current()) ctx->handleException(QString::fromUtf8(e.what()));
  }
}

void CaptureCommands::idleImport() {
  if (!importFailed_) runOverflowImport();
}

}  // namespace zunda::ui
