#include "ui/options/settingsgallery.h"

#include <QDir>
#include <QTabWidget>

#include "ui/common/windowgallery.h"
#include "ui/options/optionsdialog.h"
#include "ui/options/propertiesdialog.h"
#include "ui/users/useradmindialog.h"

namespace zunda::ui {

namespace {

TConfig& sampleConfig() {
  static TConfig c = [] {
    TConfig s;
    s.syCallerUTO = "2";
    s.syCallerNumber = "224901234";
    s.optParameters = 5672;
    s.fiLocalDelay = 20;
    s.fiForeignDelay = 20;
    s.fiCityDelay = 20;
    s.fiOtherDelay = 15;
    s.fiNatioSign = "+420;00420";
    s.fiPayImpuls = 0.8;
    s.fiPayFinalTop = 21;
    s.tiWriteHeader = true;
    s.exCurrentType = "PEXA 200";
    s.gsmOznaceni = "GSM brána Šumperk";
    s.wiWavesLookForSx = "81";
    s.fiExternalRoutineActive = true;
    s.fiExternalRoutinePath = "/opt/převod/převod.sh";
    return s;
  }();
  return c;
}

// A dialog opened on one of its tabs.
QWidget* onTab(QDialog* d, int tab) {
  if (auto* tabs = d->findChild<QTabWidget*>(QStringLiteral("tabs"))) tabs->setCurrentIndex(tab);
  return d;
}

UserStore& sampleStore() {
  static UserStore store({QDir::temp().filePath(QStringLiteral("zunda-gallery-users.ini")).toStdString(), {}});
  return store;
}

}  // namespace

void registerSettingsWindows() {
  static const char* optionTabs[] = {"provoz", "impuls", "obecne", "tisky", "ustredna", "gsm", "dny", "prichozi"};
  for (int i = 0; i < 8; ++i)
    registerGalleryWindow(QStringLiteral("options-") + QString::fromLatin1(optionTabs[i]), [i] {
      OptionsHost host;
      host.acceptOwnNumber = [](TConfig&, const std::string&) { return true; };
      return onTab(new OptionsDialog(sampleConfig(), host), i);
    });
  static const char* propertyTabs[] = {"obecne", "heslo", "prevod", "odposlech"};
  for (int i = 0; i < 4; ++i)
    registerGalleryWindow(QStringLiteral("properties-") + QString::fromLatin1(propertyTabs[i]), [i] {
      static PropertiesStoreValues values;
      PropertiesHost host;
      host.users = &sampleStore();
      host.loggedInName = "Jiřina Šťastná";
      return onTab(new PropertiesDialog(sampleConfig(), values, host), i);
    });
  registerGalleryWindow(QStringLiteral("user-administration"), [] {
    auto* d = new UserAdminDialog(sampleStore(), sampleConfig());
    return d;
  });
}

}  // namespace zunda::ui
