/*
 * Runs one capture on a worker thread. run() opens a channel that matches the source kind, wires
 * the core's capture and runner callbacks to this object's signals, and drives a CaptureRunner
 * until it ends. Every callback emits from the worker thread. stop() and run() share runner_ and
 * stopRequested_ under runnerMutex_, so a stop that arrives before the runner exists, while it
 * runs, or after it is gone is still honoured. Each run finishes with ended(), whether opening
 * failed, the run stopped or it threw.
 */
#include "ui/capture/captureworker.h"

#include <memory>

#include "core/cp1250.h"
#include "exchange/capturerunner.h"
#include "exchange/capturetcp.h"
#include "exchange/serialport.h"

namespace zunda::ui {

namespace {

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

// A piece of received data (Windows-1250) for the window: control characters as blanks.
QString printable(std::string_view bytes) {
  std::string shown;
  // Only the first 200 bytes are shown, and bytes below 32 become spaces before Windows-1250
  // decoding. The cast to unsigned char keeps bytes 128 and up, which are letters in that code
  // page, from counting as control characters.
  for (char c : bytes.substr(0, 200)) shown += static_cast<unsigned char>(c) < 32 ? ' ' : c;
  return q(fromCp1250(shown));
}

// What the run could not write by its end, in the window's words.
QString unsavedText(const CaptureStore& store) {
  QStringList parts;
  const CaptureFiles& f = store.files();
  // Data held for the safety file names both files, because it is in neither of them. Data held
  // only for the raw file names that file alone. Both lines can appear, and with nothing held the
  // result is empty.
  if (!store.heldForSafety().empty())
    parts << QStringLiteral("%1 B přijatých dat není uloženo v %2 ani v %3 (%4).")
                 .arg(store.heldForSafety().size())
                 .arg(q(f.safety.filename().string()), q(f.raw.filename().string()),
                      q(store.error(CaptureTarget::Safety)));
  if (!store.heldForRaw().empty())
    parts << QStringLiteral("%1 B přijatých dat není uloženo v %2 (%3).")
                 .arg(store.heldForRaw().size())
                 .arg(q(f.raw.filename().string()), q(store.error(CaptureTarget::Raw)));
  return parts.join(QLatin1Char('\n'));
}

}  // namespace

CaptureWorker::CaptureWorker(CaptureSettings settings, CaptureSource source, CaptureFiles files, QObject* parent)
    : QThread(parent), settings_(std::move(settings)), source_(std::move(source)), files_(std::move(files)) {}

CaptureWorker::~CaptureWorker() {
  // stop() comes before wait(). Without it, the destructor would block for as long as the runner
  // kept going, which with reconnecting sources may be indefinitely.
  stop();
  wait();
}

void CaptureWorker::stop() {
  std::lock_guard lock(runnerMutex_);
  // The flag is set even when no runner exists yet, so run() stops its runner as soon as it
  // publishes it.
  stopRequested_ = true;
  if (runner_) runner_->stop();
}

void CaptureWorker::run() {
  std::unique_ptr<CaptureChannel> channel;
  CaptureRunnerOptions options;
  try {
    switch (source_.kind) {
      case CaptureSource::Kind::Serial:
        // Building or opening a channel may throw on a bad device or address. The catch below
        // turns that into openFailed followed by ended with OpenFailed, and no runner is made.
        channel = std::make_unique<SerialChannel>(SerialLineSettings::from(settings_, source_.device));
        break;
      case CaptureSource::Kind::TcpClient: {
        HostPort hp = parseHostPort(source_.address, false);
        channel = std::make_unique<TcpClientChannel>(hp.host, hp.port);
        // Network sources reconnect 5 seconds after a drop. The serial line keeps the default
        // options.
        options.reconnect = true;
        options.reconnectDelayMs = 5000;
        break;
      }
      case CaptureSource::Kind::TcpListen: {
        HostPort hp = parseHostPort(source_.address, true);
        auto listen = std::make_unique<TcpListenChannel>(hp.host, hp.port);
        // listen() is called inside the try, so its failure ends the run as OpenFailed rather than
        // reaching runner.run().
        listen->listen();
        channel = std::move(listen);
        options.reconnect = true;
        options.reconnectDelayMs = 5000;
        break;
      }
    }
  } catch (const std::exception& e) {
    emit openFailed(QString::fromUtf8(e.what()));
    emit ended(static_cast<int>(CaptureEnd::OpenFailed), QString(), QString(), QString());
    return;
  }

  CaptureEvents events;
  // These lambdas capture `this` and emit on the worker thread. They are used only by `runner`,
  // which lives within this call.
  events.onDisplay = [this](const std::string& line) { emit displayLine(q(line)); };
  events.onMessage = [this](std::string_view text, bool error) { emit message(q(std::string(text)), error); };
  events.onCount = [this](const CaptureCounters& c) {
    emit counted(c.received, c.stored, c.lines, c.setAside, c.held);
  };
  events.onState = [this](CaptureState s) { emit stateChanged(static_cast<int>(s)); };
  events.onSetAside = [this](CaptureSetAside, std::string_view piece) { emit setAside(printable(piece)); };
  events.onFileTrouble = [this](const CaptureFileTrouble& t) {
    // An empty error means the file can be written again. Otherwise the text reports the error and
    // that the data stays in memory until writing succeeds.
    emit fileTrouble(t.error.empty() ? QStringLiteral("Soubor %1 se opět daří zapisovat.").arg(q(t.file.string()))
                                     : QStringLiteral("Soubor %1 nelze zapsat (%2); data se drží v paměti a zapíší se, "
                                                      "jakmile to půjde.")
                                           .arg(q(t.file.string()), q(t.error)));
  };
  CaptureRunnerEvents runnerEvents;
  runnerEvents.onConnected = [this](const std::string& where) { emit connectedTo(q(where)); };
  runnerEvents.onDropped = [this](const std::string& why) { emit dropped(q(why)); };
  runnerEvents.onOpenFailed = [this](const std::string& why) { emit openFailed(q(why)); };

  // The runner lives on this stack frame. runner_ points at it only between the two locked blocks.
  CaptureRunner runner(*channel, settings_, files_, events, options, runnerEvents);
  {
    std::lock_guard lock(runnerMutex_);
    runner_ = &runner;
    // A stop() that came earlier only set stopRequested_. Checking the flag under the same lock
    // that publishes runner_ means no request is lost between making the runner and publishing it.
    if (stopRequested_) runner.stop();
  }
  CaptureEnd end = CaptureEnd::Stopped;
  QString error;
  try {
    // An exception from the run becomes CaptureEnd::Failed with its message. Otherwise `end` is
    // what run() returned.
    end = runner.run();
  } catch (const std::exception& e) {
    end = CaptureEnd::Failed;
    error = QString::fromUtf8(e.what());
  }
  {
    std::lock_guard lock(runnerMutex_);
    // Cleared while `runner` still exists, so a later stop() finds null instead of calling into a
    // destroyed runner.
    runner_ = nullptr;
  }
  // The pending display line and the unsaved text are read from the runner's session after the
  // run, while it still exists.
  emit ended(static_cast<int>(end), error, q(runner.session().pendingDisplay()), unsavedText(runner.session().store()));
}

}  // namespace zunda::ui
