#include "ui/options/settingscommands.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include "base/startsettings.h"
#include "engine/tarificator.h"
#include "shell/windowsettings.h"
#include "tariffs/tzudm2002.h"
#include "ui/common/commandcontext.h"
#include "ui/common/commandrouter.h"
#include "ui/common/loadaccess.h"
#include "ui/lists/listsdialog.h"
#include "ui/lists/renumberingdialog.h"
#include "ui/options/optionsdialog.h"
#include "ui/options/propertiesdialog.h"
#include "ui/shell/hostservices.h"
#include "ui/shell/shellcontext.h"
#include "ui/shell/shellhost.h"
#include "ui/shell/startparamsdialog.h"

namespace zunda::ui {

SettingsCommands::SettingsCommands(CommandContext& context, LoadAccess& loads) : ctx_(context), loads_(loads) {}

void SettingsCommands::route(CommandRouter& r) {
  r.route("actionSeznamu", [this] { lists(); });
  r.route("spiLists", [this] { lists(); });
  r.route("actionMoznosti", [this] { options(); });
  r.route("spiOptions", [this] { options(); });
  r.route("actionVlastnosti", [this] { properties(); });
  r.route("spiProperties", [this] { properties(); });
}

void SettingsCommands::options() {
  TTarificator& engine = ctx_.engine();
  ShellHost* host = ctx_.host();
  QWidget* parent = ctx_.dialogParent();
  ctx_.log(QStringLiteral("Přednastavení parametrů"));
  OptionsHost h;
  h.readOnly = host && host->context().readOnly;
  h.programFolder = QCoreApplication::applicationDirPath().toStdString();
  if (!engine.data().DEF.empty()) h.mask = engine.data().DEF.front();
  if (host) {
    h.runStartParams = [host, parent]() -> std::optional<bool> {
      SettingsStore& store = host->settings();
      store.writeBool(startkey::Section, startkey::OvNoShow, false);
      std::string path;
      StartParamsOut out;
      std::string preselected = store.readString(startkey::Section, startkey::OvUser, "");
      if (!RunStartParams(store, QCoreApplication::applicationDirPath().toStdString(), path, out, preselected, parent,
                          true))
        return std::nullopt;
      host->context().readOnly = out.OvReadOnly;
      return out.OvReadOnly;
    };
  }
  std::optional<std::string> mask;
  if (!ShowOptions(engine.config(), std::move(h), &mask, parent)) return;
  if (mask) {
    if (engine.data().DEF.empty()) engine.data().DEF.push_back(*mask);
    else engine.data().DEF.front() = *mask;
  }
  loads_.Refilter();  // an open view takes the new settings
}

void SettingsCommands::properties() {
  TTarificator& engine = ctx_.engine();
  ShellHost* host = ctx_.host();
  PropertiesStoreValues values;
  values.OvStateSave =
      host::readBoolSetting(host, std::string(startkey::Section), std::string(startkey::OvStateSave), false);
  values.OvNoTips = host::readBoolSetting(host, std::string(startkey::Section), std::string(startkey::OvNoTips), false);
  values.OvNoShow = host::readBoolSetting(host, std::string(startkey::Section), std::string(startkey::OvNoShow), false);
  UserStore users(UserStore::defaultLocation(engine.files().baseName()));
  PropertiesHost h;
  h.users = &users;
  h.loggedInName = unshiftName(engine.config().fiUserName);
  h.dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
  h.programPath = QCoreApplication::applicationFilePath().toStdString();
  if (host) h.resetWindows = [host] { ResetWindowSettings(host->settings()); };
  if (!ShowProperties(engine.config(), values, std::move(h), ctx_.dialogParent())) return;
  if (host) {
    SettingsStore& store = host->settings();
    store.writeBool(startkey::Section, startkey::OvStateSave, values.OvStateSave);
    store.writeBool(startkey::Section, startkey::OvNoTips, values.OvNoTips);
    store.writeBool(startkey::Section, startkey::OvNoShow, values.OvNoShow);
  }
}

void SettingsCommands::lists(int tab) {
  TTarificator& engine = ctx_.engine();
  if (!RunListsDialog(engine.data(), engine.config(), tab, engine.tables().text("Internet2002"), ctx_.dialogParent()))
    return;
  engine.rebuildLists();
  loads_.RefreshNames();
}

void SettingsCommands::renumbering() {
  RenumberingDialog dialog(TzuDM2002::shared().renumbering(), ctx_.dialogParent());
  dialog.exec();
}

}  // namespace zunda::ui
