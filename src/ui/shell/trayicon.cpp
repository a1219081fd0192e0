#include "ui/shell/trayicon.h"

#include <QDesktopServices>
#include <QUrl>
#include <QWidget>

#include "ui/common/logo.h"

namespace zunda::ui {

TrayIcon::TrayIcon(QWidget* window, const QString& web, const QString& mail, QObject* parent)
    : QObject(parent), window_(window) {
  menu_.setObjectName(QStringLiteral("TrayMenu"));
  connect(menu_.addAction(QStringLiteral("Zunda")), &QAction::triggered, this, &TrayIcon::aboutRequested);
  QAction* webAction = menu_.addAction(QStringLiteral("WEB"));
  webAction->setEnabled(!web.isEmpty());
  connect(webAction, &QAction::triggered, this, [web] { QDesktopServices::openUrl(QUrl(web)); });
  QAction* mailAction = menu_.addAction(QStringLiteral("E-Mail"));
  mailAction->setEnabled(!mail.isEmpty());
  connect(mailAction, &QAction::triggered, this, [mail] {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(mail);
    QDesktopServices::openUrl(url);
  });
  menu_.addSeparator();
  hideShow_ = menu_.addAction(QStringLiteral("&Skryj"));
  connect(hideShow_, &QAction::triggered, this, &TrayIcon::toggleWindow);
  menu_.addSeparator();
  connect(menu_.addAction(QStringLiteral("&Konec")), &QAction::triggered, this, &TrayIcon::endRequested);
  if (QSystemTrayIcon::isSystemTrayAvailable()) {
    icon_ = new QSystemTrayIcon(zundaIcon(), this);
    icon_->setToolTip(QStringLiteral("Zunda - Tarifikační program"));
    icon_->setContextMenu(&menu_);
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
      if (r == QSystemTrayIcon::Trigger && window_ && window_->isHidden()) toggleWindow();
    });
  }
}

TrayIcon::~TrayIcon() {
  if (icon_) icon_->hide();
}

void TrayIcon::setVisible(bool on) {
  if (icon_) icon_->setVisible(on);
}

void TrayIcon::toggleWindow() {
  if (!window_) return;
  if (hideShow_->text() == QStringLiteral("&Skryj")) {
    window_->hide();
    hideShow_->setText(QStringLiteral("&Ukaž"));
  } else {
    window_->show();
    window_->raise();
    window_->activateWindow();
    hideShow_->setText(QStringLiteral("&Skryj"));
  }
}

}  // namespace zunda::ui
