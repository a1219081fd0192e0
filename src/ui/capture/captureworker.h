#pragma once
// Runs the core's capture (CaptureRunner over a serial port or a TCP connection) in a thread of its
// own, so that the window stays responsive however slowly the exchange sends, and reports what
// happens as queued signals to the window. stop() may be called from the window's thread at any
// moment: the runner then stores what the system had already received, flushes the raw data and
// safety files and closes the connection before the thread ends.
#include <QString>
#include <QThread>
#include <atomic>
#include <mutex>
#include <string>

#include "exchange/capturesettings.h"
#include "exchange/capturestore.h"

namespace zunda {
class CaptureRunner;
}

namespace zunda::ui {

// Where the bytes come from: the exchange's serial line, or its print-out over the network (the
// program connects to the exchange, or waits for the exchange to connect).
struct CaptureSource {
  enum class Kind { Serial, TcpClient, TcpListen };
  Kind kind = Kind::Serial;
  std::string device;   // Serial: /dev/ttyS0, /dev/ttyUSB0, a pseudo terminal
  std::string address;  // TcpClient: HOST:PORT; TcpListen: [ADDRESS:]PORT
};

class CaptureWorker : public QThread {
  Q_OBJECT
 public:
  CaptureWorker(CaptureSettings settings, CaptureSource source, CaptureFiles files, QObject* parent = nullptr);
  ~CaptureWorker() override;

  // Ends the run soon (thread-safe); the thread finishes after the files are flushed.
  void stop();

 signals:
  void displayLine(const QString& line);
  void message(const QString& text, bool error);
  void counted(quint64 received, quint64 stored, quint64 lines, quint64 setAside, quint64 held);
  void stateChanged(int state);  // CaptureState
  void connectedTo(const QString& where);
  void dropped(const QString& why);
  void openFailed(const QString& why);
  void setAside(const QString& piece);
  void fileTrouble(const QString& text);
  // The run has ended: how (CaptureEnd), an error that ended it (a file that could not be written,
  // a malformed address), the display line still being assembled, and what could not be saved.
  void ended(int how, const QString& error, const QString& pendingDisplay, const QString& unsaved);

 protected:
  void run() override;

 private:
  CaptureSettings settings_;
  CaptureSource source_;
  CaptureFiles files_;
  std::mutex runnerMutex_;  // guards runner_ against its end while stop() reaches it
  CaptureRunner* runner_ = nullptr;
  bool stopRequested_ = false;
};

}  // namespace zunda::ui
