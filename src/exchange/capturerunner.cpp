#include "exchange/capturerunner.h"

#include <chrono>

#include "core/error.h"

namespace zunda {

namespace {
// After stop(): how long the line must stay quiet before it is closed, and the most time spent
// taking in what still arrives.
constexpr int kDrainQuietMs = 50;
constexpr auto kDrainLimit = std::chrono::seconds(2);
}  // namespace

CaptureRunner::CaptureRunner(CaptureChannel& channel, CaptureSettings settings, CaptureFiles files,
                             CaptureEvents events, CaptureRunnerOptions options, CaptureRunnerEvents runnerEvents)
    : channel_(channel),
      options_(options),
      runnerEvents_(std::move(runnerEvents)),
      session_(std::move(settings), std::move(files), *this, std::move(events)) {
  session_.setStreamContinues(channel_.continuesStream());
}

bool CaptureRunner::send(std::string_view bytes) {
  if (bytes.empty()) return true;
  std::string error;
  return channel_.send(bytes, options_.sendTimeoutMs, error);
}

void CaptureRunner::pause(int milliseconds) {
  if (milliseconds > 0) fdio::waitReadable(-1, wakeup_.fd(), milliseconds);
}

bool CaptureRunner::waitBeforeRetry(int milliseconds) {
  fdio::waitReadable(-1, wakeup_.fd(), milliseconds < 0 ? 0 : milliseconds);
  return !stopRequested();
}

bool CaptureRunner::readBlock(std::string& why) {
  std::string block;
  session_.beforeRead();
  fdio::ReadStatus status = channel_.read(block, why);
  if (status == fdio::ReadStatus::Data)
    session_.received(block);
  else
    session_.afterEmptyRead();
  return status != fdio::ReadStatus::Closed;
}

void CaptureRunner::flushHeld() {
  if (session_.store().held() > 0) session_.flushHeld();
}

void CaptureRunner::drain(std::chrono::steady_clock::time_point limit) {
  std::string ignored;
  while (!disconnectRequested_ && std::chrono::steady_clock::now() < limit &&
         fdio::waitReadable(channel_.fd(), -1, kDrainQuietMs) && readBlock(ignored)) {
  }
}

CaptureEnd CaptureRunner::stopped() {
  // The exchange may have connected again (and sent) just before the stop: the system has taken
  // that data, so it is read out before the run ends.
  auto limit = std::chrono::steady_clock::now() + kDrainLimit;
  while (std::chrono::steady_clock::now() < limit && channel_.openIfWaiting()) {
    if (runnerEvents_.onConnected) runnerEvents_.onConnected(channel_.describe());
    disconnectRequested_ = false;
    session_.connected();
    drain(limit);
    channel_.close();
    session_.disconnected();
  }
  flushHeld();
  return CaptureEnd::Stopped;
}

CaptureEnd CaptureRunner::run() {
  for (;;) {
    if (stopRequested()) return stopped();
    bool opened = false;
    try {
      opened = channel_.open(wakeup_.fd());
    } catch (const Error& e) {
      if (runnerEvents_.onOpenFailed) runnerEvents_.onOpenFailed(e.what());
      if (!options_.reconnect) return CaptureEnd::OpenFailed;
      if (!waitBeforeRetry(options_.reconnectDelayMs)) return stopped();
      continue;
    }
    if (!opened) return stopped();
    if (runnerEvents_.onConnected) runnerEvents_.onConnected(channel_.describe());

    disconnectRequested_ = false;
    bool dropped = false;
    std::string why;
    try {
      session_.connected();
      while (!disconnectRequested_) {
        // While a file refuses data the held bytes are tried again now and then; above the bound
        // nothing more is read until they are written.
        const bool holding = session_.store().held() > 0;
        const bool full = session_.overLimit();
        fdio::Ready r = fdio::waitEither(full ? -1 : channel_.fd(), full ? -1 : channel_.pendingFd(), wakeup_.fd(),
                                         holding ? options_.retryWriteMs : -1);
        if (r.stop) break;
        if (!r.first && !r.second) {
          flushHeld();
          continue;
        }
        if (r.first) {
          // Let the data gather for a moment, then take it as one block.
          if (options_.pollingDelayMs > 0) fdio::waitReadable(-1, wakeup_.fd(), options_.pollingDelayMs);
          if (!readBlock(why)) {
            dropped = true;
            break;
          }
        } else if (r.second) {
          // A new connection: take in what the old one still holds, then change over.
          std::string ignored;
          readBlock(ignored);
          if (disconnectRequested_) break;
          if (channel_.takePending(wakeup_.fd())) {
            session_.disconnected();
            if (runnerEvents_.onDropped) runnerEvents_.onDropped("replaced by a new connection");
            if (runnerEvents_.onConnected) runnerEvents_.onConnected(channel_.describe());
            session_.connected();
          }
        }
      }
      bool stopRequestedHere = !dropped && !disconnectRequested_;
      if (stopRequestedHere) {
        // Hold the sender, then store everything that still comes until the line is quiet; a
        // connection the exchange has opened meanwhile has its data taken in as well.
        channel_.quiesce();
        auto limit = std::chrono::steady_clock::now() + kDrainLimit;
        for (;;) {
          drain(limit);
          if (disconnectRequested_ || std::chrono::steady_clock::now() >= limit || channel_.pendingFd() < 0 ||
              !fdio::waitReadable(channel_.pendingFd(), -1, 0) || !channel_.takePending(-1))
            break;
          session_.disconnected();
          if (runnerEvents_.onConnected) runnerEvents_.onConnected(channel_.describe());
          session_.connected();
        }
      }
      bool finished = session_.state() == CaptureState::Finished;
      channel_.close();
      session_.disconnected();

      if (stopRequestedHere) return stopped();
      if (dropped) {
        if (runnerEvents_.onDropped) runnerEvents_.onDropped(why);
        if (!options_.reconnect) {
          flushHeld();
          return CaptureEnd::Dropped;
        }
        // Waiting for the exchange to connect again needs no pause; connecting to it does.
        if (!waitBeforeRetry(channel_.waitsForPeer() ? 0 : options_.reconnectDelayMs)) return stopped();
        continue;
      }
      if (finished) {
        if (options_.repeatAfterMs < 0) {
          flushHeld();
          return CaptureEnd::Finished;
        }
        if (!waitBeforeRetry(options_.repeatAfterMs)) return stopped();
        continue;
      }
      if (!options_.reconnect) {
        flushHeld();
        return CaptureEnd::Failed;
      }
      if (!waitBeforeRetry(options_.reconnectDelayMs)) return stopped();
    } catch (...) {
      channel_.close();
      throw;
    }
  }
}

}  // namespace zunda
