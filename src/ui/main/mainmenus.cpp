// The main window's menus, pop-up menus, tool bar and status bar. Every item is declared to the
// router with its caption and object name; the command objects route them (commandareas.h).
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
#include "ui/main/loadcontroller.h"
#include "ui/main/mainwindow.h"
#include "ui/main/recordtableview.h"
#include "ui/main/toolbarpresets.h"
#include "ui/main/viewcontroller.h"
#include "ui/shell/hostservices.h"

namespace zunda::ui {

namespace {

// One tool-bar command: the object name used by the router and by layouts, the caption under the
// icon, the tool tip and a Qt standard icon.
struct ToolButtonDef {
  // applyToolBarLayout finds actions by this name, and idleProcessing enables "spiOpen" by it, so
  // it must match the names stored in layouts.
  const char* name;
  // Read with fromUtf8, because captions and hints hold Czech letters.
  const char* caption;
  const char* hint;
  QStyle::StandardPixmap icon;
};

// Every entry becomes a declared action. Which ones reach the bar, and in what order, is decided
// by the applied layout, not by this order.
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
    {"spiHotelReloadDataformRS", "Obnov", "Znovu načti data z disku.", QStyle::SP_BrowserReload},
    {"spiHotelListOfClients", "Kniha", "Založ/uprav záznam příchodu klienta.", QStyle::SP_FileDialogDetailedView},
    {"spiHotelEraseOfClientsList", "Vymaž", "Vymaž účet hosta.", QStyle::SP_TrashIcon},
    {"spiHotelClientAccount", "Účet", "Sestav účet/účtenku hostu.", QStyle::SP_FileDialogInfoView},
    {"spiWavePlayer", "Nahrávky", "Přehrávač zvukových záznamů", QStyle::SP_MediaPlay},
};

}  // namespace

// Creates a menu item, gives it the object name the router keys on and declares it. The action is
// returned so that callers can adjust it, as the hidden help items do.
QAction* MainWindow::addCommand(QMenu* menu, const QString& caption, const QString& name) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(name);
  router_.declare(a);  // disabled until a command object routes it
  return a;
}

// Builds the five top-level menus and the two view pop-ups, then attaches the pop-ups to the
// views. views_ must already exist, since the last steps ask it for its views.
void MainWindow::buildMenus() {
  QMenuBar* bar = menuBar();
  QMenu* files = bar->addMenu(QStringLiteral("&Soubory"));
  files->setObjectName(QStringLiteral("menuSoubory"));
  // Command objects route by object names such as "actionUstredna", so renaming one cuts the item
  // off from its command.
  addCommand(files, QStringLiteral("Ú&středna"), QStringLiteral("actionUstredna"));
  addCommand(files, QStringLiteral("&Otevření"), QStringLiteral("actionOtevreni"));
  addCommand(files, QStringLiteral("Znovuotevření"), QStringLiteral("actionZnovuotevreni"));
  addCommand(files, QStringLiteral("Přičtení &dat"), QStringLiteral("actionPricteniDat"));
  addCommand(files, QStringLiteral("Odmazání dat"), QStringLiteral("actionOdmazaniDat"));
  files->addSeparator();
  addCommand(files, QStringLiteral("&Převody"), QStringLiteral("actionPrevody"));
  addCommand(files, QStringLiteral("&Testy pracovniho souboru"), QStringLiteral("actionTesty"));
  addCommand(files, QStringLiteral("Pakování pracovního souboru"), QStringLiteral("actionPakovani"));
  addCommand(files, QStringLiteral("Znovusestavení pracovního souboru"), QStringLiteral("actionZnovusestaveni"));
  addCommand(files, QStringLiteral("Zálohy a služby"), QStringLiteral("actionZalohy"));
  files->addSeparator();
  addCommand(files, QStringLiteral("&Informace"), QStringLiteral("actionInformace"));
  addCommand(files, QStringLiteral("Tisk..."), QStringLiteral("actionTisk"));
  files->addSeparator();
  addCommand(files, QStringLiteral("&Konec"), QStringLiteral("actionKonec"));

  QMenu* work = bar->addMenu(QStringLiteral("&Zpracování"));
  work->setObjectName(QStringLiteral("menuZpracovani"));
  addCommand(work, QStringLiteral("&Ověření"), QStringLiteral("actionOvereni"));
  // The submenu has no fixed items and is filled each time it opens.
  billingMenu_ = work->addMenu(QStringLiteral("&Vyúčtování"));
  billingMenu_->setObjectName(QStringLiteral("menuVyuctovani"));
  // It is rebuilt on every opening, so it follows the active view: view 0 uses generalPopup_ and
  // the others framePopup_. The same QAction objects are added, so their enabled state and routing
  // are shared. clear() deletes only actions this menu owns, and these belong to the pop-ups, so
  // they survive.
  connect(billingMenu_, &QMenu::aboutToShow, this, [this] {
    // A copy of the active view's pop-up menu.
    billingMenu_->clear();
    // With no open view the submenu opens empty.
    if (!views_->isViewOpen()) return;
    QMenu* source = views_->ActiveView() == 0 ? generalPopup_ : framePopup_;
    for (QAction* a : source->actions()) billingMenu_->addAction(a);
  });
  addCommand(work, QStringLiteral("&Hromadné účtování"), QStringLiteral("actionHromadne"));
  addCommand(work, QStringLiteral("Recepce/Hovorna"), QStringLiteral("actionRecepce"));
  addCommand(work, QStringLiteral("Grafy zatížení a provozu"), QStringLiteral("actionGrafy"));
  addCommand(work, QStringLiteral("Ovládání &linky"), QStringLiteral("actionLinka"));
  addCommand(work, QStringLiteral("Nahrávky hovorů"), QStringLiteral("actionNahravky"));
  work->addSeparator();
  addCommand(work, QStringLiteral("&Chybné záznamy"), QStringLiteral("actionChybne"));
  addCommand(work, QStringLiteral("&Editor"), QStringLiteral("actionEditor"));
  addCommand(work, QStringLiteral("Prohlížeč"), QStringLiteral("actionProhlizec"));
  addCommand(work, QStringLiteral("&Faktury"), QStringLiteral("actionFaktury"));
  addCommand(work, QStringLiteral("Vystavené faktury"), QStringLiteral("actionVystaveneFaktury"));
  // This separator is declared to the router under its own name, so it can be shown and hidden
  // together with the two items after it.
  QAction* pexaSeparator = work->addSeparator();
  pexaSeparator->setObjectName(QStringLiteral("separatorPexa"));
  router_.declare(pexaSeparator);  // shown with the two tools below it
  addCommand(work, QStringLiteral("Oprava datumů"), QStringLiteral("actionOpravaDatumu"));
  addCommand(work, QStringLiteral("Sloučení dat"), QStringLiteral("actionSlouceniDat"));

  QMenu* settings = bar->addMenu(QStringLiteral("&Nastavení"));
  settings->setObjectName(QStringLiteral("menuNastaveni"));
  addCommand(settings, QStringLiteral("&Vzoru pro tisk"), QStringLiteral("actionVzor"));
  addCommand(settings, QStringLiteral("Operátorů"), QStringLiteral("actionOperatoru"));
  addCommand(settings, QStringLiteral("Tarifní předpis pro programy"), QStringLiteral("actionTarifniPredpis"));
  addCommand(settings, QStringLiteral("&Seznamů"), QStringLiteral("actionSeznamu"));
  // One item for each toolBarPresets entry, named actionPreset0, actionPreset1 and so on.
  // routeWindowCommands routes the same names with the same index, so both loops must walk the
  // same list.
  QMenu* presets = settings->addMenu(QStringLiteral("Rychlých tlačítek"));
  presets->setObjectName(QStringLiteral("menuRychlychTlacitek"));
  for (int i = 0; i < static_cast<int>(toolBarPresets().size()); ++i)
    addCommand(presets, QString::fromUtf8(toolBarPresets()[static_cast<std::size_t>(i)].caption),
               QStringLiteral("actionPreset%1").arg(i));
  addCommand(settings, QStringLiteral("Dat uživatele"), QStringLiteral("actionDatUzivatele"));
  settings->addSeparator();
  addCommand(settings, QStringLiteral("&Možnosti programu"), QStringLiteral("actionMoznosti"));
  addCommand(settings, QStringLiteral("Vlastnosti programu"), QStringLiteral("actionVlastnosti"));

  QMenu* archive = bar->addMenu(QStringLiteral("&Archiv"));
  archive->setObjectName(QStringLiteral("menuArchiv"));
  addCommand(archive, QStringLiteral("Archivace"), QStringLiteral("actionArchivace"));
  addCommand(archive, QStringLiteral("Dearchivace"), QStringLiteral("actionDearchivace"));
  addCommand(archive, QStringLiteral("Manažer"), QStringLiteral("actionManazer"));

  QMenu* help = bar->addMenu(QStringLiteral("&Pomoc"));
  help->setObjectName(QStringLiteral("menuPomoc"));
  // Both start hidden; idleProcessing shows them while ZUMAN.HLP and ZUINST.HLP exist.
  addCommand(help, QStringLiteral("Návod"), QStringLiteral("actionNavod"))->setVisible(false);
  addCommand(help, QStringLiteral("Instalace"), QStringLiteral("actionInstalace"))->setVisible(false);
  addCommand(help, QStringLiteral("Tipy"), QStringLiteral("actionTipy"));
  addCommand(help, QStringLiteral("Změny po vydání"), QStringLiteral("actionZmeny"));
  addCommand(help, QStringLiteral("Průvodce"), QStringLiteral("actionPruvodce"));
  help->addSeparator();
  addCommand(help, QStringLiteral("O programu"), QStringLiteral("actionAbout"));

  // Indices 0 to 4 follow the order of the menu bar.
  topMenus_[0] = files;
  topMenus_[1] = work;
  topMenus_[2] = settings;
  topMenus_[3] = archive;
  topMenus_[4] = help;

  // The view pop-up menus.
  generalPopup_ = new QMenu(this);
  generalPopup_->setObjectName(QStringLiteral("PopupGeneral"));
  // The pop-ups carry matching items, so the "pop" and "fpop" prefixes keep their object names
  // distinct.
  addCommand(generalPopup_, QStringLiteral("&Zavřít"), QStringLiteral("popZavrit"));
  generalPopup_->addSeparator();
  addCommand(generalPopup_, QStringLiteral("&Tisk výčtu"), QStringLiteral("popTiskVyctu"));
  addCommand(generalPopup_, QStringLiteral("Účtenka, &faktura"), QStringLiteral("popUctenka"));
  addCommand(generalPopup_, QStringLiteral("&Poznámka"), QStringLiteral("popPoznamka"));
  addCommand(generalPopup_, QStringLiteral("&Kopírovat"), QStringLiteral("popKopirovat"));
  generalPopup_->addSeparator();
  addCommand(generalPopup_, QStringLiteral("&Vymazat"), QStringLiteral("popVymazat"));
  addCommand(generalPopup_, QStringLiteral("Archivovat"), QStringLiteral("popArchivovat"));
  generalPopup_->addSeparator();
  addCommand(generalPopup_, QStringLiteral("&Označit vše"), QStringLiteral("popOznacitVse"));
  addCommand(generalPopup_, QStringLiteral("&Smazat značky"), QStringLiteral("popSmazatZnacky"));
  addCommand(generalPopup_, QStringLiteral("P&rohodit výběr"), QStringLiteral("popProhodit"));
  addCommand(generalPopup_, QStringLiteral("Označit &jen něco"), QStringLiteral("popJenNeco"));
  generalPopup_->addSeparator();
  addCommand(generalPopup_, QStringLiteral("&Tiskový předpis"), QStringLiteral("popPredpis"));
  addCommand(generalPopup_, QStringLiteral("Písmo"), QStringLiteral("popPismo"));

  framePopup_ = new QMenu(this);
  framePopup_->setObjectName(QStringLiteral("PopupFrame"));
  addCommand(framePopup_, QStringLiteral("&Zavřít"), QStringLiteral("fpopZavrit"));
  framePopup_->addSeparator();
  addCommand(framePopup_, QStringLiteral("Tisk..."), QStringLiteral("fpopTisk"));
  addCommand(framePopup_, QStringLiteral("Účtenka, &faktura"), QStringLiteral("fpopUctenka"));
  addCommand(framePopup_, QStringLiteral("Poz&námka"), QStringLiteral("fpopPoznamka"));
  addCommand(framePopup_, QStringLiteral("&Kopírovat"), QStringLiteral("fpopKopirovat"));
  framePopup_->addSeparator();
  addCommand(framePopup_, QStringLiteral("&Označit vše"), QStringLiteral("fpopOznacitVse"));
  addCommand(framePopup_, QStringLiteral("&Smazat značky"), QStringLiteral("fpopSmazatZnacky"));
  addCommand(framePopup_, QStringLiteral("&Prohodit výběr"), QStringLiteral("fpopProhodit"));
  framePopup_->addSeparator();
  addCommand(framePopup_, QStringLiteral("&Hromadně zúčtovat"), QStringLiteral("fpopHromadne"));
  addCommand(framePopup_, QStringLiteral("&Tiskový předpis"), QStringLiteral("fpopPredpis"));
  addCommand(framePopup_, QStringLiteral("Písmo"), QStringLiteral("fpopPismo"));

  // With CustomContextMenu an item view emits customContextMenuRequested with a point in its
  // viewport's coordinates, so the point is mapped through viewport() and not through the view.
  auto popupOn = [this](QAbstractItemView* view, QMenu* menu) {
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this,
            [view, menu](const QPoint& p) { menu->popup(view->viewport()->mapToGlobal(p)); });
  };
  popupOn(views_->generalView(), generalPopup_);
  // Views 1 to 3 share framePopup_; the general view has its own menu.
  for (int v = 1; v <= 3; ++v) popupOn(views_->table(v), framePopup_);
}

// Every button is first declared as an action, and then preset 0 places them. A button that no
// layout names stays declared but off the bar.
void MainWindow::buildToolBar() {
  toolBar_ = addToolBar(QStringLiteral("Rychlá tlačítka"));
  toolBar_->setObjectName(QStringLiteral("SpeedBar"));
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  toolBar_->setIconSize(QSize(24, 24));
  toolBar_->setMovable(false);
  for (const auto& def : kToolButtons) {
    // The actions are parented to the window, not to the tool bar, so they outlive each clear of
    // the bar in applyToolBarLayout.
    auto* a = new QAction(style()->standardIcon(def.icon), QString::fromUtf8(def.caption), this);
    a->setObjectName(QString::fromLatin1(def.name));
    a->setToolTip(QString::fromUtf8(def.hint));
    router_.declare(a);
  }
  // The bar starts from preset 0; a saved layout returns only through "Obnov".
  applyToolBarPreset(0);

  // A right click on the bar opens its own menu to edit, save or restore the layout.
  toolBar_->setContextMenuPolicy(Qt::CustomContextMenu);
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("PopupSpeedBar"));
  addCommand(menu, QStringLiteral("&Uprav"), QStringLiteral("actionToolBarUprav"));
  addCommand(menu, QStringLiteral("Ulož"), QStringLiteral("actionToolBarUloz"));
  addCommand(menu, QStringLiteral("Obnov"), QStringLiteral("actionToolBarObnov"));
  connect(toolBar_, &QWidget::customContextMenuRequested, this,
          [this, menu](const QPoint& p) { menu->popup(toolBar_->mapToGlobal(p)); });
}

// The window's own commands: the tool bar's presets and its stored layout.
void MainWindow::routeWindowCommands() {
  // Must match the loop that builds the preset menu, which uses the same names and indices.
  for (int i = 0; i < static_cast<int>(toolBarPresets().size()); ++i)
    router_.route(QStringLiteral("actionPreset%1").arg(i), [this, i] { applyToolBarPreset(i); });
  // Save and restore are the only items of the bar's pop-up that are routed here.
  router_.route("actionToolBarUloz", [this] { saveToolBarLayout(); });
  router_.route("actionToolBarObnov", [this] { restoreToolBarLayout(); });
}

void MainWindow::applyToolBarPreset(int preset) { applyToolBarLayout(presetLayout(preset)); }

void MainWindow::applyToolBarLayout(ToolBarLayout layout) {
  // The layout is taken by value, so sorting by left edge leaves the caller's copy unchanged.
  std::sort(layout.begin(), layout.end(), [](const auto& a, const auto& b) { return a.left < b.left; });
  toolBar_->clear();
  // -1 means that no button has been placed yet, so no separator comes first.
  int previous = -1;
  for (const auto& place : layout) {
    QAction* a = action(QString::fromStdString(place.name));
    // Names without a declared action are skipped and leave previous unchanged, so the next gap is
    // measured from the last placed button.
    if (!a) continue;
    // A gap over 40 between left edges inserts a separator. Example: edges 0, 30 and 100 give a
    // separator only between 30 and 100, where the gap is 70.
    if (previous >= 0 && place.left - previous > 40) toolBar_->addSeparator();
    toolBar_->addAction(a);
    // The button widget exists once its action is added; it is named after the action, for example
    // "spiOpenButton".
    if (auto* button = qobject_cast<QToolButton*>(toolBar_->widgetForAction(a)))
      button->setObjectName(QString::fromStdString(place.name) + QStringLiteral("Button"));
    previous = place.left;
  }
  // The text form of the sorted layout, unknown names included, is kept on the bar, and
  // saveToolBarLayout writes exactly this text, the layout applied last.
  toolBar_->setProperty("layoutText", QString::fromStdString(layoutText(layout)));
}

void MainWindow::saveToolBarLayout() {
  host::writeSetting(host_, std::string(kToolBarSection), std::string(kToolBarKey),
                     toolBar_->property("layoutText").toString().toStdString());
}

// When nothing parses, because the setting is missing or empty, the current bar stays as it is.
void MainWindow::restoreToolBarLayout() {
  ToolBarLayout layout =
      parseLayoutText(host::readSetting(host_, std::string(kToolBarSection), std::string(kToolBarKey)));
  if (!layout.empty()) applyToolBarLayout(std::move(layout));
}

// Progress bar, progress text and Cancel sit on the left and start hidden. The indicators, mode
// title and user label stay on the right in the order they are added.
void MainWindow::buildStatusBar() {
  QStatusBar* bar = statusBar();
  gauge_ = new QProgressBar(bar);
  gauge_->setObjectName(QStringLiteral("StatProgressBar"));
  gauge_->setTextVisible(false);
  // A percentage, from 0 to 100.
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
  // Cancel is forwarded to loads_, which must exist by the time the button can be clicked.
  connect(cancelButton_, &QToolButton::clicked, this, [this] { loads_->cancelLoad(); });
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
  // Its text is kept current by idleProcessing from the first USR field.
  currentUser_ = new QLabel(bar);
  currentUser_->setObjectName(QStringLiteral("pCurrentUser"));
  currentUser_->setFrameShape(QFrame::StyledPanel);
  currentUser_->setMinimumWidth(160);
  bar->addWidget(gauge_);
  // Stretch 1 gives the progress text the free width between the left widgets and the permanent
  // ones.
  bar->addWidget(gaugeText_, 1);
  bar->addWidget(cancelButton_);
  bar->addPermanentWidget(comOn_);
  bar->addPermanentWidget(diskOn_);
  bar->addPermanentWidget(loadOn_);
  bar->addPermanentWidget(modeTitle_);
  bar->addPermanentWidget(currentUser_);
}

}  // namespace zunda::ui
