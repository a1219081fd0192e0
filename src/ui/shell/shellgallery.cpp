#include "ui/shell/shellgallery.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "shell/installinfo.h"
#include "shell/ownnumber.h"
#include "shell/startparams.h"
#include "ui/common/windowgallery.h"
#include "ui/shell/infowindow.h"
#include "ui/shell/startparamsdialog.h"
#include "ui/shell/trayicon.h"

namespace zunda::ui {

namespace {

// A start parameters dialog over an in-memory store with three configurations; the store and the
// model live as long as the dialog.
class SampleStartParams : public StartParamsDialog {
 public:
  SampleStartParams() : StartParamsDialog(model()) {}

 private:
  static StartParams& model() {
    static SettingsStore store;
    static bool filled = false;
    if (!filled) {
      store.writeString("Start", "OvDName", "/home/recepce/.local/share/Zunda/");
      store.writeString("OWN", "DodFirma", "Hotel U Zlaté štiky");
      store.writeString("OWN", "DodPerson", "Jiřina Šťastná");
      store.writeString("UserConf_A", "DodFirma", "Penzion Žluťoučký kůň");
      store.writeString("UserConf_A", "WDir", "/srv/zunda/penzion");
      store.writeString("UserConf_B", "DodPerson", "Řehoř Čermák");
      store.writeString("UserConf_B", "WDir", "/srv/zunda/kancelar");
      filled = true;
    }
    static StartParams m(store, "/home/recepce/.local/share/Zunda", "OWN");
    return m;
  }
};

QMessageBox* messageBox(QMessageBox::Icon icon, const QString& text, bool question) {
  auto* box = new QMessageBox(icon, QStringLiteral("Zunda"), text,
                              question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
  if (question) {
    box->button(QMessageBox::Yes)->setText(QStringLiteral("&Ano"));
    box->button(QMessageBox::No)->setText(QStringLiteral("&Ne"));
  }
  return box;
}

TConfig sampleConfig() {
  TConfig c;
  c.syCallerUTO = "2";
  c.syCallerNumber = "224901234";
  c.fiIdForeign = "00";
  c.syIDState = "420";
  c.exCurrentType = "TLINE";
  c.exExtsLines = 8;
  c.exIntsLines = 32;
  c.syRunCount = 128;
  return c;
}

}  // namespace

void registerShellWindows() {
  registerGalleryWindow(QStringLiteral("shell-startparams"), [] { return new SampleStartParams; });
  registerGalleryWindow(QStringLiteral("shell-information"), [] {
    return new InfoWindow(sampleConfig(), "Praha", programCompileInfo(), "/home/recepce/.local/share/Zunda/");
  });
  registerGalleryWindow(QStringLiteral("shell-about"), [] { return new AboutBox(programCompileInfo()); });
  registerGalleryWindow(QStringLiteral("shell-traymenu"), [] {
    // The menu alone, owned by the tray object that is parented to it.
    auto* tray = new TrayIcon(nullptr, QStringLiteral("https://example.org"), QString());
    QMenu* menu = tray->menu();
    menu->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* holder = new QWidget;
    tray->setParent(holder);
    menu->setParent(holder, Qt::Widget);
    menu->adjustSize();
    holder->resize(menu->sizeHint());
    menu->move(0, 0);
    menu->show();
    return holder;
  });
  registerGalleryWindow(QStringLiteral("shell-ownnumber"), [] {
    auto* d = new QInputDialog;
    d->setWindowTitle(QString::fromUtf8(kOwnNumberTitle));
    d->setLabelText(QString::fromUtf8(kOwnNumberPrompt));
    d->setTextValue(QStringLiteral("224901234"));
    d->setOkButtonText(QStringLiteral("OK"));
    d->setCancelButtonText(QStringLiteral("Zrušit"));
    return d;
  });
  registerGalleryWindow(QStringLiteral("shell-message-warning"), [] {
    return messageBox(QMessageBox::Warning, QString::fromUtf8(startparamsmsg::NoneChecked.data()), false);
  });
  registerGalleryWindow(QStringLiteral("shell-message-error"), [] {
    return messageBox(QMessageBox::Critical,
                      QStringLiteral("Program nedokázal správně nastartovat.\r\nMohl se vyskytnout problém v "
                                     "definičním souboru !"),
                      false);
  });
  registerGalleryWindow(QStringLiteral("shell-closequery"), [] {
    return messageBox(QMessageBox::Question, QStringLiteral("Opravdu si přejete ukončit práci ?"), true);
  });
  registerGalleryWindow(QStringLiteral("shell-desktopquestion"), [] {
    return messageBox(QMessageBox::Question, QString::fromUtf8(kDesktopQuestion), true);
  });
}

}  // namespace zunda::ui
