/*
 * Edits the supplier's own data in one dialog and stores it in the configuration, the user data
 * file and the settings. showData() and data() map the same set of line edits to and from
 * SupplierData, and data() trims every text. When editing of a postal code finishes, its town is
 * looked up. When the bank code changes, the bank name is filled in or a warning is shown. The
 * card buttons write the current typed values to a chosen file or load a chosen file into the
 * fields. RunSupplierDialog builds the starting data from [USR] plus the settings overrides and
 * stores the result only on OK.
 */
#include "ui/billing/supplierdialog.h"


#include "base/configdata.h"
#include "base/programfiles.h"
#include "billing/billingrecords.h"
#include "billing/vcard.h"
#include "ui/billing/addressfields.h"
#include "ui/shell/shellhost.h"
#include "ui_supplierdialog.h"

namespace zunda::ui {

SupplierDialog::SupplierDialog(const SupplierData& d, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::SupplierDialog>()) {
  ui_->setupUi(this);
  showData(d);
  digitsOnly(ui_->editIco, 10);
  // DIČ and account are capped at 17 characters and both postal codes at 6.
  ui_->editDic->setMaxLength(17);
  ui_->editAccount->setMaxLength(17);
  digitsOnly(ui_->editBankCode, 4);
  digitsOnly(ui_->editTrunkPrefix, 3);
  ui_->editPostalCode->setMaxLength(6);
  ui_->editBankPostalCode->setMaxLength(6);

  connect(ui_->editPostalCode, &QLineEdit::editingFinished, this,
          [this] { lookUpPostalCode(this, ui_->editPostalCode, ui_->editTown); });
  connect(ui_->editBankPostalCode, &QLineEdit::editingFinished, this,
          [this] { lookUpPostalCode(this, ui_->editBankPostalCode, ui_->editBankTown); });
  connect(ui_->editBankCode, &QLineEdit::editingFinished, this, [this] {
    const QString code = ui_->editBankCode->text().trimmed();
    // An empty bank code is skipped, so clearing the field raises no warning.
    if (code.isEmpty()) return;
    // For an unknown code the bank name keeps its previous text and only a warning appears.
    if (auto bank = bankNameOfCode(ss(code))) ui_->editBankName->setText(qs(*bank));
    else showMessageBox(this, {MessageRequest::Type::Warning, windowTitle(), qs(billingmsg::BadBankCode)});
  });
  connect(ui_->btnVcfExport, &QPushButton::clicked, this, &SupplierDialog::writeCard);
  connect(ui_->btnVcfImport, &QPushButton::clicked, this, &SupplierDialog::readCard);
  connect(ui_->btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(ui_->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

SupplierDialog::~SupplierDialog() = default;

void SupplierDialog::showData(const SupplierData& d) {
  const std::pair<QLineEdit*, const std::string*> fields[] = {
      {ui_->editName, &d.name},           {ui_->editContact, &d.contactPerson},
      {ui_->editStreet, &d.street},       {ui_->editHouseNumber, &d.houseNumber},
      {ui_->editPostalCode, &d.postalCode}, {ui_->editTown, &d.town},
      {ui_->editQuarter, &d.quarter},     {ui_->editTrunkPrefix, &d.trunkPrefix},
      {ui_->editPhone, &d.phone},         {ui_->editIco, &d.ico},
      {ui_->editDic, &d.dic},             {ui_->editEmail, &d.email},
      {ui_->editWeb, &d.web},             {ui_->editBankName, &d.bankName},
      {ui_->editBankCode, &d.bankCode},   {ui_->editBankStreet, &d.bankStreet},
      {ui_->editBankHouseNumber, &d.bankHouseNumber}, {ui_->editBankPostalCode, &d.bankPostalCode},
      {ui_->editBankTown, &d.bankTown},   {ui_->editAccount, &d.account},
      {ui_->editWorkFolder, &d.workFolder}};
  // A field added to SupplierData needs an entry in this table and in data(). The VAT box is set
  // separately because it is not text.
  for (const auto& [edit, value] : fields) edit->setText(qs(*value));
  ui_->chkVatPayer->setChecked(d.vatPayer);
}

void SupplierDialog::readCard() {
  const QString file = chooseFile(this, {FileDialogRequest::Mode::Open, QStringLiteral("Vizitka"), QString(),
                                         qtFileFilter(QStringLiteral("Kartička (*.VCF)|*.vcf|Text (*.TXT)|*.txt"))});
  if (file.isEmpty()) return;
  try {
    // The card is combined with the values currently typed. If reading throws, showData is never
    // reached and the fields stay as they were.
    showData(supplierFromCard(readBusinessCard(ss(file)), data()));
  } catch (const std::exception& e) {
    showMessageBox(this, {MessageRequest::Type::Error, windowTitle(), qs(e.what())});
  }
}

SupplierData SupplierDialog::data() const {
  // Trimming here means stored values lose leading and trailing spaces, even though showData shows
  // them untrimmed.
  auto t = [](const QLineEdit* e) { return ss(e->text().trimmed()); };
  SupplierData d;
  d.name = t(ui_->editName);
  d.contactPerson = t(ui_->editContact);
  d.street = t(ui_->editStreet);
  d.houseNumber = t(ui_->editHouseNumber);
  d.postalCode = t(ui_->editPostalCode);
  d.town = t(ui_->editTown);
  d.quarter = t(ui_->editQuarter);
  d.trunkPrefix = t(ui_->editTrunkPrefix);
  d.phone = t(ui_->editPhone);
  d.ico = t(ui_->editIco);
  d.dic = t(ui_->editDic);
  d.email = t(ui_->editEmail);
  d.web = t(ui_->editWeb);
  d.bankName = t(ui_->editBankName);
  d.bankCode = t(ui_->editBankCode);
  d.bankStreet = t(ui_->editBankStreet);
  d.bankHouseNumber = t(ui_->editBankHouseNumber);
  d.bankPostalCode = t(ui_->editBankPostalCode);
  d.bankTown = t(ui_->editBankTown);
  d.account = t(ui_->editAccount);
  d.workFolder = t(ui_->editWorkFolder);
  d.vatPayer = ui_->chkVatPayer->isChecked();
  return d;
}

void SupplierDialog::writeCard() {
  const QString file = chooseFile(this, {FileDialogRequest::Mode::Save, QStringLiteral("Vizitka"), QString(),
                                         qtFileFilter(QStringLiteral("Kartička (*.VCF)|*.vcf|Text (*.TXT)|*.txt"))});
  if (file.isEmpty()) return;
  // The card is built from the trimmed values as typed at the moment of saving.
  const SupplierData d = data();
  try {
    writeBusinessCard(ss(file), supplierCardLines(d));
  } catch (const std::exception& e) {
    showMessageBox(this, {MessageRequest::Type::Error, windowTitle(), qs(e.what())});
  }
}

bool RunSupplierDialog(ConfigData& configData, const ProgramFiles& files, ShellHost* host, QWidget* parent) {
  // A missing or unreadable [USR] line starts the dialog with empty data.
  SupplierData shown = supplierFromUsr(configData.USR).value_or(SupplierData{});
  // Without a host the section is "OWN" and no settings overrides are applied.
  const std::string section = host ? supplierSection(host->settings()) : std::string("OWN");
  if (host) applySupplierOverrides(host->settings(), section, shown);
  SupplierDialog dialog(shown, parent);
  if (runDialog(dialog) != QDialog::Accepted) return false;
  const SupplierData d = dialog.data();
  // [USR] is changed in memory before any file is written. A failing write therefore still leaves
  // this change in place, and the function returns true.
  setSupplierUsr(configData.USR, d);
  try {
    writeUserData(files.UserDataFile(), section, d);
    // Settings are stored only after the user data file was written; if that write throws, they
    // are skipped.
    if (host) storeSupplierSettings(host->settings(), section, d);
  } catch (const std::exception& e) {
    showMessageBox(parent, {MessageRequest::Type::Error, dialog.windowTitle(), qs(e.what())});
  }
  return true;
}

}  // namespace zunda::ui
