/*
 * Builds the four tabs of the program properties dialog in code on the generated form's tab
 * widget, filling the switches from a working copy of the settings and from the caller's store
 * values. The command buttons (window reset, file associations, password change, user
 * administration, converter browse) act at once through the host or the user store. accept copies
 * every switch back into the copy and into the store values, then writes the copy over the
 * caller's settings in one assignment. Cancel leaves both untouched, apart from what those
 * commands have already done.
 */
#include "ui/options/propertiesdialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/error.h"
#include "shell/fileassociations.h"
#include "shell/optionsform.h"
#include "ui/common/dialogs.h"
#include "ui/options/settingswidgets.h"
#include "ui/shell/shellcontext.h"
#include "ui/users/useradmindialog.h"
#include "ui_propertiesdialog.h"
#include "users/login.h"

namespace zunda::ui {

namespace {

using settingswidgets::addTab;
using settingswidgets::check;
using settingswidgets::edit;
using settingswidgets::setBit;

// Uses the view's size instead of a terminating zero, so string_view constants convert directly.
QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// With no shell context no sound is played and nothing is reported.
void playWave(const char* name) {
  if (ShellContext* ctx = ShellContext::current()) ctx->sounds.PlayWave(QString::fromLatin1(name));
}

}  // namespace

// work_ starts as a copy of config; config_ changes only in accept, or when the user
// administration itself changes it.
PropertiesDialog::PropertiesDialog(TConfig& config, PropertiesStoreValues& values, PropertiesHost host,
                                   QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::PropertiesDialog>()), config_(config), work_(config),
      values_(values), host_(std::move(host)) {
  ui_->setupUi(this);
  // The standard buttons get fixed Czech captions, whatever Qt translation is loaded.
  ui_->buttonBox->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  ui_->buttonBox->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Zrušit"));
  ui_->buttonBox->button(QDialogButtonBox::Help)->setText(QStringLiteral("Nápověda"));
  // Without a help to show the button is hidden rather than dead.
  ui_->buttonBox->button(QDialogButtonBox::Help)->setVisible(static_cast<bool>(host_.showHelp));
  // The build order fixes the tab indices: 0 Obecné, 1 Heslo, 2 Převodní program, 3 Poslech
  // odposlechu, and the help button passes the current index to the host.
  buildGeneral();
  buildPassword();
  buildConverter();
  buildMonitoring();
  ui_->tabs->setCurrentIndex(0);
  connect(ui_->buttonBox, &QDialogButtonBox::accepted, this, &PropertiesDialog::accept);
  connect(ui_->buttonBox, &QDialogButtonBox::rejected, this, &PropertiesDialog::reject);
  connect(ui_->buttonBox, &QDialogButtonBox::helpRequested, this, [this] {
    if (host_.showHelp) host_.showHelp(ui_->tabs->currentIndex());
  });
}

PropertiesDialog::~PropertiesDialog() = default;

void PropertiesDialog::buildGeneral() {
  QWidget* page = addTab(ui_->tabs, "Obecné");
  auto* box = new QGroupBox(page);
  auto* grid = new QGridLayout(box);
  cbResetLayout_ = check("cbResetLayout", "Resetovat rozložení a velikost oken.", box);
  cbShowTip_ = check("cbShowTip", "Ukazovat tip po spuštění.", box);
  cbShowStartPanel_ = check("cbShowStartPanel", "Ukazovat panel startovacích parametrů.", box);
  cbPlaySounds_ = check("cbPlaySounds", "Přehrávat zvuky.", box);
  cbSystemHints_ = check("cbSystemHints", "Používat pouze systémovou plovoucí nápovědu.", box);
  cbNoLoadReport_ = check("cbNoLoadReport", "Nezobrazovat výsledky načtení dat.", box);
  cbOwnCursor_ = check("cbOwnCursor", "Vlastní kurzor myši.", box);
  int row = 0;
  // Each of the seven switches takes a whole row across both columns (rows 0 to 6), so the two
  // buttons share row 7.
  for (QCheckBox* cb :
       {cbResetLayout_, cbShowTip_, cbShowStartPanel_, cbPlaySounds_, cbSystemHints_, cbNoLoadReport_, cbOwnCursor_})
    grid->addWidget(cb, row++, 0, 1, 2);
  auto* resetNow = new QPushButton(QStringLiteral("Resetuj okna teď"), box);
  resetNow->setObjectName(QStringLiteral("btnResetWindows"));
  auto* associations = new QPushButton(QStringLiteral("Asociace souborů"), box);
  associations->setObjectName(QStringLiteral("btnAssociations"));
  grid->addWidget(resetNow, row, 0);
  grid->addWidget(associations, row, 1);
  page->layout()->addWidget(box);
  // The stretch keeps the group box at the top of the page.
  static_cast<QVBoxLayout*>(page->layout())->addStretch();

  cbResetLayout_->setChecked(values_.OvStateSave);
  // The store holds negative flags (OvNoTips, OvNoShow), so these switches show the inverse, and
  // accept inverts them back.
  cbShowTip_->setChecked(!values_.OvNoTips);
  cbShowStartPanel_->setChecked(!values_.OvNoShow);
  cbPlaySounds_->setChecked(work_.optParameters & opt::PlaySounds);
  cbSystemHints_->setChecked(work_.hiSystemHints);
  // Also inverted: the switch is checked when the ReportStatistics bit is clear.
  cbNoLoadReport_->setChecked(!(work_.optParameters & opt::ReportStatistics));
  cbOwnCursor_->setChecked(work_.optParameters & opt::OwnCursors);
  // The window reset takes effect immediately, not at OK, and only if the host supplied it.
  connect(resetNow, &QPushButton::clicked, this, [this] {
    if (host_.resetWindows) host_.resetWindows();
  });
  connect(associations, &QPushButton::clicked, this, &PropertiesDialog::registerFileTypes);
}

void PropertiesDialog::buildPassword() {
  QWidget* page = addTab(ui_->tabs, "Heslo");
  auto* box = new QGroupBox(page);
  auto* form = new QFormLayout(box);
  editUserId_ = edit("editUserId", box);
  editUserId_->setText(QString::fromStdString(host_.loggedInName));
  editOldPassword_ = edit("editOldPassword", box, true);
  editNewPassword_ = edit("editNewPassword", box, true);
  editNewPassword2_ = edit("editNewPassword2", box, true);
  form->addRow(QStringLiteral("Identifikátor uživatele:"), editUserId_);
  form->addRow(QStringLiteral("Staré heslo:"), editOldPassword_);
  form->addRow(QStringLiteral("Nové heslo:"), editNewPassword_);
  form->addRow(QStringLiteral("Nové heslo pro kontrolu:"), editNewPassword2_);
  auto* buttons = new QHBoxLayout;
  auto* update = new QPushButton(QStringLiteral("Aktualizuj heslo"), box);
  update->setObjectName(QStringLiteral("btnUpdatePassword"));
  auto* admin = new QPushButton(QStringLiteral("Administrátor"), box);
  admin->setObjectName(QStringLiteral("btnAdministrator"));
  admin->setToolTip(QStringLiteral("Administrace uživatelů."));
  buttons->addWidget(update);
  buttons->addWidget(admin);
  form->addRow(buttons);
  page->layout()->addWidget(box);
  static_cast<QVBoxLayout*>(page->layout())->addStretch();
  // Without a user store the whole Heslo tab is disabled; changePassword and administerUsers also
  // return early in that case.
  page->setEnabled(host_.users != nullptr);
  connect(update, &QPushButton::clicked, this, &PropertiesDialog::changePassword);
  connect(admin, &QPushButton::clicked, this, &PropertiesDialog::administerUsers);
}

void PropertiesDialog::buildConverter() {
  QWidget* page = addTab(ui_->tabs, "Převodní program");
  auto* box = new QGroupBox(page);
  auto* grid = new QGridLayout(box);
  cbConverter_ = check("cbConverter", "Převodní program:", box);
  editConverterPath_ = edit("editConverterPath", box);
  editConverterPath_->setMinimumWidth(280);
  btnBrowseConverter_ = new QToolButton(box);
  btnBrowseConverter_->setObjectName(QStringLiteral("btnBrowseConverter"));
  btnBrowseConverter_->setText(QStringLiteral("..."));
  cbEditAfter_ = check("cbEditAfter", "Po převodu nastartovat editor k lokální úpravě.", box);
  grid->addWidget(cbConverter_, 0, 0, 1, 2);
  grid->addWidget(editConverterPath_, 1, 0);
  grid->addWidget(btnBrowseConverter_, 1, 1);
  grid->addWidget(cbEditAfter_, 2, 0, 1, 2);
  page->layout()->addWidget(box);
  static_cast<QVBoxLayout*>(page->layout())->addStretch();

  // The path field and the browse button follow the converter switch, both here at load and on
  // every toggle.
  cbConverter_->setChecked(work_.fiExternalRoutineActive);
  editConverterPath_->setText(QString::fromStdString(work_.fiExternalRoutinePath));
  editConverterPath_->setEnabled(work_.fiExternalRoutineActive);
  btnBrowseConverter_->setEnabled(work_.fiExternalRoutineActive);
  cbEditAfter_->setChecked(work_.syEditAfterLoadingFromexternamRoutine);
  connect(cbConverter_, &QCheckBox::toggled, this, [this](bool on) {
    // Unchecking forgets the program.
    if (!on) editConverterPath_->clear();
    editConverterPath_->setEnabled(on);
    btnBrowseConverter_->setEnabled(on);
  });
  connect(btnBrowseConverter_, &QToolButton::clicked, this, &PropertiesDialog::onBrowseConverter);
}

void PropertiesDialog::buildMonitoring() {
  QWidget* page = addTab(ui_->tabs, "Poslech odposlechu");
  auto* box = new QGroupBox(page);
  auto* form = new QFormLayout(box);
  editMonitoredLine_ = edit("editMonitoredLine", box);
  editMonitoredLine_->setText(QString::fromStdString(work_.wiWavesLookForSx));
  form->addRow(QStringLiteral("Číslo vnější linky, která je monitorovaná:"), editMonitoredLine_);
  page->layout()->addWidget(box);
  static_cast<QVBoxLayout*>(page->layout())->addStretch();
}

// Starts the chooser from the current path text; an empty result (cancelled) keeps the old path.
void PropertiesDialog::onBrowseConverter() {
  FileDialogRequest r;
  r.title = QStringLiteral("Převodní program");
  r.folder = editConverterPath_->text();
  r.filter = qtFileFilter(q(optionstext::ProgramFilter));
  QString file = chooseFile(this, r);
  if (!file.isEmpty()) editConverterPath_->setText(file);
}

// An empty dataHome makes the button do nothing. Otherwise the existing registrations are removed
// before the question, so answering No leaves the types unregistered rather than unchanged.
void PropertiesDialog::registerFileTypes() {
  if (host_.dataHome.empty()) return;
  unregisterProgramFileTypes(host_.dataHome);
  if (!askYesNo(this, q(optionstext::AskRegisterTypes))) return;
  std::string error;
  // On failure the helper's error text is shown; on success a save sound accompanies the
  // confirmation.
  if (!registerProgramFileTypes(host_.dataHome, host_.programPath, &error)) {
    ShowMessageWithSound(TSoundType::sndErr, QString::fromStdString(error), MessageKind::Error, false, this);
    return;
  }
  ShowMessageWithSound(TSoundType::sndSave, q(optionstext::TypesRegistered), MessageKind::Information, false, this);
}

// Passes the four field texts to the user store's password change. An Error thrown there is shown
// and ends the attempt without touching the fields.
void PropertiesDialog::changePassword() {
  if (!host_.users) return;
  std::string error;
  PasswordChange result;
  try {
    result = zunda::changePassword(*host_.users, editUserId_->text().toStdString(),
                                   editOldPassword_->text().toStdString(), editNewPassword_->text().toStdString(),
                                   editNewPassword2_->text().toStdString(), &error);
  } catch (const Error& e) {
    ShowMessageWithSound(TSoundType::sndErr, QString::fromStdString(e.what()), MessageKind::Error, false, this);
    return;
  }
  // NotConfirmed and NoMatch show nothing here. The fields are cleared only after a successful
  // change, so a mistyped entry stays for correction.
  switch (result) {
    case PasswordChange::NotAdministered:
      ShowMessageWithSound(TSoundType::sndWarn, q(kNotAdministeredMessage), MessageKind::Warning, false, this);
      break;
    case PasswordChange::WriteFailed:
      ShowMessageWithSound(TSoundType::sndErr, QString::fromStdString(error), MessageKind::Error, false, this);
      break;
    case PasswordChange::Changed:
      playWave("WAVESND05");
      ShowMessageWithSound(QStringLiteral("WAVESND05"), q(kPasswordChangedMessage), MessageKind::Information, false,
                           this);
      editOldPassword_->clear();
      editNewPassword_->clear();
      editNewPassword2_->clear();
      break;
    case PasswordChange::NotConfirmed:
    case PasswordChange::NoMatch:
      break;
  }
}

void PropertiesDialog::administerUsers() {
  if (!host_.users) return;
  // The administration writes the store at its own OK; the login switch follows it at once, in
  // the settings and in this dialog's copy of them.
  if (RunUserAdministration(*host_.users, config_, this)) work_.fiAPActive = config_.fiAPActive;
}

// The store values go back into the caller's struct; persisting them is left to the caller.
void PropertiesDialog::accept() {
  values_.OvStateSave = cbResetLayout_->isChecked();
  values_.OvNoTips = !cbShowTip_->isChecked();
  values_.OvNoShow = !cbShowStartPanel_->isChecked();
  // The ShowTip bit follows the tip switch in the positive sense, while OvNoTips keeps the
  // negative.
  setBit(work_.optParameters, opt::ShowTip, cbShowTip_->isChecked());
  setBit(work_.optParameters, opt::PlaySounds, cbPlaySounds_->isChecked());
  work_.hiSystemHints = cbSystemHints_->isChecked();
  // Choosing system hints sets hiShapeHint to 0; leaving the switch off keeps hiShapeHint as it
  // was.
  if (work_.hiSystemHints) work_.hiShapeHint = 0;
  setBit(work_.optParameters, opt::ReportStatistics, !cbNoLoadReport_->isChecked());
  // The own-cursor switch is stored twice: as the OwnCursors bit and as fiOwnCursor.
  setBit(work_.optParameters, opt::OwnCursors, cbOwnCursor_->isChecked());
  work_.fiOwnCursor = cbOwnCursor_->isChecked();
  work_.fiExternalRoutineActive = cbConverter_->isChecked();
  // Both texts are trimmed. A converter path is still saved when the switch is off, unless the
  // switch was turned off in this dialog, which cleared the field.
  work_.fiExternalRoutinePath = editConverterPath_->text().trimmed().toStdString();
  work_.syEditAfterLoadingFromexternamRoutine = cbEditAfter_->isChecked();
  work_.wiWavesLookForSx = editMonitoredLine_->text().trimmed().toStdString();
  // A single assignment publishes every edit. It includes the fiAPActive value that
  // administerUsers mirrored into work_, so the administration's login switch is not undone.
  config_ = work_;
  QDialog::accept();
}

// The dialog lives on the stack, so the host's callbacks and user store pointer need only outlive
// this call.
bool ShowProperties(TConfig& config, PropertiesStoreValues& values, PropertiesHost host, QWidget* parent) {
  PropertiesDialog dialog(config, values, std::move(host), parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace zunda::ui
