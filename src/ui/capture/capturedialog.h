#pragma once
// TDirPortDriven ("Čtení dat z ústředny"): the capture from the exchange. The setup panel ("Nastav")
// holds the line settings, the reception mode, the serial-printer character and the polling tokens,
// and where the data come from: a serial port, or the exchange's print-out over TCP. "&Připoj"
// starts the core's capture in a thread of its own (CaptureWorker); the window shows the state, the
// counters and the received lines, and warns when the exchange has been silent longer than the
// time the user set. "&Odpoj" and closing the window stop the capture after everything received is
// in the raw data and safety files.
#include <QDialog>
#include <QElapsedTimer>
#include <functional>
#include <memory>

#include "exchange/capturemonitor.h"
#include "exchange/capturesettings.h"
#include "exchange/capturestore.h"
#include "ui/capture/captureworker.h"

namespace Ui {
class CaptureDialog;
}
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTimer;

namespace zunda::ui {

// What the window edits: the capture settings (TConfig's com* and ping* keys), whether the setup
// panel shows, where the data come from and the silence watch (minutes, 0 = off).
struct CaptureWindowValues {
  CaptureSettings settings;
  bool showSetupPanel = false;
  CaptureSource source;
  int silenceMinutes = 0;
};

class CaptureDialog : public QDialog {
  Q_OBJECT
 public:
  CaptureDialog(const CaptureWindowValues& values, CaptureFiles files, QWidget* parent = nullptr);
  ~CaptureDialog() override;

  // The controls' values.
  CaptureWindowValues values() const;
  // Every byte received in this window.
  quint64 received() const { return received_; }
  bool capturing() const { return worker_ != nullptr; }

  // The serial devices offered in "Port:" (tests and the gallery set their own).
  void setSerialDevices(const QStringList& devices);
  // The silence watch's limit in milliseconds, in place of the minutes of "Hlídat ticho delší než:"
  // (tests use a short one); 0 goes back to the minutes.
  void setSilenceLimitMs(qint64 ms) { silenceLimitMs_ = ms; }

 signals:
  // A line for the activity log (the silence watch).
  void logLine(const QString& text);

 public slots:
  void connectPort();
  void disconnectPort();
  // Closing stops a running capture first and waits until its files are flushed.
  void reject() override;

  // What the capture reports (also what the gallery shows).
  void addDisplayLine(const QString& line);
  void addMessage(const QString& text, bool error);
  void showCounters(quint64 received, quint64 stored, quint64 lines, quint64 setAside, quint64 held);
  void showState(int state);

 private:
  void buildSetupPanel();
  void load(const CaptureWindowValues& v);
  void setRunning(bool running);
  void updateSourceControls();
  void onEnded(int how, const QString& error, const QString& pendingDisplay, const QString& unsaved);
  void checkSilence();

  std::unique_ptr<Ui::CaptureDialog> ui_;
  CaptureFiles files_;
  CaptureWorker* worker_ = nullptr;
  bool stopping_ = false;
  quint64 received_ = 0;
  quint64 receivedAtConnect_ = 0;
  QElapsedTimer sinceData_;
  bool silenceReported_ = false;
  qint64 silenceLimitMs_ = 0;
  QTimer* silenceTimer_ = nullptr;
  // Keeps the capture's status file, so that `zunda-cli capture --status` sees this capture too.
  std::unique_ptr<CaptureMonitor> monitor_;

  QComboBox *cmbSource_, *cmbPort_, *cmbBaud_, *cmbBits_, *cmbParity_, *cmbStop_, *cmbHandshake_;
  QLineEdit *editAddress_, *editXon_, *editXoff_, *editPrinterChar_;
  QCheckBox *cbCharMode_, *cbPrinter_, *cbPing_, *cbSimplePing_;
  QLineEdit *editHallo_, *editReady_, *editSend_, *editEmpty_, *editFinally_;
  QSpinBox *spinSleep_, *spinSilence_;
  QList<QWidget*> settingControls_;
};

// OpenCaptureWindow: the window over the values, modal; afterwards the values hold what the user
// set. Reports "Bylo přeneseno %d znaků" when anything was received, and returns that count.
quint64 OpenCaptureWindow(CaptureWindowValues& values, const CaptureFiles& files, QWidget* parent = nullptr,
                          const std::function<void(const QString&)>& log = {});

}  // namespace zunda::ui
