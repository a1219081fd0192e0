/*
 * Connects the settings menu and panel actions to their dialogs and, after each accepted dialog,
 * pushes the result into the engine and the open view. options and properties assemble a host of
 * callbacks over the engine, the shell host and the settings store, run the dialog, then apply
 * what came back. For options that is the mask in the first [DEF] line; for properties it is the
 * three start-section flags. lists and operators write their edits into the engine data, rebuild
 * the engine's lists and refresh the loaded names.
 */
#include "ui/options/settingscommands.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include "base/startsettings.h"
#include "engine/tarificator.h"
#include "engine/tarificatormobile.h"
#include "shell/windowsettings.h"
#include "tariffs/tzudm2002.h"
#include "ui/common/commandcontext.h"
#include "ui/common/commandrouter.h"
#include "ui/common/dialogs.h"
#include "ui/common/loadaccess.h"
#include "ui/install/installdialog.h"
#include "ui/install/maskeditdialog.h"
#include "ui/help/helpwindow.h"
#include "ui/lists/listsdialog.h"
#include "ui/options/printersetup.h"
#include "ui/lists/renumberingdialog.h"
#include "ui/lists/tariffprogramdialog.h"
#include "ui/options/operatorsdialog.h"
#include "ui/options/optionsdialog.h"
#include "ui/options/propertiesdialog.h"
#include "ui/shell/hostservices.h"
#include "ui/shell/shellcontext.h"
#include "ui/shell/shellhost.h"
#include "ui/shell/startparamsdialog.h"

namespace zunda::ui {

SettingsCommands::SettingsCommands(CommandContext& context, LoadAccess& loads) : ctx_(context), loads_(loads) {}

// The menu action and the panel item route to the same method; lists runs with its default tab -1,
// every tab.
void SettingsCommands::route(CommandRouter& r) {
  r.route("actionSeznamu", [this] { lists(); });
  r.route("spiLists", [this] { lists(); });
  r.route("actionMoznosti", [this] { options(); });
  r.route("spiOptions", [this] { options(); });
  r.route("actionVlastnosti", [this] { properties(); });
  r.route("spiProperties", [this] { properties(); });
  r.route("actionOperatoru", [this] { operators(); });
  r.route("actionTarifniPredpis", [this] { tariffPrograms(); });
}

void SettingsCommands::options() {
  TTarificator& engine = ctx_.engine();
  ShellHost* host = ctx_.host();
  QWidget* parent = ctx_.dialogParent();
  ctx_.log(QStringLiteral("Přednastavení parametrů"));
  OptionsHost h;
  h.showHelp = [parent](int) { showHelp(parent, QString::fromLatin1(helppage::Options)); };
  // Without a shell host readOnly stays false and the start parameters callback stays empty.
  h.readOnly = host && host->context().readOnly;
  h.programFolder = QCoreApplication::applicationDirPath().toStdString();
  // Only the first [DEF] line is offered as the mask; an empty DEF gives an empty mask.
  if (!engine.data().DEF.empty()) h.mask = engine.data().DEF.front();
  if (host) {
    h.runStartParams = [host, parent]() -> std::optional<bool> {
      SettingsStore& store = host->settings();
      // OvNoShow is cleared before the start parameters dialog runs, and stays cleared even if
      // that dialog is cancelled.
      store.writeBool(startkey::Section, startkey::OvNoShow, false);
      std::string path;
      StartParamsOut out;
      std::string preselected = store.readString(startkey::Section, startkey::OvUser, "");
      if (!RunStartParams(store, QCoreApplication::applicationDirPath().toStdString(), path, out, preselected, parent,
                          true))
        return std::nullopt;
      // On OK the chosen read-only mode goes into the shell context at once and is also returned
      // to the options dialog.
      host->context().readOnly = out.OvReadOnly;
      return out.OvReadOnly;
    };
  }
  // "Uložit novou": the installation for another configuration data file; the number list goes over.
  // The running configuration is not replaced under the engine, which writes it back at the end.
  h.installExchange = [this, &engine, parent](const std::string& file) {
    std::error_code ec;
    const fs::path current = engine.files().FileOfKind("dt");
    // equivalent is tried only when the target exists. An error there leaves it false, so a file
    // that cannot be compared goes on to installation.
    if (fs::exists(file, ec) && fs::equivalent(file, current, ec)) {
      ctx_.message(QStringLiteral("WAVESND37"),
                   QStringLiteral("Právě používanou konfiguraci nelze přepsat za chodu programu.\rZvolte jiný soubor."),
                   MessageKind::Error);
      return;
    }
    std::uint8_t code = 0;
    // Only a successful installation is logged.
    if (InstallExchange(parent, false, file, code, engine.data().SC))
      ctx_.log(QStringLiteral("Uložena nová konfigurace ") + QString::fromStdString(file));
  };
  // "Úprava masky": the guided mask builder (its "Editor" is the hand editor) on the current mask.
  h.editMask = [parent](const std::string& mask) -> std::optional<std::string> {
    MaskEditDialog dialog(QString::fromStdString(mask), parent);
    if (runDialog(dialog) != QDialog::Accepted) return std::nullopt;
    const QString result = dialog.resultMask();
    // An empty result counts as cancelled, so this path never sets DEF's first line to an empty
    // string.
    if (result.isEmpty()) return std::nullopt;
    return result.toStdString();
  };
  h.printerSetup = [parent] { runPrinterSetup(parent); };
  std::optional<std::string> mask;
  if (!ShowOptions(engine.config(), std::move(h), &mask, parent)) return;
  // A confirmed mask replaces DEF's first line, or becomes it when DEF is empty.
  if (mask) {
    if (engine.data().DEF.empty()) engine.data().DEF.push_back(*mask);
    else engine.data().DEF.front() = *mask;
  }
  loads_.Refilter();  // an open view takes the new settings
  ctx_.commandStatesChanged();  // "Ú&středna" follows fiExternalRoutineLoading and comCanOpen
}

void SettingsCommands::properties() {
  TTarificator& engine = ctx_.engine();
  ShellHost* host = ctx_.host();
  PropertiesStoreValues values;
  // The three start-section flags are read with false as the default and written back only after
  // OK and only with a shell host.
  values.OvStateSave =
      host::readBoolSetting(host, std::string(startkey::Section), std::string(startkey::OvStateSave), false);
  values.OvNoTips = host::readBoolSetting(host, std::string(startkey::Section), std::string(startkey::OvNoTips), false);
  values.OvNoShow = host::readBoolSetting(host, std::string(startkey::Section), std::string(startkey::OvNoShow), false);
  // The user store is local, so the pointer handed to the dialog is valid only during
  // ShowProperties.
  UserStore users(UserStore::defaultLocation(engine.files().baseName()));
  PropertiesHost h;
  h.showHelp = [this](int) { showHelp(ctx_.dialogParent(), QString::fromLatin1(helppage::Options)); };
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
  // On cancel nothing is rebuilt or refreshed.
  if (!RunListsDialog(engine.data(), engine.config(), tab, engine.tables().text("Internet2002"), ctx_.dialogParent()))
    return;
  // The engine's lists are rebuilt before the view refresh, so the names come from the rebuilt
  // lists.
  engine.rebuildLists();
  // An open view takes the new names and places, and the lists' effect on what passes the filter.
  loads_.RefreshNames();
  loads_.Refilter();
}

void SettingsCommands::listsEditor() {
  ctx_.log(QStringLiteral("Otevřen editor položek"));
  lists();
  ctx_.log(QStringLiteral("Uzavřen editor položek"));
}

void SettingsCommands::renumbering() {
  RenumberingDialog dialog(TzuDM2002::shared().renumbering(), ctx_.dialogParent());
  dialog.exec();
}

}  // namespace zunda::ui

namespace zunda::ui {

void SettingsCommands::tariffPrograms() {
  TariffProgramDialog dialog(builtinTariffSheets(ctx_.engine().tables()), ctx_.dialogParent());
  runDialog(dialog);
}

void SettingsCommands::operators() {
  TTarificator& engine = ctx_.engine();
  // The three parts are assigned back from edit only on OK, followed by a list rebuild and a names
  // refresh; unlike lists, no refilter follows.
  OperatorsEdit edit{engine.mobile().table(), engine.data().MJT, engine.data().EXT};
  if (!RunOperatorsDialog(edit, engine.files().HomeFolder(), engine.tables().worldListForMobileDialog(),
                          ctx_.dialogParent()))
    return;
  ctx_.log(QStringLiteral("Změna tarifů operátorů"));
  engine.mobile().table() = edit.table;
  engine.data().MJT = edit.mjt;
  engine.data().EXT = edit.ext;
  engine.rebuildLists();
  loads_.RefreshNames();
}

}  // namespace zunda::ui
