/*
 * Registers the gallery pictures of the settings windows: one per options-dialog tab, one per
 * properties-dialog tab, the user administration, one per lists-dialog tab, the renumbering, two
 * tariff-program pictures, and then the operator windows. Each registered factory builds a new
 * dialog whenever the gallery asks for its picture. The settings and the user store are
 * function-local statics, built once on first use, so every picture works on the same settings and
 * the same store. onTab picks the starting tab by looking up a child QTabWidget named "tabs".
 */
#include "ui/options/settingsgallery.h"

#include <QLineEdit>
#include <QTabWidget>

#include "engine/tarificator.h"
#include "tariffs/tzudm2002.h"
#include "ui/common/gallerysample.h"
#include "ui/common/windowgallery.h"
#include "ui/lists/listsdialog.h"
#include "ui/lists/renumberingdialog.h"
#include "ui/lists/tariffprogramdialog.h"
#include "ui/options/operatorsgallery.h"
#include "ui/options/optionsdialog.h"
#include "ui/options/propertiesdialog.h"
#include "ui/users/useradmindialog.h"

namespace zunda::ui {

namespace {

GallerySample& sample() { return GallerySample::instance(); }

// The sample's settings with a few of the values a hotel sets, so that the tabs show content.
TConfig& sampleConfig() {
  // The lambda runs only on the first call and starts from a copy of the sample engine's settings,
  // so the engine's own settings never receive these hotel values.
  static TConfig c = [] {
    TConfig s = sample().engine().config();
    s.fiLocalDelay = 20;
    s.fiForeignDelay = 20;
    s.fiCityDelay = 20;
    s.fiOtherDelay = 15;
    s.fiNatioSign = "+420;00420";
    s.fiPayImpuls = 0.8;
    s.fiPayFinalTop = 21;
    s.tiWriteHeader = true;
    s.gsmOznaceni = "GSM brána recepce";
    s.wiWavesLookForSx = "81";
    return s;
  }();
  return c;
}

// A dialog opened on one of its tabs.
QWidget* onTab(QDialog* d, int tab) {
  // A dialog without a child named "tabs" is returned on whatever tab it opens with.
  if (auto* tabs = d->findChild<QTabWidget*>(QStringLiteral("tabs"))) tabs->setCurrentIndex(tab);
  return d;
}

// The user store of the sample folder.
UserStore& sampleStore() {
  // Built once, on first use, from the ini file in the sample folder; the second member of the
  // braced initializer is left value-initialized.
  static UserStore store({(sample().folder() / "Zunda-Zizozu.ini").string(), {}});
  return store;
}

}  // namespace

void registerSettingsWindows() {
  static const char* optionTabs[] = {"provoz", "impuls", "obecne", "tisky", "ustredna", "gsm", "dny", "prichozi"};
  // The count of 8 matches the eight names in optionTabs. Each lambda captures its own index, so
  // each picture opens a different tab and is labelled with that tab's name.
  for (int i = 0; i < 8; ++i)
    registerGalleryWindow(
        [i] {
          OptionsHost host;
          // The host accepts every own number, so no picture is held up by a rejected number.
          host.acceptOwnNumber = [](TConfig&, const std::string&) { return true; };
          return onTab(new OptionsDialog(sampleConfig(), host), i);
        },
        QString::fromLatin1(optionTabs[i]));
  static const char* propertyTabs[] = {"obecne", "heslo", "prevod", "odposlech"};
  for (int i = 0; i < 4; ++i)
    registerGalleryWindow(
        [i] {
          // Being static, this one values object is shared by all four properties pictures and
          // lives until the program ends.
          static PropertiesStoreValues values;
          PropertiesHost host;
          host.users = &sampleStore();
          host.loggedInName = "Jiřina Šťastná";
          return onTab(new PropertiesDialog(sampleConfig(), values, host), i);
        },
        QString::fromLatin1(propertyTabs[i]));
  registerGalleryWindow([] { return new UserAdminDialog(sampleStore(), sampleConfig()); });

  // The lists dialog with all tabs, each tab a picture; it edits copies of the sample's lists.
  static const char* listTabs[] = {"uzle", "svet", "sluzby", "xcall", "svatky", "pobocky", "linky", "seznam", "icall"};
  for (int i = 0; i < ListsDialog::TabCount; ++i)
    registerGalleryWindow(
        [i] {
          // Holds the lists and settings that the dialog edits, so the edits never reach the
          // sample engine's own copies.
          struct Copies {
            ConfigData data = sample().engine().data();
            TConfig config = sample().engine().config();
          };
          auto* copies = new Copies;
          auto* d = new ListsDialog(copies->data, copies->config, -1,
                                    sample().engine().tables().text("Internet2002"));
          // The dialog keeps references into the copies, so they are deleted only after the dialog
          // itself is destroyed.
          QObject::connect(d, &QObject::destroyed, [copies] { delete copies; });
          return onTab(d, i);
        },
        QString::fromLatin1(listTabs[i]));
  registerGalleryWindow([] {
    auto* d = new RenumberingDialog(TzuDM2002::shared().renumbering());
    // Fills in an old number and runs compute, so the picture shows a computed result instead of
    // an empty form. The fill is skipped when no field named "editOld" exists.
    if (auto* old = d->findChild<QLineEdit*>(QStringLiteral("editOld"))) old->setText(QStringLiteral("0183645123"));
    d->compute();
    return d;
  });
  registerGalleryWindow([] { return new TariffProgramDialog(builtinTariffSheets(sample().engine().tables())); });
  registerGalleryWindow(
      [] {
        // Shows only the first line of the Internet2002 table as a single band sheet, labelled
        // "icall".
        auto band = parseInternetLine(sample().engine().tables().text("Internet2002").front());
        return new TariffProgramDialog({internetBandSheet(*band)});
      },
      QStringLiteral("icall"));
  // The operator windows are registered after all the settings windows.
  registerOperatorWindows();
}

}  // namespace zunda::ui
