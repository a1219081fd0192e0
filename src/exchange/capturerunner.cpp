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
      session_(std::move(settings), std::move(files), *this, std::move(events)) {}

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
  fdio::ReadStatus status = channel_.read(block, why);
  if (status == fdio::ReadStatus::Data) session_.received(block);
  return status != fdio::ReadStatus::Closed;
}

CaptureEnd CaptureRunner::run() {
  for (;;) {
    if (stopRequested()) return CaptureEnd::Stopped;
    bool opened = false;
    try {
      opened = channel_.open(wakeup_.fd());
    } catch (const Error& e) {
      if (runnerEvents_.onOpenFailed) runnerEvents_.onOpenFailed(e.what());
      if (!options_.reconnect) return CaptureEnd::OpenFailed;
      if (!waitBeforeRetry(options_.reconnectDelayMs)) return CaptureEnd::Stopped;
      continue;
    }
    if (!opened) return CaptureEnd::Stopped;
    if (runnerEvents_.onConnected) runnerEvents_.onConnected(channel_.describe());

    disconnectRequested_ = false;
    bool dropped = false;
    std::string why;
    try {
      session_.connected();
      while (!disconnectRequested_) {
        fdio::Ready r = fdio::waitEither(channel_.fd(), channel_.pendingFd(), wakeup_.fd(), -1);
        if (r.stop) break;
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
      bool stopped = !dropped && !disconnectRequested_;
      if (stopped) {
        // Hold the sender, then store everything that still comes until the line is quiet; a
        // connection the exchange has opened meanwhile has its data taken in as well.
        channel_.quiesce();
        auto limit = std::chrono::steady_clock::now() + kDrainLimit;
        for (;;) {
          std::string ignored;
          while (!disconnectRequested_ && std::chrono::steady_clock::now() < limit &&
                 fdio::waitReadable(channel_.fd(), -1, kDrainQuietMs) && readBlock(ignored)) {
          }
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

      if (stopped) return CaptureEnd::Stopped;
      if (dropped) {
        if (runnerEvents_.onDropped) runnerEvents_.onDropped(why);
        if (!options_.reconnect) return CaptureEnd::Dropped;
        // Waiting for the exchange to connect again needs no pause; connecting to it does.
        if (!waitBeforeRetry(channel_.waitsForPeer() ? 0 : options_.reconnectDelayMs)) return CaptureEnd::Stopped;
        continue;
      }
      if (finished) {
        if (options_.repeatAfterMs < 0) return CaptureEnd::Finished;
        if (!waitBeforeRetry(options_.repeatAfterMs)) return CaptureEnd::Stopped;
        continue;
      }
      if (!options_.reconnect) return CaptureEnd::Failed;
      if (!waitBeforeRetry(options_.reconnectDelayMs)) return CaptureEnd::Stopped;
    } catch (...) {
      channel_.close();
      throw;
    }
  }
}

}  // namespace zunda
