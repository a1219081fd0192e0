// The main window's menus, pop-up menus, tool bar and status bar, and which commands are enabled.
#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include "ui/main/activityindicator.h"
#include "ui/main/hostservices.h"
#include "ui/main/listframe.h"
#include "ui/main/mainwindow.h"
#include "ui/main/recordtableview.h"
#include "ui/main/toolbarpresets.h"
#include "ui/options/settingscommands.h"

namespace zunda::ui {

namespace {

struct ToolButtonDef {
  const char* name;
  const char* caption;
  const char* hint;
  QStyle::StandardPixmap icon;
};

const ToolButtonDef kToolButtons[] = {
    {"spiOpen", "Otevřít", "Otevření datového souboru", QStyle::SP_DialogOpenButton},
    {"spiLoad", "Ústředna", "Čtení dat z ústředny", QStyle::SP_DriveNetIcon},
    {"spiEnd", "Konec", "Ukončení programu", QStyle::SP_DialogCloseButton},
    {"spiPrint", "Tisk", "Tisk výčtu označených záznamů", QStyle::SP_FileIcon},
    {"spiFiltr", "Filtr", "Výběr záznamů (filtr)", QStyle::SP_FileDialogContentsView},
    {"spiLists", "Seznamy", "Seznamy poboček, linek a čísel", QStyle::SP_FileDialogDetailedView},
    {"spiOptions", "Možnosti", "Možnosti programu", QStyle::SP_ComputerIcon},
    {"spiProperties", "Vlastnosti", "Vlastnosti programu", QStyle::SP_MessageBoxInformation},
    {"spiGraphs", "Grafy", "Grafy zatížení a provozu", QStyle::SP_DesktopIcon},
    {"spiAccount", "Účtenka", "Účtenka, faktura", QStyle::SP_FileDialogInfoView},
    {"spiHrZpr", "Hromadně", "Hromadné účtování", QStyle::SP_FileDialogListView},
    {"spiModem", "Modem", "Ovládání linky", QStyle::SP_DriveCDIcon},
    {"spiEditor", "Editor", "Editor textů", QStyle::SP_FileLinkIcon},
    {"spiTextUtils", "Převody", "Převody textových souborů", QStyle::SP_BrowserReload},
    {"spiTestFile", "Test", "Test pracovního souboru", QStyle::SP_DialogApplyButton},
    {"spiCompress", "Archivace", "Archivace záznamů", QStyle::SP_DirClosedIcon},
    {"spiDecompress", "Dearchivace", "Dearchivace záznamů", QStyle::SP_DirOpenIcon},
    {"spiManager", "Manažer", "Připojovač jiných souborů", QStyle::SP_DirLinkIcon},
    {"spiSelect", "Označ", "Označování slova v řádcích", QStyle::SP_DialogYesButton},
    {"spiJoinData", "Přičíst", "Přičtení dat k pracovnímu souboru", QStyle::SP_ArrowDown},
    {"spiFinalAccountList", "Faktury", "Faktury", QStyle::SP_FileDialogStart},
};

}  // namespace

QAction* MainWindow::addCommand(QMenu* menu, const QString& caption, const QString& name, std::function<void()> run) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(name);
  if (run) connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
  else a->setEnabled(false);  // the window of this command is not part of the program yet
  return a;
}

void MainWindow::buildMenus() {
  QMenuBar* bar = menuBar();
  QMenu* files = bar->addMenu(QStringLiteral("&Soubory"));
  files->setObjectName(QStringLiteral("menuSoubory"));
  addCommand(files, QStringLiteral("Ú&středna"), QStringLiteral("actionUstredna"));
  addCommand(files, QStringLiteral("&Otevření"), QStringLiteral("actionOtevreni"), [this] { commandOpen(false); });
  addCommand(files, QStringLiteral("Znovuotevření"), QStringLiteral("actionZnovuotevreni"));
  addCommand(files, QStringLiteral("Přičtení &dat"), QStringLiteral("actionPricteniDat"), [this] { commandAddData(); });
  addCommand(files, QStringLiteral("Odmazání dat"), QStringLiteral("actionOdmazaniDat"), [this] { commandArchiveUpTo(); });
  files->addSeparator();
  addCommand(files, QStringLiteral("&Převody"), QStringLiteral("actionPrevody"));
  addCommand(files, QStringLiteral("&Testy pracovniho souboru"), QStringLiteral("actionTesty"),
             [this] { commandTestFile(); });
  addCommand(files, QStringLiteral("Pakování pracovního souboru"), QStringLiteral("actionPakovani"),
             [this] { commandPack(); });
  addCommand(files, QStringLiteral("Znovusestavení pracovního souboru"), QStringLiteral("actionZnovusestaveni"));
  addCommand(files, QStringLiteral("Zálohy a služby"), QStringLiteral("actionZalohy"));
  files->addSeparator();
  addCommand(files, QStringLiteral("&Informace"), QStringLiteral("actionInformace"), [this] { commandInformation(); });
  addCommand(files, QStringLiteral("Tisk..."), QStringLiteral("actionTisk"), [this] { commandPrint(false); });
  files->addSeparator();
  addCommand(files, QStringLiteral("&Konec"), QStringLiteral("actionKonec"), [this] { host::endCommand(host_, this, false); });

  QMenu* work = bar->addMenu(QStringLiteral("&Zpracování"));
  work->setObjectName(QStringLiteral("menuZpracovani"));
  addCommand(work, QStringLiteral("&Ověření"), QStringLiteral("actionOvereni"));
  billingMenu_ = work->addMenu(QStringLiteral("&Vyúčtování"));
  billingMenu_->setObjectName(QStringLiteral("menuVyuctovani"));
  connect(billingMenu_, &QMenu::aboutToShow, this, [this] {
    // A copy of the active view's pop-up menu.
    billingMenu_->clear();
    if (!viewOpen_) return;
    QMenu* source = ActiveView() == 0 ? generalPopup_ : framePopup_;
    for (QAction* a : source->actions()) billingMenu_->addAction(a);
  });
  addCommand(work, QStringLiteral("&Hromadné účtování"), QStringLiteral("actionHromadne"));
  addCommand(work, QStringLiteral("Recepce/Hovorna"), QStringLiteral("actionRecepce"));
  addCommand(work, QStringLiteral("Grafy zatížení a provozu"), QStringLiteral("actionGrafy"));
  addCommand(work, QStringLiteral("Ovládání &linky"), QStringLiteral("actionLinka"));
  work->addSeparator();
  addCommand(work, QStringLiteral("&Chybné záznamy"), QStringLiteral("actionChybne"), [this] { commandBadRecords(); });
  addCommand(work, QStringLiteral("&Editor"), QStringLiteral("actionEditor"));
  addCommand(work, QStringLiteral("Prohlížeč"), QStringLiteral("actionProhlizec"));
  addCommand(work, QStringLiteral("&Faktury"), QStringLiteral("actionFaktury"));
  QAction* pexaSeparator = work->addSeparator();
  pexaSeparator->setObjectName(QStringLiteral("separatorPexa"));
  addCommand(work, QStringLiteral("Oprava datumů"), QStringLiteral("actionOpravaDatumu"), [this] { commandDateRepair(); });
  addCommand(work, QStringLiteral("Sloučení dat"), QStringLiteral("actionSlouceniDat"), [this] { commandDataMerge(); });

  QMenu* settings = bar->addMenu(QStringLiteral("&Nastavení"));
  settings->setObjectName(QStringLiteral("menuNastaveni"));
  addCommand(settings, QStringLiteral("&Vzoru pro tisk"), QStringLiteral("actionVzor"), [this] { commandLayout(); });
  addCommand(settings, QStringLiteral("Operátorů"), QStringLiteral("actionOperatoru"));
  addCommand(settings, QStringLiteral("&Seznamů"), QStringLiteral("actionSeznamu"), [this] { commandLists(*this); });
  QMenu* presets = settings->addMenu(QStringLiteral("Rychlých tlačítek"));
  presets->setObjectName(QStringLiteral("menuRychlychTlacitek"));
  for (int i = 0; i < static_cast<int>(toolBarPresets().size()); ++i)
    addCommand(presets, QString::fromUtf8(toolBarPresets()[static_cast<std::size_t>(i)].caption),
               QStringLiteral("actionPreset%1").arg(i), [this, i] { applyToolBarPreset(i); });
  addCommand(settings, QStringLiteral("Dat uživatele"), QStringLiteral("actionDatUzivatele"));
  settings->addSeparator();
  addCommand(settings, QStringLiteral("&Možnosti programu"), QStringLiteral("actionMoznosti"),
             [this] { commandOptions(*this, host_); });
  addCommand(settings, QStringLiteral("Vlastnosti programu"), QStringLiteral("actionVlastnosti"),
             [this] { commandProperties(*this, host_); });

  QMenu* archive = bar->addMenu(QStringLiteral("&Archiv"));
  archive->setObjectName(QStringLiteral("menuArchiv"));
  addCommand(archive, QStringLiteral("Archivace"), QStringLiteral("actionArchivace"));
  addCommand(archive, QStringLiteral("Dearchivace"), QStringLiteral("actionDearchivace"));
  addCommand(archive, QStringLiteral("Manažer"), QStringLiteral("actionManazer"));

  QMenu* help = bar->addMenu(QStringLiteral("&Pomoc"));
  help->setObjectName(QStringLiteral("menuPomoc"));
  addCommand(help, QStringLiteral("Návod"), QStringLiteral("actionNavod"))->setVisible(false);
  addCommand(help, QStringLiteral("Instalace"), QStringLiteral("actionInstalace"))->setVisible(false);
  addCommand(help, QStringLiteral("Tipy"), QStringLiteral("actionTipy"));
  addCommand(help, QStringLiteral("Změny po vydání"), QStringLiteral("actionZmeny"));
  addCommand(help, QStringLiteral("Průvodce"), QStringLiteral("actionPruvodce"));
  help->addSeparator();
  addCommand(help, QStringLiteral("O programu"), QStringLiteral("actionAbout"), [this] { host::showAbout(host_); });

  topMenus_[0] = files;
  topMenus_[1] = work;
  topMenus_[2] = settings;
  topMenus_[3] = archive;
  topMenus_[4] = help;

  // The view pop-up menus.
  generalPopup_ = new QMenu(this);
  generalPopup_->setObjectName(QStringLiteral("PopupGeneral"));
  addCommand(generalPopup_, QStringLiteral("&Zavřít"), QStringLiteral("popZavrit"), [this] { commandClose(); });
  generalPopup_->addSeparator();
  addCommand(generalPopup_, QStringLiteral("&Tisk výčtu"), QStringLiteral("popTiskVyctu"), [this] { commandPrint(false); });
  addCommand(generalPopup_, QStringLiteral("Účtenka, &faktura"), QStringLiteral("popUctenka"));
  addCommand(generalPopup_, QStringLiteral("&Poznámka"), QStringLiteral("popPoznamka"), [this] { commandNoteList(); });
  addCommand(generalPopup_, QStringLiteral("&Kopírovat"), QStringLiteral("popKopirovat"), [this] { commandCopy(); });
  generalPopup_->addSeparator();
  addCommand(generalPopup_, QStringLiteral("&Vymazat"), QStringLiteral("popVymazat"), [this] { commandDelete(); });
  addCommand(generalPopup_, QStringLiteral("Archivovat"), QStringLiteral("popArchivovat"));
  generalPopup_->addSeparator();
  addCommand(generalPopup_, QStringLiteral("&Označit vše"), QStringLiteral("popOznacitVse"), [this] { commandCheckAll(); });
  addCommand(generalPopup_, QStringLiteral("&Smazat značky"), QStringLiteral("popSmazatZnacky"),
             [this] { commandClearChecks(); });
  addCommand(generalPopup_, QStringLiteral("P&rohodit výběr"), QStringLiteral("popProhodit"),
             [this] { commandInvertChecks(); });
  addCommand(generalPopup_, QStringLiteral("Označit &jen něco"), QStringLiteral("popJenNeco"), [this] { commandCheckSubset(); });
  generalPopup_->addSeparator();
  addCommand(generalPopup_, QStringLiteral("&Tiskový předpis"), QStringLiteral("popPredpis"), [this] { commandLayout(); });
  addCommand(generalPopup_, QStringLiteral("Písmo"), QStringLiteral("popPismo"), [this] { commandFont(); });

  framePopup_ = new QMenu(this);
  framePopup_->setObjectName(QStringLiteral("PopupFrame"));
  addCommand(framePopup_, QStringLiteral("&Zavřít"), QStringLiteral("fpopZavrit"), [this] { commandClose(); });
  framePopup_->addSeparator();
  addCommand(framePopup_, QStringLiteral("Tisk..."), QStringLiteral("fpopTisk"), [this] { commandPrint(false); });
  addCommand(framePopup_, QStringLiteral("Účtenka, &faktura"), QStringLiteral("fpopUctenka"));
  addCommand(framePopup_, QStringLiteral("Poz&námka"), QStringLiteral("fpopPoznamka"), [this] { commandNoteList(); });
  addCommand(framePopup_, QStringLiteral("&Kopírovat"), QStringLiteral("fpopKopirovat"), [this] { commandCopy(); });
  framePopup_->addSeparator();
  addCommand(framePopup_, QStringLiteral("&Označit vše"), QStringLiteral("fpopOznacitVse"), [this] { commandCheckAll(); });
  addCommand(framePopup_, QStringLiteral("&Smazat značky"), QStringLiteral("fpopSmazatZnacky"),
             [this] { commandClearChecks(); });
  addCommand(framePopup_, QStringLiteral("&Prohodit výběr"), QStringLiteral("fpopProhodit"),
             [this] { commandInvertChecks(); });
  framePopup_->addSeparator();
  addCommand(framePopup_, QStringLiteral("&Hromadně zúčtovat"), QStringLiteral("fpopHromadne"));
  addCommand(framePopup_, QStringLiteral("&Tiskový předpis"), QStringLiteral("fpopPredpis"), [this] { commandLayout(); });
  addCommand(framePopup_, QStringLiteral("Písmo"), QStringLiteral("fpopPismo"), [this] { commandFont(); });

  auto popupOn = [this](QAbstractItemView* view, QMenu* menu) {
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this,
            [view, menu](const QPoint& p) { menu->popup(view->viewport()->mapToGlobal(p)); });
  };
  popupOn(general_, generalPopup_);
  for (ListFrame* f : frames_) popupOn(f->table(), framePopup_);
}

void MainWindow::buildToolBar() {
  toolBar_ = addToolBar(QStringLiteral("Rychlá tlačítka"));
  toolBar_->setObjectName(QStringLiteral("SpeedBar"));
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  toolBar_->setIconSize(QSize(24, 24));
  toolBar_->setMovable(false);
  for (const auto& def : kToolButtons) {
    auto* a = new QAction(style()->standardIcon(def.icon), QString::fromUtf8(def.caption), this);
    a->setObjectName(QString::fromLatin1(def.name));
    a->setToolTip(QString::fromUtf8(def.hint));
    a->setEnabled(false);
  }
  auto on = [this](const char* name, std::function<void()> run) {
    QAction* a = action(QString::fromLatin1(name));
    a->setEnabled(true);
    connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
  };
  on("spiOpen", [this] { commandOpen(true); });
  on("spiPrint", [this] { commandPrint(true); });
  on("spiFiltr", [this] { commandFilter(); });
  on("spiSelect", [this] { commandHighlight(); });
  on("spiEnd", [this] { host::endCommand(host_, this, true); });
  on("spiTestFile", [this] { commandTestFile(); });
  on("spiJoinData", [this] { commandAddData(); });
  on("spiLists", [this] { commandLists(*this); });
  on("spiOptions", [this] { commandOptions(*this, host_); });
  on("spiProperties", [this] { commandProperties(*this, host_); });
  applyToolBarPreset(0);

  toolBar_->setContextMenuPolicy(Qt::CustomContextMenu);
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("PopupSpeedBar"));
  addCommand(menu, QStringLiteral("&Uprav"), QStringLiteral("actionToolBarUprav"));
  addCommand(menu, QStringLiteral("Ulož"), QStringLiteral("actionToolBarUloz"), [this] { saveToolBarLayout(); });
  addCommand(menu, QStringLiteral("Obnov"), QStringLiteral("actionToolBarObnov"), [this] { restoreToolBarLayout(); });
  connect(toolBar_, &QWidget::customContextMenuRequested, this,
          [this, menu](const QPoint& p) { menu->popup(toolBar_->mapToGlobal(p)); });
}

void MainWindow::applyToolBarPreset(int preset) { applyToolBarLayout(presetLayout(preset)); }

void MainWindow::applyToolBarLayout(ToolBarLayout layout) {
  std::sort(layout.begin(), layout.end(), [](const auto& a, const auto& b) { return a.left < b.left; });
  toolBar_->clear();
  int previous = -1;
  for (const auto& place : layout) {
    QAction* a = action(QString::fromStdString(place.name));
    if (!a) continue;
    if (previous >= 0 && place.left - previous > 40) toolBar_->addSeparator();
    toolBar_->addAction(a);
    if (auto* button = qobject_cast<QToolButton*>(toolBar_->widgetForAction(a)))
      button->setObjectName(QString::fromStdString(place.name) + QStringLiteral("Button"));
    previous = place.left;
  }
  toolBar_->setProperty("layoutText", QString::fromStdString(layoutText(layout)));
}

void MainWindow::saveToolBarLayout() {
  host::writeSetting(host_, std::string(kToolBarSection), std::string(kToolBarKey),
                     toolBar_->property("layoutText").toString().toStdString());
}

void MainWindow::restoreToolBarLayout() {
  ToolBarLayout layout =
      parseLayoutText(host::readSetting(host_, std::string(kToolBarSection), std::string(kToolBarKey)));
  if (!layout.empty()) applyToolBarLayout(std::move(layout));
}

void MainWindow::buildStatusBar() {
  QStatusBar* bar = statusBar();
  gauge_ = new QProgressBar(bar);
  gauge_->setObjectName(QStringLiteral("StatProgressBar"));
  gauge_->setTextVisible(false);
  gauge_->setRange(0, 100);
  gauge_->setMaximumWidth(220);
  gauge_->hide();
  gaugeText_ = new QLabel(bar);
  gaugeText_->setObjectName(QStringLiteral("StatProgressText"));
  gaugeText_->hide();
  cancelButton_ = new QToolButton(bar);
  cancelButton_->setObjectName(QStringLiteral("btnCancelLoad"));
  cancelButton_->setText(QStringLiteral("Přerušit"));
  cancelButton_->setToolTip(QStringLiteral("Přerušit načítání dat (Esc)"));
  cancelButton_->setShortcut(QKeySequence(Qt::Key_Escape));
  cancelButton_->hide();
  connect(cancelButton_, &QToolButton::clicked, this, &MainWindow::cancelLoad);
  comOn_ = new ActivityIndicator(QColor(0x10, 0x80, 0x10), QStringLiteral("Čtení dat z ústředny."), bar);
  comOn_->setObjectName(QStringLiteral("pComOn"));
  diskOn_ = new ActivityIndicator(QColor(0x20, 0x40, 0xa0), QStringLiteral("Požadované struktury se nahrávají."), bar);
  diskOn_->setObjectName(QStringLiteral("pDiskOn"));
  loadOn_ = new ActivityIndicator(QColor(0xa0, 0x60, 0x10), QStringLiteral("Požadované struktury se vyplňují."), bar);
  loadOn_->setObjectName(QStringLiteral("pLoadOn"));
  modeTitle_ = new QLabel(QStringLiteral("TARIF"), bar);
  modeTitle_->setObjectName(QStringLiteral("AppTitle1"));
  modeTitle_->setFrameShape(QFrame::StyledPanel);
  modeTitle_->setMinimumWidth(60);
  modeTitle_->setAlignment(Qt::AlignCenter);
  currentUser_ = new QLabel(bar);
  currentUser_->setObjectName(QStringLiteral("pCurrentUser"));
  currentUser_->setFrameShape(QFrame::StyledPanel);
  currentUser_->setMinimumWidth(160);
  bar->addWidget(gauge_);
  bar->addWidget(gaugeText_, 1);
  bar->addWidget(cancelButton_);
  bar->addPermanentWidget(comOn_);
  bar->addPermanentWidget(diskOn_);
  bar->addPermanentWidget(loadOn_);
  bar->addPermanentWidget(modeTitle_);
  bar->addPermanentWidget(currentUser_);
}

void MainWindow::updateMenuStates() {
  const bool open = viewOpen_;
  const bool general = open && ActiveView() == 0;
  const bool typeLoading = engine_.config().syTypeLoading;
  auto set = [this](const char* name, bool on) {
    if (QAction* a = action(QString::fromLatin1(name))) a->setEnabled(on);
  };
  set("popVymazat", open && !fromArchive_ && !typeLoading);
  set("actionTesty", !typeLoading);
  set("spiTestFile", !typeLoading);
  set("actionChybne", !engine_.badRecords().empty());
  set("actionUstredna", false);
  set("spiLoad", false);
  (void)general;
}

void MainWindow::setCaptureCommandsEnabled(bool enabled) {
  // The capture window is not part of the program yet: the commands stay off, the state is kept.
  captureAllowed_ = enabled;
  updateMenuStates();
}

void MainWindow::setCaptureIndicatorVisible(bool visible) {
  if (visible) comOn_->start();
  else comOn_->stop();
}

}  // namespace zunda::ui
