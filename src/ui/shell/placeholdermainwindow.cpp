#include "ui/shell/placeholdermainwindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "shell/versioninfo.h"
#include "ui/common/logo.h"
#include "ui/shell/shellhost.h"

namespace zunda::ui {

PlaceholderMainWindow::PlaceholderMainWindow(ShellHost* host, QWidget* parent) : QMainWindow(parent), host_(host) {
  setObjectName(QStringLiteral("TBrenalTarificatorMainForm"));
  const TCompileInfo& c = programCompileInfo();
  setWindowTitle(QStringLiteral("Zunda %1.%2").arg(QString::fromStdString(c.Major), QString::fromStdString(c.Minor)));
  setWindowIcon(zundaIcon());

  QMenu* file = menuBar()->addMenu(QStringLiteral("&Soubor"));
  captureAction_ = file->addAction(QStringLiteral("Ú&středna"));
  captureAction_->setObjectName(QStringLiteral("actionUstredna"));
  captureAction_->setEnabled(false);  // serial capture arrives with its own window
  file->addSeparator();
  QAction* end = file->addAction(QStringLiteral("&Konec"));
  end->setObjectName(QStringLiteral("actionKonec"));
  QMenu* help = menuBar()->addMenu(QStringLiteral("&Pomoc"));
  QAction* info = help->addAction(QStringLiteral("&Informace"));
  info->setObjectName(QStringLiteral("actionInformace"));
  QAction* about = help->addAction(QStringLiteral("O programu"));
  about->setObjectName(QStringLiteral("actionAbout"));

  QToolBar* tools = addToolBar(QStringLiteral("Nástroje"));
  tools->setObjectName(QStringLiteral("toolBar"));
  QAction* spiEnd = tools->addAction(QStringLiteral("Konec"));
  spiEnd->setObjectName(QStringLiteral("spiEnd"));

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  logo_ = new LogoAnimation(24, 120, QSize(86, 52), QColor(0x00, 0x20, 0x40), central);
  logo_->setObjectName(QStringLiteral("logo"));
  auto* title = new QLabel(QStringLiteral("<span style=\"font-size:20pt; font-weight:bold\">Zunda</span><br>"
                                          "Tarifikační program"),
                           central);
  title->setAlignment(Qt::AlignCenter);
  layout->addStretch();
  layout->addWidget(logo_, 0, Qt::AlignHCenter);
  layout->addWidget(title);
  layout->addStretch();
  setCentralWidget(central);

  gauge_ = new QProgressBar(this);
  gauge_->setObjectName(QStringLiteral("gauge"));
  gauge_->setTextVisible(false);
  gauge_->setRange(0, 100);
  gauge_->setValue(0);
  captureIndicator_ = new QLabel(QStringLiteral("Čtení dat z ústředny."), this);
  captureIndicator_->setObjectName(QStringLiteral("captureIndicator"));
  captureIndicator_->hide();
  currentUser_ = new QLabel(this);
  currentUser_->setObjectName(QStringLiteral("pCurrentUser"));
  statusBar()->addWidget(gauge_, 1);
  statusBar()->addPermanentWidget(captureIndicator_);
  statusBar()->addPermanentWidget(currentUser_);
  resize(760, 480);

  if (host_) {
    connect(end, &QAction::triggered, host_, [this] { host_->endCommand(false); });
    connect(spiEnd, &QAction::triggered, host_, [this] { host_->endCommand(true); });
    connect(info, &QAction::triggered, host_, &ShellHost::showInformation);
    connect(about, &QAction::triggered, host_, &ShellHost::showAbout);
    connect(logo_, &LogoAnimation::clicked, host_, &ShellHost::showAbout);
    currentUser_->setText(QString::fromStdString(host_->context().log.LogName));
  } else {
    connect(end, &QAction::triggered, this, &QWidget::close);
  }
  logo_->start();
}

void PlaceholderMainWindow::setCaptureCommandsEnabled(bool enabled) {
  // Without the capture window there is nothing to enable; the state is kept for when there is.
  captureAction_->setProperty("captureAllowed", enabled);
}

void PlaceholderMainWindow::setCaptureIndicatorVisible(bool visible) { captureIndicator_->setVisible(visible); }

void PlaceholderMainWindow::closeEvent(QCloseEvent* event) {
  if (host_ && !host_->closeQuery()) {
    event->ignore();
    return;
  }
  logo_->stop();
  event->accept();
}

}  // namespace zunda::ui
