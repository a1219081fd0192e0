#pragma once
// The tray icon ("Zunda - Tarifikační program") and its menu: "Zunda" (about box), "WEB",
// "E-Mail", "&Skryj"/"&Ukaž" and "&Konec". The menu exists also where no system tray does, so
// that it can be tested and rendered.
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>

namespace zunda::ui {

class TrayIcon : public QObject {
  Q_OBJECT
 public:
  // `window` is hidden and shown by the menu. The web and mail addresses come from the settings
  // store (section "Maker", keys "Web" and "Mail"); their items are disabled without one.
  TrayIcon(QWidget* window, const QString& webAddress, const QString& mailAddress, QObject* parent = nullptr);
  ~TrayIcon() override;

  QMenu* menu() { return &menu_; }
  QAction* hideShowAction() const { return hideShow_; }
  void setVisible(bool on);

 signals:
  void aboutRequested();
  void endRequested();

 private:
  void toggleWindow();
  QPointer<QWidget> window_;
  QMenu menu_;
  QAction* hideShow_ = nullptr;
  QSystemTrayIcon* icon_ = nullptr;
};

}  // namespace zunda::ui
