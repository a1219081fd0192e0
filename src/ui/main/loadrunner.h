#pragma once
// Runs one engine load in a worker thread. The engine's events fire in that thread: the window's
// handlers fill the record store there (the window does not touch it while a load runs) and hand
// questions to the window's thread with onWindow(). Progress is published through atomics that
// the window polls a few times a second, so a load of a million lines does not flood the window
// with a million messages. cancel() makes the next progress or record event throw LoadCancelled,
// which the engine treats as a failed load: the working file goes back to its length before the
// load.
#include <QObject>
#include <QString>
#include <QThread>
#include <atomic>
#include <functional>
#include <mutex>
#include <stdexcept>

namespace zunda::ui {

class LoadCancelled : public std::runtime_error {
 public:
  LoadCancelled() : std::runtime_error("Načítání bylo přerušeno.") {}
};

class LoadRunner : public QObject {
  Q_OBJECT
 public:
  explicit LoadRunner(QObject* window);
  ~LoadRunner() override;

  // Starts `load` in a new thread; finished(ok) comes on the window's thread when it returns.
  void start(std::function<bool()> load);
  bool running() const { return running_; }
  // Waits, processing the window's events, until the load has ended.
  void waitForEnd();

  void cancel() { cancel_ = true; }
  bool cancelled() const { return cancel_; }
  // Throws LoadCancelled when a cancel was asked for (called from the engine's events).
  void checkCancel() const {
    if (cancel_) throw LoadCancelled();
  }
  bool inWorker() const { return QThread::currentThread() == thread_; }

  // Runs `f` on the window's thread and waits for it (directly when already there).
  void onWindow(const std::function<void()>& f);
  // Runs `f` on the window's thread without waiting.
  void postToWindow(std::function<void()> f);

  // Progress as the engine reports it.
  void setProgress(std::int64_t position) { position_ = position; }
  void setRange(std::int64_t max, bool visible, const QString& text);
  struct Progress {
    std::int64_t max = 0, position = 0;
    bool visible = false;
    QString text;
  };
  Progress progress() const;

 signals:
  void finished(bool ok);

 private:
  QObject* window_;
  QThread* thread_ = nullptr;
  std::atomic<bool> running_{false};
  std::atomic<bool> cancel_{false};
  std::atomic<std::int64_t> position_{0};
  std::atomic<std::int64_t> max_{0};
  std::atomic<bool> visible_{false};
  mutable std::mutex textMutex_;
  QString text_;
};

}  // namespace zunda::ui
