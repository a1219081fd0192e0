#include "ui/workfile/maintenanceevents.h"

#include <QApplication>
#include <algorithm>
#include <QProgressDialog>
#include <QPointer>

#include "ui/filter/fieldaids.h"
#include "ui/shell/shellcontext.h"

namespace zunda::ui {

namespace {
struct ProgressState {
  QPointer<QProgressDialog> dialog;
  std::int64_t max = 0;
  ~ProgressState() { delete dialog.data(); }
};

int scaled(std::int64_t position, std::int64_t max) {
  if (max <= 0) return 0;
  return static_cast<int>(std::clamp<std::int64_t>(position * 1000 / max, 0, 1000));
}
}  // namespace

DesktopMaintenance desktopMaintenanceEvents(QWidget* parent) {
  auto state = std::make_shared<ProgressState>();
  MaintenanceEvents e;
  e.message = [parent](const std::string& text, MessageKind kind) {
    ShowMessageWithSound(TSoundType::sndCvak, qs(text), kind, true, parent);
  };
  e.ask = [parent](const std::string& question) { return AskWithSound(qs(question), parent); };
  e.log = [](const std::string& message, const std::string&) {
    if (ShellContext* ctx = ShellContext::current()) ctx->writeLog(qs(message));
  };
  e.sound = [](TSoundType sound) {
    if (ShellContext* ctx = ShellContext::current()) ctx->sounds.play(sound);
  };
  e.cursor = [](int cursor) {
    if (cursor == kBusyCursor) QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  };
  e.processed = [] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
  std::weak_ptr<ProgressState> weak = state;
  e.progressSet = [parent, weak](std::int64_t, std::int64_t max, bool visible, std::uint32_t, const std::string& caption,
                                 std::int64_t position) {
    auto s = weak.lock();
    if (!s) return;
    if (!visible) {
      delete s->dialog.data();
      return;
    }
    if (!s->dialog) {
      s->dialog = new QProgressDialog(parent);
      s->dialog->setCancelButton(nullptr);
      s->dialog->setRange(0, 1000);
      s->dialog->setMinimumDuration(400);
      s->dialog->setWindowModality(Qt::WindowModal);
    }
    s->max = max;
    s->dialog->setLabelText(qs(caption));
    s->dialog->setValue(scaled(position, max));
  };
  e.progress = [weak](const std::string&, std::int64_t position) {
    auto s = weak.lock();
    if (s && s->dialog) s->dialog->setValue(scaled(position, s->max));
  };
  return {std::move(e), std::static_pointer_cast<void>(state)};
}

bool runReportingErrors(QWidget* parent, const std::function<void()>& operation) {
  try {
    operation();
    return true;
  } catch (const std::exception& e) {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    ShowMessageWithSound(TSoundType::sndErr, qs(e.what()), MessageKind::Error, true, parent);
    return false;
  }
}

}  // namespace zunda::ui
