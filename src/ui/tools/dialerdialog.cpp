#include "ui/tools/dialerdialog.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QThread>
#include <QTreeWidget>
#include <exception>

#include "dialer/modemlog.h"
#include "ui/common/dialogs.h"
#include "ui/shell/shellcontext.h"
#include "ui/tools/newnumberdialog.h"
#include "ui_dialerdialog.h"

namespace zunda::ui {

namespace {

QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

void playWave(const char* name) {
  if (ShellContext* ctx = ShellContext::current()) ctx->sounds.PlayWave(QString::fromLatin1(name));
}

QString widthsOf(const QTreeWidget* tree) {
  QStringList w;
  for (int i = 0; i < tree->columnCount(); ++i) w << QString::number(tree->header()->sectionSize(i));
  return w.join(QLatin1Char(','));
}

void setWidths(QTreeWidget* tree, const QString& widths) {
  const QStringList parts = widths.split(QLatin1Char(','), Qt::SkipEmptyParts);
  for (int i = 0; i < parts.size() && i < tree->columnCount(); ++i) {
    bool ok = false;
    const int w = parts[i].trimmed().toInt(&ok);
    if (ok && w > 0) tree->header()->resizeSection(i, w);
  }
}

// A list of entries shown as their number (the text before "=") and their name (after the first ",").
void fillEntries(QTreeWidget* tree, const std::vector<std::string>& entries) {
  tree->clear();
  QList<QTreeWidgetItem*> items;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const DialEntry e = parseDialEntry(entries[i]);
    auto* item = new QTreeWidgetItem({qs(e.number), qs(e.name)});
    item->setData(0, Qt::UserRole, static_cast<qulonglong>(i));
    items << item;
  }
  tree->addTopLevelItems(items);
}

}  // namespace

DialerDialog::DialerDialog(TConfig& config, DialerSession& session, ClassifyRecordFn classify, QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::DialerDialog>()),
      config_(config),
      session_(session),
      classify_(std::move(classify)) {
  ui_->setupUi(this);
  ui_->lvModemLog->headerItem()->setTextAlignment(1, Qt::AlignRight);
  ui_->lvModemLog->headerItem()->setTextAlignment(4, Qt::AlignRight);
  ui_->lvModemLog->headerItem()->setTextAlignment(2, Qt::AlignCenter);
  ui_->lvModemLog->headerItem()->setTextAlignment(3, Qt::AlignCenter);
  ui_->lvSeznam->header()->setSectionsClickable(true);
  connect(ui_->lvSeznam->header(), &QHeaderView::sectionClicked, this, [this](int c) { sortNumbers(c); });
  connect(ui_->lvSeznam, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    playWave("WAVESND05");
    dialEntry(session_.numbers().at(item->data(0, Qt::UserRole).toULongLong()));
  });
  connect(ui_->lvSluzby, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    dialEntry(session_.services().at(item->data(0, Qt::UserRole).toULongLong()));
  });
  connect(ui_->btnVytoc, &QPushButton::clicked, this, [this] {
    if (QTreeWidgetItem* item = ui_->lvSeznam->currentItem())
      dialEntry(session_.numbers().at(item->data(0, Qt::UserRole).toULongLong()));
  });
  connect(ui_->btnNove, &QPushButton::clicked, this, &DialerDialog::newNumber);
  connect(ui_->btnOtevri, &QPushButton::clicked, this, &DialerDialog::openServices);
  connect(ui_->btnUlozSluzby, &QPushButton::clicked, this, &DialerDialog::saveServices);
  connect(ui_->btnLog, &QPushButton::clicked, this, &DialerDialog::priceModemLog);
  connect(ui_->btnUlozLog, &QPushButton::clicked, this, &DialerDialog::saveModemLog);
  connect(ui_->btnZavesit, &QPushButton::clicked, this, &DialerDialog::hangUp);
  connect(ui_->btnZpet, &QPushButton::clicked, this, &QDialog::accept);
  // The service list's pop-up menu: "&Otevři" and "&Ulož".
  auto* open = new QAction(QStringLiteral("&Otevři"), ui_->lvSluzby);
  open->setObjectName(QStringLiteral("popOtevri"));
  connect(open, &QAction::triggered, this, &DialerDialog::openServices);
  auto* save = new QAction(QStringLiteral("&Ulož"), ui_->lvSluzby);
  save->setObjectName(QStringLiteral("popUloz"));
  connect(save, &QAction::triggered, this, &DialerDialog::saveServices);
  ui_->lvSluzby->addActions({open, save});

  fillNumbers();
  fillServices();
  loadSettings();
  ui_->btnUlozLog->setEnabled(false);
  ui_->btnZavesit->setEnabled(false);
  ui_->tabs->setCurrentWidget(ui_->tabNastaveni);
}

DialerDialog::~DialerDialog() {
  if (dialing()) {
    closing_ = true;
    hangUp_ = true;
    waitForDial();
  }
}

void DialerDialog::loadSettings() {
  QRadioButton* ports[] = {ui_->rbCom1, ui_->rbCom2, ui_->rbCom3, ui_->rbCom4};
  const int port = config_.syModemPort >= 1 && config_.syModemPort <= 4 ? config_.syModemPort : 1;
  ports[port - 1]->setChecked(true);
  ui_->cbDevice->addItem(QString());  // empty: the device of the chosen port
  for (const auto& device : serialDevices()) ui_->cbDevice->addItem(qs(device));
  ui_->cbDevice->setCurrentText(qs(config_.syModemDevice));
  // An empty device field dials through the standard device of the chosen port: say which.
  auto showPortDevice = [this] {
    TConfig c = config_;
    storeInto(c);
    c.syModemDevice.clear();
    ui_->cbDevice->lineEdit()->setPlaceholderText(qs(modemDevice(c)) + QStringLiteral(" (podle linky)"));
  };
  for (QRadioButton* b : ports) connect(b, &QRadioButton::toggled, this, showPortDevice);
  showPortDevice();
  (config_.syModemTone ? ui_->rbTonova : ui_->rbPulsni)->setChecked(true);
  ui_->cbHlasit->setChecked(config_.syModemGetMsgs);
  ui_->cbUkladat->setChecked(config_.syModemStoreFiles);
  ui_->eInitStr->setText(qs(config_.syModemInitStr));
  ui_->eCallNumb->setText(qs(config_.syModemCallNumb));
  ui_->cbProdlevy->setChecked(config_.syModemWithDelay);
  ui_->eCisloModemu->setText(qs(config_.syModemNumbPermanent));
}

void DialerDialog::storeInto(TConfig& c) const {
  const QRadioButton* ports[] = {ui_->rbCom1, ui_->rbCom2, ui_->rbCom3, ui_->rbCom4};
  c.syModemPort = 1;
  for (int i = 0; i < 4; ++i)
    if (ports[i]->isChecked()) c.syModemPort = static_cast<std::uint8_t>(i + 1);
  c.syModemDevice = ui_->cbDevice->currentText().trimmed().toStdString();
  c.syModemTone = ui_->rbTonova->isChecked();
  c.syModemGetMsgs = ui_->cbHlasit->isChecked();
  c.syModemStoreFiles = ui_->cbUkladat->isChecked();
  c.syModemInitStr = ui_->eInitStr->text().toStdString();
  c.syModemCallNumb = ui_->eCallNumb->text().toStdString();
  c.syModemWithDelay = ui_->cbProdlevy->isChecked();
  c.syModemNumbPermanent = ui_->eCisloModemu->text().toStdString();
}

void DialerDialog::storeSettings() {
  storeInto(config_);
}

void DialerDialog::fillNumbers() {
  fillEntries(ui_->lvSeznam, session_.numbers());
}
void DialerDialog::fillServices() {
  fillEntries(ui_->lvSluzby, session_.services());
}

void DialerDialog::setStatus(const QString& text) {
  ui_->lblStatus->setText(text);
}

bool DialerDialog::dialing() const {
  return dialThread_ != nullptr;
}

bool DialerDialog::onWindowThread(const std::function<bool()>& ask) {
  if (QThread::currentThread() == thread()) return ask();
  bool answer = false;
  QMetaObject::invokeMethod(
      this, [&] { answer = ask(); }, Qt::BlockingQueuedConnection);
  return answer;
}

void DialerDialog::dialEntry(const std::string& entry) {
  if (dialing()) {
    setStatus(QStringLiteral("Modem ještě vytáčí předchozí číslo."));
    return;
  }
  TConfig settings = config_;
  storeInto(settings);
  TDialer dialer = dialerFor(settings, entry);
  hangUp_ = false;
  dialer.OnConfirm = [this](const std::string& question) {
    return onWindowThread([this, question] { return !closing_ && askYesNo(this, qs(question), windowTitle()); });
  };
  dialer.OnPickUp = [this](const std::string& message) {
    onWindowThread([this, message] {
      if (!hangUp_ && !closing_) {
        setStatus(qs(message));
        showMessageBox(this, {MessageRequest::Type::Information, windowTitle(), qs(message)});
      }
      return true;
    });
  };
  dialer.OnError = [this](const std::string& message) {
    onWindowThread([this, message] {
      setStatus(qs(message));
      if (!closing_) showMessageBox(this, {MessageRequest::Type::Error, windowTitle(), qs(message)});
      return true;
    });
  };
  setStatus(QStringLiteral("Vytáčí se %1 (%2)…").arg(qs(dialer.NumberToDial), qs(dialer.ComPort)));
  ui_->btnZavesit->setEnabled(true);
  dialThread_ = QThread::create([this, dialer]() mutable { lastResult_ = dialer.Dial(); });
  connect(dialThread_, &QThread::finished, this, [this] {
    dialThread_->deleteLater();
    dialThread_ = nullptr;
    ui_->btnZavesit->setEnabled(false);
    if (lastResult_ == DialResult::Dialled)
      setStatus(QStringLiteral("Číslo bylo vytočeno, modem zavěsil."));
    else if (lastResult_ == DialResult::Cancelled)
      setStatus(QStringLiteral("Vytáčení bylo zrušeno."));
  });
  dialThread_->start();
}

void DialerDialog::waitForDial() {
  // The dial's questions and its end arrive as events of this thread.
  while (dialThread_) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (dialThread_) QThread::msleep(5);
  }
}

void DialerDialog::hangUp() {
  hangUp_ = true;
  setStatus(QStringLiteral("Modem zavěsí, jakmile je příkaz odeslán."));
}

void DialerDialog::done(int result) {
  if (dialing()) {
    hangUp_ = true;
    waitForDial();
  }
  QDialog::done(result);
}

void DialerDialog::newNumber() {
  NewNumberDialog dialog(this);
  const int result = runDialog(dialog);
  auto number =
      session_.addNewNumber(dialog.number(), dialog.label(), dialog.insertIntoList(), result == QDialog::Accepted);
  if (!number) return;
  fillNumbers();
  ui_->lvSeznam->setCurrentItem(ui_->lvSeznam->topLevelItem(ui_->lvSeznam->topLevelItemCount() - 1));
  dialEntry(*number);
}

void DialerDialog::sortNumbers(int column) {
  session_.sortNumbers(column == 0 ? NumberColumn::Number : NumberColumn::Name);
  fillNumbers();
  playWave("WAVESND40");
}

void DialerDialog::openServices() {
  const QString file =
      chooseFile(this, {FileDialogRequest::Mode::Open, QStringLiteral("Otevřít seznam pro řízení linkou"), QString(),
                        QStringLiteral("Seznam služeb (*.SLZ *.slz);;Text (*.TXT *.txt);;Všechny soubory (*)")});
  if (file.isEmpty()) return;
  try {
    session_.loadServices(file.toStdString());
  } catch (const std::exception& e) {
    showMessageBox(this, {MessageRequest::Type::Warning, windowTitle(), qs(e.what())});
    return;
  }
  fillServices();
}

void DialerDialog::saveServices() {
  QString file =
      chooseFile(this, {FileDialogRequest::Mode::Save, QStringLiteral("Uložit seznam pro řízení linkou"), QString(),
                        QStringLiteral("Seznam služeb (*.SLZ *.slz);;Text (*.TXT *.txt);;Všechny soubory (*)")});
  if (file.isEmpty()) return;
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".SLZ");
  try {
    session_.saveServices(file.toStdString());
  } catch (const std::exception& e) {
    showMessageBox(this, {MessageRequest::Type::Warning, windowTitle(), qs(e.what())});
  }
}

void DialerDialog::priceModemLog() {
  auto where = locateModemLog(config_);
  if (!where) return;  // no folder to look in
  fs::path log = where->path;
  if (!where->found) {
    if (!askYesNo(this, QStringLiteral("Vyskytla se obtíž při otevírání souboru.\nChcete ho najít sami?"),
                  windowTitle()))
      return;
    const QString file =
        chooseFile(this, {FileDialogRequest::Mode::Open, QStringLiteral("Otevření logu modemu."), qs(log.string()),
                          QStringLiteral("TXT (*.txt *.TXT);;LOG (*.log *.LOG);;Všechny soubory (*)")});
    if (file.isEmpty()) return;
    log = file.toStdString();
    config_.syModemLogFileName = log.string();
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    logRows_ = zunda::priceModemLog(readModemLog(log), config_, classify_);
  } catch (const std::exception& e) {
    QApplication::restoreOverrideCursor();
    showMessageBox(this, {MessageRequest::Type::Warning, windowTitle(), qs(e.what())});
    return;
  }
  QApplication::restoreOverrideCursor();
  ui_->lvModemLog->clear();
  for (const ModemLogRow& row : logRows_) {
    auto* item = new QTreeWidgetItem({qs(row.number), qs(row.duration), qs(row.date), qs(row.time), qs(row.price)});
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(2, Qt::AlignCenter);
    item->setTextAlignment(3, Qt::AlignCenter);
    item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    ui_->lvModemLog->addTopLevelItem(item);
  }
  playWave("WAVESND25");
  ui_->btnUlozLog->setEnabled(true);
}

void DialerDialog::saveModemLog() {
  if (logRows_.empty()) return;
  QString file = chooseFile(this, {FileDialogRequest::Mode::Save, QStringLiteral("Uložení logu modemu po výpočtu."),
                                   QString(), QStringLiteral("Text (*.Txt *.txt);;Všechny soubory (*)")});
  if (file.isEmpty()) return;
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".Txt");
  try {
    saveModemLogRows(file.toStdString(), logRows_);
  } catch (const std::exception& e) {
    showMessageBox(this, {MessageRequest::Type::Warning, windowTitle(), qs(e.what())});
    return;
  }
  showMessageBox(this, {MessageRequest::Type::Information, windowTitle(),
                        QStringLiteral("Seznam byl uložen do souboru\n") + file});
}

QStringList DialerDialog::headerWidths() const {
  return {widthsOf(ui_->lvSeznam), widthsOf(ui_->lvSluzby), widthsOf(ui_->lvModemLog)};
}

void DialerDialog::setHeaderWidths(const QStringList& widths) {
  QTreeWidget* trees[] = {ui_->lvSeznam, ui_->lvSluzby, ui_->lvModemLog};
  for (int i = 0; i < 3 && i < widths.size(); ++i) setWidths(trees[i], widths[i]);
}

}  // namespace zunda::ui
