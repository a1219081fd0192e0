#pragma once
// The engine's host and the loads: it attaches the handlers of the engine's events (the start
// and finish, the questions, the progress and the calls of a load), runs the engine's start and
// finish for the shell, and runs every load in LoadRunner's worker thread: a file for viewing, a
// file into the working file only, calls given in memory, and the passes over the loaded calls
// that go through the loading state without reading a file (re-filtering, new names). While a
// load runs the window disables its menus, tool bar and pages (loadingChanged) and shows the
// progress (progressChanged); the engine's questions are answered on the window's thread.
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "engine/tarificator.h"
#include "ui/common/loadaccess.h"

class QTimer;

namespace zunda {
class SelectionFilter;
struct IntakeResult;
}

namespace zunda::ui {

class CommandContext;
class LoadRunner;
class ShellHost;
class ViewController;

class LoadController : public QObject, public LoadAccess {
  Q_OBJECT
 public:
  // `host` may be null (rendering, tests of the views): the shell's parts of the start are then
  // skipped.
  LoadController(CommandContext& context, ShellHost* host, ViewController& views, QObject* parent = nullptr);
  // Detaches every event handler from the engine: none may reach a window that is gone.
  ~LoadController() override;

  // ---- The engine's start and finish (the shell's hooks).
  bool startEngine();
  void finishEngine(bool goNext);
  // The login was refused or the start failed: the finish saves nothing.
  bool startFailed() const { return startFailed_; }

  // ---- LoadAccess.
  bool loading() const override { return loading_; }
  bool OpenForView(const QString& file, bool moveInput = true) override;
  bool UpdateWorkingFileOnly(const QString& file) override;
  bool OpenRecords(const QString& name, const std::vector<TPhoneX>& records) override;
  void Refilter() override;
  void RefreshNames() override;
  void cancelLoad() override;

  // "Zunda V<major>.<minor>" at start, "Zunda <percent>%" while a load runs.
  const QString& applicationTitle() const { return appTitle_; }

 signals:
  // A load (or a re-filter) starts or has ended; `gaugeText` is what the gauge says meanwhile.
  void loadingChanged(bool loading, const QString& gaugeText);
  // The gauge in thousandths and its text, a few times a second while a load runs.
  void progressChanged(int permille, const QString& text);
  // The engine's OnInit: the window's start-up checks (the overflow-buffer import, the capture
  // commands' state) run now, before the own number is asked for.
  void engineInitialised();
  // A load for viewing has ended; `opened` when a view opened.
  void loadFinished(bool opened);

 private:
  // engineevents.cpp
  void wireEngine();
  void detachEngine();

  // Runs `job` in the worker thread in the loading state (the layout and the selection filter
  // rebuilt first); returns its result once it has ended.
  bool runJob(const QString& gaugeText, std::function<bool()> job);
  bool runLoad(const QString& file, TLoadingMode mode, bool moveInput);
  // The memo's lines about the working file: its name, its size in records, its last change.
  QStringList workingFileLines() const;
  // Tells the user what the intake could not do: a load it refused, an input that could not be
  // moved on or put back, lines written to the input during the load.
  void reportIntake(const IntakeResult& result, const std::string& refused);
  // The message for a file none of whose lines is a call, naming a UTF-16 or binary file as such.
  QString undecodableText(const QString& file) const;
  void setLoading(bool loading, const QString& gaugeText);
  void rebuildFilter();
  void message(const QString& wave, const QString& text, MessageKind kind);

  CommandContext& ctx_;
  ShellHost* host_;
  TTarificator& engine_;
  ViewController& views_;
  std::unique_ptr<LoadRunner> runner_;
  std::unique_ptr<SelectionFilter> filter_;
  QTimer* poll_ = nullptr;

  bool loading_ = false;
  bool startFailed_ = false;
  QString appTitle_;
  QElapsedTimer loadClock_;
};

}  // namespace zunda::ui
