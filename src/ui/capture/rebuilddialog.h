#pragma once
// RebuildDialog ("Znovusestavení pracovního souboru"): lists the loaded files of the backup folder,
// says what a rebuild does (also how the calls of the past are priced again after a change of
// tariffs), asks "Opravdu si přejete znovu načíst zdroj ze zálohy?" and runs the core's
// RebuildWorkingFile in a thread of its own, showing which file is loaded, the engine's messages
// and the summary. Closing is refused while the rebuild runs.
#include <QDialog>
#include <atomic>
#include <memory>
#include <optional>

#include "base/programfiles.h"
#include "engine/workingfilerebuild.h"

namespace Ui {
class RebuildDialog;
}
class QThread;

namespace zunda::ui {

class RebuildDialog : public QDialog {
  Q_OBJECT
 public:
  explicit RebuildDialog(const ProgramFiles& files, QWidget* parent = nullptr);
  ~RebuildDialog() override;

  bool running() const { return thread_ != nullptr; }
  // The result of the rebuild that ran, if one did.
  const std::optional<RebuildResult>& result() const { return result_; }

 public slots:
  // Asks, then starts the rebuild.
  void start();
  void reject() override;

 private:
  void finished(const RebuildResult& r, const QString& error);

  std::unique_ptr<Ui::RebuildDialog> ui_;
  ProgramFiles files_;
  QThread* thread_ = nullptr;
  std::atomic<bool> cancel_{false};
  std::optional<RebuildResult> result_;
};

// The whole command: the dialog; true when the working file was replaced.
bool RunRebuild(const ProgramFiles& files, QWidget* parent = nullptr);

}  // namespace zunda::ui
