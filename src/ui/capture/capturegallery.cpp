/*
 * Registers factory lambdas with the window gallery. Each lambda builds one data-intake window
 * filled from the shared GallerySample: the capture dialog with its setup panel, the capture
 * dialog while receiving, the rebuild dialog, the text editor and viewer, the conversions dialog
 * and the external-load dialog. The helpers in the anonymous namespace build the capture files and
 * window values that both capture windows start from. The sample is reached only when the gallery
 * calls a lambda. The one exception is the raw file path, which is read once during registration
 * and captured by value.
 */
#include "ui/capture/capturegallery.h"

#include "core/textfile.h"
#include "exchange/capturesession.h"
#include "exchange/pluginmanager.h"
#include "ui/capture/capturedialog.h"
#include "ui/capture/conversionsdialog.h"
#include "ui/capture/externalloaddialog.h"
#include "ui/capture/rebuilddialog.h"
#include "ui/capture/texteditordialog.h"
#include "ui/common/gallerysample.h"
#include "ui/common/windowgallery.h"

namespace zunda::ui {

namespace {

GallerySample& sample() {
  return GallerySample::instance();
}

CaptureFiles sampleFiles() {
  const ProgramFiles& f = sample().files();
  // The first three members come from the sample's program files, looked up by kind, and the
  // fourth is left empty.
  return {f.FileOfKind("zu"), f.FileOfKind("sav"), f.FileOfKind("bad"), {}};
}

// `setup` decides whether the window opens with its setup panel shown. The settings are built from
// the sample engine's configuration.
CaptureWindowValues sampleValues(bool setup) {
  CaptureWindowValues v;
  v.settings = CaptureSettings::fromConfig(sample().engine().config());
  v.source.device = "/dev/ttyUSB0";
  v.source.address = "192.168.1.20:9100";
  v.showSetupPanel = setup;
  v.silenceMinutes = 120;
  return v;
}

}  // namespace

void registerCaptureWindows() {
  registerGalleryWindow([] {
    auto* d = new CaptureDialog(sampleValues(true), sampleFiles());
    d->setSerialDevices({QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB0")});
    return d;
  });
  // The window while the exchange sends: the lines as they arrived, the counters and the state.
  registerGalleryWindow(
      [] {
        auto* d = new CaptureDialog(sampleValues(false), sampleFiles());
        quint64 bytes = 0, lines = 0;
        // Shows at most the first 24 lines of the sample raw file, and a file that cannot be read
        // gives no lines. Each line adds its length plus 2 for the line end, so 24 lines of 78
        // characters add up to 1920 bytes.
        for (const auto& line : readTextLines(sample().rawFile()).value_or(std::vector<std::string>{})) {
          if (lines == 24) break;
          d->addDisplayLine(QString::fromStdString(line));
          bytes += line.size() + 2;
          ++lines;
        }
        d->addMessage(QStringLiteral("Připojeno: /dev/ttyUSB0"), false);
        d->showState(static_cast<int>(CaptureState::Receiving));
        d->showCounters(bytes, bytes, lines, 0, 0);
        return d;
      },
      QStringLiteral("prijem"));
  registerGalleryWindow([] { return new RebuildDialog(sample().files()); });
  const QString raw = QString::fromStdString(sample().rawFile().string());
  registerGalleryWindow([raw] { return new TextEditorDialog(TextEditorDialog::Mode::Edit, raw); });
  registerGalleryWindow([raw] { return new TextEditorDialog(TextEditorDialog::Mode::View, raw); });
  registerGalleryWindow([raw] {
    // Static because ConversionsDialog keeps a reference to the config, so the config must outlive
    // every dialog. One copy is shared by all windows this lambda builds, and changes a converter
    // makes to it stay.
    static TConfig config = sample().engine().config();
    return new ConversionsDialog(config, sample().files().FileOfKind("idx"), {}, raw);
  });
  registerGalleryWindow([] {
    ExternalLoadValues v;
    v.program = "/opt/ustredna/stahni-hovory";
    v.parameters = "--port /dev/ttyUSB0 --out \"" + sample().files().FileOfKind("zu").string() + "\"";
    v.output = sample().files().FileOfKind("zu").string();
    TPluginManager plugins(TPluginManager::programFolders(sample().files()));
    // Scans the program folders and copies the info of every plug-in found into the dialog. With
    // none found, the dialog disables its plug-in choice.
    plugins.ScanPlugins("zuc");
    std::vector<TPluginsInfo> found;
    for (int i = 0; i < plugins.PluginCount(); ++i) found.push_back(plugins.GetPluginInfo(i));
    return new ExternalLoadDialog(v, found, sample().engine().config().exCurrentType);
  });
}

}  // namespace zunda::ui
