#include "ui/main/mainwindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "core/commatext.h"
#include "engine/tarificator.h"
#include "shell/versioninfo.h"
#include "ui/capture/capturecommands.h"
#include "ui/common/logo.h"
#include "ui/help/helpcommands.h"
#include "ui/main/activityindicator.h"
#include "ui/main/commandareas.h"
#include "ui/main/loadcontroller.h"
#include "ui/main/viewcontroller.h"
#include "ui/marks/viewcommands.h"
#include "ui/options/settingscommands.h"
#include "ui/shell/shellcontext.h"
#include "ui/shell/shellhost.h"

namespace zunda::ui {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Gauge texts are padded to 23 characters, as the status bar showed them.
QString gaugeText(const QString& t) { return t.leftJustified(23, QLatin1Char(' ')); }

}  // namespace

MainWindow::MainWindow(ShellHost* host, TTarificator& engine, QWidget* parent)
    : QMainWindow(parent), host_(host), engine_(engine) {
  setObjectName(QStringLiteral("TBrenalTarificatorMainForm"));
  const TCompileInfo& c = programCompileInfo();
  setWindowTitle(QStringLiteral("Zunda %1.%2").arg(q(c.Major), q(c.Minor)));
  setWindowIcon(zundaIcon());

  views_ = std::make_unique<ViewController>(*this, this);
  setCentralWidget(views_->widget());
  loads_ = std::make_unique<LoadController>(*this, host_, *views_);
  commands_ = std::make_unique<CommandAreas>(*this, *views_, *loads_);

  buildMenus();
  buildToolBar();
  buildStatusBar();
  routeWindowCommands();
  commands_->route(router_);

  connect(views_.get(), &ViewController::stateChanged, this, &MainWindow::commandStatesChanged);
  connect(views_.get(), &ViewController::markRequested, this,
          [this](int view, int row) { commands_->view->numberNote(view, row); });
  connect(loads_.get(), &LoadController::loadingChanged, this, &MainWindow::setLoadingState);
  connect(loads_.get(), &LoadController::progressChanged, this, &MainWindow::showProgress);
  connect(loads_.get(), &LoadController::engineInitialised, this, [this] {
    commands_->capture->runOverflowImport();
    commands_->capture->setCaptureAllowed(true);  // the rule itself reads comCanOpen and fiExternalRoutineLoading
    commandStatesChanged();
  });

  idleTimer_ = new QTimer(this);
  idleTimer_->setInterval(800);
  connect(idleTimer_, &QTimer::timeout, this, &MainWindow::idleProcessing);
  resize(980, 640);
  commandStatesChanged();
}

MainWindow::~MainWindow() {
  // Nothing may reach the parts while they go: no idle pass, no state change. The loads go first
  // (they wait for a running worker and take their handlers off the engine), then the command
  // objects, then the views.
  idleTimer_->stop();
  disconnect(views_.get(), nullptr, this, nullptr);
  disconnect(loads_.get(), nullptr, this, nullptr);
  loads_.reset();
  commands_.reset();
  views_.reset();
}

bool MainWindow::startEngine() {
  if (!loads_->startEngine()) return false;
  applyToolBarPreset(0);
  restoreToolBarLayout();
  idleTimer_->start();
  idleProcessing();
  return true;
}

void MainWindow::finishEngine(bool goNext) { loads_->finishEngine(goNext); }

// ---- ShellWindow.

bool MainWindow::isViewOpen() const { return views_->isViewOpen(); }

void MainWindow::closeView() { views_->CloseView(); }

void MainWindow::openForView(const QString& file) { loads_->OpenForView(file); }

void MainWindow::runOverflowImport() { commands_->capture->runOverflowImport(); }

void MainWindow::openListsEditor() { commands_->settings->listsEditor(); }

void MainWindow::showTips() { commands_->help->tips(true); }

// The first start after an installation or update: the change list, then the start guide.
void MainWindow::showChangeList() { commands_->help->firstStart(); }

void MainWindow::setCaptureCommandsEnabled(bool enabled) {
  commands_->capture->setCaptureAllowed(enabled);
  commandStatesChanged();
}

void MainWindow::setCaptureIndicatorVisible(bool visible) {
  if (visible) comOn_->start();
  else comOn_->stop();
}

// ---- CommandContext.

bool MainWindow::busy() const { return loads_->loading(); }

void MainWindow::message(const QString& wave, const QString& text, MessageKind kind) {
  ShowMessageWithSound(wave, text, kind, true, this);
}

bool MainWindow::ask(const QString& text) { return AskWithSound(text, this); }

void MainWindow::log(const QString& text) {
  if (auto* ctx = ShellContext::current()) ctx->writeLog(text);
}

void MainWindow::commandStatesChanged() {
  syncReceptionMode();
  router_.updateStates();
}

// Reception mode (the flag of the settings) shows as the "HOTEL" title and the Hotel tool group.
void MainWindow::syncReceptionMode() {
  const bool on = (engine_.config().optParameters & opt::Reception) != 0;
  if (on == receptionShown_) return;
  receptionShown_ = on;
  modeTitle_->setText(on ? QStringLiteral("HOTEL") : QStringLiteral("TARIF"));
  if (on) {
    applyToolBarLayout(receptionToolBarLayout());
  } else {
    applyToolBarPreset(0);
    restoreToolBarLayout();
  }
}

// ---- The loading state, the idle processing and closing.

void MainWindow::setLoadingState(bool loading, const QString& text) {
  for (QMenu* m : topMenus_)
    if (m) m->menuAction()->setEnabled(!loading);
  toolBar_->setEnabled(!loading);
  gauge_->setVisible(loading);
  gaugeText_->setVisible(loading);
  cancelButton_->setVisible(loading);
  if (!text.isEmpty()) gaugeText_->setText(gaugeText(text));
  if (loading) {
    diskOn_->start();
    loadOn_->start();
  } else {
    diskOn_->stop();
    loadOn_->stop();
    gauge_->setValue(0);
    // A close asked for while the load ran goes on now that it has stopped.
    if (closing_)
      QTimer::singleShot(0, this, [this] {
        closing_ = false;
        close();
      });
  }
}

void MainWindow::showProgress(int permille, const QString& text) {
  gauge_->setRange(0, permille >= 0 ? 1000 : 0);
  gauge_->setValue(std::max(permille, 0));
  if (!text.isEmpty()) gaugeText_->setText(gaugeText(text));
}

void MainWindow::idleProcessing() {
  if (busy()) return;
  // The name of the supplier data: the first field of its line.
  QString user;
  if (!engine_.data().USR.empty()) {
    const auto fields = parseCommaText(engine_.data().USR.front());
    if (!fields.empty()) user = q(fields.front());
  }
  if (currentUser_->text() != user) currentUser_->setText(user);
  commandStatesChanged();
  commands_->capture->idleImport();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (busy()) {
    // A load in progress is stopped first; the window closes once the engine has rolled back.
    loads_->cancelLoad();
    closing_ = true;
    event->ignore();
    return;
  }
  if (host_ && !host_->closeQuery()) {
    event->ignore();
    return;
  }
  idleTimer_->stop();
  event->accept();
}

}  // namespace zunda::ui
