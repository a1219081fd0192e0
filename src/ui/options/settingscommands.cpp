#include "ui/options/settingscommands.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include "base/startsettings.h"
#include "engine/tarificator.h"
#include "shell/windowsettings.h"
#include "tariffs/tzudm2002.h"
#include "ui/lists/listsdialog.h"
#include "ui/lists/renumberingdialog.h"
#include "ui/main/hostservices.h"
#include "ui/main/mainwindow.h"
#include "ui/options/optionsdialog.h"
#include "ui/options/propertiesdialog.h"
#include "ui/shell/shellcontext.h"
#include "ui/shell/shellhost.h"
#include "ui/shell/startparamsdialog.h"

namespace zunda::ui {

void commandOptions(MainWindow& window, ShellHost* host) {
  TTarificator& engine = window.engine();
  if (host) host->context().writeLog(QStringLiteral("Přednastavení parametrů"));
  OptionsHost h;
  h.readOnly = host && host->context().readOnly;
  h.programFolder = QCoreApplication::applicationDirPath().toStdString();
  if (!engine.data().DEF.empty()) h.mask = engine.data().DEF.front();
  if (host) {
    h.runStartParams = [host, &window]() -> std::optional<bool> {
      SettingsStore& store = host->settings();
      store.writeBool(startkey::Section, startkey::OvNoShow, false);
      std::string path;
      StartParamsOut out;
      std::string preselected = store.readString(startkey::Section, startkey::OvUser, "");
      if (!RunStartParams(store, QCoreApplication::applicationDirPath().toStdString(), path, out, preselected, &window,
                          true))
        return std::nullopt;
      host->context().readOnly = out.OvReadOnly;
      return out.OvReadOnly;
    };
  }
  std::optional<std::string> mask;
  if (!ShowOptions(engine.config(), std::move(h), &mask, &window)) return;
  if (mask) {
    if (engine.data().DEF.empty()) engine.data().DEF.push_back(*mask);
    else engine.data().DEF.front() = *mask;
  }
  if (window.isViewOpen()) window.Refilter();
}

void commandProperties(MainWindow& window, ShellHost* host) {
  TTarificator& engine = window.engine();
  PropertiesStoreValues values;
  values.OvStateSave = host::readBoolSetting(host, std::string(startkey::Section), std::string(startkey::OvStateSave), false);
  values.OvNoTips = host::readBoolSetting(host, std::string(startkey::Section), std::string(startkey::OvNoTips), false);
  values.OvNoShow = host::readBoolSetting(host, std::string(startkey::Section), std::string(startkey::OvNoShow), false);
  UserStore users(UserStore::defaultLocation(engine.files().baseName()));
  PropertiesHost h;
  h.users = &users;
  h.loggedInName = unshiftName(engine.config().fiUserName);
  h.dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
  h.programPath = QCoreApplication::applicationFilePath().toStdString();
  if (host) h.resetWindows = [host] { ResetWindowSettings(host->settings()); };
  if (!ShowProperties(engine.config(), values, std::move(h), &window)) return;
  if (host) {
    SettingsStore& store = host->settings();
    store.writeBool(startkey::Section, startkey::OvStateSave, values.OvStateSave);
    store.writeBool(startkey::Section, startkey::OvNoTips, values.OvNoTips);
    store.writeBool(startkey::Section, startkey::OvNoShow, values.OvNoShow);
  }
}

void commandLists(MainWindow& window, int tab) {
  TTarificator& engine = window.engine();
  if (!RunListsDialog(engine.data(), engine.config(), tab, engine.tables().text("Internet2002"), &window)) return;
  engine.rebuildLists();
  window.RefreshNames();
}

void commandRenumbering(QWidget* parent) {
  RenumberingDialog dialog(TzuDM2002::shared().renumbering(), parent);
  dialog.exec();
}

}  // namespace zunda::ui
