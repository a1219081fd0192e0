/*
 * Builds the capture window's setup panel in code beside the designed form and moves values
 * between CaptureWindowValues and the controls. It drives one capture session at a time through a
 * CaptureWorker thread and a CaptureMonitor status file. connectPort checks the source, starts the
 * monitor and the worker, and wires the worker's signals to the message list, the counters and the
 * state label. disconnectPort only asks the worker to stop; onEnded, reached through the worker's
 * ended signal, waits for the thread, drops the monitor and unlocks the controls. A non-null
 * worker_ is the running state that setRunning, updateSourceControls and the silence check
 * consult, and a 200 ms timer compares the time since data last arrived with the silence limit.
 */
#include "ui/capture/capturedialog.h"

#include <unistd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTime>
#include <QTimer>

#include "exchange/capturesession.h"
#include "exchange/serialport.h"
#include "ui/common/dialogs.h"
#include "ui/shell/shellcontext.h"
#include "ui_capturedialog.h"

namespace zunda::ui {

namespace {

// Short conversions between std::string and QString used throughout the window.
QString q(const std::string& s) {
  return QString::fromStdString(s);
}
std::string s(const QString& t) {
  return t.toStdString();
}

// The received lines kept in the window; older ones scroll away (they are in the files).
constexpr int kShownLines = 5000;

// load and values cast between CaptureSource::Kind and this combo's index, so this order must
// match the enum's.
const char* const kSourceNames[] = {"Sériový port", "TCP: připojit se k ústředně", "TCP: čekat na ústřednu"};

// A value outside the four states gives an empty text.
QString stateText(CaptureState state) {
  switch (state) {
    case CaptureState::Disconnected:
      return QStringLiteral("Odpojeno");
    case CaptureState::WaitingReady:
      return QStringLiteral("Čekám na připravenost ústředny (Ping)");
    case CaptureState::Receiving:
      return QStringLiteral("Příjem dat");
    case CaptureState::Finished:
      return QStringLiteral("Komunikace ukončena");
  }
  return {};
}

}  // namespace

// The device list is filled before load, so load adds the stored device only when it is not
// already among them.
CaptureDialog::CaptureDialog(const CaptureWindowValues& values, CaptureFiles files, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::CaptureDialog>()), files_(std::move(files)) {
  ui_->setupUi(this);
  ui_->memoData->setMaximumBlockCount(kShownLines);
  QFont mono(QStringLiteral("Monospace"));
  mono.setStyleHint(QFont::TypeWriter);
  ui_->memoData->setFont(mono);
  buildSetupPanel();
  QStringList devices;
  for (const auto& d : listSerialDevices()) devices << q(d);
  setSerialDevices(devices);
  load(values);

  connect(ui_->btnConnect, &QPushButton::clicked, this, &CaptureDialog::connectPort);
  connect(ui_->btnDisconnect, &QPushButton::clicked, this, &CaptureDialog::disconnectPort);
  connect(ui_->btnClose, &QPushButton::clicked, this, &CaptureDialog::reject);
  // The checkbox only toggles visibility; values() reads its state back as showSetupPanel.
  connect(ui_->cbSetup, &QCheckBox::toggled, ui_->setupPanel, &QWidget::setVisible);
  silenceTimer_ = new QTimer(this);
  // Each tick runs checkSilence. The timer is started in connectPort and stopped in onEnded.
  silenceTimer_->setInterval(200);
  connect(silenceTimer_, &QTimer::timeout, this, &CaptureDialog::checkSilence);
  // The window opens with the settings editable and the Disconnect button off.
  setRunning(false);
  showCounters(0, 0, 0, 0, 0);
}

// Destroying the window during a capture stops the worker and blocks until its thread ends; a live
// monitor's status is finished as stopped.
CaptureDialog::~CaptureDialog() {
  if (worker_) {
    worker_->stop();
    worker_->wait();
  }
  if (monitor_) monitor_->finish("stopped");
}

void CaptureDialog::buildSetupPanel() {
  auto* grid = new QGridLayout(ui_->setupPanel);
  // Each label goes in the given column with its control in the next one, and it becomes the
  // control's buddy for its mnemonic.
  auto label = [this, grid](const char* text, QWidget* w, int row, int col) {
    auto* l = new QLabel(QString::fromUtf8(text), ui_->setupPanel);
    l->setBuddy(w);
    grid->addWidget(l, row, col);
    grid->addWidget(w, row, col + 1);
  };
  auto combo = [this](const char* name) {
    auto* c = new QComboBox(ui_->setupPanel);
    c->setObjectName(QString::fromLatin1(name));
    return c;
  };
  auto edit = [this](const char* name) {
    auto* e = new QLineEdit(ui_->setupPanel);
    e->setObjectName(QString::fromLatin1(name));
    return e;
  };
  auto check = [this](const char* name, const char* text) {
    auto* c = new QCheckBox(QString::fromUtf8(text), ui_->setupPanel);
    c->setObjectName(QString::fromLatin1(name));
    return c;
  };

  cmbSource_ = combo("cmbSource");
  for (const char* n : kSourceNames) cmbSource_->addItem(QString::fromUtf8(n));
  cmbPort_ = combo("cmbPort");
  cmbPort_->setEditable(true);
  editAddress_ = edit("editAddress");
  editAddress_->setPlaceholderText(QStringLiteral("192.168.1.20:9100"));
  cmbBaud_ = combo("cmbBaud");
  for (int b : kCaptureBaudRates) cmbBaud_->addItem(QString::number(b));
  cmbBits_ = combo("cmbBits");
  // Indices 0 to 3 stand for 5 to 8 data bits; load and values convert with an offset of 5.
  for (int b = 5; b <= 8; ++b) cmbBits_->addItem(QString::number(b));
  cmbParity_ = combo("cmbParity");
  // The order must match kParityCharacters, which load searches for the index and values indexes
  // by it.
  for (const char* p : {"žádná", "lichá", "sudá", "značka", "mezera"}) cmbParity_->addItem(QString::fromUtf8(p));
  cmbStop_ = combo("cmbStop");
  // Indices 0, 1 and 2 pair with the stop-bit characters '1', 'H' and '2' that load and values
  // use.
  for (const char* p : {"1", "1,5", "2"}) cmbStop_->addItem(QString::fromLatin1(p));
  cmbHandshake_ = combo("cmbHandshake");
  for (auto n : kHandshakeNames) cmbHandshake_->addItem(QString::fromUtf8(n.data(), int(n.size())));
  editXon_ = edit("editXon");
  editXoff_ = edit("editXoff");
  editXon_->setText(q(std::string(capturetext::XonShown)));
  editXoff_->setText(q(std::string(capturetext::XoffShown)));
  editXon_->setReadOnly(true);
  editXoff_->setReadOnly(true);
  cbCharMode_ = check("cbCharMode", "Jako znaky");
  cbPrinter_ = check("cbPrinter", "Dle tiskárny");
  editPrinterChar_ = edit("editPrinterChar");
  editPrinterChar_->setMaximumWidth(60);
  cbPing_ = check("cbPing", "Komunikace Ping");
  cbSimplePing_ = check("cbSimplePing", "Zjednodušený Ping");
  editHallo_ = edit("editHallo");
  editReady_ = edit("editReady");
  editSend_ = edit("editSend");
  editEmpty_ = edit("editEmpty");
  editFinally_ = edit("editFinally");
  spinSleep_ = new QSpinBox(ui_->setupPanel);
  spinSleep_->setObjectName(QStringLiteral("spinSleep"));
  spinSleep_->setRange(0, 60000);
  spinSleep_->setSuffix(QStringLiteral(" ms"));
  spinSilence_ = new QSpinBox(ui_->setupPanel);
  spinSilence_->setObjectName(QStringLiteral("spinSilence"));
  // Up to one week in minutes. The value 0 shows "nehlídat" and switches the watch off.
  spinSilence_->setRange(0, 7 * 24 * 60);
  spinSilence_->setSuffix(QStringLiteral(" min"));
  spinSilence_->setSpecialValueText(QStringLiteral("nehlídat"));

  label("Zdroj:", cmbSource_, 0, 0);
  label("Port:", cmbPort_, 1, 0);
  label("Adresa:", editAddress_, 2, 0);
  label("Přenosová rychlost:", cmbBaud_, 3, 0);
  label("Bity:", cmbBits_, 4, 0);
  label("Parita:", cmbParity_, 5, 0);
  label("Stopbit:", cmbStop_, 6, 0);
  label("Shaking:", cmbHandshake_, 7, 0);
  label("xON:", editXon_, 8, 0);
  label("xOFF:", editXoff_, 9, 0);
  grid->addWidget(cbCharMode_, 0, 2, 1, 2);
  grid->addWidget(cbPrinter_, 1, 2);
  grid->addWidget(editPrinterChar_, 1, 3);
  grid->addWidget(cbPing_, 2, 2);
  grid->addWidget(cbSimplePing_, 2, 3);
  label("Haló:", editHallo_, 3, 2);
  label("Připraven:", editReady_, 4, 2);
  label("Podej:", editSend_, 5, 2);
  label("Už nemám:", editEmpty_, 6, 2);
  label("Konec:", editFinally_, 7, 2);
  label("Usni na:", spinSleep_, 8, 2);
  label("Hlídat ticho delší než:", spinSilence_, 9, 2);

  // setRunning locks these controls during a session. spinSilence_ is left out, so the silence
  // limit can still change while capturing, and checkSilence reads it on every tick.
  settingControls_ = {cmbSource_,    cmbPort_,    editAddress_, cmbBaud_,         cmbBits_,  cmbParity_,    cmbStop_,
                      cmbHandshake_, cbCharMode_, cbPrinter_,   editPrinterChar_, cbPing_,   cbSimplePing_, editHallo_,
                      editReady_,    editSend_,   editEmpty_,   editFinally_,     spinSleep_};
  // Switching the source enables either the port, or the address and the serial line settings.
  connect(cmbSource_, &QComboBox::currentIndexChanged, this, &CaptureDialog::updateSourceControls);
}

void CaptureDialog::setSerialDevices(const QStringList& devices) {
  // The current text survives the refill of the list, even when the new list lacks it.
  const QString current = cmbPort_->currentText();
  cmbPort_->clear();
  cmbPort_->addItems(devices);
  cmbPort_->setCurrentText(current);
}

void CaptureDialog::load(const CaptureWindowValues& v) {
  const CaptureSettings& c = v.settings;
  cmbSource_->setCurrentIndex(static_cast<int>(v.source.kind));
  // An empty stored device falls back to the default device for the stored COM number. A device
  // not in the list is added so it can be selected.
  const QString device = q(v.source.device.empty() ? defaultSerialDevice(c.portNo) : v.source.device);
  if (cmbPort_->findText(device) < 0) cmbPort_->addItem(device);
  cmbPort_->setCurrentText(device);
  editAddress_->setText(q(v.source.address));
  const QString baud = QString::number(c.baudRate);
  // A stored rate outside kCaptureBaudRates is added to the list rather than lost.
  if (cmbBaud_->findText(baud) < 0) cmbBaud_->addItem(baud);
  cmbBaud_->setCurrentText(baud);
  // Out-of-range bit counts are clamped; for example, 9 shows as 8 and 4 as 5.
  cmbBits_->setCurrentIndex(std::clamp(c.dataBits, 5, 8) - 5);
  // A parity character missing from kParityCharacters converts to no selection, and values then
  // falls back to index 0.
  cmbParity_->setCurrentIndex(static_cast<int>(kParityCharacters.find(c.effectiveParity())));
  const char stop = c.effectiveStopBits();
  // 'H' maps to index 1 ("1,5"), '2' to index 2, and anything else to 1 stop bit.
  cmbStop_->setCurrentIndex(stop == 'H' ? 1 : stop == '2' ? 2 : 0);
  // A stored value outside the choices marks none (RTS/CTS is then used).
  cmbHandshake_->setCurrentIndex(c.handshake >= 0 && c.handshake <= 4 ? c.handshake : -1);
  cbCharMode_->setChecked(c.charMode);
  cbPrinter_->setChecked(c.asSerialPrinter);
  editPrinterChar_->setText(q(formatPrinterChar(c.printerChar)));
  cbPing_->setChecked(c.pingActive);
  cbSimplePing_->setChecked(c.pingSimple);
  editHallo_->setText(q(c.pingHallo));
  editReady_->setText(q(c.pingReady));
  editSend_->setText(q(c.pingSend));
  editEmpty_->setText(q(c.pingEmpty));
  editFinally_->setText(q(c.pingFinally));
  spinSleep_->setValue(c.pingSleep);
  spinSilence_->setValue(v.silenceMinutes);
  ui_->cbSetup->setChecked(v.showSetupPanel);
  ui_->setupPanel->setVisible(v.showSetupPanel);
  // Called last, so the enabling follows the source just loaded.
  updateSourceControls();
}

CaptureWindowValues CaptureDialog::values() const {
  CaptureWindowValues v;
  CaptureSettings& c = v.settings;
  // With no source selected, the index -1 is clamped to 0, which is serial.
  v.source.kind = static_cast<CaptureSource::Kind>(std::max(0, cmbSource_->currentIndex()));
  v.source.device = s(cmbPort_->currentText().trimmed());
  v.source.address = s(editAddress_->text().trimmed());
  // COMn stays what it was unless the device is one of /dev/ttyS0 … /dev/ttyS3.
  for (int n = 1; n <= 4; ++n)
    if (v.source.device == defaultSerialDevice(n)) c.portNo = n;
  c.baudRate = cmbBaud_->currentText().toInt();
  c.dataBits = cmbBits_->currentIndex() + 5;
  c.parity = kParityCharacters[static_cast<std::size_t>(std::max(0, cmbParity_->currentIndex()))];
  // Index 1 yields 'H', and -1 is clamped to index 0.
  c.stopBits = "1H2"[std::max(0, cmbStop_->currentIndex())];
  // No selection is stored as 8; load shows a value outside 0 to 4 as no selection again.
  c.handshake = cmbHandshake_->currentIndex() >= 0 ? cmbHandshake_->currentIndex() : 8;
  c.charMode = cbCharMode_->isChecked();
  c.asSerialPrinter = cbPrinter_->isChecked();
  c.printerChar = parsePrinterChar(s(editPrinterChar_->text()));
  c.pingActive = cbPing_->isChecked();
  c.pingSimple = cbSimplePing_->isChecked();
  c.pingHallo = s(editHallo_->text());
  c.pingReady = s(editReady_->text());
  c.pingSend = s(editSend_->text());
  c.pingEmpty = s(editEmpty_->text());
  c.pingFinally = s(editFinally_->text());
  c.pingSleep = spinSleep_->value();
  v.showSetupPanel = ui_->cbSetup->isChecked();
  v.silenceMinutes = spinSilence_->value();
  return v;
}

void CaptureDialog::updateSourceControls() {
  // Index 0 is the serial port, and both TCP kinds use the address. While a worker exists, every
  // source control is disabled regardless of the source.
  const bool serial = cmbSource_->currentIndex() == 0;
  cmbPort_->setEnabled(serial && !worker_);
  editAddress_->setEnabled(!serial && !worker_);
  for (QWidget* w :
       {static_cast<QWidget*>(cmbBaud_), static_cast<QWidget*>(cmbBits_), static_cast<QWidget*>(cmbParity_),
        static_cast<QWidget*>(cmbStop_), static_cast<QWidget*>(cmbHandshake_)})
    w->setEnabled(serial && !worker_);
}

void CaptureDialog::setRunning(bool running) {
  for (QWidget* w : settingControls_) w->setEnabled(!running);
  updateSourceControls();
  ui_->btnConnect->setEnabled(!running);
  // Disconnect is enabled only while running and not already stopping, so the button can't send a
  // second stop request.
  ui_->btnDisconnect->setEnabled(running && !stopping_);
}

void CaptureDialog::connectPort() {
  // Only one session runs at a time.
  if (worker_) return;
  const CaptureWindowValues v = values();
  // The serial kind needs a device and both TCP kinds need an address. A missing one is reported
  // and nothing starts.
  if (v.source.kind == CaptureSource::Kind::Serial ? v.source.device.empty() : v.source.address.empty()) {
    ShowMessageWithSound(TSoundType::sndErr,
                         v.source.kind == CaptureSource::Kind::Serial
                             ? QString::fromUtf8(capturetext::CannotConnect.data())
                             : QStringLiteral("Zadejte adresu ústředny (adresa:port)."),
                         MessageKind::Error, false, this);
    return;
  }
  CaptureMonitor::Options watch;
  // Named from the raw data file's folder and stem.
  watch.statusFile = captureStatusFile(files_.raw.parent_path(), files_.raw.stem().string());
  watch.source = v.source.kind == CaptureSource::Kind::Serial      ? v.source.device
                 : v.source.kind == CaptureSource::Kind::TcpListen ? "listening on " + v.source.address
                                                                   : v.source.address;
  // The status file's limit is in seconds. A millisecond override rounds up (1500 ms gives 2);
  // otherwise the minutes are multiplied by 60 (5 gives 300).
  watch.silenceLimit = silenceLimitMs_ > 0 ? (silenceLimitMs_ + 999) / 1000 : qint64(spinSilence_->value()) * 60;
  watch.pid = static_cast<long>(::getpid());
  // The window says the silence in its own words (checkSilence); the watch only keeps the file.
  monitor_ = std::make_unique<CaptureMonitor>(watch, nullptr);
  monitor_->disconnected(v.source.kind == CaptureSource::Kind::TcpListen ? "waiting for the exchange to connect"
                                                                         : "connecting");
  monitor_->start();
  worker_ = new CaptureWorker(v.settings, v.source, files_, this);
  connect(worker_, &CaptureWorker::displayLine, this, &CaptureDialog::addDisplayLine);
  // Worker messages go both to the list and to a message box with a sound.
  connect(worker_, &CaptureWorker::message, this, [this](const QString& text, bool error) {
    addMessage(text, error);
    ShowMessageWithSound(error ? TSoundType::sndErr : TSoundType::sndCvak, text,
                         error ? MessageKind::Error : MessageKind::Information, false, this);
  });
  connect(worker_, &CaptureWorker::counted, this, &CaptureDialog::showCounters);
  connect(worker_, &CaptureWorker::stateChanged, this, &CaptureDialog::showState);
  // Each new connection restarts the silence clock and withdraws any silence report.
  connect(worker_, &CaptureWorker::connectedTo, this, [this](const QString& where) {
    if (monitor_) monitor_->connected(where.toStdString());
    addMessage(QStringLiteral("Připojeno: %1").arg(where), false);
    sinceData_.start();
    silenceReported_ = false;
  });
  connect(worker_, &CaptureWorker::dropped, this, [this](const QString& why) {
    if (monitor_) monitor_->disconnected("connection ended (" + why.toStdString() + ")");
    addMessage(QStringLiteral("Spojení skončilo: %1").arg(why), true);
  });
  const bool serial = v.source.kind == CaptureSource::Kind::Serial;
  // serial is captured by value because v is gone once connectPort returns.
  connect(worker_, &CaptureWorker::openFailed, this, [this, serial](const QString& why) {
    addMessage(why, true);
    // A network source is tried again; the serial port's failure is told in a box and ends the run.
    if (serial)
      ShowMessageWithSound(TSoundType::sndErr, QString::fromUtf8(capturetext::CannotConnect.data()), MessageKind::Error,
                           false, this);
  });
  connect(worker_, &CaptureWorker::setAside, this, [this](const QString& piece) {
    addMessage(QStringLiteral("Neúplný řádek odložen do %1: %2").arg(q(files_.bad.filename().string()), piece), true);
  });
  connect(worker_, &CaptureWorker::fileTrouble, this, [this](const QString& text) { addMessage(text, true); });
  connect(worker_, &CaptureWorker::ended, this, &CaptureDialog::onEnded);
  // received_ counts across every session in this window. showCounters adds the worker's count,
  // which it treats as counting from this session's start, to this base.
  receivedAtConnect_ = received_;
  stopping_ = false;
  setRunning(true);
  ui_->lbState->setText(v.source.kind == CaptureSource::Kind::TcpListen ? QStringLiteral("Čekám na spojení od ústředny")
                                                                        : QStringLiteral("Připojuji…"));
  ui_->lbState->setStyleSheet(QString());
  // The clock starts at connect, so a source that never sends anything is still reported once the
  // limit passes.
  sinceData_.start();
  silenceReported_ = false;
  silenceTimer_->start();
  worker_->start();
}

void CaptureDialog::disconnectPort() {
  // Ignored without a worker or while a stop is already pending; the session actually ends in
  // onEnded.
  if (!worker_ || stopping_) return;
  stopping_ = true;
  ui_->btnDisconnect->setEnabled(false);
  ui_->lbState->setText(QStringLiteral("Ukládám přijatá data a odpojuji…"));
  worker_->stop();
}

void CaptureDialog::onEnded(int how, const QString& error, const QString& pendingDisplay, const QString& unsaved) {
  // A display line still pending at the end is shown first, then the error and the unsaved-data
  // notice, each in both the list and a box.
  if (!pendingDisplay.isEmpty()) addDisplayLine(pendingDisplay);
  if (!error.isEmpty()) {
    addMessage(error, true);
    ShowMessageWithSound(TSoundType::sndErr, error, MessageKind::Error, false, this);
  }
  if (!unsaved.isEmpty()) {
    addMessage(unsaved, true);
    ShowMessageWithSound(TSoundType::sndErr, unsaved, MessageKind::Error, false, this);
  }
  Q_UNUSED(how);
  // The thread is waited for before deleteLater. worker_ is then cleared, so the controls and the
  // silence check see the session as over.
  if (worker_) {
    worker_->wait();
    worker_->deleteLater();
    worker_ = nullptr;
  }
  stopping_ = false;
  silenceTimer_->stop();
  if (monitor_) {
    // The monitor's final status names the error when there was one.
    monitor_->finish(error.isEmpty() ? "stopped" : "ended: " + error.toStdString());
    monitor_.reset();
  }
  showState(static_cast<int>(CaptureState::Disconnected));
  setRunning(false);
}

void CaptureDialog::reject() {
  // Closing during a capture blocks until the worker stops.
  if (worker_) {
    worker_->stop();
    worker_->wait();
    // What the capture reported up to its end (the last counts, the ended signal) is taken in now.
    QCoreApplication::sendPostedEvents(this);
  }
  QDialog::reject();
}

void CaptureDialog::addDisplayLine(const QString& line) {
  ui_->memoData->appendPlainText(line);
}

void CaptureDialog::addMessage(const QString& text, bool error) {
  // Each message is prefixed with the time of day. Errors show in dark red, and the list scrolls
  // to the newest entry.
  auto* item = new QListWidgetItem(QTime::currentTime().toString(QStringLiteral("HH:mm:ss ")) + text);
  if (error) item->setForeground(Qt::darkRed);
  ui_->lbMessages->addItem(item);
  ui_->lbMessages->scrollToBottom();
}

void CaptureDialog::showCounters(quint64 received, quint64 stored, quint64 lines, quint64 setAside, quint64 held) {
  // The total is the window-wide byte count, and its growth past received_ means new data. For
  // example, a base of 100 and a session count of 30 give 130; since 130 > 100, the silence clock
  // restarts.
  const quint64 total = receivedAtConnect_ + received;
  if (total > received_) {
    sinceData_.start();
    // Once data resume, a silence report is withdrawn in the list, the label's colour and the
    // activity log.
    if (silenceReported_) {
      silenceReported_ = false;
      addMessage(QStringLiteral("Data z ústředny opět přicházejí."), false);
      ui_->lbState->setStyleSheet(QString());
      emit logLine(QStringLiteral("Data z ústředny opět přicházejí."));
    }
  }
  received_ = total;
  if (monitor_) {
    CaptureCounters c;
    // The monitor gets the session's own counts, not the window-wide total.
    c.received = received;
    c.stored = stored;
    c.lines = lines;
    c.setAside = setAside;
    c.held = held;
    monitor_->counted(c);
  }
  QString text = QStringLiteral("Řádků: %1   Uloženo: %2 B").arg(lines).arg(stored);
  // The set-aside and waiting counts are shown only when they are non-zero.
  if (setAside) text += QStringLiteral("   Odloženo: %1").arg(setAside);
  if (held) text += QStringLiteral("   Čeká na zápis: %1 B").arg(held);
  ui_->lbCounters->setText(text);
  ui_->lbStatus->setText(q(receivedSoFarText(received_)));
}

void CaptureDialog::showState(int state) {
  // While silence is reported, a Receiving state leaves the warning in the label; other states
  // replace it.
  if (silenceReported_ && state == static_cast<int>(CaptureState::Receiving)) return;
  ui_->lbState->setText(stateText(static_cast<CaptureState>(state)));
}

void CaptureDialog::checkSilence() {
  const int minutes = spinSilence_->value();
  // A millisecond override wins over the minutes; for example, 10 minutes give 600000 ms. Without
  // a worker, with a zero limit or after a report already made, nothing happens, so each silence
  // is warned about once.
  const qint64 limit = silenceLimitMs_ > 0 ? silenceLimitMs_ : qint64(minutes) * 60 * 1000;
  if (!worker_ || limit <= 0 || silenceReported_) return;
  if (sinceData_.elapsed() < limit) return;
  silenceReported_ = true;
  const QString text =
      QStringLiteral("Ústředna neposlala žádná data déle než %1 min. Zkontrolujte kabel a ústřednu.").arg(minutes);
  ui_->lbState->setText(text);
  ui_->lbState->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
  addMessage(text, true);
  emit logLine(text);
}

quint64 OpenCaptureWindow(CaptureWindowValues& values, const CaptureFiles& files, QWidget* parent,
                          const std::function<void(const QString&)>& log) {
  CaptureDialog dialog(values, files, parent);
  // The dialog is the connection's context, so the callback is disconnected when the dialog is
  // destroyed at the end of this function.
  if (log) QObject::connect(&dialog, &CaptureDialog::logLine, &dialog, log);
  runDialog(dialog);
  // The values are read back whatever the dialog's result, before the dialog goes out of scope.
  values = dialog.values();
  const quint64 received = dialog.received();
  if (received > 0)
    ShowMessageWithSound(TSoundType::sndCvak, q(receivedTotalText(received)), MessageKind::Information, true, parent);
  return received;
}

}  // namespace zunda::ui
