/*
 * Lists the input files of the backup folder and, on request, runs RebuildWorkingFile on a QThread
 * made for that run. The callbacks handed to the engine post progress and messages back to the
 * dialog with QMetaObject::invokeMethod. thread_ is non-null from start until finished runs: in
 * that time start makes no second run, reject does not close, and the destructor sets cancel_ and
 * waits. The worker's last act queues finished, which joins the thread, stores the result and
 * reports success, a problem or an exception. RunRebuild wraps the dialog and reports whether the
 * working file was replaced.
 */
#include "ui/capture/rebuilddialog.h"

#include <QMetaObject>
#include <QPushButton>
#include <QThread>

#include "exchange/externalroutine.h"
#include "ui/common/dialogs.h"
#include "ui/shell/shellcontext.h"
#include "ui_rebuilddialog.h"

namespace zunda::ui {

namespace {
QString q(const std::string& s) {
  return QString::fromStdString(s);
}
}  // namespace

RebuildDialog::RebuildDialog(const ProgramFiles& files, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::RebuildDialog>()), files_(files) {
  ui_->setupUi(this);
  // The list rows follow the order backupInputFiles returns, and onFile relies on that when it
  // selects row index - 1 as the file being loaded.
  const auto inputs = backupInputFiles(files_.BackupFolder());
  for (const auto& f : inputs) ui_->lbFiles->addItem(q(f.filename().string()));
  // The range is at least 1, so an empty folder still gives a valid bar: 0 inputs gives the range
  // 0..1, with the rebuild button disabled.
  ui_->progress->setRange(0, std::max<int>(1, static_cast<int>(inputs.size())));
  ui_->btnRebuild->setEnabled(!inputs.empty());
  ui_->lbSummary->setText(inputs.empty() ? QStringLiteral("Ve složce záloh %1 není žádný načtený zdrojový soubor.")
                                               .arg(q(files_.BackupFolder().string()))
                                         : QStringLiteral("Souborů k načtení: %1").arg(inputs.size()));
  connect(ui_->btnRebuild, &QPushButton::clicked, this, &RebuildDialog::start);
  connect(ui_->btnClose, &QPushButton::clicked, this, &RebuildDialog::reject);
}

// The worker reads cancel_ through keepGoing, so the engine can stop early; waiting keeps the
// worker's lambdas, which capture this, from outliving the dialog.
RebuildDialog::~RebuildDialog() {
  if (thread_) {
    cancel_ = true;
    thread_->wait();
  }
}

void RebuildDialog::start() {
  // A second start while a run is in progress is ignored.
  if (thread_) return;
  if (!AskWithSound(QStringLiteral("Opravdu si přejete znovu načíst zdroj ze zálohy?"), this)) return;
  // finished re-enables only Close, so through its button the dialog runs at most one rebuild.
  ui_->btnRebuild->setEnabled(false);
  ui_->btnClose->setEnabled(false);
  ui_->lbMessages->clear();
  cancel_ = false;
  // The lambda runs on the new thread. Each UI change is posted to the dialog's own thread, and
  // values are copied into QStrings first, so no posted call refers to the worker's stack.
  thread_ = QThread::create([this] {
    RebuildEvents events;
    events.onFile = [this](int index, int count, const fs::path& file) {
      const QString name = q(file.filename().string());
      QMetaObject::invokeMethod(this, [this, index, count, name] {
        ui_->progress->setRange(0, count);
        // index is 1-based: the first file (index 1) sets the bar to 0 and selects row 0.
        ui_->progress->setValue(index - 1);
        ui_->lbSummary->setText(QStringLiteral("Načítám %1 (%2 z %3)").arg(name).arg(index).arg(count));
        if (auto* item = ui_->lbFiles->item(index - 1)) ui_->lbFiles->setCurrentItem(item);
      });
    };
    events.onMessage = [this](const std::string& text) {
      const QString t = q(text);
      QMetaObject::invokeMethod(this, [this, t] { ui_->lbMessages->addItem(t); });
    };
    events.keepGoing = [this] { return !cancel_.load(); };
    // ok receives whether the external program's process succeeded.
    events.onRun = [](const std::string& program, const std::string& input, bool& ok) {
      ok = RunExternalRoutine(program, input).processOk;
    };
    RebuildResult r;
    QString error;
    // An exception is turned into text so that it can cross to the UI thread; r then stays
    // default-constructed.
    try {
      r = RebuildWorkingFile(files_, events);
    } catch (const std::exception& e) {
      error = QString::fromUtf8(e.what());
    }
    // Posted last, so it runs after every progress and message call queued before it.
    QMetaObject::invokeMethod(this, [this, r, error] { finished(r, error); });
  });
  thread_->start();
}

void RebuildDialog::finished(const RebuildResult& r, const QString& error) {
  // The worker has left, or is leaving, its lambda, so wait returns before the QThread is deleted;
  // clearing thread_ allows the dialog to close again.
  thread_->wait();
  delete thread_;
  thread_ = nullptr;
  // The result is stored whatever the outcome; RunRebuild reads replaced from it.
  result_ = r;
  ui_->btnClose->setEnabled(true);
  ui_->progress->setValue(ui_->progress->maximum());
  // Failed files are listed in all three outcomes below.
  for (const auto& f : r.failedFiles) ui_->lbMessages->addItem(QStringLiteral("Načtení skončilo chybou: ") + q(f));
  // An exception takes precedence over the result's own fields.
  if (!error.isEmpty()) {
    ui_->lbSummary->setText(error);
    ShowMessageWithSound(TSoundType::sndErr, error, MessageKind::Error, false, this);
    return;
  }
  if (!r.replaced) {
    ui_->lbSummary->setText(q(r.problem));
    ShowMessageWithSound(TSoundType::sndWarn, q(r.problem), MessageKind::Warning, false, this);
    return;
  }
  QString text = QStringLiteral("Pracovní soubor byl sestaven znovu z %1 souborů: %2 hovorů (dříve %3).")
                     .arg(r.files)
                     .arg(r.newRecords)
                     .arg(r.oldRecords);
  if (r.badLines) text += QStringLiteral(" Chybných řádků: %1.").arg(r.badLines);
  if (!r.keptOld.empty()) text += QStringLiteral(" Původní soubor je uschován jako %1.").arg(q(r.keptOld.string()));
  ui_->lbSummary->setText(text);
  ShowMessageWithSound(TSoundType::sndCvak, text, MessageKind::Information, false, this);
}

void RebuildDialog::reject() {
  if (thread_) return;  // the rebuild finishes first; the working file is never left half replaced
  QDialog::reject();
}

// result stays empty when the user closes without rebuilding, which counts as false.
bool RunRebuild(const ProgramFiles& files, QWidget* parent) {
  RebuildDialog dialog(files, parent);
  runDialog(dialog);
  return dialog.result() && dialog.result()->replaced;
}

}  // namespace zunda::ui
