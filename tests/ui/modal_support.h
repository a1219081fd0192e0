#pragma once
// Drives modal dialogs in window tests: the action runs on the dialog once its event loop is
// running (the dialog found as the active modal widget), so a function that calls exec() can be
// tested through its real buttons.
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace zunda::ui::test {

// Schedules `act` on the next modal dialog of type D; the action may inspect, edit and close it.
template <typename D = QDialog>
void whenModal(std::function<void(D*)> act) {
  QTimer::singleShot(10, [act] {
    auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!d) {
      // The dialog is not up yet: try again in a moment.
      whenModal<D>(act);
      return;
    }
    act(d);
  });
}

// Clicks the push button of that object name on the next modal dialog.
inline void clickWhenModal(const QString& button) {
  whenModal<QDialog>([button](QDialog* d) {
    if (auto* b = d->findChild<QPushButton*>(button)) b->click();
    else d->reject();
  });
}

}  // namespace zunda::ui::test
