/*
 * Builds the installation dialog, fills its controls from a built-in exchange type or a definition
 * file, and turns them back into an InstallRequest. The type list, the definition file button and
 * the mask builder all end in setShownMask and setSerialLine, which keep the mask quoted and the
 * serial combo boxes matching a serial-port line. install() builds the request, validates it and
 * hands it to the installer callback; the dialog is accepted only when both pass. InstallExchange
 * supplies a callback that runs the installation and records its operation kind code, which is
 * copied out to the caller only on acceptance.
 */
#include "ui/install/installdialog.h"

#include <QFontDatabase>
#include <QPushButton>

#include "core/strutil.h"
#include "exchange/exchangetable.h"
#include "tariffs/holidays.h"
#include "ui/common/dialogs.h"
#include "ui/install/maskeditdialog.h"
#include "ui/shell/shellcontext.h"
#include "ui_installdialog.h"

namespace zunda::ui {

namespace {

// fromStdString reads the bytes as UTF-8.
QString q(const std::string& s) { return QString::fromStdString(s); }

// setSerialLine picks a speed by exact text, so a serial line naming a speed missing from this
// list leaves the previous choice in the box.
const QStringList kBauds = {"110",  "300",  "600",   "1200",  "2400",  "4800",
                            "9600", "14400", "19200", "38400", "57600", "115200"};
const QStringList kParities = {"N", "O", "E", "M", "S"};
const QStringList kDataBits = {"5", "6", "7", "8"};
// Stop bits as shown, and their letters in the serial-port line.
const QStringList kStopShown = {"1", "1,5", "2"};
// Parallel to kStopShown by index: request() turns the shown "1,5" (index 1) into "H", and
// setSerialLine turns "H" back into index 1.
const QStringList kStopLetters = {"1", "H", "2"};

// A text missing from the box leaves the current item selected, so an earlier value can stay in
// place.
void selectText(QComboBox* box, const QString& text) {
  int i = box->findText(text);
  if (i >= 0) box->setCurrentIndex(i);
}

}  // namespace

InstallDialog::InstallDialog(bool firstInstall, Installer installer, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::InstallDialog>()), firstInstall_(firstInstall),
      installer_(std::move(installer)) {
  ui_->setupUi(this);
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  ui_->editMask->setFont(fixed);
  // Rows of the type list follow builtinExchanges() order, so chooseType can use a row as an index
  // into that list.
  for (const auto& b : builtinExchanges()) ui_->listTypes->addItem(q(b.name));
  ui_->comboPort->addItems({"1", "2", "3", "4"});
  ui_->comboSpeed->addItems(kBauds);
  ui_->comboParity->addItems(kParities);
  ui_->comboBits->addItems(kDataBits);
  ui_->comboStop->addItems(kStopShown);
  // Defaults for a new installation; a chosen type or definition with a serial line overwrites
  // them.
  selectText(ui_->comboSpeed, QStringLiteral("9600"));
  selectText(ui_->comboBits, QStringLiteral("8"));
  ui_->cbSerial->setChecked(true);
  // An operation kind is required: the most common one is preselected.
  ui_->rbPseudo->setChecked(true);
  // The five serial boxes are enabled together with the check box; request() still reads them when
  // disabled, and useSerialLine says whether they count.
  auto serialControls = [this](bool on) {
    for (QWidget* w : {static_cast<QWidget*>(ui_->comboPort), static_cast<QWidget*>(ui_->comboSpeed),
                       static_cast<QWidget*>(ui_->comboParity), static_cast<QWidget*>(ui_->comboBits),
                       static_cast<QWidget*>(ui_->comboStop)})
      w->setEnabled(on);
  };
  connect(ui_->cbSerial, &QCheckBox::toggled, this, serialControls);
  // currentRowChanged sends -1 when the selection is cleared, which chooseType ignores.
  connect(ui_->listTypes, &QListWidget::currentRowChanged, this, &InstallDialog::chooseType);
  connect(ui_->btnOtherType, &QPushButton::clicked, this, &InstallDialog::onOtherType);
  connect(ui_->btnHandMask, &QPushButton::clicked, this, &InstallDialog::onHandMask);
  connect(ui_->btnInstall, &QPushButton::clicked, this, &InstallDialog::install);
  connect(ui_->btnBack, &QPushButton::clicked, this, &QDialog::reject);
  connect(ui_->editType, &QLineEdit::textChanged, this, &InstallDialog::updateCaption);
  // Called once here because textChanged fires only on later edits.
  updateCaption();
}

InstallDialog::~InstallDialog() = default;

void InstallDialog::chooseType(int row) {
  const auto& all = builtinExchanges();
  // Rows outside the built-in list, including -1, do nothing.
  if (row < 0 || row >= static_cast<int>(all.size())) return;
  // Lets chooseType be called directly; when the signal called it, the row already matches and no
  // second signal is sent.
  if (ui_->listTypes->currentRow() != row) ui_->listTypes->setCurrentRow(row);
  const BuiltinExchange& b = all[static_cast<std::size_t>(row)];
  setShownMask(q(b.mask));
  ui_->editType->setText(q(b.typeKey));
  ui_->editLines->setText(q(b.outsideLines));
  ui_->editExtensions->setText(q(b.extensions));
  setSerialLine(b.serialLine);
}

void InstallDialog::showDefinition(const ExchangeDefinition& d) {
  setShownMask(q(d.mask));
  setSerialLine(d.serialLine);
  ui_->editType->setText(q(d.typeKey));
  ui_->editExtensions->setText(q(d.extensionRanges));
  ui_->editLines->setText(q(d.outsideLineRanges));
}

void InstallDialog::setSerialLine(const std::string& line) {
  const std::string t = trim(line);
  // An empty or "none" line only unticks the box; the combo boxes keep their previous values.
  if (t.empty() || t == SerialLine::kNone) {
    ui_->cbSerial->setChecked(false);
    return;
  }
  ui_->cbSerial->setChecked(true);
  SerialLine s = SerialLine::parse(t);
  selectText(ui_->comboPort, q(s.port));
  selectText(ui_->comboSpeed, q(s.baud));
  // Parity is matched by its first letter upper-cased, so "even" selects "E".
  selectText(ui_->comboParity, q(upperAscii(s.parity)).left(1));
  selectText(ui_->comboBits, q(s.dataBits));
  // Stop bits are matched the same way: "h" becomes "H", index 1, shown as "1,5"; an unknown
  // letter leaves the box unchanged.
  const int stop = kStopLetters.indexOf(q(upperAscii(s.stopBits)).left(1));
  if (stop >= 0) ui_->comboStop->setCurrentIndex(stop);
}

QString InstallDialog::shownMask() const { return ui_->editMask->text(); }

void InstallDialog::setShownMask(const QString& mask) {
  QString m = mask;
  // Text lacking a quote at either end is wrapped: abc becomes "abc"; a single quote character
  // alone is also wrapped because the size test needs two.
  if (!(m.size() >= 2 && m.startsWith(QLatin1Char('"')) && m.endsWith(QLatin1Char('"'))))
    m = QLatin1Char('"') + m + QLatin1Char('"');
  ui_->editMask->setText(m);
}

InstallRequest InstallDialog::request() const {
  InstallRequest r;
  // storedMask takes the shown text with its quotes.
  r.definition.mask = storedMask(ui_->editMask->text().toStdString());
  r.definition.typeKey = trim(ui_->editType->text().toStdString());
  r.definition.extensionRanges = trim(ui_->editExtensions->text().toStdString());
  r.definition.outsideLineRanges = trim(ui_->editLines->text().toStdString());
  SerialLine s;
  s.port = ui_->comboPort->currentText().toStdString();
  s.baud = ui_->comboSpeed->currentText().toStdString();
  s.parity = ui_->comboParity->currentText().toStdString();
  s.dataBits = ui_->comboBits->currentText().toStdString();
  // An empty box gives index -1, which falls back to "1".
  s.stopBits = kStopLetters.value(ui_->comboStop->currentIndex(), QStringLiteral("1")).toStdString();
  // The serial line is always filled from the combo boxes; useSerialLine decides whether the
  // installation uses it.
  r.definition.serialLine = s.text();
  r.useSerialLine = ui_->cbSerial->isChecked();
  r.digital = ui_->cbDigital->isChecked();
  // Maps the checked radio button to an operation letter, or 0 when none is checked.
  r.operation = ui_->rbPseudo->isChecked()     ? 'P'
                : ui_->rbImpulses->isChecked() ? 'T'
                : ui_->rbTime->isChecked()     ? 'C'
                : ui_->rbStart->isChecked()    ? 'S'
                                               : 0;
  r.firstInstall = firstInstall_;
  return r;
}

void InstallDialog::updateCaption() {
  const QString key = ui_->editType->text().trimmed();
  setWindowTitle(key.isEmpty() ? QStringLiteral("Instalace ústředny")
                               : QStringLiteral("Instalace ústředny (%1)").arg(key));
}

void InstallDialog::onOtherType() {
  FileDialogRequest r;
  r.mode = FileDialogRequest::Mode::Open;
  r.title = QStringLiteral("Definiční soubor");
  r.filter = qtFileFilter(
      QStringLiteral("Definiční soubor (*.DEF)|*.DEF *.def|Textový soubor (*.TXT)|*.TXT *.txt|Všechny soubory (*.*)|*"));
  const QString file = chooseFile(this, r);
  if (file.isEmpty()) return;
  // A file of fewer than three lines is not a definition and is ignored.
  if (auto d = readDefinitionFile(file.toStdString())) {
    // Clearing the type list shows that no built-in row matches the file; blocking signals keeps
    // the change from reaching chooseType.
    ui_->listTypes->blockSignals(true);
    ui_->listTypes->setCurrentRow(-1);
    ui_->listTypes->blockSignals(false);
    showDefinition(*d);
  }
}

void InstallDialog::onHandMask() {
  // The builder starts from the shown mask with its quotes stripped and its blanks as "x".
  std::string mask = ui_->editMask->text().toStdString();
  // Quotes are stripped only when both ends carry one.
  if (mask.size() >= 2 && mask.front() == '"' && mask.back() == '"') mask = mask.substr(1, mask.size() - 2);
  for (char& c : mask)
    if (c == ' ') c = 'x';
  MaskEditDialog builder(QString::fromStdString(mask), this);
  // The builder hands back the mask without quotes; setShownMask adds them again.
  if (runDialog(builder) == QDialog::Accepted) setShownMask(builder.resultMask());
}

void InstallDialog::install() {
  const InstallRequest r = request();
  // Validation runs before the installer, so the installer only sees complete requests; otherwise
  // a warning is shown and the dialog stays open.
  const std::string problem = validateInstallRequest(r);
  if (!problem.empty()) {
    ShowMessageWithSound(QStringLiteral("WAVESND22"), q(problem), MessageKind::Warning, false, this);
    return;
  }
  // With no installer given, a valid request alone accepts the dialog.
  if (installer_) {
    const std::string error = installer_(r);
    if (!error.empty()) {
      ShowMessageWithSound(QStringLiteral("WAVESND37"), q(error), MessageKind::Error, false, this);
      return;
    }
  }
  accept();
}

bool InstallExchange(QWidget* parent, bool firstInstall, const std::string& file, std::uint8_t& operationKind,
                     const std::vector<std::string>& numberList) {
  // The lambda captures code, file and numberList by reference; they outlive it because the dialog
  // runs and ends inside this function.
  std::uint8_t code = operationKind;
  InstallDialog dialog(firstInstall,
                       [&](const InstallRequest& request) -> std::string {
                         InstallSources sources;
                         // Holidays are rebuilt on each install attempt.
                         RebuildHolidays(sources.holidays);
                         // The caller's number list is passed on only for a reinstallation.
                         if (!firstInstall) sources.numberList = numberList;
                         try {
                           code = zunda::InstallExchange(file, request, sources);
                         } catch (const std::exception& e) {
                           return e.what();
                         }
                         return {};
                       },
                       parent);
  if (runDialog(dialog) != QDialog::Accepted) return false;
  // The caller's operationKind changes only on acceptance, which follows a successful installer
  // call.
  operationKind = code;
  return true;
}

}  // namespace zunda::ui
