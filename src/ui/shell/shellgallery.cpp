#include "ui/shell/shellgallery.h"

#include <QInputDialog>
#include <QMessageBox>

#include "engine/tarificator.h"
#include "shell/installinfo.h"
#include "shell/ownnumber.h"
#include "shell/startparams.h"
#include "ui/common/dialogs.h"
#include "ui/common/gallerysample.h"
#include "ui/common/windowgallery.h"
#include "ui/shell/infowindow.h"
#include "ui/shell/startparamsdialog.h"
#include "ui/shell/trayicon.h"

namespace zunda::ui {

namespace {

GallerySample& sample() { return GallerySample::instance(); }

// A start parameters dialog over an in-memory store with the sample's work folder and two more
// configurations; the store and the model live as long as the dialog.
class SampleStartParams : public StartParamsDialog {
 public:
  SampleStartParams() : StartParamsDialog(model()) {}

 private:
  static StartParams& model() {
    static SettingsStore store;
    static bool filled = false;
    const std::string folder = sample().files().WorkFolder().string();
    if (!filled) {
      store.writeString("Start", "OvDName", folder);
      store.writeString("OWN", "DodFirma", "Hotel U Zlaté štiky");
      store.writeString("OWN", "DodPerson", "Jiřina Šťastná");
      store.writeString("UserConf_A", "DodFirma", "Penzion Žluťoučký kůň");
      store.writeString("UserConf_A", "WDir", "/srv/zunda/penzion");
      store.writeString("UserConf_B", "DodPerson", "Řehoř Čermák");
      store.writeString("UserConf_B", "WDir", "/srv/zunda/kancelar");
      filled = true;
    }
    static StartParams m(store, folder, "OWN");
    return m;
  }
};

QWidget* messageBox(MessageRequest::Type type, const QString& text) {
  return makeMessageBox(nullptr, {type, {}, text});
}

}  // namespace

void registerShellWindows() {
  registerGalleryWindow([] { return new SampleStartParams; });
  registerGalleryWindow([] {
    TTarificator& e = sample().engine();
    const TConfig& c = e.config();
    const std::string place =
        e.tables().DescribeNumber(c.syCallerNumber, c.fiIdNations, c.syCallerUTO, c.fiIdForeign).text;
    return new InfoWindow(c, place, programCompileInfo(), sample().files().WorkFolder().string());
  });
  registerGalleryWindow([] { return new AboutBox(programCompileInfo()); });
  registerGalleryWindow([] {
    // The menu itself is the tray object's; the picture shows it on a window of its own name.
    auto* tray = new TrayIcon(nullptr, QStringLiteral("https://example.org"), QString());
    QMenu* menu = tray->menu();
    menu->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* holder = new QWidget;
    holder->setObjectName(menu->objectName());
    tray->setParent(holder);
    menu->setParent(holder, Qt::Widget);
    menu->adjustSize();
    holder->resize(menu->sizeHint());
    menu->move(0, 0);
    menu->show();
    return holder;
  });
  registerGalleryWindow(
      [] {
        return makeInputBox(nullptr, {QString::fromUtf8(kOwnNumberTitle), QString::fromUtf8(kOwnNumberPrompt),
                                      QString::fromStdString(sample().engine().config().syCallerNumber)});
      },
      QStringLiteral("ownnumber"));
  registerGalleryWindow(
      [] {
        return messageBox(MessageRequest::Type::Warning, QString::fromUtf8(startparamsmsg::NoneChecked.data()));
      },
      QStringLiteral("warning"));
  registerGalleryWindow(
      [] {
        return messageBox(MessageRequest::Type::Error,
                          QStringLiteral("Program nedokázal správně nastartovat.\r\nMohl se vyskytnout problém v "
                                         "definičním souboru !"));
      },
      QStringLiteral("error"));
  registerGalleryWindow(
      [] { return messageBox(MessageRequest::Type::Question, QStringLiteral("Opravdu si přejete ukončit práci ?")); },
      QStringLiteral("closequery"));
  registerGalleryWindow(
      [] { return messageBox(MessageRequest::Type::Question, QString::fromUtf8(kDesktopQuestion)); },
      QStringLiteral("desktopquestion"));
}

}  // namespace zunda::ui
