#pragma once
// Runs a capture session over a channel until it is stopped: waits for data, collects what has
// arrived into one block, hands it to the session (which has it on disk before the next read),
// and reconnects when the connection drops, if asked to.
//
// The loop runs on the caller's thread; stop() may be called from any thread or from a signal
// handler. Stopping first asks the exchange to hold its data (DTR, RTS, XOFF on a serial line),
// then stores whatever the system had already received, then closes: a byte the system took from
// the exchange is never thrown away. That includes a connection the exchange has made again just
// before the stop and that is still waiting to be taken.
//
// While a file cannot be written the session holds the data and the runner tries again every
// retryWriteMs; above the session's bound it stops reading until the write succeeds.
#include <chrono>
#include <functional>
#include <string>

#include "exchange/capturechannel.h"
#include "exchange/capturefdio.h"
#include "exchange/capturesession.h"

namespace zunda {

struct CaptureRunnerOptions {
  // How long the data may gather after the first byte arrives before it is read as one block (the
  // polling delay of the original serial component). Blocks matter to the polling protocol: the
  // ready token and the end-of-data character are recognised per block.
  int pollingDelayMs = 50;
  // Reopen the channel after it drops, after a failed protocol start, or when it cannot be opened,
  // waiting this long in between (a channel that waits for its peer is reopened at once after a
  // drop). Without it the run ends at the first of these.
  bool reconnect = false;
  int reconnectDelayMs = 5000;
  // After a finished polling cycle: poll again after this many milliseconds; negative ends the run.
  int repeatAfterMs = -1;
  int sendTimeoutMs = 5000;
  // How often data that a file refused are written again.
  int retryWriteMs = 1000;
};

enum class CaptureEnd {
  Stopped,     // stop() was called
  Finished,    // a polling cycle ended normally and no repetition was asked for
  Failed,      // the session gave up (a failed token send, polling without tokens)
  Dropped,     // the connection ended and no reconnection was asked for
  OpenFailed,  // the channel could not be opened
};

struct CaptureRunnerEvents {
  std::function<void(const std::string& where)> onConnected;
  std::function<void(const std::string& why)> onDropped;
  // The channel could not be opened: "Nemohu se připojit na COM linku." is the window's text for it.
  std::function<void(const std::string& why)> onOpenFailed;
};

class CaptureRunner : private CaptureLink {
 public:
  CaptureRunner(CaptureChannel& channel, CaptureSettings settings, CaptureFiles files, CaptureEvents events = {},
                CaptureRunnerOptions options = {}, CaptureRunnerEvents runnerEvents = {});

  // Runs until stopped or as the options say. File errors are thrown (after closing the channel).
  CaptureEnd run();
  // Ends run() soon; safe from any thread and from a signal handler.
  void stop() const { wakeup_.notify(); }
  bool stopRequested() const { return wakeup_.pending(); }

  const CaptureSession& session() const { return session_; }

 private:
  bool send(std::string_view bytes) override;
  void pause(int milliseconds) override;
  void disconnect() override { disconnectRequested_ = true; }
  // Reads everything waiting and hands it over as one block; false when the connection ended.
  bool readBlock(std::string& why);
  // Waits between attempts; false when stopped meanwhile.
  bool waitBeforeRetry(int milliseconds);
  // Stores what the system still holds for the session until the line is quiet, the connection
  // ends or the time is up.
  void drain(std::chrono::steady_clock::time_point limit);
  // The end of a stopped run: connections the exchange opened that wait to be taken are read out
  // first, then whatever is held is tried once more.
  CaptureEnd stopped();
  void flushHeld();

  CaptureChannel& channel_;
  CaptureRunnerOptions options_;
  CaptureRunnerEvents runnerEvents_;
  fdio::Wakeup wakeup_;
  CaptureSession session_;
  bool disconnectRequested_ = false;
};

}  // namespace zunda
