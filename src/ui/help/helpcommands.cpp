#include "ui/help/helpcommands.h"

#include <QRandomGenerator>
#include <filesystem>

#include "base/config.h"
#include "engine/tarificator.h"
#include "ui/common/commandcontext.h"
#include "ui/common/commandrouter.h"
#include "ui/common/dialogs.h"
#include "ui/common/loadaccess.h"
#include "ui/common/viewaccess.h"
#include "ui/help/helpwindow.h"
#include "ui/help/tipsdialog.h"
#include "ui/shell/hostservices.h"
#include "views/datafileops.h"

namespace zunda::ui {

namespace fs = std::filesystem;

HelpCommands::HelpCommands(CommandContext& context, ViewAccess& views, LoadAccess& loads)
    : ctx_(context), views_(views), loads_(loads) {}

void HelpCommands::route(CommandRouter& r) {
  r.route("actionAbout", [this] { about(); });
  // The manual and the installation notes are compiled into the program: always offered.
  r.route("actionNavod", [this] { manual(QString::fromLatin1(helppage::Manual)); });
  r.route("actionInstalace", [this] { manual(QString::fromLatin1(helppage::Installation)); });
  r.showWhen("actionNavod", [] { return true; });
  r.showWhen("actionInstalace", [] { return true; });
  r.route("actionTipy", [this] { tips(false); });
  r.route("actionZmeny", [this] { changeList(); });
  r.route("actionPruvodce", [this] { guide(); }, [this] { return !ctx_.busy(); });
  if (QAction* a = r.action(QStringLiteral("actionPruvodce")))
    a->setStatusTip(QStringLiteral("Jednoduchý průvodce pro začátek."));
}

void HelpCommands::about() { host::showAbout(ctx_.host()); }

void HelpCommands::manual(const QString& page) { showHelp(ctx_.dialogParent(), page); }

void HelpCommands::tips(bool atStart) {
  TConfig& config = ctx_.engine().config();
  const bool flag = config.optParameters & opt::ShowTip;
  if (atStart && !flag) return;
  const QStringList all = builtinTips();
  TipsDialog dialog(all, static_cast<int>(QRandomGenerator::global()->bounded(std::max<qsizetype>(1, all.size()))),
                    !flag, ctx_.dialogParent());
  // Closed with "Zavřít": the check box decides whether the tips come at the next start.
  if (runDialog(dialog) != QDialog::Accepted) return;
  if (dialog.dontShowAgain()) config.optParameters &= ~opt::ShowTip;
  else config.optParameters |= opt::ShowTip;
}

void HelpCommands::changeList() {
  HelpWindow* w = showHelp(ctx_.dialogParent(), QString::fromLatin1(helppage::Changes));
  w->setWindowTitle(QStringLiteral("Změny po vydání"));
}

void HelpCommands::guide() {
  if (ctx_.busy()) return;
  GuideActions actions = guideActions_;
  actions.appendBuffer = [this] { appendBuffer(); };
  actions.process = [this](bool otherFile, const QString& file) { process(otherFile, file); };
  GuideDialog dialog(std::move(actions), ctx_.dialogParent());
  runDialog(dialog);
}

void HelpCommands::firstStart() {
  changeList();
  guide();
}

// "Připojit data z bufferu": the chosen file is appended to the raw data file as "Přičtení dat"
// does it, without that command's questions.
void HelpCommands::appendBuffer() {
  FileDialogRequest r;
  r.title = QStringLiteral("Přičtení souboru k pracovnímu souboru");
  r.folder = QString::fromStdString(ctx_.engine().files().WorkFolder().string());
  r.filter = qtFileFilter(QStringLiteral(
      "Pracovní (*.ZU,SAV,RES)|*.ZU;*.zu;*.SAV;*.sav;*.RES;*.res|Odložené (*.ZU?)|*.ZU?;*.zu?|Staré (*.PX)|*.PX;*.px|"
      "Obecné (*.TEL)|*.TEL;*.tel|Textové (*.TXT)|*.TXT;*.txt"));
  const QString file = chooseFile(ctx_.dialogParent(), r);
  if (file.isEmpty()) return;
  const fs::path dataFile = ctx_.engine().files().FileOfKind("zu");
  std::error_code ec;
  // Appending the raw data file to itself would double its calls.
  if (fs::exists(dataFile, ec) && fs::equivalent(file.toStdString(), dataFile, ec)) {
    ctx_.message(QStringLiteral("WAVESND37"), QStringLiteral("Vybraný soubor nelze připojit k souboru pracovnímu."),
                 MessageKind::Error);
    return;
  }
  try {
    appendFileTo(file.toStdString(), dataFile);
  } catch (const std::exception& e) {
    ctx_.message(QStringLiteral("WAVESND37"), QString::fromUtf8(e.what()), MessageKind::Error);
    return;
  }
  ctx_.log(QStringLiteral("Připojen soubor ") + file);
}

// "Zpracovat data": the open view closes and the raw data file (or the file named) is opened for
// viewing through the engine.
void HelpCommands::process(bool otherFile, const QString& file) {
  if (ctx_.busy()) return;
  views_.CloseView();
  const QString input = otherFile ? file : QString::fromStdString(ctx_.engine().files().FileOfKind("zu").string());
  ctx_.log(QStringLiteral("Otevřen soubor ") + input);
  loads_.OpenForView(input);
}

}  // namespace zunda::ui
