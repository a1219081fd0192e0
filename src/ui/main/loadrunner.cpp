/*
 * Keeps at most one worker QThread at a time. start waits out and deletes the previous thread,
 * resets the flags and runs the job in a new thread. The job's result reaches finished through
 * QThread::finished, on the thread LoadRunner lives in. waitForEnd spins a local event loop until
 * then, and onWindow lets the worker block until the window thread has run a function. Progress
 * numbers sit in atomics and the text sits behind a mutex, so the window can poll them while the
 * worker writes.
 */
#include "ui/main/loadrunner.h"

#include <QEventLoop>
#include <QMetaObject>

namespace zunda::ui {

LoadRunner::LoadRunner(QObject* window) : window_(window) {}

LoadRunner::~LoadRunner() {
  if (!thread_) return;
  // The worker may be waiting for the window to answer a question: keep answering until it ends.
  cancel_ = true;
  if (running_) waitForEnd();
  thread_->wait();
  delete thread_;
}

void LoadRunner::start(std::function<bool()> load) {
  // The previous thread has already finished; it is only joined and freed here.
  if (thread_) {
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
  }
  cancel_ = false;
  running_ = true;
  position_ = 0;
  // The result is shared because both the worker's lambda and the finished handler use it after
  // start has returned.
  auto result = std::make_shared<bool>(false);
  thread_ = QThread::create([load = std::move(load), result] { *result = load(); });
  // With this object as the context, the handler runs on LoadRunner's thread. running_ is cleared
  // before finished is emitted, so the slots of finished see the runner idle.
  connect(thread_, &QThread::finished, this, [this, result] {
    running_ = false;
    emit finished(*result);
  });
  thread_->start();
}

void LoadRunner::waitForEnd() {
  if (!running_) return;
  QEventLoop loop;
  connect(this, &LoadRunner::finished, &loop, &QEventLoop::quit);
  // If finished was already handled, the loop is not entered, which would otherwise wait for a
  // signal that never comes.
  if (running_) loop.exec(QEventLoop::AllEvents);
}

void LoadRunner::onWindow(const std::function<void()>& f) {
  // On the window's own thread, f runs directly, because a blocking queued call to its own thread
  // would deadlock.
  if (QThread::currentThread() == window_->thread()) {
    f();
    return;
  }
  // The worker waits here until the window thread has run f, so f may write through references
  // into the worker's stack.
  QMetaObject::invokeMethod(window_, f, Qt::BlockingQueuedConnection);
}

void LoadRunner::postToWindow(std::function<void()> f) {
  QMetaObject::invokeMethod(window_, std::move(f), Qt::QueuedConnection);
}

void LoadRunner::setRange(std::int64_t max, bool visible, const QString& text) {
  {
    std::lock_guard<std::mutex> lock(textMutex_);
    // The text is set under the mutex, but the numbers are set after it one by one. A poll can
    // briefly see the new text with the old range.
    text_ = text;
  }
  max_ = max;
  visible_ = visible;
}

LoadRunner::Progress LoadRunner::progress() const {
  // The fields are read one after another, not as one consistent snapshot.
  Progress p;
  p.max = max_;
  p.position = position_;
  p.visible = visible_;
  std::lock_guard<std::mutex> lock(textMutex_);
  p.text = text_;
  return p;
}

}  // namespace zunda::ui
